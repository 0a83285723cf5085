#pragma once

#include "tools/assetgen/image.h"

// The badminton hall behind a match.
namespace assetgen::court {

inline constexpr int kHalls = 3;
inline constexpr int kHallW = 1136, kHallH = 768;  // tall enough for 1024 x 768 screens
inline constexpr double kFloorY = 175;             // the floor line the players stand on

// "gamelayer/axGamelayerbg%d.png": the hall in design points (kHallW x kHallH), or at half size for
// "gamelayer/axGamelayerbgsmall%d.png"; the game stretches either to 1136 points wide.
Image hallPicture(int variant, double scale);

}  // namespace assetgen::court

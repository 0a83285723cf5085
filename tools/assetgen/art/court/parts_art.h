#pragma once

#include <vector>

#include "tools/assetgen/sheet.h"

// The paper-doll pictures of every hero and item, cut from the same drawings as the shop's
// pictures so a player meets on court the outfit bought in the shop.
namespace assetgen::court {

inline constexpr int kHeroes = 10;

// "head%04d.png" for each hero.
std::vector<Frame> heroFrames();
// "g_h%04d.png" for each hat.
std::vector<Frame> hatFrames();
// "arm_L/arm_R/hand_L/hand_R/trunk%04d.png" for each clothes item.
std::vector<Frame> clothesFrames();
// "leg_L/leg_R/buttock%04d.png" for each pair of pants.
std::vector<Frame> pantsFrames();
// "foot_L/foot_R%04d.png" for each pair of shoes.
std::vector<Frame> shoesFrames();
// "racket%04d.png" for each racket.
std::vector<Frame> racketFrames();

}  // namespace assetgen::court

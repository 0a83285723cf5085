#pragma once

#include <ctime>

// The home screen's free video allowance: three a day, at least 600 seconds apart, kept in the
// "playvideo_*" settings. `now` is local calendar time.
namespace homevideo {

constexpr int kCooldownSeconds = 600;

// Whether the free video button may be shown now.
bool allowed(const std::tm& now);
// Spends one video of the allowance at `now` (the button was pressed).
void spend(const std::tm& now);

}  // namespace homevideo

#pragma once

// What the match reads about the device and the save before it plays.
namespace match_settings {

// A device frame of exactly 320 x 240 pixels: small backgrounds and no tutorial by default.
bool isSmallFrame();
// Whether the tutorial match is to run ("tutorial", true by default except on the small frame).
bool tutorial();

}  // namespace match_settings

#pragma once

#include <cairo.h>

#include "tools/assetgen/image.h"
#include "tools/assetgen/palette.h"

// The ten playable characters, drawn in one set of "figure" coordinates shared with the clothes
// they wear: y up, one unit a pixel, origin at the centre of the shop's stage panel. The shop's
// player preview centres each picture at a fixed offset from that origin (body +30, hat +85,
// clothes -7, pants -26, shoes -65), so a part drawn in figure coordinates and cut out around its
// offset lands on the body wherever the preview puts it.
namespace assetgen::figure {

inline constexpr int kCharacters = 10;

// Landmarks of the standing figure. It faces left (towards the opponent when not mirrored).
inline constexpr double kHeadX = -1, kHeadY = 76, kHeadR = 24;
inline constexpr double kShoulderY = 44;
inline constexpr double kWaistY = 4;
inline constexpr double kHipY = -10;
inline constexpr double kAnkleY = -60;
inline constexpr double kSoleY = -74;
// The racket hand (left of the picture) and the free hand.
inline constexpr double kGripX = -39, kGripY = -24;
inline constexpr double kFreeHandX = 27, kFreeHandY = -20;

// Maps figure coordinates onto an image: the figure point (fx, fy) lands on the image centre,
// `scale` pixels per figure unit.
void enterFigure(cairo_t* cr, int width, int height, double fx, double fy, double scale = 1.0);

// Women at the even indexes, men at the odd ones, as the game's sex table says.
bool isMan(int character);
// The character's own colour (its singlet, its skill badge, its portrait ring).
Rgba characterColor(int character);

// The whole character in its own plain kit (singlet, shorts, socks and trainers).
void drawBody(cairo_t* cr, int character);
void drawHead(cairo_t* cr, int character);

// "body%04d.png" (also "body00%02d.png"): the character alone, centred at the preview's body offset.
Image bodyPicture(int character);
// "profile%04d.png": head and shoulders in a round frame.
Image profilePicture(int character);
// "skill_icon%02d.png": the badge of the character's skill (skill_icons.cpp).
Image skillIcon(int character, int size);

}  // namespace assetgen::figure

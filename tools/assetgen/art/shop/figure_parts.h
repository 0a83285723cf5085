#pragma once

#include <cairo.h>

#include <functional>
#include <utility>
#include <vector>

#include "tools/assetgen/art/figure.h"

// The figure's limbs and outlines, shared by the bodies and by the clothes tailored to them.
namespace assetgen::figure {

extern const double kLineW;

// A bent limb: shoulder (or hip), elbow (or knee), hand (or ankle).
struct Limb {
    double x0, y0, x1, y1, x2, y2;
};
Limb frontArm();
Limb backArm();
Limb frontLeg();
Limb backLeg();
// Points along a limb, from its start to `t` (0..2, one unit a segment).
std::vector<std::pair<double, double>> along(const Limb& l, double t);

// A round-capped stroke with an ink outline.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c);
// Strokes the line `path` builds in ink `inkWidth` wide, then again in c `width` wide over it.
void inkedStroke(cairo_t* cr, const std::function<void()>& path, const Rgba& c, double width,
                 double inkWidth);
// A limb drawn as a round-capped band with an ink outline.
void limb(cairo_t* cr, const Limb& l, double width, const Rgba& c);
// The outline of a shoe around the foot of the leg ending at ankleX, toes to the left, from the
// sole up to `top`; `grow` makes it bulkier (boots, armour).
void footPath(cairo_t* cr, double ankleX, double grow, double top);
// The outline of the upper body from the shoulders down to bottomY, `widen` units wider a side.
void torsoPath(cairo_t* cr, double widen, double bottomY);

}  // namespace assetgen::figure

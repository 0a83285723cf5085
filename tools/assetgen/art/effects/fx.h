#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/palette.h"
#include "tools/assetgen/sheet.h"

// Drawing helpers of the match effects: animated families, soft light and a few shapes that most
// effects share. Effects are bright shapes with soft glows on a transparent ground, so they read
// over the hall and stay pleasant when the game adds them on top of each other.
namespace assetgen::fx {

// The frame name prefix + two-digit index + ".png" (the match's animation names).
std::string frameName(const std::string& prefix, int index, int digits = 2);

// Draws `count` frames of w x h named prefix + "%02d" (from `first`); `draw` gets the frame index
// and t = index / (count - 1), running 0..1 over the family.
using FrameDraw = std::function<void(cairo_t* cr, int index, double t)>;
std::vector<Frame> family(const std::string& prefix, int count, int w, int h, const FrameDraw& draw,
                          int first = 0, int digits = 2);

// 0 before a, 1 after b, smooth in between.
double ramp(double t, double a, double b);
// Rises over [a, b], holds, falls over [c, d].
double envelope(double t, double a, double b, double c, double d);
// A repeatable pseudo-random number in [0, 1) for a seed.
double rnd(int seed);

// A soft round light, fading to nothing at r.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c);
// An elliptical soft light.
void glowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& c);
// A four-pointed glint with a small halo.
void sparkle(cairo_t* cr, double cx, double cy, double size, const Rgba& c, double turnDeg = 0);
// A tapered stroke from (x0, y0) (thin, faint) to (x1, y1) (full width and colour).
void streak(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c);
// A jagged comic burst of `points` spikes.
void burst(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg,
           int seed);
// A flame tongue standing on (x, y), height h, width w, bending by `lean` (fraction of h).
void flame(cairo_t* cr, double x, double y, double w, double h, double lean);
// A zigzag electric arc from one point to another, `kinks` breaks, jitter by seed.
void arc(cairo_t* cr, double x0, double y0, double x1, double y1, int kinks, double jitter, int seed);
// Strokes the current path three times (wide faint, medium, thin white core) for a neon line.
void neon(cairo_t* cr, const Rgba& c, double width);
// Fills the current path with c and a darker outline, keeping nothing.
void inked(cairo_t* cr, const Rgba& c, const Rgba& line, double width);
// A cartoon bubble: `outline(dx, dy)` builds its path (body and tail) moved by (dx, dy); it gets a
// drop shadow, a thick ink rim and a white-to-cream face shaded from `top` to `bottom`.
void bubble(cairo_t* cr, const std::function<void(double dx, double dy)>& outline, double top, double bottom);

}  // namespace assetgen::fx

#pragma once

#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "tools/assetgen/palette.h"

// Small drawing helpers shared by every picture: paths, gradient fills and a few common motifs.
namespace assetgen::paint {

void setColor(cairo_t* cr, const Rgba& c);
// Top-to-bottom (or any direction) gradient as the current source.
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<std::pair<double, Rgba>> stops);
void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1,
               std::initializer_list<std::pair<double, Rgba>> stops);

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double turnDeg = 0);

// Fills the current path with c and keeps the path.
void fill(cairo_t* cr, const Rgba& c);
// Strokes the current path (round joins) and clears it.
void stroke(cairo_t* cr, const Rgba& c, double width);
// Fills with c, then outlines with `line` of `width`.
void fillStroke(cairo_t* cr, const Rgba& c, const Rgba& line, double width);

// A soft white shine over the upper part of a rounded box.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength = 0.45);

// A gold coin with a rim and a star stamp.
void coin(cairo_t* cr, double cx, double cy, double r);
// A padlock, body centred at (cx, cy), total height about `size`.
void padlock(cairo_t* cr, double cx, double cy, double size, const Rgba& body = pal::gold);
// A shuttlecock seen from the side, cork at (cx, cy), pointing along angleDeg (0 = right).
void shuttlecock(cairo_t* cr, double cx, double cy, double length, double angleDeg);
// Soft glowing rays around a centre.
void rays(cairo_t* cr, double cx, double cy, double r, int count, const Rgba& c);
// A blurred-looking glow disc.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c);

}  // namespace assetgen::paint

#pragma once

#include <cairo.h>

#include "tools/assetgen/palette.h"

// Pictograms drawn on buttons and panels: each centred on (cx, cy), fitting `s`, in colour c
// with a dark outline so they read on any button.
namespace assetgen::icons {

void question(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void gear(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void speaker(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void speakerMuted(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void trophy(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
// Two players linked over the network: a globe with its meridian and parallels.
void globe(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void moreGrid(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void video(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void clipboard(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void arrowLeft(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void arrowRight(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void cross(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void backArrow(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void play(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void lightning(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void fist(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void target(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void starIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void cart(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void check(cairo_t* cr, double cx, double cy, double s, const Rgba& c);
void gift(cairo_t* cr, double cx, double cy, double s, const Rgba& c);

}  // namespace assetgen::icons

#pragma once

#include <cairo.h>

#include <functional>
#include <utility>
#include <vector>

#include "tools/assetgen/art/shop/figure_parts.h"
#include "tools/assetgen/image.h"
#include "tools/assetgen/palette.h"

// The equipment the characters wear, one picture per item and index, drawn in figure coordinates
// (figure.h) so every piece fits every body. The index follows the shop's progression: plain sports
// kit first, then costumes (sailor, kung fu, pilot, ninja, samurai, viking, knight, pharaoh,
// phoenix, dragon, thunder) up to the champion's gold.
namespace assetgen::outfit {

inline constexpr int kWearables = 23;  // hats, clothes, pants and shoes each
inline constexpr int kRackets = 10;

enum class Part { Hat, Clothes, Pants, Shoes };

void drawHat(cairo_t* cr, int index);
void drawClothes(cairo_t* cr, int index);
void drawPants(cairo_t* cr, int index);
void drawShoes(cairo_t* cr, int index);
void drawPart(cairo_t* cr, Part part, int index);
// An upright racket in its own picture coordinates (y up): head top at +50, grip centred at -16.
void drawRacket(cairo_t* cr, int index);

// "h/c/p/s%04d.png": the piece cut out around the preview's offset for that part.
Image previewPart(Part part, int index);
// "hat%04d.png" and kin: the piece alone, centred and fitted into a size x size picture.
Image itemIcon(Part part, int index, int size);
// "racket%04d.png": upright; held by the preview (mirrored, tilted 30 degrees) and shown in the shop.
Image racketPicture(int index);
// "r%04d.png": the racket on a slant, for prize slots.
Image racketIcon(int index, int size);

// Drawing helpers shared by the item files.
namespace detail {
// Outlines the union of the shapes `path` adds in ink, fills it with the source `source` sets,
// then draws `inside` clipped to it.
void inked(cairo_t* cr, const std::function<void()>& path, const std::function<void()>& source,
           const std::function<void()>& inside = {});
// A band of `width` along a polyline, as one closed path.
void bandPath(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double width);
// A cuff or hem: a band of `width` in c across the limb between `from` and `to` along it
// (figure::along), outlined in ink.
void cuff(cairo_t* cr, const figure::Limb& l, double from, double to, double width, const Rgba& c);
// A top-to-bottom shade of c between y0 (top) and y1 as the current source.
void shadeDown(cairo_t* cr, const Rgba& c, double y0, double y1);
// Patterns over a box (clip first).
void stripesH(cairo_t* cr, double x0, double y0, double x1, double y1, double step, double width,
              const Rgba& c);
void stripesV(cairo_t* cr, double x0, double y0, double x1, double y1, double step, double width,
              const Rgba& c);
void dots(cairo_t* cr, double x0, double y0, double x1, double y1, double step, double r, const Rgba& c);
void scales(cairo_t* cr, double x0, double y0, double x1, double y1, double size, const Rgba& c);
void checks(cairo_t* cr, double x0, double y0, double x1, double y1, double size, const Rgba& c);
void sparkle(cairo_t* cr, double x, double y, double r);
void bolt(cairo_t* cr, double x, double y, double size, const Rgba& c);
// The champion pieces' shine: a white band across x0..x1 peaking at `peak` (0..0.6 of the way) at
// `alpha`, painted over the clip.
void sheen(cairo_t* cr, double x0, double x1, double peak, double alpha);
}  // namespace detail

}  // namespace assetgen::outfit

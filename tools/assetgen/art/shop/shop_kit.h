#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/art/menu/menu_art.h"
#include "tools/assetgen/art/ui_kit.h"
#include "tools/assetgen/image.h"

// Pieces the role, shop and task screens share. These sheets are not localised, so their
// pictures carry symbols and numbers only; words live in the localised common sheets.
namespace assetgen::shop {

// A button's normal and "_clicked" looks (and "_disabled" when asked), as the menu sheets add them.
using menu::addButton;
// A pill-shaped button showing only an icon.
Image iconPill(int w, int h, const ui::Tone& tone, const ui::Icon& icon, ui::Look look);
// A rounded dark plate with a gold rim (counters, gold display).
void plate(cairo_t* cr, double x, double y, double w, double h);
// A pill sunk into a wooden panel (woodDark at that opacity), where a value or a label sits.
Image recess(int w, int h, double opacity);
// A spot-lit floor disc for a character to stand on.
void floorDisc(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& glow);
// A short bold label (numbers, "1P", "VS") with an outline, centred on (cx, cy).
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& fill,
           const Rgba& outline);

}  // namespace assetgen::shop

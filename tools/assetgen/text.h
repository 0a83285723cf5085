#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/assetgen/palette.h"

namespace assetgen {

enum class Font { Regular, Bold, Chinese };

// Where the fonts come from (Debian's font packages); also the files copied into the assets.
const char* fontFile(Font font);

struct TextStyle {
    Font font = Font::Bold;
    double size = 24;
    Rgba fill = pal::white;
    Rgba fillBottom = {0, 0, 0, 0};  // when opaque, the fill is a top-to-bottom gradient
    Rgba outline = pal::ink;
    double outlineWidth = 0;  // 0: no outline
    bool dropShadow = false;
};

// Selects the font face at a pixel size. Returns false when the font could not be loaded.
bool selectFont(cairo_t* cr, Font font, double size);

// Width of the text's ink box at that style.
double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style);

// Draws text centred on (cx, cy) (ink box centre). When maxWidth > 0 the size shrinks to fit.
void drawText(cairo_t* cr, const std::string& utf8, double cx, double cy, TextStyle style,
              double maxWidth = 0);

// Draws text with its left edge at x and its ink box vertically centred on cy.
void drawTextLeft(cairo_t* cr, const std::string& utf8, double x, double cy, TextStyle style);

// Draws text centred on cx with its baseline at y (glyph rows that must line up, like digits).
void drawTextOnBaseline(cairo_t* cr, const std::string& utf8, double cx, double y, const TextStyle& style);

// Draws text with its pen origin (baseline start) exactly at (x, y).
void drawTextAt(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);

// Wraps text into lines no wider than w (at spaces, or between any two characters of text
// without spaces, such as Chinese) and draws them centred in the box, shrinking the size until
// every line fits inside it.
// Lines are centred, or start at the box's left edge when `centred` is false.
void drawParagraph(cairo_t* cr, const std::string& utf8, double x, double y, double w, double h,
                   TextStyle style, bool centred = true);

}  // namespace assetgen

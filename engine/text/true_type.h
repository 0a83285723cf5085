#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/nodes/text_alignment.h"

// TrueType text for both backends: lays out UTF-8 text in a box and rasterises it. Needs no display,
// so labels have their true size in headless runs too.
//
// Fonts: an empty name, "Helvetica", "Arial" and any name that is not a font file give the default
// font "fonts/DejaVuSans.ttf" (found through FileUtils; Debian's copy when the assets lack it). A
// name ending in ".ttf", ".ttc" or ".otf" is looked up through FileUtils. Glyphs the font lacks
// (Chinese, mostly) come from "fonts/wqy-microhei.ttc".
namespace engine::text {

struct Style {
    std::string fontName;
    float fontSize = 12.f;
    // 0 width: one line per explicit line break, as wide as it gets; otherwise lines wrap at the
    // width (between words, or between any two CJK characters). 0 height: as tall as the lines.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

// White text with premultiplied alpha, rows top to bottom; `rgba` holds width x height x 4 bytes.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Lays out and draws `utf8`. An empty text gives a bitmap of 0 x 0 unless dimensions are given.
// False (and a log line) when no font can be opened.
bool render(const std::string& utf8, const Style& style, Bitmap& out);
// The size `render` would give, without drawing a glyph.
bool measure(const std::string& utf8, const Style& style, Size& out);

// The full path of the font file a name stands for; "" when even the default cannot be found.
std::string resolveFontPath(const std::string& fontName);

// Closes every open font (the next render opens them again).
void closeFonts();

}  // namespace engine::text

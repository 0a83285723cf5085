/*
 * Measures and draws styled text with cairo, using FreeType faces loaded once on first use. The
 * drawing functions select the font, measure the ink box, turn the wanted anchor into a pen origin
 * and hand over to paintAt, which layers shadow, outline and fill. Font and size are state on the
 * cairo context, so selection has to come before measuring or painting. Paragraphs are split into
 * break units once, then wrapped again at smaller sizes until they fit or reach the size floor. A
 * font that fails to load makes the drawing calls return without painting.
 */
#include "tools/assetgen/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <mutex>

#include "engine/base/log.h"

namespace assetgen {
namespace {

// The font faces live for the whole run; cairo serialises its own use of each FreeType face.
struct FontFaces {
    FT_Library library = nullptr;
    // Indexed by the Font enum's values, so its size and the loading loop must follow that enum. A
    // slot stays null when its font fails to load, which selectFont reports as false.
    std::array<cairo_font_face_t*, 3> faces{};

    FontFaces() {
        if (FT_Init_FreeType(&library) != 0) {
            engine::log("assetgen: FreeType failed to start");
            return;
        }
        for (int i = 0; i < 3; ++i) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, fontFile(static_cast<Font>(i)), 0, &face) != 0) {
                engine::log("assetgen: cannot load font %s", fontFile(static_cast<Font>(i)));
                // One missing font leaves only its own slot empty; the others still load.
                continue;
            }
            faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        }
    }
};

cairo_font_face_t* faceFor(Font font) {
    static FontFaces fonts;
    return fonts.faces[static_cast<int>(font)];
}

void setFill(cairo_t* cr, const TextStyle& s, double top, double bottom) {
    // Any alpha above 0 in the second colour selects the gradient, which runs over the ink height
    // of this text rather than the whole font.
    if (s.fillBottom.a > 0) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
        cairo_pattern_add_color_stop_rgba(p, 0, s.fill.r, s.fill.g, s.fill.b, s.fill.a);
        cairo_pattern_add_color_stop_rgba(p, 1, s.fillBottom.r, s.fillBottom.g, s.fillBottom.b,
                                          s.fillBottom.a);
        cairo_set_source(cr, p);
        // The context holds its own reference to the pattern, so ours is released here.
        cairo_pattern_destroy(p);
    } else {
        cairo_set_source_rgba(cr, s.fill.r, s.fill.g, s.fill.b, s.fill.a);
    }
}

// Paints the text whose origin (baseline start) is at (x, y).
void paintAt(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& s,
             const cairo_text_extents_t& ext) {
    // Cairo's y grows downwards and y_bearing is usually negative: with y = 100, bearing -18 and
    // height 20 the ink spans 82 to 102.
    double top = y + ext.y_bearing, bottom = top + ext.height;
    if (s.dropShadow) {
        cairo_save(cr);
        cairo_new_path(cr);
        // The offset grows with the text but never drops below 1.5: size 24 gives 1.5, size 50
        // gives 3.
        double d = std::max(1.5, s.size * 0.06);
        cairo_move_to(cr, x + d * 0.4, y + d);
        cairo_text_path(cr, utf8.c_str());
        if (s.outlineWidth > 0) {
            cairo_set_line_width(cr, s.outlineWidth * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
            cairo_stroke_preserve(cr);
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    if (s.outlineWidth > 0) {
        // A stroke is centred on the glyph edge and the fill painted afterwards covers its inner
        // half, so the width is doubled to leave outlineWidth showing outside. Stroking must come
        // first, and must preserve the path for the fill.
        cairo_set_line_width(cr, s.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, s.outline.r, s.outline.g, s.outline.b, s.outline.a);
        cairo_stroke_preserve(cr);
    }
    setFill(cr, s, top, bottom);
    cairo_fill(cr);
}

// Splits into the units a line may break between: words (with their trailing space) for
// spaced text, single UTF-8 characters otherwise.
std::vector<std::string> breakUnits(const std::string& utf8) {
    std::vector<std::string> units;
    // One space anywhere switches the whole text to breaking at spaces. "go on\nup" gives "go ",
    // "on\n" and "up"; without spaces, single-byte characters gather until a multi-byte one ends
    // the unit, so two Latin letters followed by a Chinese character stay together.
    bool spaced = utf8.find(' ') != std::string::npos;
    std::string cur;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1;
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length of the UTF-8 sequence, so a character is never cut: 0xe4
        // starts one of 3 bytes.
        if (b >= 0xf0)
            len = 4;
        else if (b >= 0xe0)
            len = 3;
        else if (b >= 0xc0)
            len = 2;
        std::string ch = utf8.substr(i, len);
        i += len;
        cur += ch;
        if (ch == "\n" || (spaced ? ch == " " : len > 1 || ch == " ")) {
            units.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) units.push_back(cur);
    return units;
}

// Fills lines greedily, measuring with the font already selected on the context. The newline that
// ends a unit is removed and forces a break after it.
std::vector<std::string> wrapLines(cairo_t* cr, const std::vector<std::string>& units, double w) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& u : units) {
        bool hardBreak = !u.empty() && u.back() == '\n';
        std::string piece = hardBreak ? u.substr(0, u.size() - 1) : u;
        std::string trial = line + piece;
        cairo_text_extents_t ext;
        // Trailing spaces count in the advance width but will not be seen, so they must not push a
        // word to the next line.
        std::string trimmed = trial;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        cairo_text_extents(cr, trimmed.c_str(), &ext);
        // A unit wider than w still gets a line of its own instead of an empty line before it;
        // drawParagraph notices the excess and shrinks the text.
        if (ext.x_advance > w && !line.empty()) {
            lines.push_back(line);
            line = piece;
        } else {
            line = trial;
        }
        // Pushed even when empty, so two newlines in a row leave a blank line. A newline at the
        // very end adds none.
        if (hardBreak) {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    for (std::string& l : lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    return lines;
}

}  // namespace

const char* fontFile(Font font) {
    switch (font) {
        case Font::Regular:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case Font::Bold:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case Font::Chinese:
            return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    }
    return "";
}

bool selectFont(cairo_t* cr, Font font, double size) {
    static std::once_flag warmUp;
    // The first caller builds the whole face table while threads arriving at the same time wait
    // for it.
    std::call_once(warmUp, [] { faceFor(Font::Bold); });
    cairo_font_face_t* face = faceFor(font);
    if (!face) return false;
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    return true;
}

namespace {

// Selects the style's font and measures the text in it; false when the font could not be loaded.
bool measure(cairo_t* cr, const std::string& utf8, const TextStyle& style, cairo_text_extents_t& ext) {
    // The font stays selected on the context afterwards, and paintAt relies on that when it builds
    // the glyph path.
    if (!selectFont(cr, style.font, style.size)) return false;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    return true;
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    cairo_text_extents_t ext;
    if (!measure(cr, utf8, style, ext)) return 0;
    return ext.width + style.outlineWidth * 2;
}

void drawText(cairo_t* cr, const std::string& utf8, double cx, double cy, TextStyle style, double maxWidth) {
    if (maxWidth > 0) {
        // Works on the function's own copy of the style, scaling outline and glyphs together by 6%
        // a step. It stops at size 6 or below even if the text is still too wide.
        while (style.size > 6 && textWidth(cr, utf8, style) > maxWidth) {
            style.outlineWidth *= 0.94;
            style.size *= 0.94;
        }
    }
    cairo_text_extents_t ext;
    if (!measure(cr, utf8, style, ext)) return;
    // Centres the ink, not the advance: with cx = 100, bearing 2 and width 40 the pen starts at 78
    // and the ink spans 80 to 120.
    double x = cx - (ext.x_bearing + ext.width / 2);
    double y = cy - (ext.y_bearing + ext.height / 2);
    paintAt(cr, utf8, x, y, style, ext);
}

void drawTextLeft(cairo_t* cr, const std::string& utf8, double x, double cy, TextStyle style) {
    cairo_text_extents_t ext;
    if (!measure(cr, utf8, style, ext)) return;
    double y = cy - (ext.y_bearing + ext.height / 2);
    // The ink is moved right by the outline width so that the outline's left edge, not the
    // glyph's, lands on x.
    paintAt(cr, utf8, x - ext.x_bearing + style.outlineWidth, y, style, ext);
}

void drawTextOnBaseline(cairo_t* cr, const std::string& utf8, double cx, double y, const TextStyle& style) {
    cairo_text_extents_t ext;
    if (!measure(cr, utf8, style, ext)) return;
    paintAt(cr, utf8, cx - (ext.x_bearing + ext.width / 2), y, style, ext);
}

void drawTextAt(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
    cairo_text_extents_t ext;
    if (!measure(cr, utf8, style, ext)) return;
    paintAt(cr, utf8, x, y, style, ext);
}

void drawParagraph(cairo_t* cr, const std::string& utf8, double x, double y, double w, double h,
                   TextStyle style, bool centred) {
    std::vector<std::string> units = breakUnits(utf8);
    std::vector<std::string> lines;
    double lineH = 0;
    while (true) {
        if (!selectFont(cr, style.font, style.size)) return;
        double inner = w - style.outlineWidth * 2;
        lines = wrapLines(cr, units, inner);
        lineH = style.size * 1.3;
        double widest = 0;
        for (const std::string& l : lines) {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, l.c_str(), &ext);
            widest = std::max(widest, ext.width);
        }
        // Width is tested again because wrapping lets a single long unit overflow. Three lines at
        // size 24 need 93.6 pixels; for a height of 80, three steps bring them to about 75.3 if
        // the wrapping stays the same. Below size 7 the loop ends regardless, so the text may then
        // exceed the box.
        if ((lineH * lines.size() <= h && widest <= inner) || style.size < 7) break;
        style.size *= 0.93;
        style.outlineWidth *= 0.93;
    }
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double top = y + (h - lineH * lines.size()) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Uses the font's ascent and descent instead of each line's ink, so baselines stay evenly
        // spaced. At size 20 with ascent 18 and descent 5, the first baseline is 1.5 + 18 = 19.5
        // below the block's top.
        double base = top + i * lineH + (lineH - (fe.ascent + fe.descent)) / 2 + fe.ascent;
        if (centred) {
            drawTextOnBaseline(cr, lines[i], x + w / 2, base, style);
        } else {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, lines[i].c_str(), &ext);
            drawTextAt(cr, lines[i], x + style.outlineWidth - ext.x_bearing, base, style);
        }
    }
}

}  // namespace assetgen

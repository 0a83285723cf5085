/*
 * Renders the printable ASCII characters into one page image and writes the text descriptor that
 * tells a bitmap-font label where each one lies. Glyphs are measured on a small probe canvas,
 * packed, drawn at their places and then listed in the descriptor. The lists glyphs, sizes and
 * pack.places run in parallel, index 0 being the character kFirst, and the later steps rely on
 * that order. At the end a sample line is set from the same page and table.
 */
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/log.h"
#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/fonts/font_files.h"
#include "tools/assetgen/packer.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen {
namespace {

constexpr double kSize = 72;  // pixel size of the face; the banner shows it at about this height
constexpr char kFirst = 32, kLast = 126;

struct Glyph {
    int id;
    // The offsets run from the pen position and the top of the line to the glyph's box; a w and h
    // of 0 mark a character without ink.
    int w, h, xoffset, yoffset, xadvance;
    double drawX, drawY;  // pen position inside the glyph's own box
};

TextStyle readyStyle() {
    return {Font::Bold, kSize, pal::gold.shade(0.45), pal::orange, pal::navy, 4.5, false};
}

}  // namespace

bool writeReadyFont(const std::filesystem::path& outDir, const std::filesystem::path& previewDir) {
    TextStyle style = readyStyle();
    Image probe(4, 4);
    Canvas pc(probe);
    if (!selectFont(pc, style.font, style.size)) return false;
    cairo_font_extents_t fe;
    cairo_font_extents(pc, &fe);
    // Room for the outline around the ink plus two spare pixels: 4.5 rounds up to 5, so pad is 7.
    const int pad = static_cast<int>(std::ceil(style.outlineWidth)) + 2;
    const int base = static_cast<int>(std::ceil(fe.ascent)) + pad;
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent)) + pad * 2;

    std::vector<Glyph> glyphs;
    std::vector<PackSize> sizes;
    for (int c = kFirst; c <= kLast; ++c) {
        char s[2] = {static_cast<char>(c), 0};
        cairo_text_extents_t ext;
        cairo_text_extents(pc, s, &ext);
        Glyph g{c, 0, 0, 0, 0, static_cast<int>(std::lround(ext.x_advance)), 0, 0};
        if (ext.width > 0) {
            // With x_bearing 5.3 and width 40.2, left is 5 - 7 = -2 and w is 46 + 7 + 2 = 55;
            // drawX is then 2, the pen's distance from the box's left edge. Rounding outwards
            // keeps partly covered pixels inside the box.
            int left = static_cast<int>(std::floor(ext.x_bearing)) - pad;
            int top = static_cast<int>(std::floor(ext.y_bearing)) - pad;
            g.w = static_cast<int>(std::ceil(ext.x_bearing + ext.width)) + pad - left;
            g.h = static_cast<int>(std::ceil(ext.y_bearing + ext.height)) + pad + 3 - top;  // +3: shadow
            g.xoffset = left;
            g.yoffset = base + top;
            g.drawX = -left;
            g.drawY = -top;
        }
        glyphs.push_back(g);
        // A space still takes a 1 x 1 place, so that places[i] keeps belonging to glyphs[i].
        sizes.push_back({std::max(g.w, 1), std::max(g.h, 1)});
    }
    PackResult pack = packRects(sizes, 2, 1024);
    if (!pack.ok) {
        engine::log("assetgen: the ready font does not fit one page");
        return false;
    }
    Image page(pack.width, pack.height);
    {
        Canvas c(page);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            if (g.w == 0) continue;
            char s[2] = {static_cast<char>(g.id), 0};
            double x = pack.places[i].x + g.drawX, y = pack.places[i].y + g.drawY;
            TextStyle drop = style;
            drop.fill = drop.outline = pal::ink.withAlpha(0.55);
            drop.fillBottom = {0, 0, 0, 0};
            // The shadow goes first, 3 pixels lower, so the letter covers it; the extra 3 in g.h
            // makes room for it.
            drawTextAt(c, s, x, y + 3, drop);
            drawTextAt(c, s, x, y, style);
        }
    }
    std::filesystem::path dir = outDir / "readyFont";
    // save also creates the folder, which the descriptor written below needs.
    if (!page.save(dir / "readyfont.png")) return false;

    std::string fnt;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"DejaVu Sans Bold\" size=%d bold=1 italic=0 charset=\"\" unicode=1 "
                  "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=0\n",
                  static_cast<int>(kSize));
    fnt += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  lineHeight, base, pack.width, pack.height);
    fnt += line;
    fnt += "page id=0 file=\"readyfont.png\"\n";
    std::snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
    fnt += line;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 "
                      "chnl=15\n",
                      g.id, g.w ? pack.places[i].x : 0, g.w ? pack.places[i].y : 0, g.w, g.h, g.xoffset,
                      g.yoffset, g.xadvance);
        fnt += line;
    }
    std::ofstream out(dir / "readyfont.fnt", std::ios::binary);
    out << fnt;
    if (!out) {
        engine::log("assetgen: cannot write %s", (dir / "readyfont.fnt").c_str());
        return false;
    }
    // A sample line set from the page and the glyph table, as a bitmap-font label sets it.
    Image sample(1300, 120);
    {
        Canvas c(sample);
        paint::setColor(c, Rgba::hex(0x000000, 0.82));
        cairo_paint(c);
        double penX = 20, top = (120 - lineHeight) / 2.0;
        for (char ch : std::string("Round 1  Ready? Go! 0123456789")) {
            // Works only for characters from kFirst to kLast, so a new sample text must stay in
            // that range.
            size_t i = static_cast<size_t>(ch - kFirst);
            const Glyph& g = glyphs[i];
            if (g.w > 0) {
                double gx = penX + g.xoffset, gy = top + g.yoffset;
                cairo_save(c);
                cairo_rectangle(c, gx, gy, g.w, g.h);
                cairo_clip(c);
                // Shifts the whole page so that the glyph's cell lands on its box: a cell at x 200
                // drawn at 50 puts the page at -150, and the clip hides the neighbours.
                cairo_set_source_surface(c, page.surface(), gx - pack.places[i].x, gy - pack.places[i].y);
                cairo_paint(c);
                cairo_restore(c);
            }
            penX += g.xadvance;
        }
    }
    return sample.save(previewDir / "readyFont_readyfont.png") &&
           page.save(previewDir / "readyFont_page.png");
}

}  // namespace assetgen

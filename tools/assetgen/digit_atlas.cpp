/*
 * Draws a row of characters into equal cells: it measures the digits at a trial size, scales that
 * size to fit the cell inside the outline, then draws each character clipped to its own cell.
 */
#include "tools/assetgen/digit_atlas.h"

#include <algorithm>

#include "tools/assetgen/text.h"

namespace assetgen {

Image drawDigitAtlas(const DigitAtlas& atlas) {
    Image img(atlas.glyphW * atlas.count, atlas.glyphH);
    Canvas c(img);
    double outline = std::max(1.2, atlas.glyphH * 0.07);
    TextStyle style{Font::Bold, atlas.glyphH * 0.95, atlas.top, atlas.bottom, atlas.outline, outline, false};
    // One size for every glyph (the tallest digit decides), so the digits share a baseline.
    double fitH = atlas.glyphH - outline * 2 - 1, fitW = atlas.glyphW - outline * 2 - 1;
    selectFont(c, style.font, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(c, "0123456789", &ext);
    double digitH = ext.height;
    double widest = 0;
    for (int i = 0; i < atlas.count; ++i) {
        char s[2] = {static_cast<char>(atlas.first + i), 0};
        cairo_text_extents(c, s, &ext);
        if (s[0] >= '0' && s[0] <= '9') widest = std::max(widest, ext.width);
    }
    // A cell 40 high has an outline of 2.8 and leaves 33.4 for the digits; the tighter of height
    // and width sets the scale. The 1.0 avoids dividing by zero when the range holds no digit.
    style.size *= std::min(fitH / digitH, fitW / std::max(1.0, widest));
    selectFont(c, style.font, style.size);
    // By now ext holds a single character at the old size, so the digits are measured again.
    cairo_text_extents(c, "0123456789", &ext);
    // Baseline so the digits sit centred in the cell.
    double baseline = atlas.glyphH / 2.0 - (ext.y_bearing + ext.height / 2);
    for (int i = 0; i < atlas.count; ++i) {
        char s[2] = {static_cast<char>(atlas.first + i), 0};
        cairo_save(c);
        cairo_rectangle(c, i * atlas.glyphW, 0, atlas.glyphW, atlas.glyphH);
        cairo_clip(c);
        drawTextOnBaseline(c, s, i * atlas.glyphW + atlas.glyphW / 2.0, baseline, style);
        cairo_restore(c);
    }
    return img;
}

}  // namespace assetgen

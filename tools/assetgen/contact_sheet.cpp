/*
 * Lays out the page in two passes over the groups: the first adds up the height, because the image
 * is allocated once, and the second draws. Both must advance by the same spacing or blocks would
 * run off the page. The image pointers are borrowed and must be valid for the whole call.
 */
#include "tools/assetgen/contact_sheet.h"

#include <algorithm>

#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen {

bool writeContactSheet(const std::vector<ContactGroup>& groups, const std::filesystem::path& file, int cell) {
    const int columns = 12, label = 16, title = 34, margin = 10;
    const int cellH = cell + label;
    int height = margin;
    // Rows are rounded up: 13 items in 12 columns take 2 rows, so with a cell of 170 the block is
    // 34 + 2 * 192 + 10 = 428 high.
    for (const ContactGroup& g : groups)
        height += title + static_cast<int>((g.items.size() + columns - 1) / columns) * (cellH + 6) + margin;
    int width = margin * 2 + columns * (cell + 6);
    // The cap stays below cairo's image size limit of 32767; anything drawn lower is cut off.
    Image sheet(width, std::min(height, 32000));
    Canvas c(sheet);
    paint::setColor(c, Rgba::hex(0x3b4556));
    cairo_paint(c);
    int y = margin;
    for (const ContactGroup& g : groups) {
        drawTextLeft(c, g.title, margin, y + title / 2.0, {Font::Bold, 20, pal::gold});
        y += title;
        for (size_t i = 0; i < g.items.size(); ++i) {
            int cx = margin + static_cast<int>(i % columns) * (cell + 6);
            int cy = y + static_cast<int>(i / columns) * (cellH + 6);
            // checkerboard shows transparency
            for (int ty = 0; ty < cell; ty += 10)
                for (int tx = 0; tx < cell; tx += 10) {
                    bool dark = ((tx + ty) / 10) % 2;
                    paint::setColor(c, dark ? Rgba::hex(0x8a93a3) : Rgba::hex(0xa9b1bf));
                    cairo_rectangle(c, cx + tx, cy + ty, std::min(10, cell - tx), std::min(10, cell - ty));
                    cairo_fill(c);
                }
            const Image& img = *g.items[i].image;
            // Pictures shrink to fit but are not enlarged: one 340 wide in a 170 cell is scaled by
            // 166 / 340.
            double s = std::min(1.0, std::min((cell - 4.0) / img.width(), (cell - 4.0) / img.height()));
            cairo_save(c);
            cairo_translate(c, cx + (cell - img.width() * s) / 2, cy + (cell - img.height() * s) / 2);
            cairo_scale(c, s, s);
            cairo_set_source_surface(c, img.surface(), 0, 0);
            cairo_paint(c);
            cairo_restore(c);
            std::string caption = g.items[i].caption;
            drawText(c, caption, cx + cell / 2.0, cy + cell + label / 2.0 + 1,
                     {Font::Regular, 11, pal::white}, cell - 2);
        }
        y += static_cast<int>((g.items.size() + columns - 1) / columns) * (cellH + 6) + margin;
    }
    return sheet.save(file);
}

}  // namespace assetgen

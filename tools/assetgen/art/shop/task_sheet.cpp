#include <cmath>

#include "tools/assetgen/art/icons.h"
#include "tools/assetgen/art/shop/shop_kit.h"
#include "tools/assetgen/art/shop/shop_sheets.h"
#include "tools/assetgen/paint.h"

namespace assetgen::shop {
namespace {

// The board lays its rows out in a 700-wide scroll view at (45, 30) inside the background, 450
// high; each row is 104 high (the board's starting scroll offset assumes it).
constexpr int kRowW = 700, kRowH = 104;
constexpr int kBoardW = 790, kBoardH = 600;

Image board() {
    Image img(kBoardW, kBoardH);
    Canvas c(img);
    ui::woodPanel(c, 0, 0, kBoardW, kBoardH, 30);
    // the list well: the scroll view's rectangle, measured from the bottom
    double x = 45, bottom = kBoardH - 30, top = bottom - 450;
    paint::roundRect(c, x - 8, top - 8, kRowW + 16, 466, 14);
    paint::setLinear(c, 0, top, 0, bottom,
                     {{0, pal::woodDark.withAlpha(0.35)}, {1, pal::woodDark.withAlpha(0.2)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::woodDark.withAlpha(0.6), 2);
    // the header: a clipboard badge between two stars
    double hy = (top - 8) / 2.0 + 4;
    paint::roundRect(c, kBoardW / 2.0 - 120, hy - 24, 240, 48, 24);
    paint::setLinear(c, 0, hy - 24, 0, hy + 24, {{0, pal::orange.shade(0.3)}, {1, pal::orangeDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::woodDark, 3);
    icons::clipboard(c, kBoardW / 2.0, hy, 40, pal::white);
    for (int s = -1; s <= 1; s += 2) {
        paint::star(c, kBoardW / 2.0 + s * 70, hy, 15, 6.5);
        paint::fillStroke(c, pal::gold, pal::woodDark, 2);
    }
    return img;
}

// One task row: a paper strip with a ribbon corner for the number, a text area and a slot for
// the claim button.
Image row() {
    Image img(kRowW, kRowH);
    Canvas c(img);
    paint::roundRect(c, 2, 4, kRowW - 4, kRowH - 6, 14);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::roundRect(c, 2, 2, kRowW - 4, kRowH - 6, 14);
    paint::setLinear(c, 0, 2, 0, kRowH - 4, {{0, pal::cream}, {1, pal::paper}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::wood, 2.5);
    // the claim slot on the right, centred on x 620
    paint::roundRect(c, 548, 12, 144, kRowH - 26, 12);
    paint::fill(c, pal::wood.withAlpha(0.18));
    cairo_new_path(c);
    // the reward strip along the bottom left
    paint::roundRect(c, 8, kRowH - 42, 200, 34, 17);
    paint::fill(c, pal::wood.withAlpha(0.16));
    cairo_new_path(c);
    // the corner ribbon for the number (drawn at (16, 86) from the bottom, turned 45 degrees)
    cairo_save(c);
    paint::roundRect(c, 2, 2, kRowW - 4, kRowH - 6, 14);
    cairo_clip(c);
    cairo_move_to(c, 2, 16);
    cairo_line_to(c, 16, 2);
    cairo_line_to(c, 52, 2);
    cairo_line_to(c, 2, 52);
    cairo_close_path(c);
    paint::setLinear(c, 0, 0, 60, 60, {{0, pal::red.shade(0.2)}, {1, pal::redDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::redDeep.shade(-0.3), 1.5);
    cairo_restore(c);
    return img;
}

Image rewardCoins() {
    Image img(46, 46);
    Canvas c(img);
    paint::coin(c, 27, 27, 15);
    paint::coin(c, 19, 21, 15);
    return img;
}

// The "completed" stamp: a ring with a tick, tilted like a rubber stamp.
Image stamp() {
    Image img(132, 96);
    Canvas c(img);
    cairo_translate(c, 66, 48);
    cairo_rotate(c, -0.22);
    Rgba ink = pal::grassDeep;
    paint::circle(c, 0, 0, 40);
    paint::stroke(c, ink.withAlpha(0.9), 5);
    paint::circle(c, 0, 0, 33);
    paint::stroke(c, ink.withAlpha(0.9), 2);
    for (int s = -1; s <= 1; s += 2) {
        paint::star(c, s * 47, 0, 8, 3.4);
        paint::fill(c, ink.withAlpha(0.9));
        cairo_new_path(c);
    }
    cairo_move_to(c, -16, 0);
    cairo_line_to(c, -4, 13);
    cairo_line_to(c, 18, -14);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    paint::setColor(c, ink.withAlpha(0.9));
    cairo_set_line_width(c, 9);
    cairo_stroke(c);
    return img;
}

Image claimButton(ui::Look look) {
    return iconPill(
        136, 64, ui::green(),
        [look](cairo_t* cr, double cx, double cy, double s, const Rgba& col) {
            icons::gift(cr, cx - s * 0.42, cy, s * 0.95, col);
            if (look == ui::Look::Disabled) {
                paint::circle(cr, cx + s * 0.5, cy, s * 0.32);
                paint::fillStroke(cr, pal::grey.shade(0.3), pal::greyDeep, 2);
            } else {
                paint::coin(cr, cx + s * 0.5, cy, s * 0.32);
            }
        },
        look);
}

Image closeButton(ui::Look look) {
    return ui::roundButton(66, ui::red(), icons::cross, look);
}

}  // namespace

Sheet taskSheet() {
    Sheet sheet{"tasklayer/tasklayer", {}};
    sheet.frames.push_back({"tasklayer_bg.png", board()});
    sheet.frames.push_back({"tasklayer_itembg.png", row()});
    sheet.frames.push_back({"tasklayer_rewardcoins.png", rewardCoins()});
    sheet.frames.push_back({"tasklayer_completed.png", stamp()});
    addButton(sheet.frames, "tasklayer_close", closeButton);
    addButton(sheet.frames, "tasklayer_get", claimButton, true);
    return sheet;
}

}  // namespace assetgen::shop

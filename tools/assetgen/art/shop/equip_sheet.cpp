#include <cmath>

#include "tools/assetgen/art/icons.h"
#include "tools/assetgen/art/shop/outfit.h"
#include "tools/assetgen/art/shop/shop_kit.h"
#include "tools/assetgen/art/shop/shop_sheets.h"
#include "tools/assetgen/paint.h"

namespace assetgen::shop {
namespace {

// Sizes the shop's layout is built around: the grid steps 100 across and 134 down, the tabs
// stack three high on the stage above the attribute bars.
constexpr int kSlotW = 92, kSlotH = 100;
constexpr int kStageW = 400, kStageH = 440;
constexpr int kShelfW = 512, kShelfH = 520;

void paste(cairo_t* cr, const Image& img, double cx, double cy, double scale = 1) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img.surface(), -img.width() / 2.0, -img.height() / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The shelf's banner: a ribbon showing a racket, a cap and a shirt.
Image shelfBanner() {
    const int w = 300, h = 56;
    Image img = ui::ribbon(w, h, ui::purple(), "", Font::Bold);
    Canvas c(img);
    double cy = h * 0.12 + h * 0.35;
    paste(c, outfit::racketIcon(1, 40), w / 2.0 - 52, cy);
    paste(c, outfit::itemIcon(outfit::Part::Hat, 3, 40), w / 2.0, cy);
    paste(c, outfit::itemIcon(outfit::Part::Clothes, 4, 40), w / 2.0 + 52, cy);
    return img;
}

// The stage the preview stands on: a dark, spot-lit panel.
Image stagePanel() {
    Image img(kStageW, kStageH);
    Canvas c(img);
    ui::nightPanel(c, 0, 0, kStageW, kStageH, 28);
    cairo_save(c);
    paint::roundRect(c, 9, 9, kStageW - 24, kStageH - 26, 20);
    cairo_clip(c);
    cairo_move_to(c, kStageW / 2.0 - 40, 0);
    cairo_line_to(c, kStageW / 2.0 + 34, 0);
    cairo_line_to(c, kStageW / 2.0 + 120, kStageH - 140);
    cairo_line_to(c, kStageW / 2.0 - 126, kStageH - 140);
    cairo_close_path(c);
    paint::setLinear(c, 0, 0, 0, kStageH - 140,
                     {{0, pal::white.withAlpha(0.02)}, {1, pal::white.withAlpha(0.1)}});
    cairo_fill(c);
    // the attribute strip along the bottom
    paint::roundRect(c, 24, kStageH - 0.25 * kStageH - 8, kStageW - 54, 0.25 * kStageH - 6, 14);
    paint::fill(c, pal::ink.withAlpha(0.35));
    cairo_new_path(c);
    cairo_restore(c);
    return img;
}

// The shelf: a wooden case with a recessed board behind the item grid.
Image shelfPanel() {
    Image img(kShelfW, kShelfH);
    Canvas c(img);
    ui::woodPanel(c, 0, 0, kShelfW, kShelfH, 28);
    // the grid area (shelf coordinates from the bottom: x 60..452, y 60..452)
    double top = kShelfH - 458, bottom = kShelfH - 54;
    paint::roundRect(c, 48, top, kShelfW - 102, bottom - top, 16);
    paint::setLinear(c, 0, top, 0, bottom, {{0, pal::paper.shade(-0.12)}, {1, pal::paper.shade(-0.04)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::woodDark.withAlpha(0.5), 2);
    // the shelves under each row
    for (int row = 0; row < 3; ++row) {
        double y = kShelfH - (60 + 134 * (2 - row)) + 2;
        paint::roundRect(c, 52, y - 5, kShelfW - 110, 9, 4);
        paint::setLinear(c, 0, y - 5, 0, y + 4, {{0, pal::wood.shade(0.2)}, {1, pal::woodDark}});
        cairo_fill(c);
    }
    return img;
}

// "equippagebar.png": the strip the page label and its two arrows sit on; the shop places it
// under them (the arrows stand 75 points either side of the label, 56 points wide each).
Image pageBar() {
    return recess(236, 40, 0.25);
}

// The round podium under the preview.
Image podium() {
    // the shop puts it half the shelf's height minus its own height minus 80 up the stage; at
    // this height its top face lands under the preview's feet
    Image img(230, 34);
    Canvas c(img);
    paint::roundRect(c, 5, 12, 220, 19, 9);
    paint::setLinear(c, 0, 12, 0, 31, {{0, pal::gold.shade(0.1)}, {1, pal::goldDeep.shade(-0.35)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 2.5);
    paint::ellipse(c, 115, 13, 108, 10);
    paint::setRadial(c, 115, 12, 4, 108, {{0, pal::cream}, {1, pal::gold.shade(0.15)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::goldDeep, 2);
    paint::ellipse(c, 106, 14, 36, 5);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    return img;
}

// An item slot of the grid and of the category tabs. The "clicked" look is a whole slot too: the
// tabs show it for the chosen category and the grid lays it over the worn item.
Image itemSlot(bool selected) {
    Image img(kSlotW, kSlotH);
    Canvas c(img);
    paint::roundRect(c, 4, 6, kSlotW - 8, kSlotH - 8, 12);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::roundRect(c, 4, 4, kSlotW - 8, kSlotH - 8, 12);
    paint::setLinear(c, 0, 4, 0, kSlotH - 4, {{0, pal::white}, {1, pal::paper}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::woodDark, 2.5);
    paint::roundRect(c, 9, 9, kSlotW - 18, kSlotH - 18, 9);
    if (selected)
        paint::setRadial(c, kSlotW / 2.0, kSlotH / 2.0, 4, kSlotH / 2.0,
                         {{0, pal::gold.shade(0.75)}, {1, pal::orange.shade(0.2)}});
    else
        paint::setRadial(c, kSlotW / 2.0, kSlotH / 2.0, 4, kSlotH / 2.0,
                         {{0, pal::sky.shade(0.75)}, {1, pal::sky.shade(0.35)}});
    cairo_fill(c);
    if (selected) {
        paint::roundRect(c, 3, 3, kSlotW - 6, kSlotH - 6, 13);
        paint::stroke(c, pal::ink, 6.5);
        paint::roundRect(c, 3, 3, kSlotW - 6, kSlotH - 6, 13);
        paint::setLinear(c, 0, 0, 0, kSlotH, {{0, pal::gold.shade(0.5)}, {1, pal::orange}});
        cairo_set_line_width(c, 4);
        cairo_stroke(c);
        for (int k = 0; k < 2; ++k) {
            double x = k ? kSlotW - 12 : 12, y = k ? kSlotH - 12 : 12;
            paint::star(c, x, y, 7, 3, 4);
            paint::fillStroke(c, pal::white, pal::goldDeep, 1);
        }
    }
    return img;
}

void attributeIcon(cairo_t* cr, int kind, double cx, double cy, double s) {
    switch (kind) {
        case 0:
            icons::fist(cr, cx, cy, s, pal::red.shade(0.3));
            break;
        case 1:
            icons::lightning(cr, cx, cy, s, pal::gold);
            break;
        default:
            icons::target(cr, cx, cy, s, pal::sky);
            break;
    }
}

// Power, speed and handling badges (round, each in its own colour).
Image attributeBadge(int kind) {
    Image img(42, 42);
    Canvas c(img);
    static const Rgba rims[] = {pal::redDeep, pal::orangeDeep, pal::skyDeep};
    paint::circle(c, 21, 22, 18.5);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::circle(c, 21, 21, 18.5);
    paint::setLinear(c, 0, 2, 0, 40, {{0, pal::night.shade(0.3)}, {1, pal::night}});
    cairo_fill_preserve(c);
    paint::stroke(c, rims[kind], 3);
    attributeIcon(c, kind, 21, 21, 24);
    return img;
}

// The bar trough, and its fill: the fill has the trough's size with its colour inset, so at
// full scale it sits exactly inside the trough it is anchored with.
constexpr int kBarW = 184, kBarH = 24;
Image barTrough() {
    Image img(kBarW, kBarH);
    Canvas c(img);
    paint::roundRect(c, 1, 1, kBarW - 2, kBarH - 2, (kBarH - 2) / 2.0);
    paint::setLinear(c, 0, 0, 0, kBarH, {{0, pal::ink}, {1, pal::night.shade(0.15)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::gold.shade(-0.2), 2);
    return img;
}

Image barFill() {
    Image img(kBarW, kBarH);
    Canvas c(img);
    double x = 4, y = 5, w = kBarW - 8, h = kBarH - 10;
    paint::roundRect(c, x, y, w, h, h / 2);
    paint::setLinear(c, 0, y, 0, y + h, {{0, Rgba::hex(0xb8ff7a)}, {0.5, pal::grass}, {1, pal::grassDeep}});
    cairo_fill(c);
    paint::roundRect(c, x + 4, y + 1.5, w - 8, h * 0.32, h * 0.16);
    paint::fill(c, pal::white.withAlpha(0.45));
    cairo_new_path(c);
    return img;
}

Image smallPadlock() {
    Image img(34, 38);
    Canvas c(img);
    paint::padlock(c, 17, 21, 32);
    return img;
}

// The page arrow points left (previous page); the next-page one is the same picture mirrored.
Image pageArrow(ui::Look look) {
    Image img(56, 46);
    Canvas c(img);
    double dy = look == ui::Look::Pressed ? 2 : 0;
    auto path = [&](double ox, double oy) {
        cairo_move_to(c, 6 + ox, 23 + oy);
        cairo_line_to(c, 30 + ox, 4 + oy);
        cairo_line_to(c, 30 + ox, 14 + oy);
        cairo_line_to(c, 50 + ox, 14 + oy);
        cairo_line_to(c, 50 + ox, 32 + oy);
        cairo_line_to(c, 30 + ox, 32 + oy);
        cairo_line_to(c, 30 + ox, 42 + oy);
        cairo_close_path(c);
    };
    if (look != ui::Look::Pressed) {
        path(1, 3);
        paint::fill(c, pal::shadow);
        cairo_new_path(c);
    }
    path(0, dy);
    ui::Tone t = ui::orange();
    Rgba top = look == ui::Look::Pressed ? t.top.shade(-0.2) : t.top;
    Rgba bottom = look == ui::Look::Pressed ? t.bottom.shade(-0.2) : t.bottom;
    paint::setLinear(c, 0, 4, 0, 42, {{0, top}, {1, bottom}});
    cairo_fill_preserve(c);
    paint::stroke(c, t.rim, 2.5);
    return img;
}

Image buyButton(ui::Look look) {
    return iconPill(
        160, 66, ui::gold(),
        [](cairo_t* cr, double cx, double cy, double s, const Rgba& col) {
            icons::cart(cr, cx - s * 0.35, cy, s, col);
            paint::coin(cr, cx + s * 0.55, cy + s * 0.05, s * 0.3);
        },
        look);
}

Image equipButton(ui::Look look) {
    return iconPill(
        160, 66, ui::green(),
        [](cairo_t* cr, double cx, double cy, double s, const Rgba& col) {
            icons::check(cr, cx, cy, s, col);
        },
        look);
}

Image playButton(ui::Look look) {
    return iconPill(170, 84, ui::orange(), icons::play, look);
}

}  // namespace

Sheet equipSheet() {
    Sheet sheet{"equiplayer/equiplayer", {}};
    auto add = [&](const char* name, Image img) { sheet.frames.push_back({name, std::move(img)}); };
    add("equipselect.png", shelfBanner());
    add("equiprolebg.png", stagePanel());
    add("equiplistbg.png", shelfPanel());
    add("equippagebar.png", pageBar());
    add("tai.png", podium());
    add("btn_equipitem.png", itemSlot(false));
    add("btn_equipitem_clicked.png", itemSlot(true));
    add("equippower.png", attributeBadge(0));
    add("equipspeed.png", attributeBadge(1));
    add("equiphanding.png", attributeBadge(2));
    add("progressbar_bg.png", barTrough());
    add("progressbar_mask.png", barFill());
    add("equiplock.png", smallPadlock());
    addButton(sheet.frames, "btn_nextpage", pageArrow);
    addButton(sheet.frames, "btn_play", playButton);
    addButton(sheet.frames, "btn_buy", buyButton);
    addButton(sheet.frames, "btn_equip", equipButton);
    return sheet;
}

}  // namespace assetgen::shop

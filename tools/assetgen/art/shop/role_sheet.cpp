/*
 * Draws the pictures of the role selection screen and gathers them as named frames of one sheet.
 * Each helper makes its own Image, paints it through a Canvas in pixels with y growing downward,
 * and returns it for roleSheet to move into the frame list. shopArt runs roleSheet on a thread
 * beside the other sheets, so the helpers write to nothing but their own locals.
 */
#include <cmath>

#include "tools/assetgen/art/icons.h"
#include "tools/assetgen/art/shop/shop_kit.h"
#include "tools/assetgen/art/shop/shop_sheets.h"
#include "tools/assetgen/paint.h"

namespace assetgen::shop {
namespace {

// The title of role selection: "1P VS CPU" on a ribbon (symbols every player reads).
Image titleRibbon() {
    Image img = ui::ribbon(400, 68, ui::orange(), "", Font::Bold);
    Canvas c(img);
    // This is 31.96, about 2 above the middle of the 68-high ribbon.
    double cy = 68 * 0.12 + 68 * 0.35;
    label(c, "1P", 140, cy, 27, pal::sky.shade(0.5), pal::navy);
    label(c, "VS", 200, cy, 32, pal::gold.shade(0.4), pal::redDeep);
    label(c, "CPU", 262, cy, 27, pal::red.shade(0.5), pal::redDeep.shade(-0.3));
    return img;
}

Image sideTag(const std::string& text, const ui::Tone& tone) {
    Image img(124, 46);
    Canvas c(img);
    // The 3 pixel margin leaves room for the rim, whose stroke reaches 1.5 outside this edge.
    paint::roundRect(c, 3, 3, 118, 40, 14);
    paint::setLinear(c, 0, 3, 0, 43, {{0, tone.top}, {1, tone.bottom}});
    cairo_fill_preserve(c);
    paint::stroke(c, tone.rim, 3);
    paint::gloss(c, 3, 3, 118, 40, 14, 0.35);
    label(c, text, 62, 23, 28, pal::white, tone.rim.shade(-0.2));
    return img;
}

// A character's card: a dark stage with a spot-lit floor, framed in gold.
Image rolePanel() {
    const int w = 360, h = 400;
    Image img(w, h);
    Canvas c(img);
    ui::nightPanel(c, 0, 0, w, h, 28);
    // a soft spotlight falling on the floor
    cairo_save(c);
    // Keeps the beam off the card's border: the clip ends at x 345 and y 383. Its middle is x =
    // 177, which is why the beam, the floor disc and the star rail are centred 3 left of w / 2.
    paint::roundRect(c, 9, 9, w - 24, h - 26, 20);
    cairo_clip(c);
    cairo_move_to(c, w / 2.0 - 50, 0);
    cairo_line_to(c, w / 2.0 + 44, 0);
    cairo_line_to(c, w / 2.0 + 130, 306);
    cairo_line_to(c, w / 2.0 - 136, 306);
    cairo_close_path(c);
    paint::setLinear(c, 0, 0, 0, 306, {{0, pal::white.withAlpha(0.02)}, {1, pal::white.withAlpha(0.12)}});
    cairo_fill(c);
    cairo_restore(c);
    // the body is centred on the card; its feet land 104 below the middle
    floorDisc(c, w / 2.0 - 3, h / 2.0 + 104, 120, 22, pal::sky);
    // the star rail along the bottom
    paint::roundRect(c, w / 2.0 - 110, h - 0.09 * h - 24, 214, 46, 23);
    paint::fill(c, pal::ink.withAlpha(0.35));
    cairo_new_path(c);
    return img;
}

Image skillIconFrame() {
    Image img(84, 84);
    Canvas c(img);
    paint::circle(c, 42, 44, 38);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::circle(c, 42, 42, 38);
    paint::setLinear(c, 0, 4, 0, 80, {{0, pal::gold.shade(0.4)}, {1, pal::goldDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 2.5);
    // Sits 1.7 lower than the gold disc, so the ring left showing is 7.2 wide at the top and 3.8
    // at the bottom.
    paint::circle(c, 42, 43.7, 32.5);
    paint::fill(c, pal::night);
    paint::stroke(c, pal::goldDeep.shade(-0.3), 2);
    return img;
}

Image bigPadlock() {
    Image img(84, 94);
    Canvas c(img);
    // The glow comes first so that it stays behind the padlock.
    paint::glow(c, 42, 50, 42, pal::night.withAlpha(0.6));
    paint::padlock(c, 42, 52, 76);
    return img;
}

// Empty, half and full stars of the character rating.
Image ratingStar(int fill) {
    Image img(38, 38);
    Canvas c(img);
    double cx = 19, cy = 20;
    // Returns before cairo_save, so the save and restore below stay paired. A value other than 0
    // or 1 draws the full star.
    if (fill == 0) {
        paint::star(c, cx, cy + 1, 17, 7.5);
        paint::fill(c, pal::shadow);
        cairo_new_path(c);
        paint::star(c, cx, cy, 17, 7.5);
        paint::fillStroke(c, pal::night.shade(0.25), pal::ink, 2);
        return img;
    }
    cairo_save(c);
    if (fill == 1) {
        // Only the left half is painted, up to x = 19; the right half stays transparent, and the
        // outline and highlight are cut at the same line.
        cairo_rectangle(c, 0, 0, cx, 38);
        cairo_clip(c);
    }
    paint::star(c, cx, cy, 17, 7.5);
    paint::setLinear(c, 0, 3, 0, 37, {{0, pal::gold.shade(0.5)}, {1, pal::orange}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::goldDeep.shade(-0.4), 2);
    paint::star(c, cx - 2, cy - 3, 6, 2.6);
    paint::fill(c, pal::white.withAlpha(0.6));
    cairo_new_path(c);
    cairo_restore(c);
    return img;
}

// The character pager: a gold arrow pointing left (the right one is the same, mirrored).
Image pagerArrow() {
    Image img(60, 84);
    Canvas c(img);
    // Adds the arrow's outline shifted by (dx, dy), so the shadow and the body share one shape.
    // The point at x = 36 notches the back edge.
    auto path = [&](double dx, double dy) {
        cairo_move_to(c, 6 + dx, 42 + dy);
        cairo_line_to(c, 50 + dx, 6 + dy);
        cairo_line_to(c, 50 + dx, 26 + dy);
        cairo_line_to(c, 36 + dx, 42 + dy);
        cairo_line_to(c, 50 + dx, 58 + dy);
        cairo_line_to(c, 50 + dx, 78 + dy);
        cairo_close_path(c);
    };
    path(2, 3);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    path(0, 0);
    paint::setLinear(c, 0, 6, 0, 78, {{0, pal::gold.shade(0.5)}, {0.5, pal::gold}, {1, pal::orangeDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::woodDark, 3);
    return img;
}

Image goldPlate() {
    Image img(172, 46);
    // A margin of 2 on every side: 2 + 168 + 2 = 172 and 2 + 42 + 2 = 46.
    Canvas c(img);
    plate(c, 2, 2, 168, 42);
    return img;
}

Image goldIcon() {
    Image img(50, 50);
    Canvas c(img);
    paint::coin(c, 24, 24, 21);
    return img;
}

}  // namespace

Sheet roleSheet() {
    Sheet sheet{"rolelayer/rolelayer", {}};
    // Takes the image by value and moves it, so the pixels of a fresh picture need no copy here.
    auto add = [&](const char* name, Image img) { sheet.frames.push_back({name, std::move(img)}); };
    add("roleselect.png", titleRibbon());
    add("you.png", sideTag("1P", ui::blue()));
    add("ai.png", sideTag("CPU", ui::red()));
    add("rolebg.png", rolePanel());
    add("skilliconbg.png", skillIconFrame());
    add("rolelock.png", bigPadlock());
    // The digit in the name matches the fill argument: 0 empty, 1 half, 2 full.
    add("star0.png", ratingStar(0));
    add("star1.png", ratingStar(1));
    add("star2.png", ratingStar(2));
    add("btn_arrow.png", pagerArrow());
    add("goldnumbg.png", goldPlate());
    add("goldicon.png", goldIcon());
    // Drawn in the Normal look alone, so it goes in as a single frame.
    add("btn_taskicon2.png", ui::roundButton(66, ui::blue(), icons::clipboard, ui::Look::Normal));
    // The buttons are passed as functions of ui::Look rather than as finished images, so one
    // drawing can serve different looks.
    addButton(sheet.frames, "btn_back",
              [](ui::Look l) { return ui::roundButton(70, ui::red(), icons::backArrow, l); });
    addButton(sheet.frames, "btn_next",
              [](ui::Look l) { return iconPill(150, 80, ui::green(), icons::arrowRight, l); });
    return sheet;
}

}  // namespace assetgen::shop

#include <cmath>

#include "tools/assetgen/art/shop/shop_kit.h"
#include "tools/assetgen/art/shop/shop_sheets.h"
#include "tools/assetgen/digit_atlas.h"
#include "tools/assetgen/paint.h"

namespace assetgen::shop {
namespace {

// The arena behind role selection and the shop: a dark hall with floodlights over a court,
// quiet enough for the panels in front of it to read. Drawn at any width; the screens scale it
// to 1136 points across.
Image arena(int w, int h) {
    Image img(w, h);
    Canvas c(img);
    double k = w / 1136.0;
    paint::setLinear(c, 0, 0, 0, h,
                     {{0, pal::night.shade(-0.35)}, {0.6, pal::navy}, {1, pal::navy.shade(0.1)}});
    cairo_paint(c);
    // stands: rows of faint dots
    for (int row = 0; row < 6; ++row) {
        double y = h * 0.34 + row * 16 * k;
        for (double x = 6 * k + (row % 2) * 9 * k; x < w; x += 18 * k) {
            paint::circle(c, x, y, 3.2 * k);
            paint::setColor(c, Rgba::hsv(std::fmod(x * 7.3 + row * 40, 360.0), 0.35, 0.55, 0.35));
            cairo_fill(c);
        }
    }
    // floodlight beams
    for (int s = 0; s < 4; ++s) {
        double x = w * (0.12 + 0.255 * s);
        cairo_move_to(c, x - 10 * k, 0);
        cairo_line_to(c, x + 10 * k, 0);
        cairo_line_to(c, x + 160 * k, h * 0.78);
        cairo_line_to(c, x - 160 * k, h * 0.78);
        cairo_close_path(c);
        paint::setLinear(c, 0, 0, 0, h * 0.78,
                         {{0, pal::white.withAlpha(0.16)}, {1, pal::white.withAlpha(0)}});
        cairo_fill(c);
        paint::glow(c, x, 6 * k, 40 * k, pal::white.withAlpha(0.7));
    }
    // the court floor with its lines
    double floorY = h * 0.7;
    cairo_rectangle(c, 0, floorY, w, h - floorY);
    paint::setLinear(c, 0, floorY, 0, h, {{0, pal::court.shade(-0.25)}, {1, pal::court.shade(-0.05)}});
    cairo_fill(c);
    cairo_move_to(c, 0, floorY + 2);
    cairo_line_to(c, w, floorY + 2);
    paint::stroke(c, pal::white.withAlpha(0.5), 3 * k);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(c, w / 2.0 + s * 120 * k, floorY + 2);
        cairo_line_to(c, w / 2.0 + s * 260 * k, h);
        cairo_move_to(c, w / 2.0 + s * 420 * k, floorY + 2);
        cairo_line_to(c, w / 2.0 + s * 700 * k, h);
    }
    paint::stroke(c, pal::white.withAlpha(0.35), 2.5 * k);
    // a vignette pulls the eye to the middle
    cairo_rectangle(c, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.3, w / 2.0, h / 2.0, w * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.45);
    cairo_set_source(c, p);
    cairo_fill(c);
    cairo_pattern_destroy(p);
    return img;
}

// The glowing "VS" between the two character panels.
Image versusLight() {
    Image img(180, 180);
    Canvas c(img);
    paint::rays(c, 90, 90, 88, 14, pal::gold.withAlpha(0.5));
    paint::glow(c, 90, 90, 70, pal::orange.withAlpha(0.7));
    drawText(c, "VS", 90, 90, {Font::Bold, 64, pal::gold.shade(0.6), pal::orange, pal::redDeep, 6, true});
    return img;
}

// The title bar the screens stretch across the top (kept hidden; it gives the layout its height).
Image titleBar() {
    Image img(64, 70);
    Canvas c(img);
    paint::setLinear(c, 0, 0, 0, 70, {{0, pal::night.withAlpha(0.85)}, {1, pal::night.withAlpha(0.35)}});
    cairo_paint(c);
    cairo_rectangle(c, 0, 66, 64, 3);
    paint::fill(c, pal::gold.withAlpha(0.8));
    cairo_new_path(c);
    return img;
}

// The item description pop-up: the picture's frame on the left, the name plate on top, three
// attribute rows on the right and the price corner at the bottom left.
Image descriptionPanel() {
    const int w = 600, h = 360;
    Image img(w, h);
    Canvas c(img);
    ui::woodPanel(c, 0, 0, w, h, 28);
    auto fromBottom = [&](double f) { return h - f * h; };
    // name plate (0.5 w, 0.925 h)
    paint::roundRect(c, w * 0.5 - 170, fromBottom(0.925) - 20, 340, 40, 20);
    paint::setLinear(c, 0, fromBottom(0.925) - 20, 0, fromBottom(0.925) + 20,
                     {{0, pal::night.shade(0.2)}, {1, pal::night.shade(-0.2)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::gold, 2.5);
    // picture frame (0.225 w, 0.5 h)
    double px = w * 0.225, py = fromBottom(0.5);
    paint::roundRect(c, px - 78, py - 76, 156, 150, 18);
    paint::setRadial(c, px, py, 6, 110, {{0, pal::sky.shade(0.75)}, {1, pal::sky.shade(0.2)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::woodDark, 3);
    floorDisc(c, px, py + 50, 60, 10, pal::white);
    // attribute rows (icons at 0.6 w)
    for (double f : {0.725, 0.585, 0.445}) {
        paint::roundRect(c, w * 0.6 - 28, fromBottom(f) - 22, 230, 44, 22);
        paint::fill(c, pal::woodDark.withAlpha(0.18));
        cairo_new_path(c);
    }
    return img;
}

// "common/axEquippricebg.png": the price box, shown under the gold icon and the price of an item
// still to buy (an owned item has no price: an empty box read as a price missing).
Image priceBox() {
    return recess(170, 48, 0.18);
}

struct Digits {
    const char* path;
    DigitAtlas atlas;
};

}  // namespace

std::vector<StandaloneImage> screenImages() {
    std::vector<StandaloneImage> images;
    images.push_back({"rolelayer/axRolelayerbg.png", arena(1136, 768)});
    images.push_back({"rolelayer/axRolelayerbgsmall.png", arena(568, 384)});
    images.push_back({"rolelayer/axVSlight.png", versusLight()});
    images.push_back({"common/axTitlebg.png", titleBar()});
    images.push_back({"common/axEquipdescbg.png", descriptionPanel()});
    images.push_back({"common/axEquippricebg.png", priceBox()});
    // char-map digits from "+": "+,-./0123456789"
    const Digits digits[] = {
        {"equiplayer/axGoldnum.png", {19, 25, '+', 15, pal::gold.shade(0.6), pal::orange, pal::ink}},
        {"equiplayer/axPagenum.png", {22, 30, '+', 15, pal::white, pal::cream.shade(-0.15), pal::woodDark}},
        {"common/axPricenum.png", {18, 26, '+', 15, pal::white, pal::gold.shade(0.2), pal::woodDark}},
    };
    for (const Digits& d : digits) images.push_back({d.path, drawDigitAtlas(d.atlas)});
    return images;
}

}  // namespace assetgen::shop

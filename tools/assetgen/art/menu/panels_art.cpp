#include "tools/assetgen/art/menu/menu_art.h"
#include "tools/assetgen/digit_atlas.h"
#include "tools/assetgen/paint.h"

namespace assetgen::menu {
namespace {

// A cream panel with a wooden rim; the screens lay their texts and buttons on it.
Image woodBox(int w, int h) {
    Image img(w, h);
    Canvas c(img);
    ui::woodPanel(c, 0, 0, w, h, 30);
    return img;
}

// The video offer's panel: a header strip in the rim colour behind the description.
Image watchVideoPanel() {
    const int w = 580, h = 310;
    Image img = woodBox(w, h);
    Canvas c(img);
    paint::roundRect(c, 26, 22, w - 58, 120, 20);
    paint::fill(c, pal::paper.shade(-0.06));
    cairo_new_path(c);
    return img;
}

Image rateOfferPanel() {
    const int w = 580, h = 430;
    Image img = woodBox(w, h);
    Canvas c(img);
    paint::roundRect(c, 26, 66, w - 58, 250, 20);
    paint::fill(c, pal::paper.shade(-0.06));
    cairo_new_path(c);
    // a gold medal with a star at the top
    double mx = w / 2.0 - 3, my = 40;
    paint::circle(c, mx + 2, my + 4, 28);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::circle(c, mx, my, 28);
    paint::setRadial(c, mx - 8, my - 10, 2, 32, {{0, pal::gold.shade(0.5)}, {1, pal::goldDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::woodDark, 3);
    paint::star(c, mx, my + 1, 17, 7.5);
    paint::fillStroke(c, pal::white, pal::woodDark, 2);
    return img;
}

Image barTrough(int w, int h) {
    Image img(w, h);
    Canvas c(img);
    paint::roundRect(c, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2.0);
    paint::setLinear(c, 0, 0, 0, h, {{0, pal::woodDark.shade(-0.3)}, {1, pal::woodDark}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::woodDark.shade(-0.5), 2);
    return img;
}

Image barFill(int w, int h) {
    Image img(w, h);
    Canvas c(img);
    paint::roundRect(c, 0, 0, w, h, h / 2.0);
    paint::setLinear(c, 0, 0, 0, h, {{0, Rgba::hex(0x9cf06a)}, {1, pal::grassDeep}});
    cairo_fill(c);
    paint::roundRect(c, 6, 3, w - 12, h * 0.3, h * 0.15);
    paint::fill(c, pal::white.withAlpha(0.4));
    cairo_new_path(c);
    return img;
}

struct DigitImage {
    const char* path;
    DigitAtlas atlas;
};

// Every char-map digit image of the menu and reward screens.
std::vector<DigitImage> digitImages() {
    return {
        {"common/axTasknum.png", {18, 21, '+', 15, pal::white, pal::ice, pal::redDeep.shade(-0.3)}},
        {"tasklayer/axTasklayer_num1.png",
         {18, 21, '+', 15, pal::white, pal::gold.shade(0.3), pal::woodDark}},
        {"tasklayer/axTasklayer_num2.png",
         {18, 26, '+', 15, pal::gold.shade(0.6), pal::orange, pal::woodDark}},
        {"giftbox/axGiftbox_num.png", {29, 35, '0', 10, pal::gold.shade(0.6), pal::orange, pal::ink}},
    };
}

}  // namespace

ArtSet panelArt(const Captions& captions) {
    ArtSet art;
    art.images.push_back({"common/axConfirmbg.png", woodBox(540, 340)});
    art.images.push_back({"common/axWatchvideobg.png", watchVideoPanel()});
    art.images.push_back({"common/axWatchvideobarbg.png", barTrough(420, 40)});
    art.images.push_back({"common/axWatchvideobarmask.png", barFill(408, 28)});
    art.images.push_back({"common/axRatelayerbg.png", rateOfferPanel()});
    // The help layer finds the localised frame of the common sheet first; this file is its
    // fallback when no sheet is loaded.
    art.images.push_back({"helpbg.png", helpPictureFor(captions, Lang::En, false)});
    art.images.push_back({"helpbg_keys.png", helpPictureFor(captions, Lang::En, true)});
    for (const DigitImage& d : digitImages()) art.images.push_back({d.path, drawDigitAtlas(d.atlas)});
    return art;
}

}  // namespace assetgen::menu

/*
 * Draws the lucky wheel's and the gift box's pictures from vector shapes and packs them into
 * sheets. A picture function makes an Image, paints it from back to front through a Canvas and
 * returns it; the sheet functions give the results their frame names. Those names and the picture
 * sizes are what the screens work with, so changing either moves or loses something there.
 * rewardArt gathers the sheets and adds the sparkle as a file of its own.
 */
#include <cmath>

#include "tools/assetgen/art/icons.h"
#include "tools/assetgen/art/menu/giftbox_anim.h"
#include "tools/assetgen/art/menu/menu_art.h"
#include "tools/assetgen/paint.h"

namespace assetgen::menu {
namespace {

// Wheel geometry: the screens place the segments, lights and pointer from these sizes.
constexpr int kWheelW = 520, kWheelH = 540;
// Smaller than the dark face's radii of 232 and 238, so a dark ring about 20 pixels wide stays
// visible around the slices.
constexpr double kSegmentR = 215;

Image wheelFrame() {
    Image img(kWheelW, kWheelH);
    Canvas c(img);
    double cx = kWheelW / 2.0, cy = kWheelH / 2.0;
    // With its offset the shadow reaches x = 520 and y = 540, exactly the picture's size; a larger
    // offset or radius would be cut off.
    paint::ellipse(c, cx + 4, cy + 8, 256, 262);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::ellipse(c, cx, cy, 256, 262);
    paint::setRadial(c, cx - 60, cy - 80, 20, 300,
                     {{0, pal::gold.shade(0.4)}, {0.7, pal::orange}, {1, pal::orangeDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 4);
    // 24 less than the outer radii in both directions, which leaves a gold rim of even width.
    paint::ellipse(c, cx, cy, 232, 238);
    paint::fillStroke(c, pal::night, pal::woodDark, 5);
    // a stand below the wheel
    cairo_move_to(c, cx - 60, kWheelH - 4);
    cairo_line_to(c, cx - 30, kWheelH - 30);
    cairo_line_to(c, cx + 30, kWheelH - 30);
    cairo_line_to(c, cx + 60, kWheelH - 4);
    cairo_close_path(c);
    paint::fillStroke(c, pal::woodDark, pal::ink, 3);
    return img;
}

// One 36-degree slice of the wheel, apex at the bottom centre (the wheel's hub).
Image segment(const Rgba& face) {
    double half = M_PI / 10;
    // The chord of the slice plus a small margin: 2 * 215 * sin 18 degrees is 132.9, rounded up to
    // 133, plus 2 gives 135 pixels.
    int w = static_cast<int>(std::ceil(2 * kSegmentR * std::sin(half))) + 2;
    int h = static_cast<int>(kSegmentR) + 1;
    Image img(w, h);
    Canvas c(img);
    double ax = w / 2.0, ay = h;
    cairo_move_to(c, ax, ay);
    // Cairo's angles grow clockwise on screen from the right, so -90 degrees is up and the arc
    // runs from -108 to -72. Starting at the tip makes cairo join it to the arc, and the radius is
    // 1 short so that the outline fits.
    cairo_arc(c, ax, ay, kSegmentR - 1, -M_PI / 2 - half, -M_PI / 2 + half);
    cairo_close_path(c);
    paint::setRadial(c, ax, ay, 20, kSegmentR, {{0, face.shade(-0.15)}, {0.75, face}, {1, face.shade(0.25)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::woodDark, 2);
    return img;
}

Image coinPrize(int coins, const char* amount) {
    Image img(96, 96);
    Canvas c(img);
    for (int i = 0; i < coins; ++i) {
        // The comparison counts as 0 or 1, so a single coin stays centred at 48. Several alternate
        // between 36 and 60, each 9 pixels higher and over the one before.
        double x = 48 + (i % 2 ? 12 : -12) * (coins > 1), y = 50 - i * 9;
        paint::coin(c, x, y, 19);
    }
    TextStyle s{Font::Bold, 24, pal::white, pal::gold, pal::ink, 3, true};
    drawText(c, amount, 48, 82, s, 90);
    return img;
}

Image tryAgain() {
    Image img(84, 84);
    Canvas c(img);
    // The arc runs from 27 to 315 degrees and leaves a gap for the arrow head. It is traced twice:
    // 14 wide in ink, then 8 wide in blue, which leaves a 3-pixel outline on both sides.
    cairo_arc(c, 42, 42, 24, M_PI * 0.15, M_PI * 1.75);
    paint::stroke(c, pal::ink, 14);
    cairo_arc(c, 42, 42, 24, M_PI * 0.15, M_PI * 1.75);
    paint::stroke(c, pal::sky, 8);
    // The head sits on the arc's end, at about (59, 25), so this angle must match the one used
    // above.
    double a = M_PI * 1.75;
    double x = 42 + 24 * std::cos(a), y = 42 + 24 * std::sin(a);
    cairo_move_to(c, x + 14, y - 4);
    cairo_line_to(c, x - 6, y - 14);
    cairo_line_to(c, x - 2, y + 10);
    cairo_close_path(c);
    paint::fillStroke(c, pal::sky, pal::ink, 3);
    return img;
}

Image pointer() {
    Image img(70, 96);
    Canvas c(img);
    // The outline starts at the tip at the bottom, climbs the left side, rounds the top in a half
    // circle and returns down the right side.
    cairo_move_to(c, 35, 92);
    cairo_curve_to(c, 10, 56, 4, 40, 6, 30);
    cairo_arc(c, 35, 30, 29, M_PI, 2 * M_PI);
    cairo_curve_to(c, 66, 40, 60, 56, 35, 92);
    cairo_close_path(c);
    paint::setLinear(c, 0, 0, 70, 0, {{0, pal::red.shade(0.35)}, {1, pal::redDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 3);
    paint::circle(c, 35, 30, 12);
    paint::fillStroke(c, pal::gold, pal::ink, 2);
    return img;
}

Image bulb(bool lit) {
    // The lit bulb needs the larger picture for its glow. Both are drawn around their middle, so
    // they can replace each other only when placed by their centre.
    int size = lit ? 56 : 26;
    Image img(size, size);
    Canvas c(img);
    double m = size / 2.0;
    if (lit) {
        paint::glow(c, m, m, m, pal::gold.shade(0.6));
        paint::circle(c, m, m, 9);
        paint::fill(c, pal::white);
        cairo_new_path(c);
    } else {
        paint::circle(c, m, m, 10);
        paint::setRadial(c, m - 3, m - 3, 1, 12, {{0, pal::gold.shade(0.5)}, {1, pal::goldDeep}});
        cairo_fill_preserve(c);
        paint::stroke(c, pal::woodDark, 2);
    }
    return img;
}

Image goButton(ui::Look look) {
    Image img(132, 132);
    Canvas c(img);
    // A corner radius of half the side makes the body a circle. The same 4 and 124 go to
    // faceCentreY, so that the word stays centred on the face in each look.
    ui::buttonBody(c, 4, 4, 124, 124, 62, ui::red(), look);
    TextStyle s{Font::Bold, 46, pal::white, pal::gold.shade(0.3), pal::redDeep.shade(-0.3), 4, true};
    drawText(c, "GO", 66, ui::faceCentreY(4, 124, look), s, 100);
    return img;
}

Image burst(int size, const Rgba& c0) {
    Image img(size, size);
    Canvas c(img);
    double m = size / 2.0;
    // The rays get half the picture's size as their radius and the glow 0.7 of that: 230 and 161
    // for the 460 picture.
    paint::rays(c, m, m, m, 18, c0.withAlpha(0.55));
    paint::glow(c, m, m, m * 0.7, pal::white.withAlpha(0.6));
    return img;
}

Sheet turntableSheet() {
    Sheet sheet{"turntablelayer/turntablelayer", {}};
    auto& f = sheet.frames;
    f.push_back({"turntable_bg.png", wheelFrame()});
    f.push_back({"turntable_item1.png", segment(pal::sky)});
    f.push_back({"turntable_item2.png", segment(pal::cream)});
    f.push_back({"turntable_next.png", tryAgain()});
    // The number in these names is twice the count of coins drawn, not the prize; the amount is
    // the text, here 100.
    f.push_back({"turntable_coin2.png", coinPrize(1, "100")});
    f.push_back({"turntable_coin4.png", coinPrize(2, "200")});
    f.push_back({"turntable_coin6.png", coinPrize(3, "500")});
    f.push_back({"turntable_coin8.png", coinPrize(4, "1000")});
    f.push_back({"turntable_pointer.png", pointer()});
    f.push_back({"turntable_light.png", bulb(false)});
    f.push_back({"turntable_lighteffect.png", bulb(true)});
    // No disabled look is requested, so a button adds two frames: the plain name and the one
    // ending in _clicked.
    addButton(f, "turntable_go", goButton);
    addButton(f, "turntable_close", closeButton);
    f.push_back({"turntable_rewardbg.png", burst(460, pal::gold)});
    return sheet;
}

Image giftPanel() {
    const int w = 620, h = 480;
    Image img(w, h);
    Canvas c(img);
    ui::nightPanel(c, 0, 0, w, h, 34);
    paint::rays(c, w / 2.0 - 3, h * 0.42, 260, 20, pal::purple.withAlpha(0.35));
    return img;
}

Image giftButton(const ui::Tone& tone, const ui::Icon& icon, ui::Look look) {
    Image img(230, 88);
    Canvas c(img);
    ui::buttonBody(c, 3, 3, 224, 82, 41, tone, look);
    // The icon takes its height from the same 3 and 82 as the body, so it follows the face when
    // the look changes.
    icon(c, 115, ui::faceCentreY(3, 82, look), 58, pal::white);
    return img;
}

Image winRound() {
    Image img(240, 190);
    Canvas c(img);
    paint::glow(c, 120, 95, 110, pal::gold.withAlpha(0.5));
    icons::trophy(c, 120, 92, 150, pal::gold);
    paint::shuttlecock(c, 185, 50, 40, -130);
    for (int i = 0; i < 3; ++i) {
        paint::star(c, 40 + i * 80, 172, 14, 6);
        paint::fillStroke(c, pal::gold, pal::woodDark, 2);
    }
    return img;
}

Image coinHeap() {
    Image img(100, 84);
    Canvas c(img);
    // The order is the painting order: the bottom row first and the top coin last, so that higher
    // coins overlap lower ones.
    const double pos[][2] = {{30, 60}, {70, 60}, {50, 58}, {40, 42}, {62, 40}, {50, 24}};
    for (const auto& p : pos) paint::coin(c, p[0], p[1], 20);
    return img;
}

Sheet giftboxSheet() {
    Sheet sheet{"giftbox/giftbox", {}};
    auto& f = sheet.frames;
    f.push_back({"giftbox_bg.png", giftPanel()});
    addButton(f, "giftbox_close", closeButton);
    // addButton passes only the look, so the lambda fixes the colour and the icon.
    addButton(f, "giftbox_open", [](ui::Look l) { return giftButton(ui::orange(), icons::gift, l); });
    addButton(f, "giftbox_play", [](ui::Look l) { return giftButton(ui::green(), icons::play, l); });
    f.push_back({"giftbox_light.png", burst(340, pal::gold)});
    f.push_back({"giftbox_icon.png", coinHeap()});
    f.push_back({"giftbox_num_winball.png", winRound()});
    return sheet;
}

// One sparkle of the prize's particle fountain: a four-pointed glint on a soft glow, white so
// the particle colours tint it.
Image spark() {
    Image img(32, 32);
    Canvas c(img);
    paint::glow(c, 16, 16, 16, pal::white.withAlpha(0.6));
    paint::star(c, 16, 16, 15, 3.5, 4);
    paint::fill(c, pal::white);
    cairo_new_path(c);
    return img;
}

}  // namespace

// The captions are unused, as the only texts drawn here are numbers and "GO"; the parameter keeps
// the signature menuArt's table of groups needs.
ArtSet rewardArt(const Captions&) {
    ArtSet art;
    art.sheets.push_back(turntableSheet());
    art.sheets.push_back(giftboxSheet());
    art.sheets.push_back(giftboxAnimSheet());
    // Kept out of the sheets because the particle list names its texture by file; both lie in the
    // same folder.
    art.images.push_back({"turntablelayer/turntable_spark.png", spark()});
    return art;
}

}  // namespace assetgen::menu

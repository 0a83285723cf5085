#include "tools/assetgen/art/court/props_art.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "tools/assetgen/art/court/doll.h"
#include "tools/assetgen/paint.h"

namespace assetgen::court {
namespace {

constexpr double kInkW = 1.2;

// A picture with the origin at its anchor point, y up.
Frame anchored(const std::string& name, int w, int h, double ax, double ay,
               const std::function<void(cairo_t*)>& draw) {
    Frame f{name, Image(w, h)};
    Canvas c(f.image);
    cairo_translate(c, ax * w, h - ay * h);
    cairo_scale(c, 1, -1);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    draw(c);
    return f;
}

// The shuttlecock, cork centre at the origin, feathers opening up to y = 40.
void shuttle(cairo_t* cr) {
    // the feather skirt: 16 feathers opening from the cork's rim to a scalloped crown
    cairo_move_to(cr, -8.5, 3);
    cairo_line_to(cr, -18, 38);
    for (int k = 0; k < 6; ++k) {
        double x0 = -18 + k * 6;
        cairo_curve_to(cr, x0 + 1, 41.5, x0 + 5, 41.5, x0 + 6, 38);
    }
    cairo_line_to(cr, 8.5, 3);
    cairo_close_path(cr);
    paint::setLinear(cr, -18, 0, 18, 0,
                     {{0, Rgba::hex(0xdfe6ee)}, {0.45, pal::white}, {1, Rgba::hex(0xc9d3de)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::ink, kInkW);
    // feather shafts
    for (int k = -3; k <= 3; ++k) {
        cairo_move_to(cr, k * 1.9, 4);
        cairo_line_to(cr, k * 5.2, 38);
    }
    paint::stroke(cr, Rgba::hex(0xa9b4c2), 0.9);
    // the two threads that bind the shafts
    for (double y : {15.0, 23.0}) {
        double half = 8.5 + (y - 3) * (9.5 / 35);
        cairo_move_to(cr, -half, y);
        cairo_curve_to(cr, -half / 2, y - 1.5, half / 2, y - 1.5, half, y);
        paint::stroke(cr, Rgba::hex(0x5c6f8a), 1.4);
    }
    // the cork: a dome under a coloured rim
    cairo_move_to(cr, -9.5, 2);
    cairo_curve_to(cr, -10.5, -12.5, 10.5, -12.5, 9.5, 2);
    cairo_close_path(cr);
    paint::setRadial(cr, -3, -2, 1, 11, {{0, Rgba::hex(0xfff8ea)}, {1, Rgba::hex(0xe0c9a0)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::ink, kInkW);
    paint::roundRect(cr, -9.5, -1, 19, 4.5, 1.5);
    paint::fillStroke(cr, pal::red, pal::ink, kInkW);
}

Frame netFrame(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "BallNet%04d.png", frame);
    // frame 1 is the net at rest; the shake plays 6 down to 1, so 6 swings widest
    double swing = (frame - 1) * 1.3 * (frame % 2 ? 1 : -1);
    return anchored(name, 56, 112, 0.5, 0.1875, [&](cairo_t* cr) {
        auto post = [&](double x, double bottom, double top, double shade) {
            paint::roundRect(cr, x - 2.5, bottom, 5, top - bottom, 2);
            paint::setLinear(cr, x - 2.5, 0, x + 2.5, 0,
                             {{0, Rgba::hex(0xeef2f6).shade(shade)}, {1, Rgba::hex(0x9aa6b4).shade(shade)}});
            cairo_fill_preserve(cr);
            paint::stroke(cr, pal::ink, kInkW);
            paint::circle(cr, x, top, 3.4);
            paint::fillStroke(cr, pal::red, pal::ink, kInkW);
        };
        // the far post stands further back, so higher up the floor
        post(15, -9, 89, -0.15);
        // the mesh panel between the posts, bulging as it shakes
        const double nearL = -15, farR = 15;
        auto edgeX = [&](double t, double u) {  // t across (0 near .. 1 far), u down (0 tape .. 1 hem)
            return nearL + (farR - nearL) * t + swing * std::sin(M_PI * u) * std::sin(M_PI * t) * 1.6;
        };
        auto edgeY = [&](double t, double u) { return (84 + 4 * t) * (1 - u) + (40 + 6 * t) * u; };
        cairo_new_path(cr);
        for (int k = 0; k <= 10; ++k) cairo_line_to(cr, edgeX(k / 10.0, 0), edgeY(k / 10.0, 0));
        for (int k = 0; k <= 10; ++k) cairo_line_to(cr, edgeX(1, k / 10.0), edgeY(1, k / 10.0));
        for (int k = 10; k >= 0; --k) cairo_line_to(cr, edgeX(k / 10.0, 1), edgeY(k / 10.0, 1));
        for (int k = 10; k >= 0; --k) cairo_line_to(cr, edgeX(0, k / 10.0), edgeY(0, k / 10.0));
        cairo_close_path(cr);
        paint::setColor(cr, Rgba::hex(0x1b2440, 0.25));
        cairo_fill(cr);
        for (int k = 1; k < 8; ++k) {  // the mesh
            double t = k / 8.0;
            cairo_move_to(cr, edgeX(t, 0), edgeY(t, 0));
            for (int s = 1; s <= 10; ++s) cairo_line_to(cr, edgeX(t, s / 10.0), edgeY(t, s / 10.0));
        }
        for (int k = 1; k < 9; ++k) {
            double u = k / 9.0;
            cairo_move_to(cr, edgeX(0, u), edgeY(0, u));
            for (int s = 1; s <= 10; ++s) cairo_line_to(cr, edgeX(s / 10.0, u), edgeY(s / 10.0, u));
        }
        paint::stroke(cr, Rgba::hex(0x1b2440, 0.75), 0.8);
        // the white tape along the top and the hem cord
        cairo_move_to(cr, edgeX(0, 0), edgeY(0, 0));
        for (int k = 1; k <= 10; ++k) cairo_line_to(cr, edgeX(k / 10.0, 0.02), edgeY(k / 10.0, 0.02));
        paint::stroke(cr, pal::ink, 4.6);
        cairo_move_to(cr, edgeX(0, 0), edgeY(0, 0));
        for (int k = 1; k <= 10; ++k) cairo_line_to(cr, edgeX(k / 10.0, 0.02), edgeY(k / 10.0, 0.02));
        paint::stroke(cr, pal::white, 2.6);
        cairo_move_to(cr, edgeX(0, 1), edgeY(0, 1));
        for (int k = 1; k <= 10; ++k) cairo_line_to(cr, edgeX(k / 10.0, 1), edgeY(k / 10.0, 1));
        paint::stroke(cr, Rgba::hex(0x1b2440, 0.9), 1.2);
        // the near post and its weighted foot on the floor
        post(-15, -19, 86, 0);
        cairo_move_to(cr, -26, -21);
        cairo_line_to(cr, -4, -21);
        cairo_line_to(cr, -8, -15);
        cairo_line_to(cr, -22, -15);
        cairo_close_path(cr);
        paint::fillStroke(cr, pal::greyDeep, pal::ink, kInkW);
    });
}

Frame tombFrame(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "tomb%04d.png", frame);
    // the summoning's purple light dies away over the four frames
    double glow = (3 - frame) / 3.0;
    return anchored(name, 64, 84, 0.5, 0, [&](cairo_t* cr) {
        if (glow > 0) {
            paint::ellipse(cr, 0, 40, 30, 40);
            paint::setRadial(cr, 0, 40, 4, 40,
                             {{0, pal::purple.withAlpha(0.85 * glow)}, {1, pal::purple.withAlpha(0)}});
            cairo_fill(cr);
        }
        auto stone = [&] {
            cairo_move_to(cr, -29, 2);
            cairo_line_to(cr, -29, 57);
            cairo_curve_to(cr, -28, 75, -13, 80, 0, 80);
            cairo_curve_to(cr, 13, 80, 28, 75, 29, 57);
            cairo_line_to(cr, 29, 2);
            cairo_close_path(cr);
        };
        stone();
        paint::setLinear(cr, -26, 0, 26, 0,
                         {{0, Rgba::hex(0xa7adb8)}, {0.6, Rgba::hex(0x8a919d)}, {1, Rgba::hex(0x5f6673)}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, pal::ink, 1.6);
        // an engraved cross and a crack
        cairo_move_to(cr, -2, 62);
        cairo_line_to(cr, -2, 30);
        cairo_move_to(cr, -12, 52);
        cairo_line_to(cr, 8, 52);
        paint::stroke(cr, Rgba::hex(0x4a505c), 4);
        cairo_move_to(cr, 14, 74);
        cairo_line_to(cr, 10, 66);
        cairo_line_to(cr, 15, 60);
        cairo_line_to(cr, 12, 52);
        paint::stroke(cr, Rgba::hex(0x3d424c), 1.2);
        // moss and grass at the foot
        paint::ellipse(cr, -16, 72, 8, 3.5);
        paint::fill(cr, Rgba::hex(0x6b8f4e, 0.8));
        cairo_new_path(cr);
        paint::roundRect(cr, -31, 0, 62, 8, 3);
        paint::fillStroke(cr, Rgba::hex(0x6d5a46), pal::ink, 1.4);
        for (int k = 0; k < 9; ++k) {
            double x = -28 + k * 7;
            cairo_move_to(cr, x, 6);
            cairo_line_to(cr, x + 2, 14 + (k % 3) * 2);
            cairo_line_to(cr, x + 4, 6);
        }
        paint::fillStroke(cr, pal::grass, pal::grassDeep, 0.8);
        if (glow > 0) {  // the eyes of whatever wakes below
            for (int s = -1; s <= 1; s += 2) {
                paint::circle(cr, s * 7, 20, 2.6);
                paint::fill(cr, Rgba::hex(0xe1bee7, glow));
                cairo_new_path(cr);
            }
        }
    });
}

}  // namespace

std::vector<Frame> propFrames() {
    std::vector<Frame> out;
    // the base the paper doll hangs on: the parts draw the player, so it holds only a trace of
    // the body outline too faint to see (alpha at most 6 of 255) behind them
    out.push_back(anchored("player1.png", kBaseW, kBaseH, 0, 0, [](cairo_t* cr) {
        cairo_move_to(cr, 6, 4);
        cairo_line_to(cr, 26, 4);
        cairo_line_to(cr, 30, 14);
        cairo_line_to(cr, 30, 90);
        cairo_line_to(cr, 26, 104);
        cairo_line_to(cr, 6, 104);
        cairo_line_to(cr, 2, 90);
        cairo_line_to(cr, 2, 14);
        cairo_close_path(cr);
        paint::setLinear(cr, 0, 4, 0, 104,
                         {{0, pal::white.withAlpha(0.024)}, {1, pal::white.withAlpha(0.008)}});
        cairo_fill(cr);
    }));
    out.push_back(anchored("shuttlecock2.png", 40, 56, 0.5, 0.2143, shuttle));
    // the serve and super-hit mark: a small shuttle on a golden glow
    out.push_back(anchored("shuttlecock3.png", 30, 36, 0.5, 0.38, [](cairo_t* cr) {
        paint::glow(cr, 0, 10, 15, pal::gold.withAlpha(0.8));
        cairo_scale(cr, 0.58, 0.58);
        shuttle(cr);
    }));
    for (int f = 1; f <= 6; ++f) out.push_back(netFrame(f));
    // the racket's body follows the swing at the shoulder; the racket seen is the one in the hand,
    // so the match never shows this one (a faint outline of the head, for the shape previews)
    out.push_back(anchored("racket.png", 34, 88, 0.5, 0.0455, [](cairo_t* cr) {
        paint::ellipse(cr, 0, 58, 14, 21);
        paint::setRadial(cr, 0, 58, 2, 21, {{0, pal::white.withAlpha(0)}, {1, pal::white.withAlpha(0.14)}});
        cairo_fill(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, 36);
        paint::stroke(cr, pal::white.withAlpha(0.1), 3);
    }));
    out.push_back(anchored("projection.png", 72, 18, 0.5, 0.5, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_scale(cr, 1, 0.25);
        paint::circle(cr, 0, 0, 35);
        paint::setRadial(
            cr, 0, 0, 4, 35,
            {{0, Rgba::hex(0x000000, 0.45)}, {0.6, Rgba::hex(0x000000, 0.28)}, {1, Rgba::hex(0, 0)}});
        cairo_fill(cr);
        cairo_restore(cr);
    }));
    out.push_back(anchored("props_bananas1.png", 36, 22, 0.5, 0.5, [](cairo_t* cr) {
        cairo_move_to(cr, -16, 5);
        cairo_curve_to(cr, -11, -13, 11, -13, 16, 5);
        cairo_curve_to(cr, 10, -2, -10, -2, -16, 5);
        cairo_close_path(cr);
        paint::setLinear(cr, 0, -8, 0, 4, {{0, Rgba::hex(0xf2b705)}, {1, Rgba::hex(0xffe46b)}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, pal::ink, kInkW);
        cairo_move_to(cr, -12, 0);
        cairo_curve_to(cr, -6, -7.5, 6, -7.5, 12, 0);
        paint::stroke(cr, Rgba::hex(0xc98f00, 0.8), 1);
        for (int s = -1; s <= 1; s += 2) {  // the brown tips
            paint::circle(cr, s * 16, 5.5, 2);
            paint::fillStroke(cr, Rgba::hex(0x5d3a1a), pal::ink, 0.8);
        }
    }));
    out.push_back(anchored("props_bananas2.png", 36, 22, 0.5, 0.5, [](cairo_t* cr) {
        // the peel lies open on the floor, its three flaps spread
        for (int k = 0; k < 3; ++k) {
            double a = M_PI * (0.15 + 0.35 * k);
            double x = 16 * std::cos(a), y = -4 + 13 * std::sin(a) * 0.6;
            cairo_move_to(cr, -4, -6);
            cairo_curve_to(cr, x * 0.4 - 6, y + 6, x - 4, y + 4, x, y);
            cairo_curve_to(cr, x + 4, y - 4, x * 0.5 + 5, -8, 4, -6);
            cairo_close_path(cr);
        }
        paint::setLinear(cr, 0, -8, 0, 6, {{0, Rgba::hex(0xe0a800)}, {1, Rgba::hex(0xffe46b)}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, pal::ink, kInkW);
        paint::ellipse(cr, 0, -5.5, 5, 2.6);
        paint::fillStroke(cr, Rgba::hex(0xfff3c4), pal::ink, 0.9);
        paint::circle(cr, 0, -4.5, 1.6);
        paint::fill(cr, Rgba::hex(0x5d3a1a));
    }));
    out.push_back(anchored("javelin.png", 16, 200, 0.5, 0, [](cairo_t* cr) {
        // a spear planted point down: a long bronze point, a wooden shaft with a red grip
        paint::roundRect(cr, -2.2, 14, 4.4, 184, 2);
        paint::setLinear(cr, -2.2, 0, 2.2, 0, {{0, Rgba::hex(0xc98a4b)}, {1, Rgba::hex(0x7a4a1e)}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, pal::ink, kInkW);
        paint::roundRect(cr, -3.2, 96, 6.4, 22, 1.5);
        paint::fillStroke(cr, pal::red, pal::ink, kInkW);
        for (int k = 0; k < 5; ++k) {
            cairo_move_to(cr, -3, 99 + k * 4);
            cairo_line_to(cr, 3, 101 + k * 4);
        }
        paint::stroke(cr, pal::redDeep, 1);
        cairo_move_to(cr, 0, 0.5);
        cairo_line_to(cr, 5.5, 14);
        cairo_line_to(cr, 3, 24);
        cairo_line_to(cr, -3, 24);
        cairo_line_to(cr, -5.5, 14);
        cairo_close_path(cr);
        paint::setLinear(cr, -5, 0, 5, 0, {{0, pal::gold}, {1, pal::goldDeep}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, pal::ink, kInkW);
        cairo_move_to(cr, 0, 3);
        cairo_line_to(cr, 0, 22);
        paint::stroke(cr, pal::white.withAlpha(0.6), 1);
        // feathers tied below the butt
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, 0, 186);
            cairo_curve_to(cr, s * 6, 184, s * 7, 176, s * 6.5, 170);
            cairo_curve_to(cr, s * 3, 176, s * 1, 180, 0, 182);
            cairo_close_path(cr);
            paint::fillStroke(cr, pal::white, pal::ink, 0.9);
        }
    }));
    for (int f = 0; f < 4; ++f) out.push_back(tombFrame(f));
    return out;
}

Image tailTexture() {
    // bright down the middle of the strip and fading to its edges; the streak stretches it along
    // its length, so the glow varies across the width only
    Image img(32, 32);
    Canvas c(img);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 32, 0);
    for (int k = 0; k <= 16; ++k) {
        double t = k / 16.0, d = (t - 0.5) / 0.5;
        cairo_pattern_add_color_stop_rgba(p, t, 1, 1, 1, std::exp(-d * d * 3.2) * (1 - d * d));
    }
    cairo_set_source(c, p);
    cairo_paint(c);
    cairo_pattern_destroy(p);
    return img;
}

}  // namespace assetgen::court

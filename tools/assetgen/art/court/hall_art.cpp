#include "tools/assetgen/art/court/hall_art.h"

#include <cairo.h>

#include <cmath>
#include <random>

#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen::court {
namespace {

constexpr double W = kHallW, H = kHallH, cx = kHallW / 2.0;
// The court's depth on screen: the far sideline high up the floor, the near one below the players.
constexpr double kFar = 214, kNear = 112, kBoardBottom = 232, kBoardTop = 268, kStandTop = 478;

struct HallLook {
    Rgba wall, wallDeep, seat, mat, floor, board1, board2;
};

const HallLook& look(int variant) {
    static const HallLook looks[kHalls] = {
        {Rgba::hex(0x1f4e8c), pal::navy, Rgba::hex(0x2f6fcf), pal::court, Rgba::hex(0xd9a066), pal::skyDeep,
         pal::orange},
        {Rgba::hex(0x8a3b2a), Rgba::hex(0x4a1f18), Rgba::hex(0xc0392b), Rgba::hex(0x2c7fb8),
         Rgba::hex(0xe0ae74), pal::redDeep, pal::gold},
        {Rgba::hex(0x3a2a6e), pal::night, Rgba::hex(0x6a3fb5), Rgba::hex(0x2f8f6a), Rgba::hex(0xc89460),
         pal::purpleDeep, Rgba::hex(0x26c6da)},
    };
    return looks[((variant % kHalls) + kHalls) % kHalls];
}

// The x of a court line at a depth between the near (0) and far (1) sideline: lines converge a
// little towards the back.
double courtX(double offset, double depth) {
    return cx + offset * (1.0 - 0.08 * depth);
}
double depthY(double depth) {
    return kNear + (kFar - kNear) * depth;
}

void floorAndCourt(cairo_t* cr, const HallLook& l) {
    // wooden boards under the whole floor, darker towards the viewer
    cairo_rectangle(cr, 0, 0, W, kBoardBottom);
    paint::setLinear(cr, 0, kBoardBottom, 0, 0, {{0, l.floor.shade(-0.1)}, {1, l.floor.shade(-0.35)}});
    cairo_fill(cr);
    for (double y = kBoardBottom - 4, gap = 4; y > 0; y -= gap, gap *= 1.12) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        paint::stroke(cr, l.floor.shade(-0.45).withAlpha(0.35), 1);
    }
    // the court mat, its near edge wider
    const double half = 470, out = 36;
    cairo_move_to(cr, courtX(-half - out, 1.12), depthY(1.12));
    cairo_line_to(cr, courtX(half + out, 1.12), depthY(1.12));
    cairo_line_to(cr, courtX(half + out, -0.25), depthY(-0.25));
    cairo_line_to(cr, courtX(-half - out, -0.25), depthY(-0.25));
    cairo_close_path(cr);
    paint::setLinear(cr, 0, depthY(1.12), 0, depthY(-0.25), {{0, l.mat.shade(0.08)}, {1, l.mat.shade(-0.2)}});
    cairo_fill(cr);
    auto line = [&](double o0, double d0, double o1, double d1) {
        cairo_move_to(cr, courtX(o0, d0), depthY(d0));
        cairo_line_to(cr, courtX(o1, d1), depthY(d1));
    };
    // sidelines (singles just inside), baselines, service lines and the centre lines
    for (double d : {0.0, 0.08, 0.92, 1.0}) line(-half, d, half, d);
    for (double o : {-half, -half + 40, -124.0, 124.0, half - 40, half}) line(o, 0, o, 1);
    line(-half, 0.5, -124, 0.5);
    line(124, 0.5, half, 0.5);
    paint::stroke(cr, pal::white.withAlpha(0.92), 2.4);
    // the line under the net
    line(0, -0.02, 0, 1.02);
    paint::stroke(cr, pal::white.withAlpha(0.55), 3);
    // a soft reflection of the hall lights on the varnish
    for (int s = -1; s <= 1; s += 2) {
        paint::ellipse(cr, cx + s * 300, kFloorY + 6, 120, 14);
        paint::fill(cr, pal::white.withAlpha(0.07));
        cairo_new_path(cr);
    }
}

void boards(cairo_t* cr, const HallLook& l) {
    // the advertising boards along the back of the court
    const double y0 = kBoardBottom, h = kBoardTop - y0;
    cairo_rectangle(cr, 0, y0 - 4, W, 4);
    paint::fill(cr, pal::ink.withAlpha(0.45));
    cairo_new_path(cr);
    const int n = 8;
    for (int k = 0; k < n; ++k) {
        double x = k * W / n;
        Rgba c = k % 2 ? l.board1 : l.board2;
        cairo_rectangle(cr, x, y0, W / n, h);
        paint::setLinear(cr, 0, y0 + h, 0, y0, {{0, c.shade(0.15)}, {1, c.shade(-0.2)}});
        cairo_fill(cr);
        // y-up drawing with cairo's text: flip locally for the caption
        cairo_save(cr);
        cairo_translate(cr, x + W / n / 2, y0 + h / 2);
        cairo_scale(cr, 1, -1);
        TextStyle ts;
        ts.size = 20;
        ts.fill = pal::white;
        ts.outline = c.shade(-0.5);
        ts.outlineWidth = 2;
        drawText(cr, k % 2 ? "SHUTTLE DUEL" : "SMASH!", 12, 0, ts, W / n - 52);
        cairo_restore(cr);
        paint::shuttlecock(cr, x + 22, y0 + h / 2 + 4, 22, 90);
        cairo_new_path(cr);
    }
    cairo_rectangle(cr, 0, kBoardTop - 3, W, 3);
    paint::fill(cr, pal::white.withAlpha(0.4));
    cairo_new_path(cr);
}

void stands(cairo_t* cr, const HallLook& l, int variant) {
    std::mt19937 rng(1234 + variant);
    std::uniform_real_distribution<double> u(0, 1);
    const Rgba shirts[] = {pal::red,   pal::gold,   pal::white,  pal::sky,
                           pal::grass, pal::orange, pal::purple, Rgba::hex(0xf06292)};
    const Rgba skins[] = {Rgba::hex(0xf3cfa9), Rgba::hex(0xd9a06a), Rgba::hex(0x8d5a3b), Rgba::hex(0xe8b48a)};
    const Rgba hairs[] = {Rgba::hex(0x2b1a10), Rgba::hex(0x4a2614), Rgba::hex(0x111018), Rgba::hex(0xc9a15a)};
    const int rows = 7;
    const double rowH = (kStandTop - kBoardTop) / rows;
    // back rows first so the nearer ones overlap them
    for (int r = rows - 1; r >= 0; --r) {
        double y = kBoardTop + r * rowH;
        double fade = 0.55 * r / (rows - 1.0);  // far rows sink into the hall's shade
        cairo_rectangle(cr, 0, y, W, rowH);
        paint::setLinear(cr, 0, y + rowH, 0, y,
                         {{0, l.seat.shade(-0.25 - fade)}, {1, l.seat.shade(-0.5 - fade)}});
        cairo_fill(cr);
        double size = 10.5 - r * 0.6;
        for (double x = -8 + u(rng) * 10; x < W + 10; x += size * 2.15 + u(rng) * 5) {
            if (u(rng) < 0.12) continue;  // an empty seat
            Rgba shirt = shirts[rng() % 8].shade(-0.15 - fade), skin = skins[rng() % 4].shade(-fade * 0.8);
            double by = y + 2, hy = by + size * 1.55;
            paint::roundRect(cr, x - size * 0.9, by, size * 1.8, size * 1.3, size * 0.5);
            paint::fill(cr, shirt);
            cairo_new_path(cr);
            if (u(rng) < 0.12) {  // a cheering fan with an arm up
                double s = u(rng) < 0.5 ? -1 : 1;
                cairo_move_to(cr, x + s * size * 0.6, by + size * 1.1);
                cairo_line_to(cr, x + s * size * 1.1, hy + size * 1.2);
                paint::stroke(cr, skin, size * 0.45);
            }
            paint::circle(cr, x, hy, size * 0.72);
            paint::fill(cr, skin);
            cairo_new_path(cr);
            cairo_arc(cr, x, hy + size * 0.1, size * 0.75, 0, M_PI);
            paint::fill(cr, hairs[rng() % 4].shade(-fade * 0.5));
            cairo_new_path(cr);
        }
        cairo_rectangle(cr, 0, y, W, 2.5);
        paint::fill(cr, pal::ink.withAlpha(0.35));
        cairo_new_path(cr);
    }
    // the crowd sits in the hall's shade so the players stand out in front of it
    cairo_rectangle(cr, 0, kBoardTop, W, kStandTop - kBoardTop);
    paint::setColor(cr, l.wallDeep.withAlpha(0.28));
    cairo_fill(cr);
    // a few flags waved over the crowd
    for (int k = 0; k < 6; ++k) {
        double x = 80 + k * 196 + u(rng) * 40, y = kBoardTop + 40 + u(rng) * 90;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 3, y + 44);
        paint::stroke(cr, pal::ink.withAlpha(0.7), 2);
        cairo_move_to(cr, x + 3, y + 44);
        cairo_curve_to(cr, x + 16, y + 48, x + 24, y + 40, x + 36, y + 44);
        cairo_line_to(cr, x + 34, y + 24);
        cairo_curve_to(cr, x + 24, y + 20, x + 14, y + 28, x + 2, y + 24);
        cairo_close_path(cr);
        paint::fill(cr, (k % 2 ? l.board2 : pal::white).withAlpha(0.85));
        cairo_new_path(cr);
    }
}

void upperHall(cairo_t* cr, const HallLook& l) {
    cairo_rectangle(cr, 0, kStandTop, W, H - kStandTop);
    paint::setLinear(cr, 0, H, 0, kStandTop, {{0, l.wallDeep.shade(-0.3)}, {1, l.wall}});
    cairo_fill(cr);
    // a railing in front of the wall
    cairo_rectangle(cr, 0, kStandTop, W, 6);
    paint::fill(cr, pal::ink.withAlpha(0.5));
    cairo_new_path(cr);
    // tall windows either side, the big screen in the middle
    for (int k = 0; k < 8; ++k) {
        double x = 40 + k * 140 + (k >= 4 ? 36 : -36);
        if (std::fabs(x + 30 - cx) < 200) continue;
        paint::roundRect(cr, x, kStandTop + 24, 60, 96, 8);
        paint::setLinear(cr, 0, kStandTop + 120, 0, kStandTop + 24,
                         {{0, pal::sky.shade(0.35).withAlpha(0.75)}, {1, pal::skyDeep.withAlpha(0.55)}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, l.wallDeep, 4);
        cairo_move_to(cr, x + 30, kStandTop + 24);
        cairo_line_to(cr, x + 30, kStandTop + 120);
        cairo_move_to(cr, x, kStandTop + 72);
        cairo_line_to(cr, x + 60, kStandTop + 72);
        paint::stroke(cr, l.wallDeep, 3);
    }
    // the score screen hanging over the net
    const double sw = 280, sh = 96, sy = kStandTop + 22;
    paint::roundRect(cr, cx - sw / 2 - 8, sy - 8, sw + 16, sh + 16, 12);
    paint::fill(cr, pal::ink);
    cairo_new_path(cr);
    paint::roundRect(cr, cx - sw / 2, sy, sw, sh, 8);
    paint::setLinear(cr, 0, sy + sh, 0, sy, {{0, l.wallDeep.shade(-0.2)}, {1, pal::ink}});
    cairo_fill(cr);
    paint::shuttlecock(cr, cx - 84, sy + sh / 2 - 16, 48, 60);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + 30, sy + sh / 2);
    cairo_scale(cr, 1, -1);
    TextStyle ts;
    ts.size = 34;
    ts.fill = pal::gold;
    ts.fillBottom = pal::orange;
    ts.outline = pal::ink;
    ts.outlineWidth = 3;
    drawText(cr, "GAME ON", 0, 0, ts, 180);
    cairo_restore(cr);
    for (int s = -1; s <= 1; s += 2) {  // its cables
        cairo_move_to(cr, cx + s * 110, sy + sh + 8);
        cairo_line_to(cr, cx + s * 130, H);
        paint::stroke(cr, pal::ink.withAlpha(0.7), 2);
    }
    // the roof trusses, and the hall lights with their beams low enough to show on 640-high screens
    const double lightY = 614;
    cairo_move_to(cr, 0, H - 36);
    cairo_line_to(cr, W, H - 36);
    paint::stroke(cr, pal::ink.withAlpha(0.7), 6);
    for (int k = 0; k <= 16; ++k) {
        double x = k * W / 16;
        cairo_move_to(cr, x, H - 36);
        cairo_line_to(cr, x + W / 32, H);
        cairo_line_to(cr, x + W / 16, H - 36);
    }
    paint::stroke(cr, pal::ink.withAlpha(0.55), 3);
    for (int k = 0; k < 6; ++k) {
        double x = cx + (k - 2.5) * 190;
        cairo_move_to(cr, x, lightY + 4);
        cairo_line_to(cr, x, H - 36);
        paint::stroke(cr, pal::ink.withAlpha(0.6), 2);
        cairo_move_to(cr, x - 14, lightY);
        cairo_line_to(cr, x + 14, lightY);
        cairo_line_to(cr, x + 130, kBoardTop);
        cairo_line_to(cr, x - 130, kBoardTop);
        cairo_close_path(cr);
        paint::setLinear(cr, 0, lightY, 0, kBoardTop,
                         {{0, pal::white.withAlpha(0.16)}, {1, pal::white.withAlpha(0)}});
        cairo_fill(cr);
        paint::glow(cr, x, lightY - 2, 26, pal::white.withAlpha(0.9));
        cairo_new_path(cr);
        paint::roundRect(cr, x - 16, lightY - 6, 32, 10, 4);
        paint::fillStroke(cr, Rgba::hex(0xfffde7), pal::ink, 2);
    }
}

}  // namespace

Image hallPicture(int variant, double scale) {
    const HallLook& l = look(variant);
    Image img(static_cast<int>(std::lround(W * scale)), static_cast<int>(std::lround(H * scale)));
    Canvas c(img);
    cairo_scale(c, scale, scale);
    cairo_translate(c, 0, H);
    cairo_scale(c, 1, -1);  // y up from the bottom, as the game places things
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    upperHall(c, l);
    stands(c, l, variant);
    boards(c, l);
    floorAndCourt(c, l);
    // the edge of the floor the players stand on, a faint shade line
    cairo_move_to(c, 0, kFloorY - 1);
    cairo_line_to(c, W, kFloorY - 1);
    paint::stroke(c, pal::ink.withAlpha(0.08), 2);
    return img;
}

}  // namespace assetgen::court

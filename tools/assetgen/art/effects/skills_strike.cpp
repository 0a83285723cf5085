// The fist, accelerate, monkey, fog and magic animations.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art/effects/fx.h"
#include "tools/assetgen/art/effects/skills.h"
#include "tools/assetgen/paint.h"

namespace assetgen::effects {
namespace {

using fx::envelope;
using fx::ramp;
using fx::rnd;

// A red boxing glove punching to the left, centred on (0, 0), about `s` across.
void glove(cairo_t* cr, double s, double alpha) {
    const Rgba red = pal::red.withAlpha(alpha), deep = pal::redDeep.withAlpha(alpha);
    const Rgba line = pal::ink.withAlpha(alpha);
    // cuff
    paint::roundRect(cr, s * 0.28, -s * 0.3, s * 0.42, s * 0.6, s * 0.1);
    paint::setLinear(cr, 0, -s * 0.3, 0, s * 0.3,
                     {{0, pal::gold.shade(0.4).withAlpha(alpha)}, {1, pal::goldDeep.withAlpha(alpha)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, line, s * 0.045);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, s * (0.36 + i * 0.11), -s * 0.24);
        cairo_line_to(cr, s * (0.36 + i * 0.11), s * 0.24);
    }
    paint::stroke(cr, pal::woodDark.withAlpha(alpha * 0.7), s * 0.025);
    // the padded fist
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.32, -s * 0.34);
    cairo_curve_to(cr, s * 0.05, -s * 0.52, -s * 0.5, -s * 0.5, -s * 0.52, -s * 0.08);
    cairo_curve_to(cr, -s * 0.54, s * 0.3, -s * 0.3, s * 0.46, s * 0.0, s * 0.42);
    cairo_curve_to(cr, s * 0.2, s * 0.4, s * 0.3, s * 0.38, s * 0.32, s * 0.34);
    cairo_close_path(cr);
    paint::setRadial(cr, -s * 0.2, -s * 0.2, s * 0.05, s * 0.6,
                     {{0, pal::red.shade(0.45).withAlpha(alpha)}, {0.6, red}, {1, deep}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, line, s * 0.05);
    // thumb folded across the front
    cairo_move_to(cr, s * 0.22, s * 0.12);
    cairo_curve_to(cr, s * 0.05, s * 0.02, -s * 0.22, s * 0.05, -s * 0.3, s * 0.2);
    paint::stroke(cr, deep.shade(-0.3), s * 0.04);
    // finger creases on the knuckles
    for (int i = 0; i < 2; ++i) {
        double y = -s * 0.24 + i * s * 0.17;
        cairo_move_to(cr, -s * 0.5, y);
        cairo_curve_to(cr, -s * 0.42, y + s * 0.03, -s * 0.34, y + s * 0.03, -s * 0.28, y);
    }
    paint::stroke(cr, deep.shade(-0.3), s * 0.03);
    // shine
    paint::ellipse(cr, -s * 0.22, -s * 0.3, s * 0.16, s * 0.07);
    paint::fill(cr, pal::white.withAlpha(0.55 * alpha));
    cairo_new_path(cr);
}

}  // namespace

// 15 frames: the glove flies in from the net side, lands on the chest in a comic burst, and the
// burst rings out while the glove pulls back.
std::vector<Frame> fistFrames() {
    return fx::family("effect00", 15, 240, 200, [](cairo_t* cr, int i, double t) {
        const double hitX = 118, hitY = 118;
        double in = ramp(t, 0.0, 0.27);  // approach
        double impact = envelope(t, 0.26, 0.45, 0.65, 0.95);
        double back = ramp(t, 0.6, 1.0);
        double fistX = 250 - in * 100 + back * 60 - impact * 8;
        double fistA = 1 - 0.85 * ramp(t, 0.75, 1.0);
        // speed lines trailing the glove
        if (t < 0.5) {
            double a = 0.9 * (1 - ramp(t, 0.3, 0.5));
            for (int k = 0; k < 5; ++k) {
                double y = hitY - 26 + k * 13;
                double len = 40 + 60 * rnd(k + 3) + in * 40;
                fx::streak(cr, fistX + 40 + len, y, fistX + 28, y, 5, pal::gold.shade(0.5).withAlpha(a));
            }
        }
        // the burst behind the glove
        if (impact > 0) {
            double r = 30 + 48 * ramp(t, 0.26, 0.5);
            fx::glow(cr, hitX, hitY, r * 1.5, pal::orange.withAlpha(0.75 * impact));
            fx::burst(cr, hitX, hitY, r, r * 0.55, 11, i * 9, 7);
            paint::setColor(cr, pal::gold.withAlpha(impact));
            cairo_fill_preserve(cr);
            paint::stroke(cr, pal::orangeDeep.withAlpha(impact), 4);
            fx::burst(cr, hitX, hitY, r * 0.6, r * 0.35, 9, 20 - i * 7, 19);
            paint::setColor(cr, pal::white.withAlpha(impact));
            cairo_fill(cr);
        }
        // a ring and stars flying out after the blow
        double ring = ramp(t, 0.35, 1.0);
        if (ring > 0 && ring < 1) {
            paint::ellipse(cr, hitX, hitY, 30 + ring * 85, 20 + ring * 60);
            paint::stroke(cr, pal::gold.shade(0.5).withAlpha(0.8 * (1 - ring)), 6 * (1 - ring) + 1);
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3 + 0.4;
                double d = 25 + ring * 70;
                double sx = hitX + std::cos(a) * d * 1.2, sy = hitY + std::sin(a) * d * 0.8;
                paint::star(cr, sx, sy, 9 * (1 - ring) + 3, 4 * (1 - ring) + 1.5, 5, i * 20);
                paint::setColor(cr, pal::gold.shade(0.3).withAlpha(1 - ring));
                cairo_fill(cr);
            }
        }
        // the glove, squashed a little on contact
        if (fistA > 0) {
            cairo_save(cr);
            cairo_translate(cr, fistX, hitY);
            double squash = 1 - 0.12 * impact;
            double grow = 0.75 + 0.25 * in;
            cairo_scale(cr, grow * squash, grow * (2 - squash));
            fx::glow(cr, 0, 0, 60, pal::orange.withAlpha(0.45 * fistA));
            glove(cr, 78, fistA);
            cairo_restore(cr);
        }
    });
}

// 11 frames: a gold and sky-blue aura flares up around the runner, wind streaks race upward and
// trail behind, then it settles into a faint shimmer (the speed lasts on after the frames).
std::vector<Frame> accelerateFrames() {
    return fx::family("effect01", 11, 170, 190, [](cairo_t* cr, int i, double t) {
        const double cx = 85, foot = 186;
        double grow = 0.15 + 0.85 * ramp(t, 0.0, 0.35);
        double fade = 1 - 0.6 * ramp(t, 0.7, 1.0);
        double a = grow * fade;
        // ground ring at the feet
        for (int k = 0; k < 2; ++k) {
            double p = std::fmod(t * 2.2 + k * 0.5, 1.0);
            paint::ellipse(cr, cx, foot - 8, 20 + p * 60, 5 + p * 12);
            paint::stroke(cr, pal::sky.shade(0.4).withAlpha(a * (1 - p)), 3);
        }
        // the aura shell behind the body
        fx::glowEllipse(cr, cx, foot - 62, 62 * (0.6 + 0.4 * grow), 84 * (0.6 + 0.4 * grow),
                        pal::gold.withAlpha(0.75 * a));
        for (int k = 0; k < 7; ++k) {
            double side = k % 2 ? 1 : -1;
            double x = cx + side * (18 + 26 * rnd(k * 5 + 1));
            double h = (50 + 60 * rnd(k * 7 + 2)) * (0.5 + 0.5 * grow);
            double lean = side * 0.08 + 0.06 * std::sin(i * 1.3 + k);
            cairo_save(cr);
            fx::flame(cr, x, foot - 4, 18, h, lean);
            paint::setLinear(cr, 0, foot, 0, foot - h,
                             {{0, pal::sky.shade(0.3).withAlpha(0.95 * a)},
                              {0.6, pal::gold.withAlpha(0.8 * a)},
                              {1, pal::white.withAlpha(0)}});
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // gusts curling up round the body and sparks riding them, each at its own place in its cycle
        for (int k = 0; k < 6; ++k) {
            double p = std::fmod(rnd(k * 13) + t * 1.6, 1.0);
            double side = k % 2 ? 1 : -1;
            double y = foot - 20 - p * 130;
            double alpha = a * std::sin(p * M_PI);
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, cx, y);
            cairo_scale(cr, 1, 0.35);
            cairo_arc(cr, 0, 0, 44 + 8 * rnd(k + 40), side > 0 ? -0.3 : M_PI - 1.1,
                      side > 0 ? 1.1 : M_PI + 0.3);
            cairo_restore(cr);
            fx::neon(cr, pal::sky.shade(0.5).withAlpha(0.8 * alpha), 2);
            fx::sparkle(cr, cx + side * (40 + 10 * rnd(k + 9)), y - 6, 5,
                        pal::gold.shade(0.4).withAlpha(alpha), k * 30);
        }
        // horizontal speed lines behind the runner (it runs towards the net, to the right)
        for (int k = 0; k < 4; ++k) {
            double y = foot - 30 - k * 24;
            double len = 50 + 30 * rnd(k + 60);
            double off = std::fmod(t * 3 + rnd(k + 70), 1.0) * 20;
            fx::streak(cr, cx - 30 - len - off, y, cx - 30 - off, y, 4,
                       pal::sky.shade(0.5).withAlpha(0.8 * a));
        }
        // a lightning spark up top to say "speed"
        double spark = envelope(t, 0.1, 0.3, 0.5, 0.8);
        if (spark > 0) {
            fx::arc(cr, cx + 30, foot - 150, cx + 10, foot - 110, 4, 6, i + 3);
            fx::neon(cr, pal::gold.withAlpha(spark), 3);
            fx::sparkle(cr, cx - 28, foot - 140, 12, pal::sky.withAlpha(spark), i * 15);
        }
    });
}

namespace {

// A banana, centred on (0, 0), about `s` long.
void banana(cairo_t* cr, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.5, -s * 0.05);
    cairo_curve_to(cr, -s * 0.3, s * 0.32, s * 0.3, s * 0.32, s * 0.5, -s * 0.1);
    cairo_curve_to(cr, s * 0.25, s * 0.12, -s * 0.25, s * 0.12, -s * 0.5, -s * 0.05);
    cairo_close_path(cr);
    paint::setLinear(cr, 0, -s * 0.1, 0, s * 0.3, {{0, Rgba::hex(0xfff176)}, {1, pal::goldDeep}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::woodDark, std::max(1.5, s * 0.05));
    cairo_move_to(cr, s * 0.5, -s * 0.1);
    cairo_line_to(cr, s * 0.58, -s * 0.2);
    paint::stroke(cr, pal::woodDark, std::max(2.0, s * 0.07));
}

// The monkey's head and shoulders, centred on the face, `s` across, grinning.
void monkeyHead(cairo_t* cr, double s, bool wink) {
    const Rgba fur = Rgba::hex(0x8d5a2b), furDark = Rgba::hex(0x5b3513), skin = Rgba::hex(0xf3c99a);
    for (int side = -1; side <= 1; side += 2) {
        paint::circle(cr, side * s * 0.5, -s * 0.02, s * 0.17);
        fx::inked(cr, fur, pal::ink, 2.5);
        paint::circle(cr, side * s * 0.5, -s * 0.02, s * 0.09);
        paint::fill(cr, skin);
        cairo_new_path(cr);
    }
    paint::circle(cr, 0, 0, s * 0.42);
    paint::setRadial(cr, -s * 0.1, -s * 0.15, s * 0.05, s * 0.45, {{0, fur.shade(0.25)}, {1, furDark}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::ink, 3);
    // face mask: two eye lobes and a muzzle
    paint::ellipse(cr, -s * 0.14, -s * 0.06, s * 0.16, s * 0.17);
    paint::ellipse(cr, s * 0.14, -s * 0.06, s * 0.16, s * 0.17);
    paint::ellipse(cr, 0, s * 0.16, s * 0.26, s * 0.18);
    paint::fill(cr, skin);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        if (wink && side > 0) {
            cairo_move_to(cr, s * 0.08, -s * 0.06);
            cairo_line_to(cr, s * 0.2, -s * 0.08);
            paint::stroke(cr, pal::ink, 3);
        } else {
            paint::circle(cr, side * s * 0.13, -s * 0.06, s * 0.055);
            paint::fill(cr, pal::ink);
            cairo_new_path(cr);
            paint::circle(cr, side * s * 0.13 + s * 0.02, -s * 0.08, s * 0.018);
            paint::fill(cr, pal::white);
            cairo_new_path(cr);
        }
    }
    // nostrils and a big grin
    paint::circle(cr, -s * 0.04, s * 0.1, s * 0.018);
    paint::circle(cr, s * 0.04, s * 0.1, s * 0.018);
    paint::fill(cr, furDark);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.16, s * 0.19);
    cairo_curve_to(cr, -s * 0.08, s * 0.3, s * 0.08, s * 0.3, s * 0.16, s * 0.19);
    cairo_close_path(cr);
    fx::inked(cr, pal::redDeep, pal::ink, 2);
}

}  // namespace

// 12 frames: a grinning monkey springs up, swings its arm and lobs bananas high over the court,
// winks and vanishes in a puff.
std::vector<Frame> monkeyFrames() {
    return fx::family("effect02", 12, 200, 190, [](cairo_t* cr, int i, double t) {
        const double cx = 90, cy = 104;
        double pop = ramp(t, 0.0, 0.2);
        double leave = 0.9 * ramp(t, 0.82, 1.0);
        double bob = std::sin(t * M_PI * 4) * 4;
        fx::glow(cr, cx, cy, 80, pal::gold.withAlpha(0.35 * pop * (1 - leave)));
        // bananas thrown on arcs to the upper right
        for (int k = 0; k < 3; ++k) {
            double start = 0.3 + k * 0.14;
            double p = ramp(t, start, start + 0.35);
            if (p <= 0 || p >= 1) continue;
            double bx = cx + 30 + p * 90, by = cy - 20 - std::sin(p * M_PI) * 80 - p * 20;
            cairo_save(cr);
            cairo_translate(cr, bx, by);
            cairo_rotate(cr, p * 6 + k);
            banana(cr, 30);
            cairo_restore(cr);
            fx::streak(cr, bx - 26, by + 10, bx - 6, by + 2, 3, pal::gold.shade(0.5).withAlpha(0.7));
        }
        if (leave < 1) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy + (1 - pop) * 60 + bob);
            double s = (0.4 + 0.6 * pop) * (1 - 0.4 * leave);
            cairo_scale(cr, s, s);
            // body peeking up from below
            paint::ellipse(cr, 0, 56, 36, 28);
            fx::inked(cr, Rgba::hex(0x7a4a20), pal::ink, 3);
            paint::ellipse(cr, 0, 60, 20, 18);
            paint::fill(cr, Rgba::hex(0xf3c99a).withAlpha(0.9));
            cairo_new_path(cr);
            monkeyHead(cr, 96, i >= 8);
            // the throwing arm in front: down at the side, up over the shoulder, then the throw
            double swing = ramp(t, 0.15, 0.4) - 0.4 * ramp(t, 0.45, 0.6) + 0.4 * ramp(t, 0.6, 0.72);
            double ang = 0.9 - swing * 2.2;
            const double sx = 36, sy = 42, len = 46;
            double hx = sx + std::cos(ang) * len, hy = sy + std::sin(ang) * len;
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, hx, hy);
            paint::stroke(cr, pal::ink, 15);
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, hx, hy);
            paint::stroke(cr, Rgba::hex(0x8d5a2b), 10);
            if (t < 0.42) {
                cairo_save(cr);
                cairo_translate(cr, hx + std::cos(ang) * 8, hy + std::sin(ang) * 8);
                cairo_rotate(cr, ang + 1.4);
                banana(cr, 36);
                cairo_restore(cr);
            }
            paint::circle(cr, hx, hy, 8);
            fx::inked(cr, Rgba::hex(0xf3c99a), pal::ink, 2.5);
            cairo_restore(cr);
        }
        // the puff it leaves in
        if (leave > 0) {
            for (int k = 0; k < 7; ++k) {
                double a = k * 2 * M_PI / 7;
                double d = 20 + leave * 40;
                paint::circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7, 22 * (1 - leave * 0.6));
                paint::setColor(cr, pal::white.withAlpha(0.7 * (1 - leave)));
                cairo_fill(cr);
            }
        }
    });
}

namespace {

// One soft fog puff: a cluster of overlapping grey-white blobs.
void fogPuff(cairo_t* cr, double cx, double cy, double r, double alpha, int seed) {
    for (int k = 0; k < 6; ++k) {
        double a = rnd(seed + k) * 2 * M_PI;
        double d = r * 0.45 * rnd(seed + k + 20);
        double rr = r * (0.45 + 0.35 * rnd(seed + k + 40));
        fx::glowEllipse(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.6, rr * 1.3, rr,
                        Rgba::hex(0xdfe7f0).withAlpha(alpha));
    }
}

}  // namespace

// 12 frames: a fog bank rolls in from the side, its puffs swirling and thickening, then thins out.
std::vector<Frame> fogFrames() {
    return fx::family("effect03", 12, 280, 170, [](cairo_t* cr, int, double t) {
        double in = ramp(t, 0.0, 0.45);
        double out = ramp(t, 0.75, 1.0);
        double a = (0.15 + 0.85 * in) * (1 - 0.85 * out);
        for (int k = 0; k < 9; ++k) {
            double lane = k % 3;
            // the bank drifts in from the left but stays inside the frame, so no edge cuts it
            double x = 75 + in * 18 + k * 12 + std::sin(t * 5 + k) * 7;
            double y = 58 + lane * 27 + std::cos(t * 4 + k * 1.7) * 5;
            fogPuff(cr, x, y, 36 + 12 * rnd(k), 0.6 * a, k * 11);
        }
        // curls of mist drawn on the bank
        for (int k = 0; k < 4; ++k) {
            double x = 60 + k * 45 + in * 20, y = 70 + (k % 2) * 40;
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 14 + 4 * k % 3, t * 4 + k, t * 4 + k + 4.2);
            paint::stroke(cr, pal::white.withAlpha(0.6 * a), 3);
        }
    });
}

namespace {

// The magic circle lying on the floor: rings, a rotating star and rune dots, in perspective.
void magicCircle(cairo_t* cr, double cx, double cy, double r, double turn, double drawn, double alpha) {
    const Rgba lilac = Rgba::hex(0xd39bff).withAlpha(alpha), gold = pal::gold.withAlpha(alpha);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.3);
    fx::glow(cr, 0, 0, r * 1.3, pal::purple.withAlpha(0.5 * alpha));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, -M_PI / 2, -M_PI / 2 + drawn * 2 * M_PI);
    fx::neon(cr, lilac, 4);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.78, M_PI / 2, M_PI / 2 + drawn * 2 * M_PI);
    fx::neon(cr, gold, 2.5);
    if (drawn > 0.5) {
        double a = ramp(drawn, 0.5, 1.0);
        // a hexagram: two triangles
        for (int tri = 0; tri < 2; ++tri) {
            cairo_new_path(cr);
            for (int k = 0; k < 3; ++k) {
                double ang = turn + tri * M_PI / 3 + k * 2 * M_PI / 3;
                double x = std::cos(ang) * r * 0.76, y = std::sin(ang) * r * 0.76;
                if (k == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            fx::neon(cr, lilac.withAlpha(alpha * a), 2);
        }
        for (int k = 0; k < 12; ++k) {
            double ang = -turn * 0.7 + k * M_PI / 6;
            paint::circle(cr, std::cos(ang) * r * 0.89, std::sin(ang) * r * 0.89, 3.5);
            paint::setColor(cr, (k % 2 ? gold : lilac).withAlpha(alpha * a));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

// 19 frames: a magic circle draws itself on the floor under the player, its star turns, a pillar of
// violet light rises with motes and holds the player, then it all fades (the stars of dizziness
// follow).
std::vector<Frame> magicFrames() {
    return fx::family("effect04", 19, 240, 270, [](cairo_t* cr, int i, double t) {
        const double cx = 100, floor = 230;  // the player's feet are 40 points above the bottom
        double drawn = ramp(t, 0.0, 0.3);
        double pillar = envelope(t, 0.25, 0.5, 0.8, 1.0);
        double fade = 1 - 0.85 * ramp(t, 0.82, 1.0);
        double turn = t * 3.5;
        // the pillar
        if (pillar > 0) {
            double h = 230 * ramp(t, 0.25, 0.5);
            cairo_rectangle(cr, cx - 70, floor - h, 140, h);
            paint::setLinear(cr, cx - 70, 0, cx + 70, 0,
                             {{0, pal::purple.withAlpha(0)},
                              {0.3, Rgba::hex(0xd39bff).withAlpha(0.35 * pillar)},
                              {0.5, pal::white.withAlpha(0.45 * pillar)},
                              {0.7, Rgba::hex(0xd39bff).withAlpha(0.35 * pillar)},
                              {1, pal::purple.withAlpha(0)}});
            cairo_fill(cr);
            cairo_rectangle(cr, cx - 70, floor - h, 140, 40);
            paint::setLinear(cr, 0, floor - h, 0, floor - h + 40,
                             {{0, pal::white.withAlpha(0)}, {1, pal::white.withAlpha(0)}});
            cairo_fill(cr);
        }
        magicCircle(cr, cx, floor, 95, turn, drawn, fade);
        // motes rising through the pillar
        for (int k = 0; k < 12; ++k) {
            double p = std::fmod(rnd(k * 7) + t * 1.5, 1.0);
            double x = cx + (rnd(k * 3 + 1) * 2 - 1) * 60;
            double y = floor - 10 - p * 220;
            double a = std::sin(p * M_PI) * ramp(t, 0.2, 0.4) * fade;
            fx::sparkle(cr, x, y, 5 + 6 * rnd(k + 50), (k % 3 ? Rgba::hex(0xe6c2ff) : pal::gold).withAlpha(a),
                        i * 12 + k * 30);
        }
        // runes floating up at the circle's rim
        for (int k = 0; k < 4; ++k) {
            double ang = turn + k * M_PI / 2;
            double x = cx + std::cos(ang) * 88, y = floor + std::sin(ang) * 26 - 20 - 30 * pillar;
            double a = ramp(t, 0.3, 0.45) * fade * (0.5 + 0.5 * std::sin(ang));
            paint::star(cr, x, y, 8, 3.5, 5, k * 36);
            paint::setColor(cr, pal::gold.shade(0.4).withAlpha(a));
            cairo_fill(cr);
        }
    });
}

}  // namespace assetgen::effects

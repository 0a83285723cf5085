// The vampire, scientist, amazon, assassin and ice animations.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/assetgen/art/effects/fx.h"
#include "tools/assetgen/art/effects/skills.h"
#include "tools/assetgen/paint.h"

namespace assetgen::effects {
namespace {

using fx::envelope;
using fx::ramp;
using fx::rnd;

// A bat seen from the front, body at (0, 0), wingspan about 2 * span; flap -1 (down) .. 1 (up).
void bat(cairo_t* cr, double span, double flap, double alpha) {
    // Both colours carry alpha, as do the others mixed further down, which is how the caller fades
    // the bat. A new part needs it too, or it would stay solid while the rest dissolves.
    const Rgba wing = Rgba::hex(0x3a1d5c).withAlpha(alpha), line = pal::ink.withAlpha(alpha);
    for (int side = -1; side <= 1; side += 2) {
        // Canvas y grows downwards, so the minus sign makes flap 1 lift the wing tip: with span 72
        // the tip stands at -39.6, and with flap -1 it hangs at +39.6. The curves, scallops and
        // bones are offset by shares of tipY, so the wing bends as one piece.
        double tipY = -flap * span * 0.55;
        cairo_new_path(cr);
        cairo_move_to(cr, side * span * 0.12, -span * 0.12);
        cairo_curve_to(cr, side * span * 0.45, -span * 0.3 + tipY * 0.5, side * span * 0.8,
                       tipY - span * 0.15, side * span, tipY);
        // scalloped trailing edge
        double px = side * span, py = tipY;
        // Three scallops walk from the tip back to the body, ending at 0.71, 0.42 and 0.13 of the
        // span. px and py hold the point where the last scallop ended, because the first control
        // point of the next one hangs just below it.
        for (int k = 1; k <= 3; ++k) {
            double x = side * span * (1 - k * 0.29), y = tipY * (1 - k * 0.3) + span * 0.18;
            cairo_curve_to(cr, px - side * span * 0.05, py + span * 0.2, x + side * span * 0.08,
                           y + span * 0.08, x, y);
            px = x;
            py = y;
        }
        cairo_line_to(cr, side * span * 0.1, span * 0.12);
        cairo_close_path(cr);
        paint::setLinear(cr, 0, -span * 0.4, 0, span * 0.3, {{0, wing.shade(0.25)}, {1, wing}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, line, 2.5);
        // wing bones
        cairo_move_to(cr, side * span * 0.14, -span * 0.08);
        cairo_line_to(cr, side * span * 0.7, tipY * 0.7 + span * 0.02);
        paint::stroke(cr, Rgba::hex(0x7b4fb0).withAlpha(alpha * 0.8), 1.6);
    }
    // body, ears and glowing eyes
    paint::ellipse(cr, 0, span * 0.02, span * 0.16, span * 0.22);
    // The body goes on after both wings so that it hides their roots, which meet the middle at
    // about 0.1 to 0.13 of the span.
    fx::inked(cr, Rgba::hex(0x2a133f).withAlpha(alpha), line, 2.5);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * span * 0.04, -span * 0.15);
        cairo_line_to(cr, side * span * 0.12, -span * 0.32);
        cairo_line_to(cr, side * span * 0.15, -span * 0.1);
        cairo_close_path(cr);
        fx::inked(cr, Rgba::hex(0x2a133f).withAlpha(alpha), line, 2);
        fx::glow(cr, side * span * 0.06, -span * 0.04, span * 0.09, pal::red.withAlpha(0.8 * alpha));
        paint::circle(cr, side * span * 0.06, -span * 0.04, span * 0.03);
        paint::fill(cr, Rgba::hex(0xffe0e0).withAlpha(alpha));
        // Clears whatever the fill may have left of the path, so the next ear does not pick up the
        // eye's circle.
        cairo_new_path(cr);
    }
    // fangs
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * span * 0.025, span * 0.07);
        cairo_line_to(cr, side * span * 0.045, span * 0.13);
        cairo_line_to(cr, side * span * 0.065, span * 0.07);
        cairo_close_path(cr);
        paint::fill(cr, pal::white.withAlpha(alpha));
        cairo_new_path(cr);
    }
}

}  // namespace

// 15 frames: a bat bursts out of a red-violet haze over the player's head, flaps round in a loop
// and dissolves into a puff (the question mark of swapped controls follows).
std::vector<Frame> vampireFrames() {
    return fx::family("effect05", 15, 200, 160, [](cairo_t* cr, int i, double t) {
        const double cx = 100, cy = 84;
        double in = ramp(t, 0.0, 0.2);
        // With the ramp at its full 1, out stops at 0.85, so the last stage still shows the bat
        // and haze at 0.15 of their strength instead of an empty picture.
        double out = 0.85 * ramp(t, 0.8, 1.0);
        fx::glowEllipse(cr, cx, cy + 10, 90 * (0.5 + 0.5 * in), 55 * (0.5 + 0.5 * in),
                        pal::purpleDeep.withAlpha(0.55 * (1 - out)));
        fx::glowEllipse(cr, cx, cy + 10, 60, 35, pal::red.withAlpha(0.35 * in * (1 - out)));
        // wisps of red mist curling round
        for (int k = 0; k < 5; ++k) {
            // 1.26 is about a fifth of a full turn, which spaces the five wisps evenly. Over t
            // from 0 to 1 they travel 5 radians, a little less than one round.
            double a = t * 5 + k * 1.26;
            // cairo_arc joins its start to the current point with a straight line if there is one,
            // so the path has to be empty first.
            cairo_new_path(cr);
            cairo_arc(cr, cx + std::cos(a) * 40, cy + 20 + std::sin(a) * 14, 14, a, a + 3);
            paint::stroke(cr, Rgba::hex(0xff6b8a).withAlpha(0.55 * in * (1 - out)), 3);
        }
        if (out < 1) {
            // The bat makes 1.2 rounds over the run. The vertical sine runs at twice the pace of
            // the horizontal one, which gives a figure of eight lying on its side, 30 points to
            // either side and 10 up and down. Multiplying by in lets the path open out from the
            // centre while the bat is still growing.
            double loop = t * 2 * M_PI * 1.2;
            double bx = cx + std::sin(loop) * 30 * in, by = cy - 4 + std::sin(loop * 2) * 10 * in;
            // The flap follows the frame number and not t, so consecutive pictures differ clearly:
            // frames 0 to 3 give about 1, -0.32, -0.79 and 0.83. With another frame count the beat
            // per frame stays the same, while motions tied to t stretch.
            double flap = std::cos(i * 1.9);
            cairo_save(cr);
            cairo_translate(cr, bx, by);
            // The size grows from 0.3 to 1 with in and shrinks again with out; at out 0.85 it is
            // 0.575.
            double s = (0.3 + 0.7 * in) * (1 - 0.5 * out);
            cairo_scale(cr, s, s);
            cairo_rotate(cr, std::cos(loop) * 0.2);
            bat(cr, 72, flap, 1 - out);
            cairo_restore(cr);
        }
        if (out > 0) {
            for (int k = 0; k < 8; ++k) {
                double a = k * M_PI / 4;
                // The puffs leave along eight directions 45 degrees apart, flattened to 0.6 in
                // height. As out goes from 0 to 0.85 their distance grows from 16 to 58.5 points,
                // while the radius shrinks from 16 to about 6.5.
                double d = 16 + out * 50;
                paint::circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.6, 16 * (1 - 0.7 * out));
                paint::setColor(cr, Rgba::hex(0xb56bff).withAlpha(0.6 * (1 - out)));
                cairo_fill(cr);
            }
        }
    });
}

namespace {

// The lab machine standing on (cx, floor): a steel cabinet with dials and lamps, a flask of
// bubbling green brew and a coil throwing sparks. `frame` animates the lamps, bubbles and sparks.
void labMachine(cairo_t* cr, double cx, double floor, int frame, double power) {
    const Rgba steel = Rgba::hex(0xb8c4d2), steelDark = Rgba::hex(0x5c6b7e);
    // shadow on the floor
    paint::ellipse(cr, cx, floor, 66, 9);
    paint::fill(cr, pal::shadow);
    cairo_new_path(cr);
    // feet
    for (int side = -1; side <= 1; side += 2) {
        paint::roundRect(cr, cx + side * 40 - 9, floor - 10, 18, 10, 3);
        fx::inked(cr, steelDark, pal::ink, 2);
    }
    // cabinet
    double top = floor - 92;
    // The cabinet is 84 high from 92 above the floor, so it ends 8 above it and overlaps the
    // 10-point feet by 2. Being drawn after them, it covers the seam.
    paint::roundRect(cr, cx - 56, top, 112, 84, 8);
    paint::setLinear(cr, cx - 56, 0, cx + 56, 0, {{0, steel.shade(0.35)}, {0.5, steel}, {1, steelDark}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::ink, 3);
    // screen with a wave
    paint::roundRect(cr, cx - 46, top + 10, 52, 34, 5);
    fx::inked(cr, Rgba::hex(0x0e2a1f), pal::ink, 2);
    cairo_new_path(cr);
    for (int x = 0; x <= 46; x += 2) {
        // The wave is centred on the screen, whose middle is top + 27, and swings 9 points at full
        // power. At power 0 it is a flat line; the frame term shifts its phase so that it runs
        // along.
        double y = top + 27 + std::sin(x * 0.35 + frame * 0.9) * 9 * power;
        if (x == 0)
            cairo_move_to(cr, cx - 43 + x, y);
        else
            cairo_line_to(cr, cx - 43 + x, y);
    }
    fx::neon(cr, Rgba::hex(0x6dff9c), 1.6);
    // two dials
    for (int d = 0; d < 2; ++d) {
        double dx = cx + 26, dy = top + 18 + d * 22;
        paint::circle(cr, dx, dy, 9);
        fx::inked(cr, pal::cream, pal::ink, 2);
        // Both needles rest at -0.8 pi, up and to the left, while power is 0. With power, fmod
        // sweeps them through 1.6 radians and drops them back: in frame 3 the first dial gets 2.1
        // mod 1.6, so 0.5 radians past rest.
        double a = -M_PI * 0.8 + std::fmod(frame * 0.7 + d * 1.7, 1.6) * power;
        cairo_move_to(cr, dx, dy);
        cairo_line_to(cr, dx + std::cos(a) * 7, dy + std::sin(a) * 7);
        paint::stroke(cr, pal::red, 2);
    }
    // lamps blinking in turn
    const Rgba lamps[] = {pal::red, pal::gold, Rgba::hex(0x6dff9c), pal::sky};
    for (int k = 0; k < 4; ++k) {
        double lx = cx - 40 + k * 18, ly = top + 62;
        // Frame 0 lights lamps 0 and 3, frame 1 lamp 2, frame 2 lamp 1, then the round repeats.
        // Below a power of 0.3 they stay dark, so the machine lands switched off.
        bool lit = ((frame + k) % 3 == 0) && power > 0.3;
        if (lit) fx::glow(cr, lx, ly, 12, lamps[k].withAlpha(0.9));
        paint::circle(cr, lx, ly, 5);
        fx::inked(cr, lit ? lamps[k].shade(0.4) : lamps[k].shade(-0.5), pal::ink, 1.5);
    }
    // pipes up to the flask
    cairo_move_to(cr, cx - 30, top);
    cairo_line_to(cr, cx - 30, top - 14);
    cairo_line_to(cr, cx - 12, top - 14);
    paint::stroke(cr, pal::ink, 7);
    // The same pipe is laid twice, first 7 wide in ink and then 4 wide in steel, which leaves an
    // ink edge of 1.5 on both sides. Keep the two paths equal when moving it.
    cairo_move_to(cr, cx - 30, top);
    cairo_line_to(cr, cx - 30, top - 14);
    cairo_line_to(cr, cx - 12, top - 14);
    paint::stroke(cr, steelDark, 4);
    // flask of bubbling brew
    double fx0 = cx - 10, fy = top - 4;
    cairo_new_path(cr);
    // The flask is 12 wide at the neck and 52 at the base, and its mouth lies 52 above fy. The
    // bubbles further down rely on these measures.
    cairo_move_to(cr, fx0 - 6, fy - 52);
    cairo_line_to(cr, fx0 - 6, fy - 34);
    cairo_line_to(cr, fx0 - 26, fy);
    cairo_line_to(cr, fx0 + 26, fy);
    cairo_line_to(cr, fx0 + 6, fy - 34);
    cairo_line_to(cr, fx0 + 6, fy - 52);
    cairo_close_path(cr);
    paint::fill(cr, pal::white.withAlpha(0.35));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_rectangle(cr, fx0 - 30, fy - 24, 60, 26);
    paint::setLinear(cr, 0, fy - 24, 0, fy, {{0, Rgba::hex(0x9dff6a)}, {1, Rgba::hex(0x2e9a3e)}});
    cairo_fill(cr);
    cairo_restore(cr);
    paint::stroke(cr, pal::ink, 2.5);
    fx::glow(cr, fx0, fy - 10, 30, Rgba::hex(0x9dff6a).withAlpha(0.35 * power));
    for (int k = 0; k < 4; ++k) {
        // p is a bubble's way up, from 0 to 1. It moves 0.23 a frame and wraps at 1, and the rnd
        // offset keeps the four bubbles out of step.
        double p = std::fmod(rnd(k * 9) + frame * 0.23, 1.0);
        // The sideways spread of 5 keeps the bubble centres inside the neck, which is 6 wide on
        // either side. They climb from fy - 20 to fy - 70 and so leave the mouth at about p =
        // 0.64; the stroke fades with 1 - p, which hides the jump back to the bottom.
        double bx = fx0 + (rnd(k * 5 + 2) * 2 - 1) * 5, by = fy - 20 - p * 50;
        paint::circle(cr, bx, by, 2.5 + 3 * p);
        paint::stroke(cr, Rgba::hex(0xc9ffb0).withAlpha(power * (1 - p)), 1.5);
    }
    // the coil and its sparks
    double kx = cx + 32;
    paint::roundRect(cr, kx - 6, top - 46, 12, 46, 3);
    fx::inked(cr, Rgba::hex(0xd98a3a), pal::ink, 2);
    for (int k = 0; k < 5; ++k) {
        cairo_move_to(cr, kx - 7, top - 40 + k * 8);
        cairo_line_to(cr, kx + 7, top - 36 + k * 8);
    }
    paint::stroke(cr, Rgba::hex(0x7a3b12), 2);
    paint::circle(cr, kx, top - 52, 9);
    fx::inked(cr, steel.shade(0.3), pal::ink, 2);
    if (power > 0.2) {
        fx::glow(cr, kx, top - 52, 26, pal::sky.withAlpha(0.6 * power));
        for (int k = 0; k < 3; ++k) {
            // Sparks fan out around straight up, by at most 1.2 radians to either side. The frame
            // is part of the seeds, so they strike elsewhere in the next picture.
            double a = -M_PI / 2 + (rnd(frame * 7 + k) * 2 - 1) * 1.2;
            double len = 22 + 14 * rnd(frame * 3 + k + 1);
            fx::arc(cr, kx, top - 52, kx + std::cos(a) * len, top - 52 + std::sin(a) * len, 4, 5,
                    frame * 5 + k);
            fx::neon(cr, Rgba::hex(0x9be7ff).withAlpha(power), 1.6);
        }
    }
}

}  // namespace

// 15 frames (the scientist plays 11, the tomb 15): a teleport beam drops a lab machine beside the
// player; it lands with a bump, powers up and keeps sparking, blinking and bubbling.
std::vector<Frame> scientistFrames() {
    return fx::family("effect06", 15, 170, 230, [](cairo_t* cr, int i, double t) {
        const double cx = 85, floor = 194;  // the court floor lies 36 points above the bottom
        // The start below zero means the beam is already part of the way up at t = 0, so the first
        // picture is not empty.
        double beam = envelope(t, -0.05, 0.08, 0.2, 0.4);
        double land = ramp(t, 0.05, 0.22);
        // Power starts to rise at 0.2, when the landing is nearly over, so the falling machine is
        // dark and its screen flat.
        double power = ramp(t, 0.2, 0.4);
        if (beam > 0) {
            cairo_rectangle(cr, cx - 60, 0, 120, floor);
            paint::setLinear(cr, cx - 60, 0, cx + 60, 0,
                             {{0, pal::sky.withAlpha(0)},
                              {0.5, pal::white.withAlpha(0.8 * beam)},
                              {1, pal::sky.withAlpha(0)}});
            cairo_fill(cr);
            fx::glowEllipse(cr, cx, floor, 80, 16, pal::sky.withAlpha(beam));
        }
        if (land > 0) {
            // The machine starts 120 points above its place and comes down as land grows: at land
            // 0.5 it still hangs 60 above.
            double drop = (1 - land) * -120;
            double squash = envelope(t, 0.2, 0.24, 0.26, 0.34);
            cairo_save(cr);
            // The scaling has to pivot on the floor point under the machine, hence the move there
            // and back. Scaled about the canvas origin, the squash would lift the feet off the
            // floor and shift the machine sideways.
            cairo_translate(cr, cx, floor);
            cairo_scale(cr, 1 + 0.08 * squash, 1 - 0.1 * squash);
            cairo_translate(cr, -cx, -floor + drop);
            // The machine takes no alpha of its own, so it is drawn solid into a group and the
            // finished picture is faded as a whole. Its overlapping parts therefore do not show
            // through each other. It is fully opaque from land 2/3 on.
            cairo_push_group(cr);
            labMachine(cr, cx, floor, i, power);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, std::min(1.0, land * 1.5));
            cairo_restore(cr);
        }
        // dust where it lands
        double dust = envelope(t, 0.2, 0.25, 0.35, 0.55);
        for (int k = 0; k < 6; ++k) {
            // The puffs come in pairs, odd k to the right and even k to the left. The whole-number
            // division k / 2 stacks the pairs 6, 12 and 18 points above the floor, smaller as k
            // grows.
            double side = k % 2 ? 1 : -1;
            double d = 50 + ramp(t, 0.2, 0.55) * 40 + k * 4;
            paint::circle(cr, cx + side * d, floor - 6 - (k / 2) * 6, 10 - k);
            paint::setColor(cr, pal::white.withAlpha(0.7 * dust));
            cairo_fill(cr);
        }
    });
}

namespace {

// The amazon's spear pointing down, tip at (0, 0), `len` long.
void spear(cairo_t* cr, double len, double alpha) {
    // Each colour of the spear is mixed with alpha; a part added without it would stay behind when
    // the spear fades.
    const Rgba line = pal::ink.withAlpha(alpha);
    // shaft
    paint::roundRect(cr, -4, -len, 8, len - 30, 3);
    // The shaft ends 30 above the tip, 4 points inside the head, which starts at 34 and is drawn
    // last, so no gap can show between them.
    paint::setLinear(cr, -4, 0, 4, 0,
                     {{0, Rgba::hex(0xc98a4b).withAlpha(alpha)}, {1, Rgba::hex(0x7a4a20).withAlpha(alpha)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, line, 2);
    // wrapped grip bands and a feathered ribbon at the butt
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, -5, -len * 0.55 - k * 9, 10, 5);
        fx::inked(cr, pal::red.withAlpha(alpha), line, 1.5);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, -len + 6);
        cairo_curve_to(cr, side * 12, -len + 14, side * 16, -len + 26, side * 8, -len + 36);
        cairo_curve_to(cr, side * 6, -len + 24, side * 2, -len + 16, 0, -len + 10);
        cairo_close_path(cr);
        fx::inked(cr, (side < 0 ? pal::grass : pal::gold).withAlpha(alpha), line, 1.5);
    }
    // bronze head
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -11, -22);
    cairo_line_to(cr, -5, -34);
    cairo_line_to(cr, 5, -34);
    cairo_line_to(cr, 11, -22);
    cairo_close_path(cr);
    paint::setLinear(cr, -11, 0, 11, 0,
                     {{0, pal::gold.shade(0.5).withAlpha(alpha)}, {1, pal::goldDeep.withAlpha(alpha)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, line, 2);
    cairo_move_to(cr, 0, -3);
    cairo_line_to(cr, 0, -30);
    paint::stroke(cr, pal::white.withAlpha(0.6 * alpha), 1.5);
}

}  // namespace

// 12 frames: a glint high above, the spear drops like lightning and drives into the floor right in
// front of the player, cracks and a shock ring spread, the spear quivers and fades.
std::vector<Frame> amazonFrames() {
    return fx::family("effect07", 12, 230, 310, [](cairo_t* cr, int i, double t) {
        const double floor = 280, sx = 145;  // feet 30 points above the bottom; the spear lands ahead
        double fall = ramp(t, 0.05, 0.25);
        // A yes or no kept as 0 or 1 in a double. The switch at 0.25 has to match the end of the
        // fall ramp, since tipY changes formula there.
        double stuck = t >= 0.25;
        double fade = 1 - 0.85 * ramp(t, 0.8, 1.0);
        if (t < 0.15) fx::sparkle(cr, sx, 20, 18 * envelope(t, -0.05, 0.05, 0.1, 0.16), pal::gold, i * 30);
        // Both formulas meet at the moment of impact: the fall runs from 40 to 40 + 258 = 298, and
        // the stuck tip stays at 280 + 18 = 298. Changing the depth of 18 means changing the 22 as
        // well, or the spear jumps as it lands.
        double tipY = stuck ? floor + 18 : 40 + fall * (floor - 22);
        if (!stuck && fall > 0)
            for (int k = -1; k <= 1; ++k)
                fx::streak(cr, sx + k * 8, tipY - 240, sx + k * 8, tipY - 150, 5,
                           pal::gold.shade(0.6).withAlpha(0.8));
        // cracks and the shock ring
        double shock = ramp(t, 0.25, 0.75);
        if (stuck) {
            fx::glowEllipse(cr, sx, floor, 80 * (0.4 + shock), 18 * (0.4 + shock),
                            pal::gold.withAlpha(0.7 * (1 - shock) * fade));
            // The ring widens from 20 by 5 to 80 by 19 points, flat enough to read as lying on the
            // floor, and is gone when shock reaches 1.
            paint::ellipse(cr, sx, floor, 20 + shock * 60, 5 + shock * 14);
            paint::stroke(cr, pal::gold.shade(0.5).withAlpha((1 - shock) * fade), 4);
            for (int k = 0; k < 5; ++k) {
                double side = k % 2 ? 1 : -1;
                // The random length is seeded by k alone, so the same five cracks grow from
                // picture to picture instead of flickering. They are at full length by 0.35.
                double len = (14 + 30 * rnd(k)) * ramp(t, 0.25, 0.35);
                cairo_move_to(cr, sx, floor + 2);
                cairo_line_to(cr, sx + side * len * 0.6, floor + 2 + (k - 2) * 1.5);
                cairo_line_to(cr, sx + side * len, floor + 4 + (k - 2) * 2.5);
                paint::stroke(cr, pal::woodDark.withAlpha(0.8 * fade), 2.2);
            }
            // dust thrown up
            double dust = envelope(t, 0.25, 0.3, 0.4, 0.7);
            for (int k = 0; k < 8; ++k) {
                // The angles run from pi to 2 pi, where the sine is zero or negative, so the dust
                // flies up and sideways but not into the floor.
                double a = M_PI + k * M_PI / 7;
                double d = 14 + ramp(t, 0.25, 0.7) * 46;
                paint::circle(cr, sx + std::cos(a) * d, floor + std::sin(a) * d * 0.7, 7 - k * 0.4);
                paint::setColor(cr, Rgba::hex(0xf4e2c0).withAlpha(0.8 * dust));
                cairo_fill(cr);
            }
        }
        // the spear: falling, then stuck and quivering, its head buried in the floor
        cairo_save(cr);
        if (stuck) {
            // The clip is set before the move and turn, so its edge stays level on the canvas 3
            // points below the floor line. The tip lies at 298 and the edge at 283, which hides
            // the lowest 15 points of the head. The restore after drawing lifts the clip again.
            cairo_rectangle(cr, 0, 0, 230, floor + 3);
            cairo_clip(cr);
        }
        cairo_translate(cr, sx, tipY);
        // The turn pivots on the tip at (0, 0), so the head stays put and the butt swings: 0.09
        // radians over a length of 210 is about 19 points. The constant 0.12 leans the shaft to
        // the right.
        double quiver = stuck ? std::sin(i * 2.6) * 0.09 * (1 - ramp(t, 0.3, 0.75)) : 0;
        cairo_rotate(cr, 0.12 + quiver);
        if (fall > 0 || stuck) {
            fx::glow(cr, 0, -90, 70, pal::gold.withAlpha(0.25 * fade));
            spear(cr, 210, fade);
        }
        cairo_restore(cr);
        if (stuck) {
            // The dark hole is drawn over the spear and centred on the clip's edge at floor + 3,
            // so it covers the straight cut through the head.
            paint::ellipse(cr, sx, floor + 3, 15, 5);
            fx::inked(cr, pal::woodDark.withAlpha(0.9 * fade), pal::ink.withAlpha(0.6 * fade), 1.5);
        }
        if (stuck && t < 0.4)
            fx::glow(cr, sx, floor, 40, pal::white.withAlpha(0.9 * (1 - ramp(t, 0.25, 0.4))));
    });
}

namespace {

// A dagger, point towards +x, hilt at (0, 0), `len` long.
void dagger(cairo_t* cr, double len, double alpha) {
    const Rgba line = pal::ink.withAlpha(alpha);
    cairo_move_to(cr, len * 0.28, -len * 0.09);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, len * 0.28, len * 0.09);
    cairo_close_path(cr);
    paint::setLinear(cr, 0, -len * 0.09, 0, len * 0.09,
                     {{0, pal::white.withAlpha(alpha)},
                      {0.5, Rgba::hex(0xc9d3e0).withAlpha(alpha)},
                      {1, Rgba::hex(0x6b7a8f).withAlpha(alpha)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, line, 2);
    // guard and grip
    paint::roundRect(cr, len * 0.24, -len * 0.16, len * 0.06, len * 0.32, 2);
    // The guard spans 0.24 to 0.30 of the length and lies over the blade's base at 0.28, so it has
    // to come after the blade.
    fx::inked(cr, pal::purple.withAlpha(alpha), line, 1.8);
    paint::roundRect(cr, 0, -len * 0.05, len * 0.24, len * 0.1, 3);
    fx::inked(cr, Rgba::hex(0x2a133f).withAlpha(alpha), line, 1.8);
    paint::circle(cr, -len * 0.02, 0, len * 0.055);
    fx::inked(cr, pal::red.withAlpha(alpha), line, 1.5);
}

// A point and the heading of a quadratic curve p0 -> c -> p1 at u.
struct CurvePoint {
    // The heading is in radians, measured from +x towards +y, the same sense cairo_rotate uses, so
    // it can be passed on unchanged.
    double x, y, heading;
};
// The arrays arrive as plain pointers and need two values each, x then y. For the first stroke at
// u = 0.5 the point is (132.5, 81.5), the step (154, 150) and the heading about 0.77 radians.
CurvePoint curveAt(const double p0[2], const double c[2], const double p1[2], double u) {
    double v = 1 - u;
    double x = v * v * p0[0] + 2 * v * u * c[0] + u * u * p1[0];
    double y = v * v * p0[1] + 2 * v * u * c[1] + u * u * p1[1];
    // dx and dy are the curve's derivative at u; the heading uses their direction, not their
    // length.
    double dx = 2 * v * (c[0] - p0[0]) + 2 * u * (p1[0] - c[0]);
    double dy = 2 * v * (c[1] - p0[1]) + 2 * u * (p1[1] - c[1]);
    return {x, y, std::atan2(dy, dx)};
}

// A crescent cut along the curve, drawn from its start to `grown` (0..1) of the way, widest in its
// middle, with a bright edge.
void slash(cairo_t* cr, const double p0[2], const double c[2], const double p1[2], double grown,
           double alpha) {
    // Tiny strokes are skipped here at the same 0.02 limit that bladeAt uses, so the blade and its
    // crescent appear together.
    if (grown <= 0.02 || alpha <= 0) return;
    const int steps = 24;
    std::vector<std::pair<double, double>> upper, lower;
    for (int k = 0; k <= steps; ++k) {
        double u = grown * k / steps;
        CurvePoint p = curveAt(p0, c, p1, u);
        // The width follows the place on the full curve, not the share grown so far. A finished
        // part therefore keeps its shape while the head moves on, and the point at the far end
        // forms as grown reaches 1.
        double w = 11 * std::sin(M_PI * u) + 0.5;
        // This is the heading turned by a quarter circle. The band reaches w to one side and 0.3 w
        // to the other, which makes it lopsided like a crescent; in the middle it is 11.5 + 3.45,
        // about 15 points wide.
        double nx = -std::sin(p.heading), ny = std::cos(p.heading);
        upper.push_back({p.x + nx * w, p.y + ny * w});
        lower.push_back({p.x - nx * w * 0.3, p.y - ny * w * 0.3});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, upper[0].first, upper[0].second);
    for (const auto& q : upper) cairo_line_to(cr, q.first, q.second);
    for (auto it = lower.rbegin(); it != lower.rend(); ++it) cairo_line_to(cr, it->first, it->second);
    cairo_close_path(cr);
    // cairo_stroke uses up the path, so a copy is kept to lay it again for the fill and the bright
    // edge. The copy belongs to this function and is released at its end.
    cairo_path_t* path = cairo_copy_path(cr);
    paint::setColor(cr, Rgba::hex(0x8e4ad8).withAlpha(0.45 * alpha));
    // The halo is a 14-point line centred on the outline. The crescent painted afterwards covers
    // its inner half and leaves about 7 points of glow outside.
    cairo_set_line_width(cr, 14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    paint::setColor(cr, Rgba::hex(0xe6c2ff).withAlpha(alpha));
    cairo_fill_preserve(cr);
    paint::setColor(cr, pal::white.withAlpha(alpha));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

}  // namespace

// 13 frames: two dagger strokes cut an X across the player, each blade flashing along a bright
// violet crescent; the cuts glow, shed shards and fade (the player then turns dark blue).
std::vector<Frame> assassinFrames() {
    return fx::family("effect08", 13, 230, 230, [](cairo_t* cr, int i, double t) {
        const double cx = 115, cy = 115;
        const double a0[2] = {38, 40}, ac[2] = {150, 48}, a1[2] = {192, 190};
        // The second stroke mirrors the first about x = 115: the x values of matching points add
        // up to 230, the canvas width. Move both together to keep the X symmetrical.
        const double b0[2] = {192, 40}, bc[2] = {80, 48}, b1[2] = {38, 190};
        double fade = 1 - 0.85 * ramp(t, 0.7, 1.0);
        fx::glow(cr, cx, cy, 100, pal::purpleDeep.withAlpha(0.5 * fade * ramp(t, -0.1, 0.15)));
        // The first stroke is complete at 0.28 and the second begins at 0.3, so there is one blade
        // in view at a time.
        double g1 = ramp(t, -0.05, 0.28), g2 = ramp(t, 0.3, 0.58);
        slash(cr, a0, ac, a1, g1, fade);
        slash(cr, b0, bc, b1, g2, fade);
        // the blade at the head of the running stroke
        auto bladeAt = [&](const double p0[2], const double c[2], const double p1[2], double g) {
            // The blade is shown while its stroke is running; once g reaches 1 it vanishes and the
            // crescent alone remains.
            if (g <= 0.02 || g >= 1) return;
            CurvePoint p = curveAt(p0, c, p1, g);
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_rotate(cr, p.heading);
            // Slides the dagger 30 points back along its own heading, so the curve's point falls
            // near the middle of the 64-point weapon, where the glow sits, and the tip runs 34
            // points ahead of the cut.
            cairo_translate(cr, -30, 0);
            fx::glow(cr, 30, 0, 36, pal::white.withAlpha(0.5));
            dagger(cr, 64, 1);
            cairo_restore(cr);
        };
        bladeAt(a0, ac, a1, g1);
        bladeAt(b0, bc, b1, g2);
        // the crossing flashes, then shards fall from the cuts
        double cross = envelope(t, 0.55, 0.62, 0.7, 0.9);
        if (cross > 0) {
            fx::burst(cr, cx, cy - 6, 44 * cross + 10, 8, 8, i * 11, 3);
            paint::setColor(cr, pal::white.withAlpha(cross));
            cairo_fill(cr);
        }
        double shards = ramp(t, 0.55, 1.0);
        if (shards > 0 && shards < 1)
            for (int k = 0; k < 8; ++k) {
                // The start places depend on k alone, so a shard keeps its column and falls 60
                // points while it turns and fades.
                double x = cx + (rnd(k * 3) * 2 - 1) * 70, y = cy - 40 + rnd(k * 3 + 1) * 60 + shards * 60;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, k + shards * 4);
                cairo_move_to(cr, 0, -6);
                cairo_line_to(cr, 3, 0);
                cairo_line_to(cr, 0, 6);
                cairo_line_to(cr, -3, 0);
                cairo_close_path(cr);
                paint::setColor(cr, Rgba::hex(0xe6c2ff).withAlpha(1 - shards));
                cairo_fill(cr);
                cairo_restore(cr);
            }
    });
}

namespace {

// One ice crystal: a six-sided prism standing on (x, y), leaning by `lean` radians.
void crystal(cairo_t* cr, double x, double y, double w, double h, double lean, double alpha) {
    // A crystal that has not started to grow has height 0 and is left out, so no stray outline
    // lies on the floor.
    if (h <= 1 || alpha <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, lean);
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, 0);
    // The shoulders sit 0.6 of the width below the top: the middle crystal, 34 wide and 170 high,
    // has them at 149.6.
    cairo_line_to(cr, -w / 2, -h + w * 0.6);
    cairo_line_to(cr, 0, -h);
    cairo_line_to(cr, w / 2, -h + w * 0.6);
    cairo_line_to(cr, w / 2, 0);
    cairo_close_path(cr);
    paint::setLinear(cr, -w / 2, 0, w / 2, 0,
                     {{0, Rgba::hex(0xe8fbff).withAlpha(0.9 * alpha)},
                      {0.45, pal::ice.withAlpha(0.75 * alpha)},
                      {1, Rgba::hex(0x4aa8e0).withAlpha(0.8 * alpha)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, Rgba::hex(0x1e6fc2).withAlpha(alpha), 2);
    // the facet line and a shine
    cairo_move_to(cr, 0, -h);
    cairo_line_to(cr, w * 0.05, 0);
    paint::stroke(cr, pal::white.withAlpha(0.7 * alpha), 1.5);
    cairo_move_to(cr, -w * 0.3, -h * 0.2);
    cairo_line_to(cr, -w * 0.3, -h * 0.6);
    paint::stroke(cr, pal::white.withAlpha(0.8 * alpha), 2);
    cairo_restore(cr);
}

// Three full diameters, 60 degrees apart, make the six arms.
void snowflake(cairo_t* cr, double x, double y, double r, double turn, const Rgba& c) {
    cairo_new_path(cr);
    for (int k = 0; k < 3; ++k) {
        double a = turn + k * M_PI / 3;
        cairo_move_to(cr, x - std::cos(a) * r, y - std::sin(a) * r);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    // The line thins with the flake but not below 1.2 points; the limit applies up to a radius of
    // about 5.5.
    paint::stroke(cr, c, std::max(1.2, r * 0.22));
}

}  // namespace

// 22 frames: frost spreads on the floor and ice crystals shoot up round the player one after the
// other, encasing the legs and body; they glint, snow swirls, then they crack and melt away (the
// player then shows a cold blue).
std::vector<Frame> iceFrames() {
    return fx::family("effect09", 22, 230, 250, [](cairo_t* cr, int i, double t) {
        const double cx = 115, floor = 205;  // feet 45 points above the bottom
        double fade = 1 - 0.85 * ramp(t, 0.8, 1.0);
        double frost = ramp(t, -0.05, 0.15);
        fx::glowEllipse(cr, cx, floor, 110 * frost, 22 * frost, pal::ice.withAlpha(0.8 * fade));
        fx::glow(cr, cx, floor - 70, 100, Rgba::hex(0x9be7ff).withAlpha(0.3 * ramp(t, 0.1, 0.4) * fade));
        struct Spike {
            double dx, w, h, lean, start;
        };
        // Later entries are painted over earlier ones. The start times rise through the list, and
        // with 0.14 of growth the last crystal is full at 0.41, just as the glints come up.
        const Spike spikes[] = {
            {-58, 20, 70, -0.35, 0.05}, {58, 20, 74, 0.35, 0.08},    {-40, 26, 110, -0.18, 0.1},
            {40, 26, 116, 0.2, 0.13},   {-20, 30, 150, -0.07, 0.16}, {22, 30, 140, 0.08, 0.19},
            {0, 34, 170, 0.0, 0.22},    {-78, 16, 44, -0.55, 0.25},  {80, 16, 48, 0.55, 0.27}};
        double crack = ramp(t, 0.72, 0.9);
        // Counts the crystals to seed rnd, so it must advance once per crystal; each then sinks by
        // its own amount, the same in every picture.
        int n = 0;
        for (const Spike& s : spikes) {
            double g = ramp(t, s.start, s.start + 0.14);
            double drop = crack * (20 + 30 * rnd(n));
            // The crystals move apart in proportion to their distance from the middle: one at 58
            // shifts by 23.2 when crack is 1. They also tip outwards by up to 0.4 radians, and the
            // middle one, with dx 0, tips to the left.
            double spread = crack * s.dx * 0.4;
            crystal(cr, cx + s.dx + spread, floor + 4 + drop, s.w, s.h * g,
                    s.lean + crack * (s.dx > 0 ? 0.4 : -0.4), fade);
            ++n;
        }
        // cracks across the ice as it breaks
        if (crack > 0 && crack < 1)
            for (int k = 0; k < 4; ++k) {
                fx::arc(cr, cx - 30 + k * 20, floor - 150 + k * 20, cx - 10 + k * 15, floor - 20, 5, 8,
                        k + 9);
                paint::stroke(cr, pal::white.withAlpha(0.9 * (1 - crack)), 2);
            }
        // glints and snow
        double glint = envelope(t, 0.38, 0.45, 0.6, 0.7);
        fx::sparkle(cr, cx - 14, floor - 140, 20 * glint, pal::white, i * 10);
        fx::sparkle(cr, cx + 34, floor - 96, 14 * glint, pal::white, 45 + i * 10);
        for (int k = 0; k < 10; ++k) {
            // The flakes fall 1.3 times through the picture and wrap to the top. Their alpha is a
            // sine of p, zero at both ends, so the jump is not seen.
            double p = std::fmod(rnd(k * 17) + t * 1.3, 1.0);
            double x = cx + (rnd(k * 5 + 3) * 2 - 1) * 100 + std::sin(p * 6 + k) * 8;
            double y = 10 + p * (floor - 20);
            snowflake(cr, x, y, 3 + 3 * rnd(k + 77), p * 4 + k,
                      pal::white.withAlpha(std::sin(p * M_PI) * ramp(t, 0.15, 0.3) * fade));
        }
        // shards flung off as it shatters
        if (crack > 0 && crack < 1)
            for (int k = 0; k < 10; ++k) {
                // The angles cover 0.1 to 0.9 of the upper half circle, so the shards fly up and
                // out.
                double a = -M_PI * (0.1 + 0.8 * rnd(k * 7));
                double d = crack * (50 + 60 * rnd(k + 5));
                // The squared term pulls the shards down more and more, up to 60 points, which
                // bends their straight flight into an arc.
                double x = cx + std::cos(a) * d, y = floor - 80 + std::sin(a) * d + crack * crack * 60;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, k + crack * 6);
                cairo_move_to(cr, 0, -7);
                cairo_line_to(cr, 4, 0);
                cairo_line_to(cr, 0, 7);
                cairo_line_to(cr, -4, 0);
                cairo_close_path(cr);
                paint::setColor(cr, pal::ice.shade(0.3).withAlpha(1 - crack));
                cairo_fill_preserve(cr);
                paint::stroke(cr, Rgba::hex(0x1e6fc2).withAlpha(1 - crack), 1);
                cairo_restore(cr);
            }
    });
}

std::vector<Frame> skillFrames(int skill) {
    using Make = std::vector<Frame> (*)();
    // The position in the table is the skill number given in the header, so the order must not
    // change. If kSkills grows without a new entry here, the last slot is a null pointer that the
    // range check lets through.
    static const Make makers[kSkills] = {fistFrames,     accelerateFrames, monkeyFrames,    fogFrames,
                                         magicFrames,    vampireFrames,    scientistFrames, amazonFrames,
                                         assassinFrames, iceFrames};
    // A number outside 0 to 9 yields an empty list, not an error, so a caller has to look at the
    // size to notice it.
    if (skill < 0 || skill >= kSkills) return {};
    return makers[skill]();
}

}  // namespace assetgen::effects

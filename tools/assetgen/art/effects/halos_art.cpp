// The two halos a player wears around a super hit. Both loop, so every moving part turns by a whole
// repeat over the family.
#include <cmath>

#include "tools/assetgen/art/effects/effects_art.h"
#include "tools/assetgen/art/effects/fx.h"
#include "tools/assetgen/paint.h"

namespace assetgen::effects {
namespace {

// A glowing elliptical band round (cx, cy), open in the middle so the player stays clear.
void auraBand(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    paint::circle(cr, 0, 0, 1);
    paint::setRadial(cr, 0, 0, 0, 1,
                     {{0, c.withAlpha(0)},
                      {0.62, c.withAlpha(c.a * 0.12)},
                      {0.84, c.withAlpha(c.a * 0.55)},
                      {0.92, c.withAlpha(c.a * 0.35)},
                      {1, c.withAlpha(0)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// halo00: the armed super hit, a breathing gold ring with sparkles orbiting it.
void armedHalo(cairo_t* cr, int i, int count) {
    const double cx = 90, cy = 110, rx = 66, ry = 92;
    double phase = 2 * M_PI * i / count;
    double pulse = 0.5 + 0.5 * std::sin(phase);
    auraBand(cr, cx, cy, rx + 6 * pulse, ry + 6 * pulse, pal::gold.withAlpha(0.75 + 0.25 * pulse));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx * 0.9, ry * 0.9);
    cairo_new_path(cr);
    paint::circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fx::neon(cr, pal::gold.shade(0.3).withAlpha(0.55 + 0.35 * pulse), 2.5);
    // six sparkles a sixth of a turn apart, moving a sixth of a turn over the loop
    for (int k = 0; k < 6; ++k) {
        double a = (k + static_cast<double>(i) / count) * 2 * M_PI / 6;
        double x = cx + std::cos(a) * rx * 0.9, y = cy + std::sin(a) * ry * 0.9;
        double size = 7 + 5 * (0.5 + 0.5 * std::sin(a * 2 + phase));
        fx::sparkle(cr, x, y, size, pal::gold.shade(0.4), 45 * i / count);
    }
    // small motes rising inside the ring
    for (int k = 0; k < 5; ++k) {
        double p = std::fmod(fx::rnd(k * 11) + static_cast<double>(i) / count, 1.0);
        double x = cx + (fx::rnd(k * 7 + 3) * 2 - 1) * rx * 0.7;
        double y = cy + ry * 0.8 - p * ry * 1.6;
        fx::glow(cr, x, y, 5, pal::white.withAlpha(0.7 * std::sin(p * M_PI)));
    }
}

// halo01: the super hit itself, a fiery aura of flame tongues licking upward round the player.
void fireHalo(cairo_t* cr, int i, int count) {
    const double cx = 100, cy = 124, rx = 70, ry = 96;
    double phase = 2 * M_PI * i / count;
    auraBand(cr, cx, cy, rx + 8, ry + 8, pal::orange.withAlpha(0.9));
    auraBand(cr, cx, cy, rx - 6, ry - 6, pal::red.withAlpha(0.6));
    // tongues along the lower and side rim, each flickering on its own beat
    for (int k = 0; k < 14; ++k) {
        double across = k / 13.0 * 2 - 1;  // -1 left .. 1 right
        double side = std::fabs(across);
        double x = cx + across * rx * 0.95;
        double yBase = cy + ry * 0.85 - side * side * ry * 0.6;
        double flick = 0.5 + 0.5 * std::sin(phase * (k % 2 ? 1 : -1) + k * 1.7);
        // low in the middle, so the player's legs stay clear; tall up the sides
        double h = (24 + 130 * side * side) * (0.7 + 0.3 * flick);
        double lean = (k / 13.0 - 0.5) * -0.25 + 0.05 * std::sin(phase + k);
        fx::flame(cr, x, yBase, 26 - 8 * side, h, lean);
        // the base melts into the glowing band, the tip into the air
        paint::setLinear(cr, 0, yBase + 6, 0, yBase - h,
                         {{0, pal::gold.withAlpha(0)},
                          {0.18, pal::gold.shade(0.5).withAlpha(0.85)},
                          {0.5, pal::orange.withAlpha(0.7)},
                          {1, pal::red.withAlpha(0)}});
        cairo_fill(cr);
    }
    // embers spiralling up
    for (int k = 0; k < 7; ++k) {
        double p = std::fmod(fx::rnd(k * 13) + static_cast<double>(i) / count, 1.0);
        double x = cx + std::sin(p * 2 * M_PI + k) * rx * 0.8;
        double y = cy + ry - p * ry * 2.1;
        fx::glow(cr, x, y, 6, pal::gold.shade(0.4).withAlpha(std::sin(p * M_PI)));
    }
}

}  // namespace

std::vector<Frame> haloFrames(int halo) {
    if (halo == 0)
        return fx::family("halo00", 8, 180, 220, [](cairo_t* cr, int i, double) { armedHalo(cr, i, 8); });
    return fx::family("halo01", 7, 200, 240, [](cairo_t* cr, int i, double) { fireHalo(cr, i, 7); });
}

}  // namespace assetgen::effects

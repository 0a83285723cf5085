// The small looping marks of the match: the skill-ready fire, the tutorial's pointing hand and the
// stars of a dizzy player.
#include <cmath>

#include "tools/assetgen/art/effects/effects_art.h"
#include "tools/assetgen/art/effects/fx.h"
#include "tools/assetgen/paint.h"

namespace assetgen::effects {
namespace {

// "fire00" 00..06: a lively flame over the skill icon, looping.
std::vector<Frame> fireFrames() {
    constexpr int count = 7;
    return fx::family("fire00", count, 60, 78, [](cairo_t* cr, int i, double) {
        double phase = 2 * M_PI * i / count;
        const double bx = 30, by = 72;
        fx::glowEllipse(cr, bx, by - 26, 28, 36, pal::orange.withAlpha(0.55));
        struct Tongue {
            double dx, w, h, beat;
            Rgba low, high;
        };
        const Tongue tongues[] = {{-10, 18, 34, 1.3, pal::red, pal::orange},
                                  {10, 18, 38, 2.1, pal::red, pal::orange},
                                  {0, 30, 62, 0.0, pal::orangeDeep, pal::gold},
                                  {0, 16, 36, 0.8, pal::gold, pal::white}};
        for (const Tongue& t : tongues) {
            double flick = std::sin(phase + t.beat);
            double h = t.h * (0.88 + 0.12 * flick);
            fx::flame(cr, bx + t.dx, by - 4, t.w, h, 0.12 * std::sin(phase * 1 + t.beat * 2));
            paint::setLinear(cr, 0, by, 0, by - h, {{0, t.low}, {0.6, t.high}, {1, t.high.withAlpha(0.3)}});
            cairo_fill(cr);
        }
        // a spark flying off each beat
        double p = static_cast<double>(i) / count;
        fx::glow(cr, bx + std::sin(p * 6.28) * 10, by - 50 - p * 20, 4,
                 pal::gold.shade(0.5).withAlpha(1 - p));
    });
}

// The pointing hand, fingertip at (x, y), pressing by `press` (0..1).
void hand(cairo_t* cr, double x, double y, double press) {
    const Rgba skin = Rgba::hex(0xffe0bd), line = pal::ink;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.45);
    cairo_scale(cr, 1 - 0.06 * press, 1 - 0.06 * press);
    // index finger up to the tip at (0, 0)
    paint::roundRect(cr, -8, -2, 16, 48, 8);
    fx::inked(cr, skin, line, 3);
    // folded fingers and thumb
    paint::roundRect(cr, -8, 30, 40, 46, 14);
    fx::inked(cr, skin, line, 3);
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, 10 + k * 10, 34);
        cairo_line_to(cr, 10 + k * 10, 48);
    }
    paint::stroke(cr, line.withAlpha(0.6), 2);
    paint::roundRect(cr, -20, 44, 22, 14, 7);
    fx::inked(cr, skin, line, 3);
    // cuff
    paint::roundRect(cr, -6, 72, 36, 16, 4);
    fx::inked(cr, pal::sky, line, 3);
    // the nail and a shine
    paint::roundRect(cr, -5, 1, 10, 9, 4);
    fx::inked(cr, pal::white.withAlpha(0.8), line.withAlpha(0.5), 1);
    cairo_restore(cr);
}

// "touch00" 00..02: the tutorial's hand over a button: lifted, pressing, pressed with a ripple.
// The fingertip sits at the picture's centre, where the game places it.
std::vector<Frame> touchFrames() {
    return fx::family("touch00", 3, 190, 190, [](cairo_t* cr, int i, double) {
        const double cx = 95, cy = 95;
        double press = i == 0 ? 0 : 1;
        if (i > 0) {
            double r = i == 1 ? 18 : 34;
            paint::circle(cr, cx, cy, r);
            paint::stroke(cr, pal::white.withAlpha(i == 1 ? 0.9 : 0.6), 5);
            fx::glow(cr, cx, cy, r, pal::gold.shade(0.4).withAlpha(0.5));
        }
        if (i == 2) {
            paint::circle(cr, cx, cy, 54);
            paint::stroke(cr, pal::white.withAlpha(0.3), 3);
        }
        double lift = i == 0 ? 14 : 0;
        hand(cr, cx + lift * 0.5, cy + lift, press);
    });
}

// "DizzinessStar00" 00..05: five stars circling above the head; they move a fifth of the ring over
// the loop.
std::vector<Frame> dizzyFrames() {
    constexpr int count = 6;
    return fx::family("DizzinessStar00", count, 120, 60, [](cairo_t* cr, int i, double) {
        const double cx = 60, cy = 30, rx = 46, ry = 14;
        paint::ellipse(cr, cx, cy, rx, ry);
        paint::stroke(cr, pal::gold.shade(0.5).withAlpha(0.4), 2);
        // far stars first so near ones cover them
        for (int pass = 0; pass < 2; ++pass)
            for (int k = 0; k < 5; ++k) {
                double a = (k + static_cast<double>(i) / count) * 2 * M_PI / 5;
                double sn = std::sin(a);
                if ((sn > 0) != (pass == 1)) continue;
                double x = cx + std::cos(a) * rx, y = cy + sn * ry;
                double size = 9 + 3 * sn;
                fx::glow(cr, x, y, size * 1.4, pal::gold.withAlpha(0.5));
                paint::star(cr, x, y, size, size * 0.45, 5, a * 40);
                fx::inked(cr, pal::gold.shade(0.2).withAlpha(0.7 + 0.3 * sn), pal::woodDark, 1.5);
            }
    });
}

}  // namespace

std::vector<Frame> smallAnimFrames() {
    std::vector<Frame> frames;
    for (auto make : {fireFrames, touchFrames, dizzyFrames})
        for (Frame& f : make()) frames.push_back(std::move(f));
    return frames;
}

}  // namespace assetgen::effects

/*
 * Paints one shop racket, back to front, on the caller's cairo context. The index picks a row of
 * colours and a Finish, and the Finish decides what lies behind the frame, how thick the frame is
 * and which marks go on top. The racket stands on x = 0 with y growing from handle to head: the
 * cap starts at -32 and the ring's centre line ends at 50. Steps build a path and use it up before
 * the next one starts, so their order is also the stacking order.
 */
#include <cmath>

#include "tools/assetgen/art/shop/outfit.h"
#include "tools/assetgen/paint.h"

namespace assetgen::outfit {
namespace {

const Rgba kInk = pal::ink;

enum class Finish { Wood, Metal, Carbon, Flame, Frost, Thunder, Dragon };

struct RacketStyle {
    Rgba frame, accent, grip, strings;
    Finish finish;
};

// Wooden, Aluminium, Steel, Carbon, Graphite, Titanium, Flame, Frost, Thunder, Dragon.
const RacketStyle& styleOf(int index) {
    static const RacketStyle styles[kRackets] = {
        {Rgba::hex(0xb7793f), Rgba::hex(0x7a4a1e), Rgba::hex(0x8d6e63), Rgba::hex(0xf5ecd8), Finish::Wood},
        {Rgba::hex(0xc9d1d9), Rgba::hex(0x1e88e5), Rgba::hex(0x1e88e5), pal::white, Finish::Metal},
        {Rgba::hex(0x6f7d8c), Rgba::hex(0xe53935), Rgba::hex(0x37474f), pal::white, Finish::Metal},
        {Rgba::hex(0x2b2d35), Rgba::hex(0xe53935), Rgba::hex(0xe53935), Rgba::hex(0xffebee), Finish::Carbon},
        {Rgba::hex(0x45484f), Rgba::hex(0xffd600), Rgba::hex(0x212121), Rgba::hex(0xfff9c4), Finish::Carbon},
        {Rgba::hex(0xa9c1d6), pal::gold, Rgba::hex(0x0d47a1), pal::white, Finish::Metal},
        {Rgba::hex(0xe53935), Rgba::hex(0xffb300), Rgba::hex(0x3e2723), Rgba::hex(0xffe0b2), Finish::Flame},
        {Rgba::hex(0x4fc3f7), pal::white, Rgba::hex(0x01579b), Rgba::hex(0xe1f5fe), Finish::Frost},
        {Rgba::hex(0x5e35b1), Rgba::hex(0xffea00), Rgba::hex(0x311b92), Rgba::hex(0xfffde7), Finish::Thunder},
        {Rgba::hex(0x2e7d32), pal::gold, Rgba::hex(0x1b5e20), Rgba::hex(0xfff8e1), Finish::Dragon},
    };
    // % keeps the sign of its left operand, so the second step lifts negatives into range: -1
    // becomes kRackets - 1, and kRackets itself wraps to 0.
    return styles[((index % kRackets) + kRackets) % kRackets];
}

constexpr double kHeadCy = 29, kRx = 16, kRy = 21;

// Only lays down the path, leaving the caller to fill, clip or stroke it.
void headRing(cairo_t* cr) {
    paint::ellipse(cr, 0, kHeadCy, kRx, kRy);
}

}  // namespace

void drawRacket(cairo_t* cr, int index) {
    const RacketStyle& s = styleOf(index);
    cairo_new_path(cr);
    // flames or frost behind the frame for the three elemental rackets and the dragon
    if (s.finish == Finish::Flame) {  // tongues of fire round the head
        for (int k = 0; k < 4; ++k) {
            // The angles are 0.08, 0.24, 0.76 and 0.92 of pi: two tongues on each side, with the
            // crown left free.
            double a = M_PI * (k < 2 ? 0.08 + 0.16 * k : 0.76 + 0.16 * (k - 2));
            double x = (kRx + 2) * std::cos(a), y = kHeadCy + (kRy + 2) * std::sin(a);
            cairo_move_to(cr, x - 4, y - 2);
            cairo_curve_to(cr, x * 1.3, y + 6, x * 1.35, y + 8, x * 1.3, y + 12);
            cairo_curve_to(cr, x * 1.15 + 4, y + 4, x + 4, y, x + 4, y - 2);
            cairo_close_path(cr);
        }
        paint::fillStroke(cr, s.accent, kInk, 1.2);
    }
    if (s.finish == Finish::Dragon) {  // wings spreading from the throat up beside the head
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * 4, 6);
            cairo_curve_to(cr, side * 14, 12, side * 24, 22, side * 30, 36);
            cairo_curve_to(cr, side * 26, 30, side * 24, 28, side * 22, 28);
            cairo_curve_to(cr, side * 22, 22, side * 20, 20, side * 18, 19);
            cairo_curve_to(cr, side * 16, 14, side * 10, 8, side * 4, 3);
            cairo_close_path(cr);
            paint::fillStroke(cr, s.accent, kInk, 1.2);
        }
    }
    // shaft and handle
    cairo_move_to(cr, 0, 10);
    cairo_line_to(cr, 0, -4);
    paint::stroke(cr, kInk, 5.5);
    cairo_move_to(cr, 0, 10);
    cairo_line_to(cr, 0, -4);
    paint::stroke(cr, s.frame.shade(0.2), 2.6);
    paint::roundRect(cr, -4.5, -30, 9, 27, 3);
    paint::fillStroke(cr, s.grip, kInk, 1.5);
    // Six slanted wraps, from -28 to -8; the last ends at -5.5, still inside the grip, which stops
    // at -3.
    for (double y = -28; y < -5; y += 4) {
        cairo_move_to(cr, -4.5, y);
        cairo_line_to(cr, 4.5, y + 2.5);
    }
    paint::stroke(cr, s.grip.shade(0.35), 1.3);
    paint::roundRect(cr, -5.5, -32, 11, 4, 1.5);
    paint::fillStroke(cr, s.accent, kInk, 1);
    // strings
    headRing(cr);
    paint::setColor(cr, pal::white.withAlpha(0.2));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The outermost strings at -18 and 18 lie beyond the head's 16, so the clip hides them and
    // rounding in the 3.6 steps does no harm.
    for (double x = -18; x <= 18; x += 3.6) {
        cairo_move_to(cr, x, kHeadCy - kRy);
        cairo_line_to(cr, x, kHeadCy + kRy);
    }
    for (double y = kHeadCy - kRy; y <= kHeadCy + kRy; y += 3.6) {
        cairo_move_to(cr, -kRx, y);
        cairo_line_to(cr, kRx, y);
    }
    paint::stroke(cr, s.strings.withAlpha(0.9), 0.8);
    cairo_restore(cr);
    // cairo_restore lifts the clip but leaves the current path alone, so it is cleared here.
    cairo_new_path(cr);
    // frame
    double thick = s.finish == Finish::Wood ? 5 : 4;
    headRing(cr);
    // Drawn after the strings to cover their cut ends; the extra 2.8 leaves 1.4 of ink on each
    // side of the frame.
    paint::stroke(cr, kInk, thick + 2.8);
    headRing(cr);
    paint::setLinear(cr, -kRx, 0, kRx, 0,
                     {{0, s.frame.shade(0.45)}, {0.5, s.frame}, {1, s.frame.shade(-0.3)}});
    cairo_set_line_width(cr, thick);
    cairo_stroke(cr);
    // throat
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, -7, kHeadCy - kRy + 3);
        cairo_line_to(cr, 0, 6);
        cairo_line_to(cr, 7, kHeadCy - kRy + 3);
        paint::stroke(cr, pass ? s.frame : kInk, pass ? 2.4 : 4.6);
    }
    // finish marks on the frame
    switch (s.finish) {
        case Finish::Wood:
            // cairo_arc draws a straight line from any current point to its start, so the path
            // must be empty first.
            cairo_new_path(cr);
            cairo_arc(cr, 0, kHeadCy, kRx - 0.5, 2.3, 3.6);
            paint::stroke(cr, s.accent, 1);
            cairo_arc(cr, 0, kHeadCy, kRx + 0.8, -0.6, 0.6);
            paint::stroke(cr, s.accent, 1);
            break;
        case Finish::Metal:
        case Finish::Carbon:
            cairo_new_path(cr);
            cairo_arc(cr, 0, kHeadCy, kRx + 0.2, 0.2, 1.1);
            paint::stroke(cr, s.accent, 2.4);
            cairo_arc(cr, 0, kHeadCy, kRx + 0.2, M_PI + 0.2, M_PI + 1.1);
            paint::stroke(cr, s.accent, 2.4);
            if (s.finish == Finish::Carbon) {
                cairo_arc(cr, 0, kHeadCy, kRx + 0.2, 1.9, 2.6);
                paint::stroke(cr, pal::white.withAlpha(0.7), 1.2);
            }
            break;
        case Finish::Frost:
            for (int k = 0; k < 5; ++k) {
                // Angles from 0.1 to 0.9 of pi keep the stars on the half away from the handle; k
                // = 2 lands on the crown at (0, 50).
                double a = M_PI * (0.1 + 0.2 * k);
                double x = kRx * std::cos(a), y = kHeadCy + kRy * std::sin(a);
                paint::star(cr, x, y, 4.2, 1.4, 6);
                paint::fill(cr, pal::white);
                cairo_new_path(cr);
            }
            break;
        case Finish::Thunder:
            detail::bolt(cr, 0, kHeadCy + 2, 22, s.accent);
            break;
        case Finish::Dragon:
            paint::circle(cr, 0, 7, 3.2);
            paint::fillStroke(cr, pal::red, kInk, 1);
            break;
        default:
            break;
    }
    // Relies on the row order in styleOf: rows 6 to 9 are Flame, Frost, Thunder and Dragon.
    if (index >= 6) {
        detail::sparkle(cr, 12, kHeadCy + kRy - 2, 4.5);
        detail::sparkle(cr, -12, kHeadCy - 10, 3);
    }
}

}  // namespace assetgen::outfit

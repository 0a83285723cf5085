/*
 * Paints one hat onto a figure's head with cairo, chosen by number through drawHat, the only
 * function here that other code can call. A hat is built from back to front, so the order of calls
 * within a case decides what hides what. The helpers trace an outline and pass it through filled
 * to inked, together with a shading callback and sometimes a decoration, while small details such
 * as gems are painted directly. Positions are measured from the head and the band line in axes
 * where y grows upward, the reverse of cairo's default, with the face to the left. The shared
 * state is the cairo context, whose current path has to be empty when a new shape begins.
 */
#include <cmath>

#include "tools/assetgen/art/figure.h"
#include "tools/assetgen/art/shop/figure_parts.h"
#include "tools/assetgen/art/shop/outfit.h"
#include "tools/assetgen/paint.h"

namespace assetgen::outfit {
namespace {

using detail::inked;
using detail::shadeDown;
using figure::kHeadR;
using figure::kHeadX;
using figure::kHeadY;

const Rgba kInk = pal::ink;
// The head's centre and radius under short names. Widths written with r follow a change of head
// size, but plain offsets such as the 25 in crownSpikes or the 18 of the top hat do not and would
// need adjusting by hand.
constexpr double hx = kHeadX, hy = kHeadY, r = kHeadR;
constexpr double band = hy + 10;  // where a hat grips the head

// The rounded crown of a cap or helmet from the band up.
void dome(cairo_t* cr, double bottom, double height, double halfW, double dx = 0) {
    // A cubic curve reaches only three quarters of the way to control points set at equal height,
    // so they are raised by 1.3 to bring the top close to the requested height: 0.75 * 1.3 =
    // 0.975, and a height of 22 peaks about 21.5 above bottom.
    cairo_move_to(cr, hx + dx - halfW, bottom);
    cairo_curve_to(cr, hx + dx - halfW - 2, bottom + height * 1.3, hx + dx + halfW + 2, bottom + height * 1.3,
                   hx + dx + halfW, bottom);
    cairo_close_path(cr);
}

// Joins an outline, a vertical gradient and an optional decoration into one inked call. Callers
// give the upper edge as y0 and the lower as y1, which in these upward axes means y0 is the
// larger. The callbacks refer to this call's arguments, so they are valid only until it returns.
// Decorations often reach past the outline and depend on inked to hold them to it.
void filled(cairo_t* cr, const std::function<void()>& path, const Rgba& c, double y0, double y1,
            const std::function<void()>& inside = {}) {
    inked(
        cr, path, [&] { shadeDown(cr, c, y0, y1); }, inside);
}

// A cap's visor reaching out to the left.
void visor(cairo_t* cr, const Rgba& c, double length = 24) {
    // The root lies inside hx - r, from 2 units in at the top to 8 at the bottom, so it overlaps
    // the front of the hat instead of just touching it. The tip ends length + 2 beyond hx - r,
    // which is 26 for the default length, and droops to band - 5. The colour is darkened here by
    // 0.15 on top of whatever shade the caller has already applied.
    filled(
        cr,
        [&] {
            cairo_move_to(cr, hx - r + 2, band + 3);
            cairo_curve_to(cr, hx - r - length * 0.5, band + 2, hx - r - length, band - 2,
                           hx - r - length - 2, band - 5);
            cairo_curve_to(cr, hx - r - length * 0.6, band - 7, hx - r - 4, band - 3, hx - r + 8, band - 1);
            cairo_close_path(cr);
        },
        c.shade(-0.15), band + 2, band - 7);
}

// Draws a strip centred on y, so half of h lies on either side: y = band + 2 with h = 8 covers
// band - 2 to band + 6. The corner radius of 0.4 h stays below half the height, leaving a short
// straight piece at the ends.
void bandStrip(cairo_t* cr, double y, double h, double halfW, const Rgba& c) {
    filled(
        cr, [&] { paint::roundRect(cr, hx - halfW, y - h / 2, halfW * 2, h, h * 0.4); }, c, y + h / 2,
        y - h / 2);
}

// Two loose cloth ends at the back of the head, one falling to y - 14 and one held nearly level.
// Both go into one path so they share a single fill and outline. They are traced in the same
// direction, so under cairo's default winding rule their overlap near the knot stays filled;
// reversing one would cut a hole there.
void knotTails(cairo_t* cr, double y, const Rgba& c) {
    filled(
        cr,
        [&] {
            cairo_move_to(cr, hx + r - 2, y + 2);
            cairo_line_to(cr, hx + r + 14, y - 6);
            cairo_line_to(cr, hx + r + 12, y - 14);
            cairo_line_to(cr, hx + r - 1, y - 3);
            cairo_close_path(cr);
            cairo_move_to(cr, hx + r - 2, y);
            cairo_line_to(cr, hx + r + 18, y + 2);
            cairo_line_to(cr, hx + r + 20, y - 5);
            cairo_line_to(cr, hx + r, y - 3);
            cairo_close_path(cr);
        },
        c, y + 2, y - 14);
}

void horn(cairo_t* cr, int side, double length, const Rgba& c, double curl) {
    double s = side;
    filled(
        cr,
        [&] {
            cairo_move_to(cr, hx + s * 18, band + 14);
            cairo_curve_to(cr, hx + s * (26 + length * 0.4), band + 18, hx + s * (26 + length * 0.7),
                           band + 24 + curl, hx + s * (22 + length * 0.8), band + 30 + length * 0.6);
            cairo_curve_to(cr, hx + s * (20 + length * 0.4), band + 24, hx + s * 22, band + 20, hx + s * 14,
                           band + 22);
            cairo_close_path(cr);
        },
        c, band + 40, band + 10);
}

// Draws points + 1 spikes with points notches between them, because the loop includes both ends: 4
// gives five tips 12.5 apart across the 50 units of width. The notches sit halfway between tips at
// 0.45 of the height. points must be at least 1, as it is a divisor. The base is 2 units narrower
// at either end than the tips, so the crown flares upward.
void crownSpikes(cairo_t* cr, const Rgba& c, int points, double height, double base,
                 const std::function<void()>& inside = {}) {
    filled(
        cr,
        [&] {
            double x0 = hx - 25, x1 = hx + 25, w = x1 - x0;
            cairo_move_to(cr, x0 + 2, base);
            for (int k = 0; k <= points; ++k) {
                double x = x0 + w * k / points;
                cairo_line_to(cr, x, base + height);
                if (k < points) cairo_line_to(cr, x + w / points / 2, base + height * 0.45);
            }
            cairo_line_to(cr, x1 - 2, base);
            cairo_close_path(cr);
        },
        c, base + height, base, inside);
}

// A diamond 2s tall and 1.6s wide, with a pale glint up and to the left of its centre. It adds to
// the current path without clearing it first, so the path must be empty on entry.
void gem(cairo_t* cr, double x, double y, double s, const Rgba& c) {
    cairo_move_to(cr, x, y + s);
    cairo_line_to(cr, x + s * 0.8, y);
    cairo_line_to(cr, x, y - s);
    cairo_line_to(cr, x - s * 0.8, y);
    cairo_close_path(cr);
    paint::fillStroke(cr, c, kInk, 1);
    paint::circle(cr, x - s * 0.2, y + s * 0.3, s * 0.22);
    paint::fill(cr, pal::white.withAlpha(0.8));
    // Cairo paths accumulate until cleared, so a glint left in the path would become part of the
    // next outline.
    cairo_new_path(cr);
}

// Builds the feather upright from its quill at the origin, then relies on the shifted and turned
// axes to place it at x, y. In these upward axes a positive angle leans it to the left and a
// negative one to the right. The save and restore pair keeps the turn from reaching later layers.
void feather(cairo_t* cr, double x, double y, double len, double angle, const Rgba& c, const Rgba& tip) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    inked(
        cr,
        [&] {
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, -len * 0.28, len * 0.3, -len * 0.2, len * 0.8, 0, len);
            cairo_curve_to(cr, len * 0.2, len * 0.8, len * 0.28, len * 0.3, 0, 0);
            cairo_close_path(cr);
        },
        [&] {
            // Cairo fixes a gradient to the axes in force when it is set. Setting it while they
            // are turned makes the colour run from quill to tip at whatever angle the feather has.
            paint::setLinear(cr, 0, 0, 0, len, {{0, c}, {1, tip}});
        },
        [&] {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, len * 0.95);
            paint::stroke(cr, kInk.withAlpha(0.5), 1);
        });
    cairo_restore(cr);
}

}  // namespace

// Indexes 0 to 21 have their own case, and any other value, negative ones included, draws the
// champion crown instead of failing. Within a case, moving a call changes which layer lies in
// front.
void drawHat(cairo_t* cr, int index) {
    switch (index) {
        case 0: {  // Plain Headband
            Rgba c = Rgba::hex(0xf4f6f8);
            filled(
                cr,
                [&] {
                    // The upper edge is the lower one shifted by 8, so the headband keeps its
                    // height while it arches: its lower edge rises from band - 2 at the ends to
                    // band + 2.5 in the middle.
                    cairo_move_to(cr, hx - r - 1, band - 2);
                    cairo_curve_to(cr, hx - 8, band + 4, hx + 8, band + 4, hx + r + 1, band - 2);
                    cairo_line_to(cr, hx + r + 1, band + 6);
                    cairo_curve_to(cr, hx + 8, band + 12, hx - 8, band + 12, hx - r - 1, band + 6);
                    cairo_close_path(cr);
                },
                c, band + 10, band - 2,
                [&] { detail::stripesH(cr, hx - 30, band + 5, hx + 30, band + 3, 10, 2.2, pal::skyDeep); });
            knotTails(cr, band + 1, c);
            break;
        }
        case 1: {  // Cotton Cap
            Rgba c = Rgba::hex(0xe8d8b8);
            filled(
                cr, [&] { dome(cr, band, 22, r + 1); }, c, band + 28, band);
            // Comes after the crown so that the visor's root covers the dome's front corner.
            visor(cr, c.shade(-0.05));
            paint::circle(cr, hx, band + 28, 2.6);
            paint::fillStroke(cr, c.shade(-0.3), kInk, 1);
            cairo_move_to(cr, hx - 4, band + 26);
            cairo_curve_to(cr, hx - 6, band + 14, hx - 8, band + 6, hx - 10, band + 1);
            paint::stroke(cr, c.shade(-0.3), 1.2);
            break;
        }
        case 2: {  // Sun Visor
            Rgba c = Rgba::hex(0xffd54f);
            // There is no dome, which leaves the top of the head open. The strip covers band - 2
            // to band + 6, enough to take in the whole root of the visor, which runs from band - 1
            // to band + 3.
            bandStrip(cr, band + 2, 8, r + 1, c);
            visor(cr, c, 30);
            filled(
                cr, [&] { paint::roundRect(cr, hx - 8, band - 1, 12, 6, 2); }, pal::white, band + 5,
                band - 1);
            break;
        }
        case 3: {  // Baseball Cap
            Rgba c = Rgba::hex(0xd32f2f);
            filled(
                cr, [&] { dome(cr, band, 23, r + 1); }, c, band + 30, band,
                [&] {
                    // The white panel fills only the front half, stopping at hx - 2, and the star
                    // painted later at hx - 12 falls on it, which is why the star can reuse the
                    // cap's own red.
                    cairo_move_to(cr, hx - r, band);
                    cairo_curve_to(cr, hx - r, band + 26, hx - 2, band + 30, hx - 2, band);
                    cairo_close_path(cr);
                    paint::setColor(cr, pal::white);
                    cairo_fill(cr);
                });
            visor(cr, c.shade(-0.1), 26);
            paint::star(cr, hx - 12, band + 12, 5.5, 2.4);
            paint::fillStroke(cr, c, kInk, 0.8);
            paint::circle(cr, hx, band + 29, 2.6);
            paint::fillStroke(cr, c, kInk, 1);
            break;
        }
        case 4: {  // Bucket Hat
            Rgba c = Rgba::hex(0x7c8c3a);
            filled(
                cr, [&] { dome(cr, band + 4, 18, r - 2); }, c, band + 28, band);
            filled(
                cr,
                [&] {
                    // Both edges of the brim share their end points at band - 6 but bend by
                    // different amounts, giving a crescent 1.5 thick in the middle that tapers to
                    // drooping points.
                    cairo_move_to(cr, hx - r - 12, band - 6);
                    cairo_curve_to(cr, hx - r - 4, band + 4, hx + r + 4, band + 4, hx + r + 12, band - 6);
                    cairo_curve_to(cr, hx + 10, band + 2, hx - 10, band + 2, hx - r - 12, band - 6);
                    cairo_close_path(cr);
                },
                c.shade(-0.12), band + 4, band - 6);
            // Goes on last to hide the dome's straight lower edge at band + 4, since it covers
            // band + 3.5 to band + 8.5.
            bandStrip(cr, band + 6, 5, r - 1, Rgba::hex(0x4e342e));
            break;
        }
        case 5: {  // Beanie
            Rgba c = Rgba::hex(0x3f7fd6);
            paint::circle(cr, hx, band + 32, 7);
            paint::fillStroke(cr, pal::white, kInk, figure::kLineW);
            filled(
                cr, [&] { dome(cr, band, 24, r + 2); }, c, band + 30, band,
                [&] {
                    detail::stripesV(cr, hx - 30, band + 40, hx + 30, band, 6, 1.4, c.shade(-0.25));
                    detail::stripesH(cr, hx - 30, band + 16, hx + 30, band + 14, 10, 3.5,
                                     pal::white.withAlpha(0.8));
                });
            // The cuff hides the dome's base line at band and stands 1 unit proud of the wool on
            // either side, r + 3 against r + 2.
            bandStrip(cr, band + 2, 9, r + 3, c.shade(-0.15));
            break;
        }
        case 6: {  // Straw Hat
            Rgba c = Rgba::hex(0xf2cf6b);
            // Slanted straw lines, 5 apart and leaning 20 units over a height of 50. They span
            // more than the brim or crown needs, so the same callback serves both and the weave
            // lines up where the two meet. The lines are gathered into one path and stroked once.
            auto weave = [&] {
                for (double x = hx - 60; x < hx + 60; x += 5) {
                    cairo_move_to(cr, x, band - 10);
                    cairo_line_to(cr, x + 20, band + 40);
                }
                paint::stroke(cr, c.shade(-0.2), 0.9);
            };
            filled(
                cr, [&] { paint::ellipse(cr, hx, band + 2, r + 22, 7); }, c, band + 9, band - 5, weave);
            filled(
                cr, [&] { dome(cr, band + 3, 18, r - 3); }, c, band + 28, band, weave);
            bandStrip(cr, band + 6, 6, r - 2, pal::red);
            break;
        }
        case 7: {  // Beret
            Rgba c = Rgba::hex(0x2b2b3a);
            // Moving the ellipse 5 units back makes the beret slouch: it overhangs the head by r +
            // 3 - r = 3 in front and 13 behind. Its lowest part, from band + 4, is covered by the
            // strip drawn afterwards.
            filled(
                cr, [&] { paint::ellipse(cr, hx + 5, band + 16, r + 8, 12); }, c, band + 28, band + 4);
            cairo_move_to(cr, hx + 5, band + 28);
            cairo_line_to(cr, hx + 7, band + 33);
            paint::stroke(cr, kInk, 3);
            bandStrip(cr, band + 5, 6, r, Rgba::hex(0xc62828));
            break;
        }
        case 8: {  // Flat Cap
            Rgba c = Rgba::hex(0x8d8171);
            filled(
                cr,
                [&] {
                    // Unlike dome, this outline is lopsided, reaching 10 units past the head in
                    // front and 2 behind. The short visor of length 12 ends 14 past the head, so
                    // only about 4 units of it show beyond the cloth.
                    cairo_move_to(cr, hx - r - 10, band + 2);
                    cairo_curve_to(cr, hx - r, band + 24, hx + r, band + 26, hx + r + 2, band + 4);
                    cairo_close_path(cr);
                },
                c, band + 24, band,
                [&] {
                    detail::stripesH(cr, hx - 40, band + 30, hx + 30, band, 5, 1, c.shade(-0.3));
                    detail::stripesV(cr, hx - 40, band + 30, hx + 30, band, 5, 1, c.shade(0.25));
                });
            visor(cr, c.shade(-0.2), 12);
            break;
        }
        case 9: {  // Bandana
            Rgba c = Rgba::hex(0xd84315);
            filled(
                cr, [&] { dome(cr, band - 2, 24, r + 2); }, c, band + 28, band - 2,
                [&] { detail::dots(cr, hx - 30, band + 32, hx + 30, band - 2, 7, 1.6, pal::white); });
            knotTails(cr, band, c);
            break;
        }
        case 10: {  // Sailor Cap
            Rgba c = pal::white;
            filled(
                cr, [&] { paint::ellipse(cr, hx, band + 16, r + 4, 9); }, c, band + 25, band + 7);
            // The strip covers band to band + 10 and so overlaps the lowest 3 units of the white
            // top, which starts at band + 7. Raising the top by more than that would open a gap.
            bandStrip(cr, band + 5, 10, r + 1, pal::navy);
            knotTails(cr, band + 3, pal::navy);
            paint::star(cr, hx - 8, band + 5, 3.5, 1.5);
            paint::fill(cr, pal::gold);
            cairo_new_path(cr);
            break;
        }
        case 11: {  // Cowboy Hat
            Rgba c = Rgba::hex(0x8d5a2b);
            filled(
                cr,
                [&] {
                    // The brim's ends turn up to band + 10 while its middle dips to between band +
                    // 1 and band + 5.5. It is painted first, so the crown stands in front of it.
                    cairo_move_to(cr, hx - r - 24, band + 10);
                    cairo_curve_to(cr, hx - r - 14, band - 2, hx + r + 14, band - 2, hx + r + 24, band + 10);
                    cairo_curve_to(cr, hx + r + 10, band + 4, hx - r - 10, band + 4, hx - r - 24, band + 10);
                    cairo_close_path(cr);
                },
                c.shade(-0.1), band + 10, band - 2);
            filled(
                cr,
                [&] {
                    cairo_move_to(cr, hx - r + 2, band + 3);
                    // The two halves meet at band + 28 but their control points pull them higher,
                    // to about band + 30.4, which leaves the pinched dent in the middle of the
                    // crown.
                    cairo_curve_to(cr, hx - r, band + 30, hx - 6, band + 34, hx, band + 28);
                    cairo_curve_to(cr, hx + 6, band + 34, hx + r, band + 30, hx + r - 2, band + 3);
                    cairo_close_path(cr);
                },
                c, band + 34, band);
            bandStrip(cr, band + 6, 5, r - 2, Rgba::hex(0x3e2723));
            break;
        }
        case 12: {  // Pilot Cap
            Rgba c = Rgba::hex(0x6d4c41);
            filled(
                cr,
                [&] {
                    // a leather helmet whose ear flap hangs down over the ear
                    cairo_move_to(cr, hx - r - 2, band - 4);
                    cairo_curve_to(cr, hx - r - 4, band + 27, hx + r + 4, band + 27, hx + r + 2, band - 4);
                    // From here the outline drops behind the face to form the flap, whose end at
                    // hy - 16 is 26 units below the band. The return leg runs up to band - 4, and
                    // closing the path there keeps the face uncovered.
                    cairo_curve_to(cr, hx + r + 3, hy - 10, hx + r, hy - 16, hx + r - 5, hy - 16);
                    cairo_curve_to(cr, hx + r - 10, hy - 16, hx + r - 12, hy - 8, hx + r - 12, band - 4);
                    cairo_close_path(cr);
                },
                c, band + 28, hy - 18);
            for (int s = -1; s <= 1; s += 2) {
                paint::circle(cr, hx - 4 + s * 10, band + 12, 7);
                paint::setRadial(cr, hx - 6 + s * 10, band + 14, 1, 7,
                                 {{0, pal::ice.shade(0.6)}, {1, pal::skyDeep}});
                cairo_fill_preserve(cr);
                paint::stroke(cr, kInk, 2.6);
            }
            // The strap is two separate pieces that stop at the rims of the goggles: the lenses
            // are centred at hx - 14 and hx + 6 with radius 7, so their outer edges are at hx - 21
            // and hx + 13. Moving or resizing the lenses means changing these ends too.
            cairo_move_to(cr, hx - r, band + 10);
            cairo_line_to(cr, hx - 21, band + 12);
            cairo_move_to(cr, hx + 13, band + 12);
            cairo_line_to(cr, hx + r, band + 10);
            paint::stroke(cr, kInk, 3);
            break;
        }
        case 13: {  // Top Hat
            Rgba c = Rgba::hex(0x222230);
            filled(
                cr, [&] { paint::ellipse(cr, hx, band + 4, r + 12, 5); }, c, band + 9, band);
            filled(
                cr, [&] { paint::roundRect(cr, hx - 18, band + 4, 36, 42, 4); }, c, band + 46, band + 4);
            // The half width of 18 matches the 36-unit cylinder above, so the two have to be
            // changed together.
            bandStrip(cr, band + 11, 8, 18, pal::red);
            cairo_move_to(cr, hx - 12, band + 42);
            cairo_line_to(cr, hx - 12, band + 22);
            paint::stroke(cr, pal::white.withAlpha(0.25), 3);
            break;
        }
        case 14: {  // Ninja Hood
            Rgba c = Rgba::hex(0x283046);
            filled(
                cr, [&] { dome(cr, band - 2, 24, r + 3); }, c, band + 28, band - 2);
            knotTails(cr, band + 1, c);
            filled(
                cr, [&] { paint::roundRect(cr, hx - 14, band + 2, 22, 10, 2); }, pal::grey.shade(0.3),
                band + 12, band + 2);
            // hx - 3, band + 7 is the exact centre of the metal plate, which spans hx - 14 to hx +
            // 8 and band + 2 to band + 12.
            paint::circle(cr, hx - 3, band + 7, 2.4);
            paint::stroke(cr, kInk, 1.2);
            break;
        }
        case 15: {  // Samurai Helmet
            Rgba c = Rgba::hex(0x2b2b36);
            filled(
                cr,
                [&] {
                    // The flared neck guard is painted before the dome and reaches band + 4, 2
                    // units above the dome's base, so the dome overlaps it and no gap shows
                    // between them.
                    cairo_move_to(cr, hx - r - 12, band - 14);
                    cairo_curve_to(cr, hx - r - 4, band - 2, hx + r + 4, band - 2, hx + r + 12, band - 14);
                    cairo_line_to(cr, hx + r + 8, band + 4);
                    cairo_line_to(cr, hx - r - 8, band + 4);
                    cairo_close_path(cr);
                },
                Rgba::hex(0xb71c1c), band + 4, band - 14,
                [&] {
                    detail::stripesH(cr, hx - 40, band + 4, hx + 40, band - 14, 5, 1.3,
                                     pal::gold.shade(-0.1));
                });
            filled(
                cr, [&] { dome(cr, band + 2, 22, r + 1); }, c, band + 28, band + 2,
                [&] {
                    detail::stripesV(cr, hx - 30, band + 40, hx + 30, band, 7, 1.2,
                                     pal::white.withAlpha(0.25));
                });
            filled(
                cr,
                [&] {
                    // Both prongs of the crest form one outline, mirrored about hx - 1 rather than
                    // hx: the tips are at hx - 18 and hx + 16. To keep it even, move points in
                    // pairs around that line.
                    cairo_move_to(cr, hx - 3, band + 12);
                    cairo_curve_to(cr, hx - 20, band + 22, hx - 24, band + 38, hx - 18, band + 48);
                    cairo_curve_to(cr, hx - 16, band + 34, hx - 8, band + 22, hx - 1, band + 18);
                    cairo_curve_to(cr, hx + 6, band + 22, hx + 14, band + 34, hx + 16, band + 48);
                    cairo_curve_to(cr, hx + 22, band + 38, hx + 18, band + 22, hx + 1, band + 12);
                    cairo_close_path(cr);
                },
                pal::gold, band + 48, band + 12);
            break;
        }
        case 16: {  // Viking Helmet
            Rgba c = Rgba::hex(0x9aa4ae);
            horn(cr, -1, 26, Rgba::hex(0xf3e6c8), 4);
            horn(cr, 1, 26, Rgba::hex(0xf3e6c8), 4);
            filled(
                cr, [&] { dome(cr, band, 23, r + 2); }, c, band + 30, band,
                [&] { detail::stripesV(cr, hx - 1, band + 40, hx + 1, band, 40, 5, Rgba::hex(0x6d4c41)); });
            bandStrip(cr, band + 1, 7, r + 3, Rgba::hex(0x795548));
            // The nose guard is 18 tall from hy - 4, so it ends at band + 4, near the top of the
            // leather strip. It is drawn after the strip and therefore hangs in front of it.
            filled(
                cr, [&] { paint::roundRect(cr, hx - 6, hy - 4, 6, 18, 2); }, c, band + 4, hy - 4);
            for (int k = -2; k <= 2; ++k) {
                paint::circle(cr, hx + k * 9, band + 1, 1.5);
                paint::fill(cr, pal::gold);
                cairo_new_path(cr);
            }
            break;
        }
        case 17: {  // Knight Helmet
            Rgba c = Rgba::hex(0xb0bac4);
            // The negative angle tilts the plume towards the back, putting its tip near hx + 20,
            // band + 56. Being painted first, it lies behind the helmet wherever they overlap.
            feather(cr, hx + 4, band + 26, 34, -0.5, pal::red, pal::red.shade(0.4));
            filled(
                cr,
                [&] {
                    // a round skull with a guard curving down the back of the neck
                    cairo_move_to(cr, hx - r - 3, band - 6);
                    cairo_curve_to(cr, hx - r - 5, band + 30, hx + r + 6, band + 32, hx + r + 4, band - 4);
                    cairo_curve_to(cr, hx + r + 4, hy - 8, hx + r + 2, hy - 16, hx + r - 4, hy - 20);
                    cairo_curve_to(cr, hx + r - 8, hy - 12, hx + r - 10, hy - 2, hx + r - 10, band - 6);
                    cairo_close_path(cr);
                },
                c, band + 28, hy - 20,
                [&] {
                    detail::stripesV(cr, hx - 30, band + 40, hx + 30, hy - 20, 9, 1.2,
                                     pal::white.withAlpha(0.35));
                });
            // the raised visor
            filled(
                cr, [&] { paint::roundRect(cr, hx - r - 3, band + 2, r * 2 + 4, 9, 3); }, c.shade(-0.15),
                band + 11, band + 2,
                [&] {
                    detail::stripesV(cr, hx - 22, band + 12, hx + 20, band, 6, 1.4, kInk.withAlpha(0.6));
                });
            break;
        }
        case 18: {  // Pharaoh Crown (the striped headdress)
            Rgba blue = Rgba::hex(0x1e4fa8), gold = pal::gold;
            filled(
                cr,
                [&] {
                    cairo_move_to(cr, hx - r - 2, band - 4);
                    cairo_curve_to(cr, hx - r - 4, band + 32, hx + r + 4, band + 32, hx + r + 2, band - 4);
                    // The cloth falls behind the head to a hem 12 units wide, 44 below the band.
                    // The outline then climbs back to band - 6 and crosses above the face, so the
                    // face is left clear.
                    cairo_line_to(cr, hx + r + 10, hy - 34);
                    cairo_line_to(cr, hx + r - 2, hy - 34);
                    cairo_line_to(cr, hx + r - 6, band - 6);
                    cairo_line_to(cr, hx - r + 6, band - 6);
                    cairo_close_path(cr);
                },
                gold, band + 30, hy - 34,
                [&] { detail::stripesH(cr, hx - 40, band + 40, hx + 40, hy - 40, 7, 3.5, blue); });
            bandStrip(cr, band + 0, 6, r + 2, gold);
            // the cobra at the brow
            filled(
                cr,
                [&] {
                    cairo_move_to(cr, hx - 6, band + 2);
                    cairo_curve_to(cr, hx - 12, band + 10, hx - 8, band + 20, hx - 4, band + 20);
                    cairo_curve_to(cr, hx, band + 20, hx + 2, band + 10, hx - 2, band + 2);
                    cairo_close_path(cr);
                },
                gold.shade(0.2), band + 20, band);
            gem(cr, hx - 5, band + 12, 2.5, pal::red);
            break;
        }
        case 19: {  // Phoenix Plume
            Rgba flame = Rgba::hex(0xff7043);
            // Five feathers, the longest in the middle: the lengths are 30, 34, 38, 34 and 30.
            for (int k = -2; k <= 2; ++k)
                feather(cr, hx + k * 6, band + 14, 38 - std::abs(k) * 4, k * 0.32, pal::red,
                        pal::gold.shade(0.3));
            filled(
                cr, [&] { dome(cr, band, 14, r); }, flame, band + 20, band);
            bandStrip(cr, band + 2, 8, r + 2, pal::gold);
            gem(cr, hx - 6, band + 2, 3.2, pal::red);
            break;
        }
        case 20: {  // Dragon Horns
            Rgba horns = Rgba::hex(0xe9e0c0), green = Rgba::hex(0x2e7d32);
            horn(cr, -1, 34, horns, 16);
            horn(cr, 1, 34, horns, 16);
            filled(
                cr,
                [&] {
                    cairo_move_to(cr, hx - r - 2, band - 2);
                    cairo_curve_to(cr, hx - r - 2, band + 12, hx + r + 2, band + 12, hx + r + 2, band - 2);
                    cairo_line_to(cr, hx + r, band + 12);
                    // The lower edge ran left to right, so the spikes are traced back from right
                    // to left to keep the outline from crossing itself. Their peaks alternate
                    // between band + 20 and band + 24, with valleys at band + 12.
                    for (int k = 0; k < 5; ++k) {
                        double x = hx + r - 6 - k * 10;
                        cairo_line_to(cr, x, band + 20 + (k % 2) * 4);
                        cairo_line_to(cr, x - 5, band + 12);
                    }
                    cairo_line_to(cr, hx - r, band + 12);
                    cairo_close_path(cr);
                },
                green, band + 24, band - 2,
                [&] { detail::scales(cr, hx - 30, band + 20, hx + 30, band - 4, 6, green.shade(0.4)); });
            gem(cr, hx - 4, band + 5, 4, Rgba::hex(0xffca28));
            break;
        }
        case 21: {  // Thunder Crown
            Rgba blue = Rgba::hex(0x3949ab);
            // Four points give five tips, at band + 30. The bolts follow as separate layers so
            // that they stand in front of the crown rather than being held to its outline.
            crownSpikes(cr, blue, 4, 32, band - 2, [&] {
                detail::stripesH(cr, hx - 30, band + 4, hx + 30, band + 2, 40, 5, pal::gold);
            });
            detail::bolt(cr, hx - 1, band + 17, 22, pal::gold);
            for (int s = -1; s <= 1; s += 2)
                detail::bolt(cr, hx + s * 16, band + 12, 12, Rgba::hex(0xfff176));
            detail::sparkle(cr, hx + 22, band + 34, 5);
            break;
        }
        default: {  // Champion Crown
            Rgba gold = pal::gold;
            // a velvet cap inside the crown
            filled(
                cr, [&] { dome(cr, band + 6, 26, r - 2); }, pal::red, band + 36, band + 6);
            // The crown's notches drop to about band + 13.3, while the velvet painted before it
            // rises to about band + 31, so the red shows between the spikes.
            crownSpikes(cr, gold, 3, 34, band - 2, [&] { detail::sheen(cr, hx - 25, hx + 25, 0.4, 0.45); });
            // One pearl for each spike tip: a crown of 3 points has four tips 16.7 apart, which
            // the step of 16.6 from hx - 25 follows. Changing the number of points means changing
            // this count and step as well.
            for (int k = 0; k < 4; ++k) {
                paint::circle(cr, hx - 25 + k * 16.6, band + 33, 3);
                paint::fillStroke(cr, pal::white, kInk, 1);
            }
            gem(cr, hx - 1, band + 8, 5, pal::red);
            gem(cr, hx - 15, band + 7, 3.5, Rgba::hex(0x29b6f6));
            gem(cr, hx + 13, band + 7, 3.5, Rgba::hex(0x43a047));
            detail::sparkle(cr, hx + 24, band + 40, 6);
            detail::sparkle(cr, hx - 26, band + 30, 4);
            break;
        }
    }
}

}  // namespace assetgen::outfit

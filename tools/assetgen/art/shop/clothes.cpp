/*
 * Draws the paper doll's upper garments, one per call, in the same upward y coordinates as the
 * trousers. The index picks a style row, and with it a fabric pattern shared by torso and sleeves
 * and the decoration for the front. Layers go from back to front: back sleeve, torso, collar,
 * decoration, front sleeve. That order lets the front arm cover whatever it crosses. The table row
 * and the case numbers belong together and must be changed together.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/art/figure.h"
#include "tools/assetgen/art/shop/figure_parts.h"
#include "tools/assetgen/art/shop/outfit.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen::outfit {

namespace {

using detail::bandPath;
using detail::inked;
using detail::shadeDown;
using figure::along;
using figure::kShoulderY;

const Rgba kInk = pal::ink;
// Upper limit for shading and patterns, lower edge of the garment, and the widening passed to
// figure::torsoPath. The hem at -4 is 15 below the trousers' waist at 11, so a top overlaps the
// trousers.
constexpr double kTop = kShoulderY + 6, kHem = -4, kWiden = 5.5;

enum class Sleeve { None, Short, Long };
enum class Collar { Crew, Vee, Polo, Mandarin, Sailor, Lapel, Fur, Hood, Broad, None };

// main fills the body and sleeves, second the cuffs and several of the collars. The Fur and Broad
// collars use fixed colours, and Hood derives its own from main.
struct Style {
    Sleeve sleeve;
    Collar collar;
    Rgba main, second;
};

// Draws one sleeve along an arm and then its cuff. front affects just the colour: the back sleeve
// is shaded by -0.1 to set it apart from the torso. pattern may be empty.
void sleeve(cairo_t* cr, const figure::Limb& arm, const Style& s, const std::function<void()>& pattern,
            bool front) {
    // Returning here leaves the arm bare, without a cuff or pattern, as the tank top needs.
    if (s.sleeve == Sleeve::None) return;
    // A short sleeve ends at t 0.55 and a long one at 1.78, in the units of figure::along. Short
    // ones are also a little wider, 19 against 17.5.
    double t = s.sleeve == Sleeve::Short ? 0.55 : 1.78;
    double w = s.sleeve == Sleeve::Short ? 19 : 17.5;
    auto pts = along(arm, t);
    Rgba c = front ? s.main : s.main.shade(-0.1);
    inked(
        cr,
        [&] {
            bandPath(cr, pts, w);
            // the shoulder is round, and so is the end of a short sleeve
            paint::circle(cr, pts.front().first, pts.front().second, w / 2);
            if (s.sleeve == Sleeve::Short)
                paint::ellipse(cr, pts.back().first, pts.back().second, w / 2, w / 3);
        },
        [&] { shadeDown(cr, c, kTop, kHem - 30); }, pattern);
    // The cuff ends exactly where the sleeve does, starting at 0.45 on a short sleeve and 1.62 on
    // a long one. It is drawn last so that the fabric pattern does not run over it.
    detail::cuff(cr, arm, s.sleeve == Sleeve::Long ? 1.62 : 0.45, t, w + 1, s.second);
}

// The shading ends at the hem here, while sleeve continues it 30 lower because the arms hang below
// the hem.
void torso(cairo_t* cr, const Style& s, const std::function<void()>& pattern) {
    inked(
        cr, [&] { figure::torsoPath(cr, kWiden, kHem); }, [&] { shadeDown(cr, s.main, kTop, kHem); },
        pattern);
}

// Draws the neckline around the shoulder height y. It has to follow torso, which would otherwise
// paint over it. Collar::None draws nothing.
void collar(cairo_t* cr, const Style& s) {
    const double y = kShoulderY;
    switch (s.collar) {
        case Collar::Crew:
            figure::inkedStroke(
                cr,
                [&] {
                    cairo_move_to(cr, -9, y + 1);
                    // The control points pull the curve down to y - 7, but it gets no lower than
                    // its midpoint: a quarter of y + 1 plus three quarters of y - 7 is y - 5.
                    cairo_curve_to(cr, -6, y - 7, 6, y - 7, 9, y + 1);
                },
                s.second, 3, 5);
            break;
        case Collar::Vee:
            figure::inkedStroke(
                cr,
                [&] {
                    cairo_move_to(cr, -9, y + 1);
                    cairo_line_to(cr, 0, y - 12);
                    cairo_line_to(cr, 9, y + 1);
                },
                s.second, 3.2, 5.5);
            break;
        case Collar::Polo:
        case Collar::Lapel:
            // k is -1 and then 1, which mirrors one flap to both sides. Polo and Lapel share the
            // first two corners, and the third makes the difference: a lapel drops to y - 20, a
            // polo flap to y - 6.
            for (int k = -1; k <= 1; k += 2) {
                inked(
                    cr,
                    [&] {
                        cairo_move_to(cr, k * 2, y - 8);
                        cairo_line_to(cr, k * 11, y + 3);
                        cairo_line_to(cr, k * (s.collar == Collar::Lapel ? 16 : 14),
                                      y - (s.collar == Collar::Lapel ? 20 : 6));
                        cairo_close_path(cr);
                    },
                    [&] { paint::setColor(cr, s.second); });
            }
            break;
        case Collar::Mandarin:
            inked(
                cr, [&] { paint::roundRect(cr, -9, y - 4, 18, 7, 3); },
                [&] { paint::setColor(cr, s.second); });
            break;
        case Collar::Sailor:
            inked(
                cr,
                [&] {
                    cairo_move_to(cr, -20, y + 2);
                    cairo_line_to(cr, -10, y + 2);
                    cairo_line_to(cr, 0, y - 16);
                    cairo_line_to(cr, 10, y + 2);
                    cairo_line_to(cr, 20, y + 2);
                    cairo_line_to(cr, 20, y - 10);
                    cairo_line_to(cr, 0, y - 22);
                    cairo_line_to(cr, -20, y - 10);
                    cairo_close_path(cr);
                },
                [&] { paint::setColor(cr, s.second); },
                [&] {
                    detail::stripesH(cr, -30, y + 4, 30, y - 30, 100, 0, pal::white);
                    // The white trim follows the collar's lower edge at a small distance, reaching
                    // its lowest point at y - 19 where the edge itself reaches y - 22.
                    cairo_move_to(cr, -18, y - 8);
                    cairo_line_to(cr, 0, y - 19);
                    cairo_line_to(cr, 18, y - 8);
                    paint::stroke(cr, pal::white, 1.6);
                });
            // The knot starts at y - 16, the point where the collar's opening ends. It is drawn
            // after the collar to cover the place where both sides meet.
            inked(
                cr,
                [&] {
                    cairo_move_to(cr, -4, y - 16);
                    cairo_line_to(cr, 4, y - 16);
                    cairo_line_to(cr, 7, y - 28);
                    cairo_line_to(cr, 0, y - 24);
                    cairo_line_to(cr, -7, y - 28);
                    cairo_close_path(cr);
                },
                [&] { paint::setColor(cr, pal::red); });
            break;
        case Collar::Fur:
            inked(
                cr,
                [&] {
                    // Seven circles spaced 6 apart with radius 5.5 overlap into one bumpy roll
                    // from x -18 to 18. The middle one sits 2 lower to suggest the dip at the
                    // throat.
                    for (int k = 0; k < 7; ++k) paint::circle(cr, -18 + k * 6, y - (k == 3 ? 2 : 0), 5.5);
                },
                [&] { paint::setColor(cr, Rgba::hex(0xf1e3c8)); });
            break;
        case Collar::Hood:
            inked(
                cr,
                [&] {
                    // The hood's upper edge rises to y + 9.5 in the middle and the lower edge
                    // sinks to y - 4. The two cords below start at that same y - 4, so they seem
                    // to come out of the hood.
                    cairo_move_to(cr, -18, y + 2);
                    cairo_curve_to(cr, -16, y + 12, 16, y + 12, 18, y + 2);
                    cairo_curve_to(cr, 10, y - 6, -10, y - 6, -18, y + 2);
                    cairo_close_path(cr);
                },
                [&] { paint::setColor(cr, s.main.shade(-0.2)); });
            for (int k = -1; k <= 1; k += 2) {
                cairo_move_to(cr, k * 4, y - 4);
                cairo_line_to(cr, k * 5, y - 20);
                paint::stroke(cr, pal::white, 1.6);
            }
            break;
        case Collar::Broad:  // a jewelled collar over the shoulders
            inked(
                cr,
                [&] {
                    cairo_move_to(cr, -24, y + 2);
                    cairo_curve_to(cr, -20, y - 22, 20, y - 22, 24, y + 2);
                    cairo_curve_to(cr, 12, y - 2, -12, y - 2, -24, y + 2);
                    cairo_close_path(cr);
                },
                [&] { paint::setColor(cr, pal::gold); },
                [&] {
                    for (int ring = 0; ring < 3; ++ring) {
                        // cairo_arc draws a line from the current point to the start of the arc
                        // when there is one. Clearing the path keeps each ring from being joined
                        // to earlier drawing.
                        cairo_new_path(cr);
                        // With y upward, angles from 1.15 to 1.85 pi form the lower part of a
                        // circle, so the rings hang like a necklace. The radii are 14, 19 and 24,
                        // and the middle ring is the blue one.
                        cairo_arc(cr, 0, y + 8, 14 + ring * 5, M_PI * 1.15, M_PI * 1.85);
                        paint::stroke(cr, ring == 1 ? Rgba::hex(0x1e88e5) : Rgba::hex(0xc62828), 2.2);
                    }
                });
            break;
        case Collar::None:
            break;
    }
}

// Places count buttons in a column going down from 14 below the shoulder, 9 apart. Four of them
// sit at 14, 23, 32 and 41 below, and a count of zero draws nothing.
void buttons(cairo_t* cr, double x, int count, const Rgba& c) {
    for (int k = 0; k < count; ++k) {
        paint::circle(cr, x, kShoulderY - 14 - k * 9, 1.8);
        paint::fillStroke(cr, c, kInk, 0.8);
    }
}

// Draws text upright in a coordinate system whose y axis points up. The flip is undone by the
// restore, so later drawing is unaffected.
void number(cairo_t* cr, const std::string& n, double x, double y, const Rgba& c) {
    cairo_save(cr);
    // The origin moves before the flip, so x and y are still figure coordinates and the text turns
    // over in place. In the reverse order, y would be negated too.
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, -1);
    drawText(cr, n, 0, 0, {Font::Bold, 17, c, {0, 0, 0, 0}, kInk, 2.4, false});
    cairo_restore(cr);
}

// The strap covers y -2 to 5, just above the hem. The buckle is 1 taller at both edges and centred
// on x -2, and it must come second to lie on the strap.
void belt(cairo_t* cr, const Rgba& c, const Rgba& buckle) {
    inked(
        cr, [&] { cairo_rectangle(cr, -27, kHem + 2, 54, 7); }, [&] { paint::setColor(cr, c); });
    inked(
        cr, [&] { paint::roundRect(cr, -7, kHem + 1, 10, 9, 2); }, [&] { paint::setColor(cr, buckle); });
}

// Draws curved seams from 14 below kTop down to the hem, each sagging 3 in the middle. step must
// be positive, or the loop would not end. The lines reach out to 40 on both sides, so this belongs
// inside a pattern that is confined to an outline.
void plates(cairo_t* cr, const Rgba& line, double step) {
    for (double y = kTop - 14; y > kHem; y -= step) {
        cairo_move_to(cr, -40, y);
        cairo_curve_to(cr, -10, y - 4, 10, y - 4, 40, y);
    }
    paint::stroke(cr, line, 1.6);
}

// A shoulder plate 28 wide centred on x, with its top about 10 above the shoulder line. Its shape
// is symmetrical, so callers get the pair by passing x and -x.
void pauldron(cairo_t* cr, double x, const Rgba& c, const Rgba& trim) {
    inked(
        cr,
        [&] {
            cairo_move_to(cr, x - 14, kShoulderY - 2);
            cairo_curve_to(cr, x - 14, kShoulderY + 14, x + 14, kShoulderY + 14, x + 14, kShoulderY - 2);
            cairo_curve_to(cr, x + 6, kShoulderY - 10, x - 6, kShoulderY - 10, x - 14, kShoulderY - 2);
            cairo_close_path(cr);
        },
        [&] { shadeDown(cr, c, kShoulderY + 12, kShoulderY - 8); },
        [&] {
            // The trim is the inner pattern of inked rather than a later stroke, because its ends
            // lie right on the plate's edge and half the line's width would stick out.
            cairo_move_to(cr, x - 14, kShoulderY);
            cairo_curve_to(cr, x - 6, kShoulderY - 6, x + 6, kShoulderY - 6, x + 14, kShoulderY);
            paint::stroke(cr, trim, 2.4);
        });
}

}  // namespace

// Draws one garment, wrapping an index out of range instead of rejecting it. The code after the
// style table follows the back-to-front order strictly, so a new detail has to be placed by what
// should cover it.
void drawClothes(cairo_t* cr, int index) {
    // The position in this table is the number used in the switches and in the tests on i further
    // down. Inserting a row in the middle shifts the items after it onto the wrong patterns and
    // details.
    static const Style styles[kWearables] = {
        {Sleeve::Short, Collar::Crew, Rgba::hex(0xf5f7fa), Rgba::hex(0xb0bec5)},      // Plain T-Shirt
        {Sleeve::Short, Collar::Crew, Rgba::hex(0xffffff), pal::navy},                // Striped Tee
        {Sleeve::None, Collar::Crew, Rgba::hex(0xff8f00), Rgba::hex(0xffe0b2)},       // Tank Top
        {Sleeve::Short, Collar::Polo, Rgba::hex(0x43a047), pal::white},               // Polo Shirt
        {Sleeve::Short, Collar::Vee, Rgba::hex(0x1e88e5), pal::white},                // Training Jersey
        {Sleeve::Long, Collar::Hood, Rgba::hex(0x90a4ae), Rgba::hex(0x607d8b)},       // Hoodie
        {Sleeve::Long, Collar::Mandarin, Rgba::hex(0xd32f2f), pal::white},            // Track Jacket
        {Sleeve::Short, Collar::Vee, Rgba::hex(0x6a1b9a), pal::gold},                 // Club Jersey
        {Sleeve::Short, Collar::Crew, Rgba::hex(0x263238), Rgba::hex(0xc6ff00)},      // Mesh Jersey
        {Sleeve::Long, Collar::Polo, Rgba::hex(0x4f7bb5), Rgba::hex(0x3b5f8f)},       // Denim Jacket
        {Sleeve::Short, Collar::Sailor, pal::white, pal::navy},                       // Sailor Shirt
        {Sleeve::Long, Collar::Mandarin, Rgba::hex(0xc62828), pal::gold},             // Kung Fu Top
        {Sleeve::Long, Collar::Lapel, Rgba::hex(0x23232e), Rgba::hex(0x3a3a4a)},      // Tuxedo Jacket
        {Sleeve::Long, Collar::Fur, Rgba::hex(0x6d4c41), Rgba::hex(0x4e342e)},        // Pilot Jacket
        {Sleeve::Long, Collar::Vee, Rgba::hex(0x283046), Rgba::hex(0x1a2030)},        // Ninja Garb
        {Sleeve::Short, Collar::Mandarin, Rgba::hex(0xb71c1c), pal::gold},            // Samurai Armor
        {Sleeve::Long, Collar::Fur, Rgba::hex(0x8d6e63), Rgba::hex(0xe6dcc8)},        // Viking Vest
        {Sleeve::Long, Collar::None, Rgba::hex(0xb0bac4), Rgba::hex(0x78838f)},       // Knight Armor
        {Sleeve::Short, Collar::Broad, Rgba::hex(0xfaf6ea), pal::gold},               // Pharaoh Robe
        {Sleeve::Long, Collar::Vee, Rgba::hex(0xf4511e), pal::gold},                  // Phoenix Robe
        {Sleeve::Short, Collar::Mandarin, Rgba::hex(0x2e7d32), pal::gold},            // Dragon Scale Armor
        {Sleeve::Short, Collar::Mandarin, Rgba::hex(0x283593), Rgba::hex(0xffd600)},  // Thunder Armor
        {Sleeve::Short, Collar::Vee, pal::gold, pal::white},                          // Champion Jersey
    };
    // Adding kWearables before the second modulo turns a negative remainder into a valid one. With
    // 23 rows, -2 becomes 21 and 24 becomes 1.
    int i = ((index % kWearables) + kWearables) % kWearables;
    const Style& s = styles[i];
    const Rgba& m = s.main;
    const Rgba& t = s.second;
    // One callback serves the torso and both sleeves, so it is run up to three times and must not
    // change any state between runs. It is drawn at the same figure coordinates each time, which
    // keeps stripes level from sleeve to body.
    std::function<void()> pattern;
    switch (i) {
        case 1:
            // The area is far larger than the torso, x -60 to 60 and down to 40 below the hem,
            // because the sleeves use the pattern too and reach further out and down.
            pattern = [&] { detail::stripesH(cr, -60, kTop, 60, kHem - 40, 8, 3.6, t); };
            break;
        case 4:
            pattern = [&] { detail::stripesV(cr, -40, kTop, 40, kHem - 40, 40, 0, t); };
            break;
        case 7:
            pattern = [&] {
                // Covers x 0 to 60 and so recolours whatever part of the garment lies right of the
                // middle, giving a two-tone jersey with its seam at x 0.
                cairo_rectangle(cr, 0, kHem - 40, 60, 100);
                paint::setColor(cr, m.shade(-0.3));
                cairo_fill(cr);
            };
            break;
        case 8:
            pattern = [&] { detail::dots(cr, -60, kTop, 60, kHem - 40, 4.5, 1.1, Rgba::hex(0x000000, 0.4)); };
            break;
        case 9:
            pattern = [&] { detail::stripesV(cr, -60, kTop, 60, kHem - 40, 3, 0.7, m.shade(0.25)); };
            break;
        case 15:
        case 17:
            pattern = [&] { plates(cr, kInk.withAlpha(0.55), 8); };
            break;
        case 16:
            pattern = [&] { detail::stripesV(cr, -60, kTop, 60, kHem - 40, 4, 0.8, m.shade(-0.2)); };
            break;
        case 19:
            pattern = [&] {
                // Six flames 12 apart, each 12 wide at the base, so they meet without gaps from x
                // -36 to 36. They begin 2 below the hem to leave no bare strip at the edge and
                // rise to 24 above it.
                for (int k = 0; k < 6; ++k) {
                    double x = -30 + k * 12;
                    cairo_move_to(cr, x - 6, kHem - 2);
                    cairo_curve_to(cr, x - 4, kHem + 12, x + 2, kHem + 16, x, kHem + 24);
                    cairo_curve_to(cr, x + 6, kHem + 14, x + 6, kHem + 6, x + 6, kHem - 2);
                    cairo_close_path(cr);
                }
                paint::setColor(cr, pal::gold);
                cairo_fill(cr);
            };
            break;
        case 20:
            pattern = [&] { detail::scales(cr, -60, kTop + 4, 60, kHem - 40, 7, m.shade(0.45)); };
            break;
        case 21:
            pattern = [&] { plates(cr, Rgba::hex(0x7986cb), 9); };
            break;
        case 22:
            pattern = [&] { detail::sheen(cr, -40, 40, 0.45, 0.4); };
            break;
        default:
            break;
    }
    // The back sleeve comes first so that the torso hides its shoulder end.
    sleeve(cr, figure::backArm(), s, pattern, false);
    if (i == 16) {  // the viking's linen shirt shows under the leather vest
        // A copy, so the shared table row stays as it is. The linen sleeve covers the leather one
        // just drawn, and the empty pattern keeps the vest's lines off it.
        Style shirt = s;
        shirt.main = t;
        sleeve(cr, figure::backArm(), shirt, {}, false);
    }
    torso(cr, s, pattern);
    collar(cr, s);
    // These details lie over the torso and collar but are drawn before the front sleeve, which may
    // cover their edges.
    switch (i) {
        case 2:
            // Armhole trim for the top that has no sleeves: one curve on each side, bending inward
            // to follow the opening. Both are in one path and stroked together.
            for (int k = -1; k <= 1; k += 2) {
                cairo_move_to(cr, k * 24, kTop - 6);
                cairo_curve_to(cr, k * 16, kTop - 18, k * 18, kTop - 30, k * 26, kTop - 34);
            }
            paint::stroke(cr, t, 2.5);
            break;
        case 3:
            buttons(cr, 0, 2, pal::white);
            break;
        case 4:
            number(cr, "4", -2, 18, t);
            break;
        case 5:
            inked(
                cr, [&] { paint::roundRect(cr, -16, kHem + 4, 30, 14, 5); },
                [&] { paint::setColor(cr, m.shade(-0.12)); });
            break;
        case 6:
        case 13:
            // The zip starts 4 below the shoulder line, which is the lower edge of the Mandarin
            // collar, and runs down to the hem.
            cairo_move_to(cr, 0, kTop - 10);
            cairo_line_to(cr, 0, kHem);
            paint::stroke(cr, i == 6 ? pal::white : pal::grey.shade(0.4), 2.2);
            break;
        case 7:
            number(cr, "7", -3, 20, pal::gold);
            break;
        case 8:
            number(cr, "8", -2, 20, t);
            break;
        case 9:
            // Two chest pockets 12 wide centred on x -12 and 12, which leaves a strip of 12
            // between them for the row of buttons.
            for (int k = -1; k <= 1; k += 2) {
                inked(
                    cr, [&] { cairo_rectangle(cr, k * 12 - 6, 24, 12, 9); }, [&] { paint::setColor(cr, t); });
            }
            buttons(cr, 0, 4, Rgba::hex(0xc0a060));
            break;
        case 11:
            // The bars are 9 apart, the same spacing that buttons uses, so each button stays 2
            // below the centre of its bar. Changing one spacing without the other would make them
            // drift apart.
            for (int k = 0; k < 4; ++k) {
                cairo_move_to(cr, -8, kShoulderY - 12 - k * 9);
                cairo_line_to(cr, 6, kShoulderY - 12 - k * 9);
            }
            paint::stroke(cr, pal::gold, 2.4);
            buttons(cr, -1, 4, pal::gold);
            break;
        case 12:
            // The shirt front narrows from 18 wide at the neck to 6 near the hem. It is painted
            // over the finished jacket and covers the inner part of the lapels, which are restored
            // further down.
            inked(
                cr,
                [&] {
                    cairo_move_to(cr, -9, kShoulderY + 1);
                    cairo_line_to(cr, 9, kShoulderY + 1);
                    cairo_line_to(cr, 3, kHem + 6);
                    cairo_line_to(cr, -3, kHem + 6);
                    cairo_close_path(cr);
                },
                [&] { paint::setColor(cr, pal::white); });
            inked(
                cr,
                [&] {
                    // The bow tie is two triangles in one path that touch at a single point, 6
                    // below the shoulder line.
                    cairo_move_to(cr, 0, kShoulderY - 6);
                    cairo_line_to(cr, -8, kShoulderY - 1);
                    cairo_line_to(cr, -8, kShoulderY - 11);
                    cairo_close_path(cr);
                    cairo_move_to(cr, 0, kShoulderY - 6);
                    cairo_line_to(cr, 8, kShoulderY - 1);
                    cairo_line_to(cr, 8, kShoulderY - 11);
                    cairo_close_path(cr);
                },
                [&] { paint::setColor(cr, pal::red); });
            // A second call, because the shirt front has just covered part of the lapels. This
            // puts them back on top, so the shirt seems to lie inside the jacket.
            collar(cr, s);
            break;
        case 14:
            // Using the same colour for strap and buckle makes the buckle read as a knot in a
            // cloth sash.
            belt(cr, Rgba::hex(0x8e0000), Rgba::hex(0x8e0000));
            break;
        case 15:
            for (int k = -1; k <= 1; k += 2) pauldron(cr, k * 24, m, pal::gold);
            inked(
                cr, [&] { paint::circle(cr, 0, 22, 6); }, [&] { paint::setColor(cr, pal::gold); });
            break;
        case 16:
            // The open front of the vest, from the hem up to the shoulder line: kTop - kHem - 6
            // high, with kTop being 6 above the shoulder. The belt follows so that it crosses the
            // linen.
            inked(
                cr, [&] { cairo_rectangle(cr, -8, kHem, 14, kTop - kHem - 6); },
                [&] { shadeDown(cr, t, kTop, kHem); });
            belt(cr, Rgba::hex(0x4e342e), pal::gold);
            break;
        case 17:
            for (int k = -1; k <= 1; k += 2) pauldron(cr, k * 24, m, pal::white);
            inked(
                cr, [&] { paint::roundRect(cr, -12, kHem + 2, 22, 34, 4); },
                [&] { paint::setColor(cr, pal::white); },
                [&] {
                    // The upright of the cross is centred on x -1, the middle of a tabard that
                    // runs from -12 to 10. It extends past the top and bottom of the cloth so that
                    // it meets both edges once confined to it.
                    cairo_rectangle(cr, -4, kHem, 6, 40);
                    cairo_rectangle(cr, -12, kHem + 20, 22, 6);
                    paint::setColor(cr, pal::red);
                    cairo_fill(cr);
                });
            break;
        case 18:
            detail::stripesV(cr, -3, kShoulderY - 18, 3, kHem, 100, 0, pal::white);
            belt(cr, pal::gold, Rgba::hex(0x1e88e5));
            break;
        case 19:
            detail::sparkle(cr, -10, 26, 4);
            break;
        case 20:
            for (int k = -1; k <= 1; k += 2) pauldron(cr, k * 24, m.shade(-0.1), pal::gold);
            break;
        case 21:
            detail::bolt(cr, -2, 20, 24, t);
            for (int k = -1; k <= 1; k += 2) pauldron(cr, k * 24, m, t);
            break;
        case 22:
            paint::star(cr, -2, 20, 10, 4.2);
            paint::fillStroke(cr, pal::white, kInk, 1.4);
            detail::sparkle(cr, 12, 32, 4.5);
            break;
        default:
            break;
    }
    if (i == 16) {
        Style shirt = s;
        shirt.main = t;
        // The front cuff gets a brown of its own. On the back sleeve second is left alone, so that
        // cuff has the same base colour as the linen.
        shirt.second = Rgba::hex(0x6d4c41);
        sleeve(cr, figure::frontArm(), shirt, {}, true);
    } else {
        sleeve(cr, figure::frontArm(), s, pattern, true);
    }
    // Drawn after the front sleeve, which would otherwise hide it. The line stops at t 1.6, just
    // short of the cuff that begins at 1.62.
    if (i == 6) {  // track stripes down the sleeve
        auto pts = along(figure::frontArm(), 1.6);
        cairo_move_to(cr, pts[0].first - 2, pts[0].second);
        // Starts at 1 because the first point was already used for the move. The shift of 2 to the
        // left is applied to each point, so the line keeps its distance from the arm's centre as
        // it bends.
        for (size_t k = 1; k < pts.size(); ++k) cairo_line_to(cr, pts[k].first - 2, pts[k].second);
        paint::stroke(cr, pal::white, 2.4);
    }
}

}  // namespace assetgen::outfit

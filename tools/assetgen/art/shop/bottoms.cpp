/*
 * Draws the trousers and shoes of the paper doll with cairo, one item per call, in figure
 * coordinates where y grows upward. An item index is wrapped into range and then selects a row of
 * a style table, an optional pattern for the inside of the outline, and the details laid on top.
 * The same index drives all three, so moving a table row means renumbering the switch cases with
 * it. Helpers that end in a path leave painting to inked, which takes the outline, the fill and
 * the inner pattern as callbacks. Later drawing covers earlier drawing, so the order of calls
 * decides what lies on top.
 */
#include <cmath>
#include <vector>

#include "tools/assetgen/art/figure.h"
#include "tools/assetgen/art/shop/figure_parts.h"
#include "tools/assetgen/art/shop/outfit.h"
#include "tools/assetgen/paint.h"

namespace assetgen::outfit {

namespace {

using detail::bandPath;
using detail::inked;
using detail::shadeDown;
using figure::kAnkleY;
using figure::kSoleY;

const Rgba kInk = pal::ink;
// The waist is above the crotch (11 against -14) because y grows upward here. Everything measured
// down from the waist is therefore written as kWaist minus something.
constexpr double kWaist = 11, kCrotch = -14;

// Kilt and Wide are one piece of cloth without separate legs. The other cuts are a hip block plus
// two leg bands, and Bell adds a flare at each ankle.
enum class Cut { Shorts, Long, Capri, Tight, Kilt, Wide, Bell };

// main fills the outline. second goes to trim such as bands, stripes, cuffs and pockets, though
// some items derive a trim colour from main or use a fixed one instead.
struct PantsStyle {
    Cut cut;
    Rgba main, second;
};

// A leg's line down to `t` (figure::along), its top raised 6 into the hips.
std::vector<std::pair<double, double>> legLine(const figure::Limb& l, double t) {
    // figure::along must return at least one point, since front() on an empty vector is undefined.
    // The lift makes the band start inside the hip block, so no gap opens between leg and hips.
    std::vector<std::pair<double, double>> p = figure::along(l, t);
    p.front().second += 6;
    return p;
}

// How far down the leg a cut reaches, as the t that figure::along takes, larger being lower:
// shorts 0.85, tight 1.1, capri 1.55 and 1.93 for the rest. Kilt and Wide also land on 1.93, but
// pantsPath returns before it asks for their length.
double lengthOf(Cut c) {
    switch (c) {
        case Cut::Shorts:
            return 0.85;
        case Cut::Capri:
            return 1.55;
        case Cut::Tight:
            return 1.1;
        default:
            return 1.93;
    }
}

// Width of one leg band. Shorts are the loosest at 21 and Tight the narrowest at 16.5. cuffs reads
// the same value, so a changed width carries over to the hems.
double widthOf(Cut c) {
    switch (c) {
        case Cut::Tight:
            return 16.5;
        case Cut::Shorts:
            return 21;
        default:
            return 17.5;
    }
}

// Adds the trouser outline to the current path and paints nothing, so it has to be called as the
// path step of inked. Skirt-like cuts become one trapezoid and return early, while the others
// collect several overlapping pieces in the same path.
void pantsPath(cairo_t* cr, Cut cut) {
    if (cut == Cut::Kilt || cut == Cut::Wide) {
        // The hem reaches 2 further on the left than on the right. A kilt's runs from x -32 to 30
        // at y -30, and a Wide cut's from -35 to 33 just above the ankle.
        double hemY = cut == Cut::Kilt ? -30 : kAnkleY + 2, hemX = cut == Cut::Kilt ? 30 : 33;
        cairo_move_to(cr, -24, kWaist);
        cairo_line_to(cr, 24, kWaist);
        cairo_line_to(cr, hemX, hemY);
        cairo_line_to(cr, -hemX - 2, hemY);
        cairo_close_path(cr);
        return;
    }
    // The hip block covers y -14 to 11, which is 25 high, and bridges the space between the legs.
    // Without it the two bands below would stand apart at the top.
    paint::roundRect(cr, -24, kCrotch, 48, kWaist - kCrotch, 4);
    double t = lengthOf(cut), w = widthOf(cut);
    for (const figure::Limb& l : {figure::backLeg(), figure::frontLeg()}) bandPath(cr, legLine(l, t), w);
    // The flare overlaps the end of the leg band and widens downward, from 20 across at 14 above
    // the ankle to 29 across at 2 above it. It leans slightly left, with 15 on that side and 14 on
    // the other.
    if (cut == Cut::Bell)
        for (const figure::Limb& l : {figure::backLeg(), figure::frontLeg()}) {
            cairo_move_to(cr, l.x2 - 10, kAnkleY + 14);
            cairo_line_to(cr, l.x2 + 10, kAnkleY + 14);
            cairo_line_to(cr, l.x2 + 14, kAnkleY + 2);
            cairo_line_to(cr, l.x2 - 15, kAnkleY + 2);
            cairo_close_path(cr);
        }
}

// The hem line of each leg, for cuffs and stripes.
void cuffs(cairo_t* cr, Cut cut, const Rgba& c, double h) {
    // These cuts have no separate legs, so there is no leg hem to wrap.
    if (cut == Cut::Kilt || cut == Cut::Wide) return;
    double t = lengthOf(cut), w = widthOf(cut);
    // h is turned into a stretch of t by dividing by 30, and the cuff ends exactly at the hem. For
    // long trousers with h = 5 it runs from about 1.76 to 1.93. The extra 1 of width lets it stand
    // slightly proud of the leg.
    for (const figure::Limb& l : {figure::backLeg(), figure::frontLeg()})
        detail::cuff(cr, l, t - h / 30.0, t, w + 1, c);
}

// Strokes a line down the outer side of each leg. It follows the same points as the leg band, so
// it bends with the leg and stops at the hem of the cut.
void sideStripes(cairo_t* cr, Cut cut, const Rgba& c, double width) {
    double t = lengthOf(cut);
    for (const figure::Limb& l : {figure::backLeg(), figure::frontLeg()}) {
        auto pts = legLine(l, t);
        // The sign of the leg's top x tells which side it is on, and the stripe moves 7 away from
        // the middle: -7 for a leg starting left of zero, 7 otherwise.
        double off = l.x0 < 0 ? -7 : 7;
        // Starting at the waist rather than at the first leg point carries the stripe up over the
        // hip block. A waistband drawn earlier is crossed by it, and one drawn later hides its
        // top.
        cairo_move_to(cr, pts[0].first + off, kWaist);
        for (auto& p : pts) cairo_line_to(cr, p.first + off, p.second);
        paint::stroke(cr, c, width);
    }
}

// A band 6 high, from y 5 to 11, as wide as the top edge of each cut in pantsPath. Changing the 24
// there means changing it here too.
void waistband(cairo_t* cr, const Rgba& c) {
    inked(
        cr, [&] { cairo_rectangle(cr, -24, kWaist - 6, 48, 6); }, [&] { paint::setColor(cr, c); });
}

}  // namespace

// Draws one pair of trousers in three layers: the filled and shaded outline, the pattern inside
// it, then the trim. It takes any index, wrapping those out of range.
void drawPants(cairo_t* cr, int index) {
    // The row position is the item index used by both switches below. More rows than kWearables
    // will not compile, while fewer would leave the last entries value-initialised.
    static const PantsStyle styles[kWearables] = {
        {Cut::Shorts, Rgba::hex(0x78909c), pal::white},           // Plain Shorts
        {Cut::Shorts, Rgba::hex(0xd7c4a3), Rgba::hex(0xa1887f)},  // Cotton Shorts
        {Cut::Shorts, Rgba::hex(0x9e9d24), Rgba::hex(0x6b6a12)},  // Cargo Shorts
        {Cut::Shorts, Rgba::hex(0x212121), Rgba::hex(0xff5252)},  // Sport Shorts
        {Cut::Long, Rgba::hex(0x1a237e), pal::white},             // Track Pants
        {Cut::Capri, Rgba::hex(0xeceff1), Rgba::hex(0x90a4ae)},   // Capri Pants
        {Cut::Long, Rgba::hex(0x3f6fb0), Rgba::hex(0xf9a825)},    // Jeans
        {Cut::Shorts, Rgba::hex(0x6a1b9a), pal::gold},            // Club Shorts
        {Cut::Tight, Rgba::hex(0x212121), Rgba::hex(0xc6ff00)},   // Cycling Shorts
        {Cut::Long, Rgba::hex(0x9e9e9e), Rgba::hex(0x757575)},    // Sweatpants
        {Cut::Bell, pal::white, pal::navy},                       // Sailor Trousers
        {Cut::Long, Rgba::hex(0x1c1c24), pal::white},             // Kung Fu Pants
        {Cut::Long, Rgba::hex(0x23232e), Rgba::hex(0x555566)},    // Tuxedo Trousers
        {Cut::Long, Rgba::hex(0x6b7a45), Rgba::hex(0x4b5630)},    // Pilot Trousers
        {Cut::Long, Rgba::hex(0x283046), Rgba::hex(0x9e9e9e)},    // Ninja Trousers
        {Cut::Wide, Rgba::hex(0x2c3e6b), Rgba::hex(0x1b2748)},    // Samurai Hakama
        {Cut::Long, Rgba::hex(0x795548), Rgba::hex(0xd7ccc8)},    // Viking Leggings
        {Cut::Long, Rgba::hex(0xb0bac4), Rgba::hex(0x78838f)},    // Knight Greaves
        {Cut::Kilt, Rgba::hex(0xfaf6ea), pal::gold},              // Pharaoh Kilt
        {Cut::Long, Rgba::hex(0xe64a19), pal::gold},              // Phoenix Trousers
        {Cut::Long, Rgba::hex(0x2e7d32), pal::gold},              // Dragon Scale Greaves
        {Cut::Long, Rgba::hex(0x283593), Rgba::hex(0xffd600)},    // Thunder Greaves
        {Cut::Shorts, pal::gold, pal::white},                     // Champion Shorts
    };
    // The second addition and modulo are for negative input, because % keeps the sign of the
    // dividend in C++. With 23 entries, -1 gives -1, then 22, and stays 22, while 23 gives 0.
    int i = ((index % kWearables) + kWearables) % kWearables;
    const PantsStyle& s = styles[i];
    // Stays empty for items with a plain fabric and is passed on that way. The lambdas capture by
    // reference, so they must run before this function returns, which the inked call below does.
    std::function<void()> inside;
    switch (i) {
        case 6:
            inside = [&] { detail::stripesV(cr, -40, kWaist, 40, -70, 3, 0.6, s.main.shade(0.25)); };
            break;
        case 15:
            inside = [&] { detail::stripesV(cr, -36, kWaist, 40, -70, 8, 1.4, s.second); };
            break;
        case 16:
            // Crossed lacing: five X shapes at y -24, -32, -40, -48 and -56, each 6 high. The
            // lines span both legs from -30 to 30 and are gathered in one path for a single
            // stroke.
            inside = [&] {
                for (double y = -24; y > -60; y -= 8) {
                    cairo_move_to(cr, -30, y);
                    cairo_line_to(cr, 30, y - 6);
                    cairo_move_to(cr, -30, y - 6);
                    cairo_line_to(cr, 30, y);
                }
                paint::stroke(cr, s.second, 1.6);
            };
            break;
        case 17:
        case 21:
            // Plate seams shared by two of the armoured items, at y -20, -29, -38, -47 and -56.
            // They reach well beyond the legs and count on being confined to the outline.
            inside = [&] {
                for (double y = -20; y > -62; y -= 9) {
                    cairo_move_to(cr, -40, y);
                    cairo_line_to(cr, 40, y);
                }
                paint::stroke(cr, kInk.withAlpha(0.5), 1.4);
            };
            break;
        case 18:
            inside = [&] { detail::stripesV(cr, -36, kWaist - 6, 40, -40, 5, 1, s.main.shade(-0.25)); };
            break;
        case 19:
            // The gradient is fully transparent at the waist and mostly opaque gold at the ankle,
            // so the main colour fades out downward. cairo_paint fills the whole current clip,
            // which is why this may run only as the inner pattern of inked.
            inside = [&] {
                paint::setLinear(cr, 0, kWaist, 0, kAnkleY,
                                 {{0, pal::red.shade(-0.2).withAlpha(0)}, {1, pal::gold.withAlpha(0.85)}});
                cairo_paint(cr);
            };
            break;
        case 20:
            inside = [&] { detail::scales(cr, -40, kWaist, 40, -66, 7, s.main.shade(0.45)); };
            break;
        case 22:
            inside = [&] { detail::sheen(cr, -30, 30, 0.45, 0.45); };
            break;
        default:
            break;
    }
    // The shading range is waist to ankle for each cut, so shorts get just the upper part of it
    // rather than a compressed copy.
    inked(
        cr, [&] { pantsPath(cr, s.cut); }, [&] { shadeDown(cr, s.main, kWaist, kAnkleY); }, inside);
    // Trim goes on after the outline is finished, so it lies over both the pattern and the ink.
    // Within a case the later call wins where two pieces overlap.
    switch (i) {
        case 0:
        case 1:
            waistband(cr, s.second);
            break;
        case 2:
        case 13:
            waistband(cr, s.second);
            for (const figure::Limb& l : {figure::backLeg(), figure::frontLeg()}) {
                // The pocket is 11 wide and sits towards the outside of its leg: from x1 - 9 to x1
                // + 2 on the left one, and from x1 - 2 to x1 + 9 on the right one.
                double x = l.x0 < 0 ? l.x1 - 9 : l.x1 - 2;
                // Cargo pockets sit at the thigh, y -14 to -2. The other item in this case has
                // long legs and carries them lower, at -32 to -20.
                double y = i == 2 ? -14 : -32;
                inked(
                    cr, [&] { paint::roundRect(cr, x, y, 11, 12, 2); },
                    [&] { paint::setColor(cr, s.second); });
            }
            break;
        case 3:
        case 7:
        case 22:
            // Band first, stripes second: the stripes begin at the waist and so run across the
            // band. The tuxedo case below uses the opposite order.
            waistband(cr, s.second);
            sideStripes(cr, s.cut, s.second, 3);
            break;
        case 4:
            waistband(cr, s.main.shade(-0.2));
            sideStripes(cr, s.cut, s.second, 2.4);
            break;
        case 5:
            cuffs(cr, s.cut, s.second, 4);
            waistband(cr, s.second);
            break;
        case 6:
            waistband(cr, s.main.shade(-0.15));
            // Two mirrored pocket openings, from x 8 to 22 on either side. They start at y 3, just
            // under the waistband's lower edge at 5, so the band does not touch them.
            cairo_move_to(cr, -8, kWaist - 8);
            cairo_curve_to(cr, -12, kWaist - 14, -16, kWaist - 14, -22, kWaist - 12);
            cairo_move_to(cr, 8, kWaist - 8);
            cairo_curve_to(cr, 12, kWaist - 14, 16, kWaist - 14, 22, kWaist - 12);
            paint::stroke(cr, s.second, 1.4);
            break;
        case 8:
            sideStripes(cr, s.cut, s.second, 4);
            break;
        case 9:
        case 11:
            waistband(cr, s.second);
            cuffs(cr, s.cut, s.second, 5);
            break;
        case 10:
            waistband(cr, s.second);
            // Three buttons at x -18, -13 and -8, all left of the middle. Each is filled and
            // stroked inside the loop before the next path begins.
            for (int k = 0; k < 3; ++k) {
                paint::circle(cr, -18 + k * 5, kWaist - 12, 1.6);
                paint::fillStroke(cr, pal::gold, kInk, 0.7);
            }
            break;
        case 12:
            // The stripes go first here, so the waistband covers their top 6 units and they appear
            // to come out from under it.
            sideStripes(cr, s.cut, s.second, 2.6);
            waistband(cr, s.main.shade(-0.2));
            break;
        case 14:
            // A height of 14 makes this a leg wrap rather than a hem: 14 / 30 is about 0.47, so it
            // covers t from about 1.46 to 1.93.
            cuffs(cr, s.cut, s.second, 14);
            break;
        case 15:
            // The sash is 8 high where waistband is 6, and its colour is not in the style table,
            // so it is drawn directly instead of through that helper.
            inked(
                cr, [&] { cairo_rectangle(cr, -24, kWaist - 8, 48, 8); },
                [&] { paint::setColor(cr, Rgba::hex(0xf5f5f5)); });
            break;
        case 17:
            // Knee caps centred on the limb's middle joint. The shading spans 7 above and below
            // it, the same as the ellipse's vertical radius, and they cover the plate seams
            // beneath.
            for (const figure::Limb& l : {figure::backLeg(), figure::frontLeg()}) {
                inked(
                    cr, [&] { paint::ellipse(cr, l.x1, l.y1, 9, 7); },
                    [&] { shadeDown(cr, s.main.shade(0.2), l.y1 + 7, l.y1 - 7); });
            }
            waistband(cr, Rgba::hex(0x6d4c41));
            break;
        case 18:
            waistband(cr, s.second);
            // The hanging front panel starts at y 5, exactly where the waistband ends, and narrows
            // from 12 to 6 wide. It stops at -26, which leaves 4 of the kilt showing above its hem
            // at -30.
            inked(
                cr,
                [&] {
                    cairo_move_to(cr, -8, kWaist - 6);
                    cairo_line_to(cr, 4, kWaist - 6);
                    cairo_line_to(cr, 1, -26);
                    cairo_line_to(cr, -5, -26);
                    cairo_close_path(cr);
                },
                [&] { paint::setColor(cr, pal::gold); },
                [&] { detail::stripesH(cr, -10, kWaist, 10, -30, 5, 1.8, Rgba::hex(0x1e88e5)); });
            break;
        case 19:
        case 20:
            waistband(cr, s.second);
            break;
        case 21:
            waistband(cr, s.second);
            detail::bolt(cr, -13, -34, 14, s.second);
            break;
        default:
            break;
    }
}

namespace {

// The measurements here feed the detail drawing as well as the outline. grow moves toe and heel
// outward by its value, so a shoe is 25 + 2 * grow long, or 29 for the bulkiest rows.
struct ShoeStyle {
    double top;   // how high the upper goes
    double grow;  // bulk
    Rgba main, second, sole;
};

// Draws one shoe's upper with its pattern and then the sole strip over its lower edge. Anything
// meant to lie on top of the sole must be drawn after this returns.
void shoe(cairo_t* cr, double ankleX, const ShoeStyle& s, const std::function<void()>& inside) {
    inked(
        cr, [&] { figure::footPath(cr, ankleX, s.grow, s.top); },
        [&] { shadeDown(cr, s.main, s.top, kSoleY); }, inside);
    // The toe points to the left, 17 from the ankle against 8 for the heel. With the ankle at 0
    // and grow 2, heel is 10 and toe is -19, so the strip runs from -18 to 10. drawShoes repeats
    // these formulas, and the two must stay in step.
    double heel = ankleX + 8 + s.grow, toe = ankleX - 17 - s.grow, sole = kSoleY - s.grow * 0.5;
    inked(
        cr, [&] { paint::roundRect(cr, toe + 1, sole, heel - toe - 1, 4.5, 2); },
        [&] { paint::setColor(cr, s.sole); });
}

}  // namespace

// Draws the pair for an item. Each foot is completed with its details before the next begins, so
// the front shoe covers the back one where they overlap.
void drawShoes(cairo_t* cr, int index) {
    // Heights of the upper as y values tied to the ankle. Several details are placed from a row's
    // top, so changing one of these moves cuffs, laces and straps along with it.
    constexpr double low = kAnkleY - 1, high = kAnkleY + 14, boot = kAnkleY + 20;
    static const ShoeStyle styles[kWearables] = {
        {low, 0, pal::white, Rgba::hex(0x90a4ae), Rgba::hex(0xb0bec5)},                // Plain Sneakers
        {low, 0, Rgba::hex(0x283593), pal::white, pal::white},                         // Canvas Shoes
        {low - 2, 0, pal::white, Rgba::hex(0x212121), pal::white},                     // Slip-ons
        {low, 0.5, Rgba::hex(0x76ff03), Rgba::hex(0x1b5e20), pal::white},              // Running Shoes
        {low, 0.5, pal::white, Rgba::hex(0x1e88e5), Rgba::hex(0xc28e4e)},              // Court Shoes
        {high, 0.5, Rgba::hex(0xe53935), pal::white, pal::white},                      // High-tops
        {boot, 1.5, Rgba::hex(0x8d6e63), Rgba::hex(0xffca28), Rgba::hex(0x3e2723)},    // Hiking Boots
        {low, 0.5, Rgba::hex(0x6a1b9a), pal::gold, pal::white},                        // Club Shoes
        {low, 0, Rgba::hex(0x80deea), pal::white, pal::white},                         // Light Trainers
        {low, 0.5, Rgba::hex(0xff6d00), pal::white, Rgba::hex(0x263238)},              // Spiked Shoes
        {high, 1, Rgba::hex(0x1c1c24), pal::white, Rgba::hex(0x111111)},               // Sailor Boots
        {low, 0, Rgba::hex(0x1c1c24), pal::white, pal::white},                         // Kung Fu Shoes
        {low, 0.5, Rgba::hex(0x6d3b1f), Rgba::hex(0x3e2010), Rgba::hex(0x2a150a)},     // Leather Shoes
        {boot, 1, Rgba::hex(0x4e342e), pal::grey, Rgba::hex(0x1b0f0a)},                // Pilot Boots
        {high, 0, Rgba::hex(0x283046), Rgba::hex(0x9e9e9e), Rgba::hex(0x111111)},      // Ninja Tabi
        {high - 4, 0, Rgba::hex(0xf5f5f5), Rgba::hex(0xc62828), Rgba::hex(0xd9b26a)},  // Samurai Sandals
        {boot, 2, Rgba::hex(0x6d4c41), Rgba::hex(0xeee0c8), Rgba::hex(0x3e2723)},      // Viking Boots
        {boot, 2, Rgba::hex(0xb0bac4), Rgba::hex(0x78838f), Rgba::hex(0x5f6673)},      // Knight Sabatons
        {high - 4, 0.5, Rgba::hex(0xfaf6ea), pal::gold, pal::gold},                    // Pharaoh Sandals
        {boot, 1.5, Rgba::hex(0xe64a19), pal::gold, Rgba::hex(0x8e1c00)},              // Phoenix Boots
        {boot, 2, Rgba::hex(0x2e7d32), Rgba::hex(0xe9e0c0), Rgba::hex(0x1b4d1e)},      // Dragon Claw Boots
        {boot, 1.5, Rgba::hex(0x283593), Rgba::hex(0xffd600), Rgba::hex(0xffd600)},    // Thunder Boots
        {high, 1, pal::gold, pal::white, pal::white},                                  // Champion Sneakers
    };
    int i = ((index % kWearables) + kWearables) % kWearables;
    const ShoeStyle& s = styles[i];
    for (const figure::Limb& l : {figure::backLeg(), figure::frontLeg()}) {
        double ax = l.x2;
        double toe = ax - 17 - s.grow, heel = ax + 8 + s.grow;
        // Built anew for each foot because the lambdas refer to this pass's toe and heel. They are
        // used by the call to shoe below, while those locals still exist.
        std::function<void()> inside;
        switch (i) {
            case 2:
                inside = [&] { detail::checks(cr, toe - 4, s.top + 2, heel + 4, kSoleY - 2, 4, s.second); };
                break;
            case 16:
            case 17:
            case 21:
                inside = [&] {
                    // Seams every 6 from just below the top edge. The loop stops 4 above the sole
                    // line, so a taller upper gets more seams and none falls on the sole strip.
                    for (double y = s.top - 6; y > kSoleY + 4; y -= 6) {
                        cairo_move_to(cr, toe - 4, y);
                        cairo_line_to(cr, heel + 4, y);
                    }
                    paint::stroke(cr, kInk.withAlpha(0.45), 1.2);
                };
                break;
            case 20:
                inside = [&] {
                    detail::scales(cr, toe - 4, s.top + 2, heel + 4, kSoleY, 5, s.main.shade(0.45));
                };
                break;
            case 22:
                inside = [&] { detail::sheen(cr, toe, heel, 0.4, 0.5); };
                break;
            default:
                break;
        }
        shoe(cr, ax, s, inside);
        // details on the side of the shoe
        switch (i) {
            case 0:
            case 3:
            case 7:
            case 8:
            case 22:
                cairo_move_to(cr, toe + 8, kSoleY + 6);
                cairo_curve_to(cr, ax - 4, kSoleY + 4, ax + 2, kSoleY + 9, heel - 1, kSoleY + 11);
                paint::stroke(cr, s.second, 2.4);
                break;
            case 1:
            case 11:
                // A toe cap, shared by two shoes. The second of them also gets a strap across the
                // instep, stroked separately because inked handles the cap's path by itself.
                inked(
                    cr,
                    [&] {
                        cairo_move_to(cr, toe + 1, kSoleY + 5);
                        cairo_curve_to(cr, toe + 1, kSoleY + 9, toe + 5, kSoleY + 10, toe + 9, kSoleY + 10);
                        cairo_line_to(cr, toe + 9, kSoleY + 4);
                        cairo_close_path(cr);
                    },
                    [&] { paint::setColor(cr, s.second); });
                if (i == 11) {
                    cairo_move_to(cr, ax - 6, kSoleY + 12);
                    cairo_line_to(cr, ax + 6, kSoleY + 12);
                    paint::stroke(cr, s.second, 2);
                }
                break;
            case 4:
                for (int k = 0; k < 3; ++k) {
                    cairo_move_to(cr, ax - 4 + k * 4, kSoleY + 5);
                    cairo_line_to(cr, ax - 1 + k * 4, kSoleY + 12);
                }
                paint::stroke(cr, s.second, 2);
                break;
            case 5:
            case 6:
            case 10:
                // Laces on the toe side of the ankle, one rung every 4. The count follows from the
                // height of the upper, so the tall boot gets more than the high-tops without a
                // case of its own.
                for (double y = kSoleY + 10; y < s.top - 2; y += 4) {
                    cairo_move_to(cr, ax - 7, y);
                    cairo_line_to(cr, ax - 2, y + 2);
                }
                paint::stroke(cr, s.second, 1.5);
                if (i == 5) {
                    paint::circle(cr, ax + 5, s.top - 6, 3.5);
                    paint::fillStroke(cr, s.second, kInk, 1);
                }
                break;
            case 9:
                // Four spikes 6 apart, starting 3 behind the toe and hanging 3.5 below the sole
                // line. The last is at toe + 21, still under the shoe, which is 26 long for this
                // row.
                for (int k = 0; k < 4; ++k) {
                    double x = toe + 3 + k * 6;
                    cairo_move_to(cr, x - 1.5, kSoleY);
                    cairo_line_to(cr, x, kSoleY - 3.5);
                    cairo_line_to(cr, x + 1.5, kSoleY);
                    cairo_close_path(cr);
                }
                paint::fillStroke(cr, pal::grey.shade(0.4), kInk, 0.8);
                cairo_move_to(cr, toe + 6, kSoleY + 7);
                cairo_line_to(cr, heel - 2, kSoleY + 10);
                paint::stroke(cr, s.second, 2.4);
                break;
            case 12:
                cairo_move_to(cr, toe + 6, kSoleY + 10);
                cairo_curve_to(cr, toe + 10, kSoleY + 13, ax - 6, kSoleY + 13, ax - 3, kSoleY + 11);
                paint::stroke(cr, pal::white.withAlpha(0.5), 1.6);
                break;
            case 13:
            case 16:
                inked(
                    cr, [&] { cairo_rectangle(cr, ax - 8, s.top - 7, 18, 7); },
                    [&] { paint::setColor(cr, s.second); });
                if (i == 13) {
                    // The buckle is 9 high over a 7 high cuff and sticks out by 1 above and below,
                    // so it has to be drawn after the cuff.
                    inked(
                        cr, [&] { cairo_rectangle(cr, ax - 3, s.top - 8, 6, 9); },
                        [&] { paint::setColor(cr, pal::gold); });
                }
                break;
            case 14:
                cairo_move_to(cr, toe + 7, kSoleY + 1);
                cairo_line_to(cr, toe + 7, kSoleY + 8);
                paint::stroke(cr, kInk, 1.6);
                // Wrappings up to the top edge, each rising 3 over a width of 16. The short ink
                // line before them marks the split between the toes.
                for (double y = kSoleY + 10; y < s.top; y += 4) {
                    cairo_move_to(cr, ax - 8, y);
                    cairo_line_to(cr, ax + 8, y + 3);
                }
                paint::stroke(cr, s.second, 1.3);
                break;
            case 15:
            case 18:
                // Three straps start 7 apart near the toe and draw together at the ankle, ending 3
                // apart in height. On the jewelled pair, the stone is drawn last and sits over the
                // upper ends.
                for (int k = 0; k < 3; ++k) {
                    cairo_move_to(cr, toe + 4 + k * 7, kSoleY + 3);
                    cairo_line_to(cr, ax + 2, s.top - 3 - k * 3);
                }
                paint::stroke(cr, s.second, 2.2);
                if (i == 18) {
                    paint::circle(cr, ax + 2, s.top - 4, 2.6);
                    paint::fillStroke(cr, Rgba::hex(0x1e88e5), kInk, 0.8);
                }
                break;
            case 19:
                // Three flames 7 apart standing on the boot's rim. Their base is 1 below the top
                // so that they join the boot, and their tips reach 12 above it.
                for (int k = 0; k < 3; ++k) {
                    cairo_move_to(cr, ax - 9 + k * 7, s.top - 1);
                    cairo_curve_to(cr, ax - 10 + k * 7, s.top + 6, ax - 6 + k * 7, s.top + 8, ax - 4 + k * 7,
                                   s.top + 12);
                    cairo_curve_to(cr, ax - 2 + k * 7, s.top + 6, ax - 3 + k * 7, s.top + 2, ax - 3 + k * 7,
                                   s.top - 1);
                    cairo_close_path(cr);
                }
                paint::fillStroke(cr, pal::gold, kInk, 1);
                break;
            case 20:
                // Three claws 5 apart that curve forward and down. The first one's tip lies 7
                // beyond the toe and 3 below the sole line, outside the shoe's own outline.
                for (int k = 0; k < 3; ++k) {
                    double x = toe - 1 + k * 5;
                    cairo_move_to(cr, x + 2, kSoleY + 3);
                    cairo_curve_to(cr, x - 3, kSoleY + 2, x - 5, kSoleY, x - 6, kSoleY - 3);
                    cairo_curve_to(cr, x - 2, kSoleY - 2, x + 2, kSoleY - 1, x + 4, kSoleY + 1);
                    cairo_close_path(cr);
                }
                paint::fillStroke(cr, s.second, kInk, 1);
                break;
            case 21:
                detail::bolt(cr, ax - 3, (s.top + kSoleY) / 2 + 2, 14, s.second);
                break;
            default:
                break;
        }
        // Kept out of the switch above, where this item has no case. The plate reaches 6 past the
        // toe and is drawn last to cover the tip of both the upper and the sole.
        if (i == 17) {  // the sabaton's pointed steel toe
            inked(
                cr,
                [&] {
                    cairo_move_to(cr, toe + 8, kSoleY + 9);
                    cairo_line_to(cr, toe - 6, kSoleY + 1);
                    cairo_line_to(cr, toe + 8, kSoleY);
                    cairo_close_path(cr);
                },
                [&] { shadeDown(cr, s.main, kSoleY + 9, kSoleY); });
        }
    }
}

}  // namespace assetgen::outfit

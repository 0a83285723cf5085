/*
 * Paints the cartoon players with cairo, from one table of looks, and packs them into a full-body
 * picture or a round portrait. Drawing happens in figure units with y pointing up: enterFigure
 * sets up that space, drawBody lays the parts from back to front and calls drawHead near the end.
 * The table row picks the colours, hair shapes and extras, while its index parity decides man or
 * woman. Parts share the joints returned by the limb functions, so whatever is laid on a limb
 * follows the same bones. Helpers add to or consume cairo's current path, so the order of calls
 * matters throughout.
 */
#include "tools/assetgen/art/figure.h"

#include <cmath>

#include "tools/assetgen/art/shop/figure_parts.h"
#include "tools/assetgen/paint.h"

namespace assetgen::figure {
namespace {

enum class Fringe { Bangs, Spiky, Messy, Slick, Swept, Bob };
enum class BackHair { None, Ponytail, Long, Buns, Bun, Dreads, HighTail };
// One extra can act in several places: Cape is drawn in behind() and changes the brows and mouth
// in face(), MonkeyEars works in behind() and drawHead(), and StarEarring adds the wand in
// drawBody(). A new value compiles without drawing anything, because extrasOnHead() has a default
// branch and the other places test for single values.
enum class Extra { None, Headband, MonkeyEars, Mist, StarEarring, Cape, Glasses, FeatherBand, Mask, Frost };

// The table in character() fills this by position, so a reordered field silently swaps colours:
// the first four are all Rgba and the compiler cannot tell them apart.
struct Character {
    Rgba skin, hair, kit, eyes;
    Fringe fringe;
    BackHair back;
    Extra extra;
    double build;  // 0 slim .. 1 broad
    bool beard;
};

// Even indexes are the women, odd ones the men; each skill gets a look that says it at a glance:
// the boxer's headband, the sprinter's spikes, the monkey girl's ears and tail, the misty
// wanderer's beard, the witch's star, the vampire's cape, the scientist's glasses, the jungle
// warrior's feather, the masked assassin and the frost prince.
const Character& character(int i) {
    // Row order carries meaning, because isMan() goes by the parity of the row. Inserting a single
    // row would turn every later man into a woman and the reverse. The table is static, so the
    // references handed out stay valid after the call.
    static const Character table[kCharacters] = {
        {Rgba::hex(0xe3ad80), Rgba::hex(0x4a2614), Rgba::hex(0xe53935), Rgba::hex(0x4e2c16), Fringe::Bangs,
         BackHair::Ponytail, Extra::Headband, 0.35, false},
        {Rgba::hex(0xf6d2ae), Rgba::hex(0xffc21a), Rgba::hex(0x1e88e5), Rgba::hex(0x2a5fa8), Fringe::Spiky,
         BackHair::None, Extra::None, 0.45, false},
        {Rgba::hex(0xd9a06a), Rgba::hex(0x8a4b1c), Rgba::hex(0xff8f00), Rgba::hex(0x5a3210), Fringe::Bob,
         BackHair::Buns, Extra::MonkeyEars, 0.2, false},
        {Rgba::hex(0xe9d3c0), Rgba::hex(0x7d8f99), Rgba::hex(0x607d8b), Rgba::hex(0x3b4b52), Fringe::Swept,
         BackHair::Long, Extra::Mist, 0.6, true},
        {Rgba::hex(0xf9d9c0), Rgba::hex(0x8e44ad), Rgba::hex(0x7b1fa2), Rgba::hex(0x6a1b9a), Fringe::Bangs,
         BackHair::Long, Extra::StarEarring, 0.1, false},
        {Rgba::hex(0xe6e1ee), Rgba::hex(0x1a1428), Rgba::hex(0x8e0e22), Rgba::hex(0xc62828), Fringe::Slick,
         BackHair::None, Extra::Cape, 0.5, false},
        {Rgba::hex(0xf4d2b0), Rgba::hex(0xe8e4dc), Rgba::hex(0x26a69a), Rgba::hex(0x2e6b5e), Fringe::Swept,
         BackHair::Bun, Extra::Glasses, 0.15, false},
        {Rgba::hex(0x8d5a3b), Rgba::hex(0x1f120a), Rgba::hex(0x2e9d46), Rgba::hex(0x2a1a0e), Fringe::Messy,
         BackHair::Dreads, Extra::FeatherBand, 1.0, true},
        {Rgba::hex(0xd8aa83), Rgba::hex(0x111018), Rgba::hex(0x424354), Rgba::hex(0x5b2a86), Fringe::Bob,
         BackHair::HighTail, Extra::Mask, 0.2, false},
        {Rgba::hex(0xf3e7e6), Rgba::hex(0x9fe3ff), Rgba::hex(0x4fb3ff), Rgba::hex(0x1e88e5), Fringe::Spiky,
         BackHair::None, Extra::Frost, 0.7, false},
    };
    // The double remainder wraps any index into the table, negative ones too: C++ gives -1 % n as
    // -1, adding n makes n - 1, and the second remainder leaves that alone, so -1 selects the last
    // row.
    return table[((i % kCharacters) + kCharacters) % kCharacters];
}

// The one ink colour for outlines here; capsule(), limb() and inkedStroke() lay it down first as a
// wider stroke underneath.
const Rgba kLine = pal::ink;

// Draws the hair that hangs behind the neck and shoulders. drawBody() calls it before the torso
// and limbs, which then cover its inner edge; drawHead() does not call it, so a head drawn alone
// has only its fringe. With y up, hy - 40 is below the head's centre and hy + 24 above it.
void backHair(cairo_t* cr, const Character& ch) {
    const double hx = kHeadX, hy = kHeadY, r = kHeadR;
    Rgba h = ch.hair;
    cairo_new_path(cr);
    switch (ch.back) {
        case BackHair::Ponytail:
            cairo_move_to(cr, hx + 16, hy + 12);
            cairo_curve_to(cr, hx + 46, hy + 14, hx + 44, hy - 22, hx + 34, hy - 40);
            cairo_curve_to(cr, hx + 30, hy - 18, hx + 24, hy - 4, hx + 12, hy);
            cairo_close_path(cr);
            paint::fillStroke(cr, h, kLine, kLineW);
            break;
        case BackHair::HighTail:
            cairo_move_to(cr, hx + 12, hy + 22);
            cairo_curve_to(cr, hx + 50, hy + 34, hx + 52, hy - 6, hx + 44, hy - 30);
            cairo_curve_to(cr, hx + 40, hy - 6, hx + 30, hy + 12, hx + 10, hy + 12);
            cairo_close_path(cr);
            paint::fillStroke(cr, h, kLine, kLineW);
            break;
        case BackHair::Long:
            cairo_move_to(cr, hx - r - 2, hy + 8);
            cairo_curve_to(cr, hx - r - 8, hy - 18, hx - r - 4, hy - 36, hx - 14, hy - 40);
            cairo_line_to(cr, hx + 16, hy - 42);
            cairo_curve_to(cr, hx + r + 6, hy - 38, hx + r + 10, hy - 18, hx + r + 3, hy + 8);
            cairo_close_path(cr);
            paint::fillStroke(cr, h, kLine, kLineW);
            break;
        case BackHair::Buns:
            for (int s = -1; s <= 1; s += 2) {
                paint::circle(cr, hx + s * 17, hy + 24, 10);
                paint::fillStroke(cr, h, kLine, kLineW);
            }
            break;
        case BackHair::Bun:
            paint::circle(cr, hx + 10, hy + 27, 11);
            paint::fillStroke(cr, h, kLine, kLineW);
            // The pin runs right through the bun: its midpoint is (hx + 11, hy + 28), one unit
            // from the bun's centre on each axis.
            cairo_move_to(cr, hx + 2, hy + 36);
            cairo_line_to(cr, hx + 20, hy + 20);
            paint::stroke(cr, pal::woodDark, 2.5);
            break;
        case BackHair::Dreads:
            // Five strands start 9 units apart, from hx - 16 to hx + 20. They fan out to the right
            // by 4 + k and end in turn at hy - 30 and hy - 36, so the tips look uneven. capsule()
            // inks each one, hence no fillStroke here.
            for (int k = 0; k < 5; ++k) {
                double x = hx - 16 + k * 9;
                capsule(cr, x, hy + 4, x + 4 + k, hy - 30 - (k % 2) * 6, 6, h);
            }
            break;
        case BackHair::None:
            break;
    }
}

// Each case only lays an outline over the top of the head and leaves it open; the shared code
// after the switch closes, fills and inks it. A new style must therefore leave a single path and
// not paint it itself.
void fringe(cairo_t* cr, const Character& ch) {
    const double hx = kHeadX, hy = kHeadY, r = kHeadR;
    cairo_new_path(cr);
    switch (ch.fringe) {
        case Fringe::Spiky:
            cairo_move_to(cr, hx - r - 1, hy + 4);
            for (int k = 0; k < 6; ++k) {
                // Six teeth share the half circle from left (pi) to right (0): a is the tip in the
                // middle of a sixth, b the valley at its end. For k = 0 the valley is at 150
                // degrees and the tip at 165, plus 0.15 radians, which makes about 174 and leans
                // every spike to the left, the way the face looks.
                double a = M_PI * (1 - (k + 0.5) / 6.0) + 0.15;
                double b = M_PI * (1 - (k + 1) / 6.0);
                cairo_line_to(cr, hx + (r + 13) * std::cos(a), hy + 4 + (r + 10) * std::sin(a));
                cairo_line_to(cr, hx + (r - 1) * std::cos(b), hy + 4 + (r - 4) * std::sin(b));
            }
            cairo_curve_to(cr, hx + 10, hy + 14, hx - 10, hy + 14, hx - r - 1, hy + 4);
            break;
        case Fringe::Slick:
            cairo_move_to(cr, hx - r - 1, hy + 2);
            cairo_curve_to(cr, hx - r - 2, hy + 32, hx + r + 2, hy + 32, hx + r + 1, hy + 2);
            // The two lower curves meet at (hx - 1, hy + 6), below the hairline on either side,
            // which gives the hair its point in the middle of the forehead.
            cairo_curve_to(cr, hx + 14, hy + 12, hx + 6, hy + 12, hx - 1, hy + 6);
            cairo_curve_to(cr, hx - 6, hy + 12, hx - 14, hy + 12, hx - r - 1, hy + 2);
            break;
        case Fringe::Messy:
            cairo_move_to(cr, hx - r - 2, hy);
            for (int k = 0; k <= 8; ++k) {
                // Nine points go from pi to 0 in steps of 22.5 degrees, at r + 8 for even k and r
                // + 4 for odd k, which makes the ragged edge. The divisor has to stay 8.0: with
                // integer division k / 8 would be 0 up to the last point.
                double a = M_PI * (1 - k / 8.0);
                double rr = r + (k % 2 ? 4 : 8);
                cairo_line_to(cr, hx + rr * std::cos(a), hy + 3 + rr * std::sin(a));
            }
            cairo_line_to(cr, hx + r + 2, hy);
            cairo_curve_to(cr, hx + 12, hy + 12, hx - 12, hy + 14, hx - r - 2, hy);
            break;
        case Fringe::Swept:
            cairo_move_to(cr, hx - r - 1, hy + 2);
            cairo_curve_to(cr, hx - r - 3, hy + 36, hx + r + 3, hy + 34, hx + r + 1, hy + 2);
            cairo_curve_to(cr, hx + 10, hy + 18, hx - 10, hy + 14, hx - r - 1, hy + 2);
            break;
        case Fringe::Bob:
            cairo_move_to(cr, hx - r - 3, hy - 8);
            cairo_curve_to(cr, hx - r - 6, hy + 36, hx + r + 6, hy + 36, hx + r + 3, hy - 8);
            // The sides reach down to hy - 8, lower than in the other styles, and the path comes
            // back up inside them, so two locks frame the face.
            cairo_line_to(cr, hx + r - 4, hy - 8);
            cairo_curve_to(cr, hx + r - 2, hy + 8, hx + 10, hy + 12, hx + 4, hy + 12);
            cairo_line_to(cr, hx - 14, hy + 12);
            cairo_curve_to(cr, hx - r + 2, hy + 8, hx - r + 4, hy, hx - r + 2, hy - 8);
            break;
        case Fringe::Bangs:
            cairo_move_to(cr, hx - r - 1, hy + 2);
            cairo_curve_to(cr, hx - r - 3, hy + 34, hx + r + 3, hy + 34, hx + r + 1, hy + 2);
            cairo_curve_to(cr, hx + 16, hy + 14, hx + 2, hy + 16, hx - 6, hy + 10);
            cairo_curve_to(cr, hx - 12, hy + 16, hx - 18, hy + 10, hx - r - 1, hy + 2);
            break;
    }
    cairo_close_path(cr);
    // The gradient runs in figure units from hy + 32 at the crown down to hy, so it spans every
    // style alike, whatever the outline's own height.
    paint::setLinear(cr, 0, hy + 32, 0, hy, {{0, ch.hair.shade(0.3)}, {1, ch.hair.shade(-0.15)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, kLine, kLineW);
    // a shine strand
    cairo_move_to(cr, hx - 12, hy + 22);
    cairo_curve_to(cr, hx - 6, hy + 27, hx + 4, hy + 28, hx + 10, hy + 25);
    paint::stroke(cr, pal::white.withAlpha(0.35), 2.2);
}

// Draws the features over an already painted skull; the fringe comes afterwards and may cover the
// brows. Within it the beard precedes the mouth, and a mask ends the function early.
void face(cairo_t* cr, const Character& ch, bool man) {
    const double hx = kHeadX, hy = kHeadY;
    // the figure looks a little to the left: the eyes sit left of the head's middle
    const double ex = hx - 3;
    // The cape doubles as the sign of the vampire, so any other row given Extra::Cape would also
    // get the fangs and slanted brows.
    bool vampire = ch.extra == Extra::Cape;
    for (int s = -1; s <= 1; s += 2) {
        double x = ex + s * 8.5;
        paint::ellipse(cr, x, hy + 1, man ? 3.8 : 4.4, man ? 4.6 : 5.6);
        paint::fill(cr, pal::white);
        // This outlines the same ellipse that was just filled. Where no stroke follows a fill, as
        // with the iris below, cairo_new_path drops the old shape so that it does not join the
        // next one.
        paint::stroke(cr, kLine, 1.2);
        // The iris sits 1.3 left of the eye's centre for both eyes, without the factor s, so both
        // look the same way instead of being mirrored.
        paint::circle(cr, x - 1.3, hy + 0.4, man ? 2.3 : 2.7);
        paint::fill(cr, ch.eyes);
        cairo_new_path(cr);
        paint::circle(cr, x - 2.1, hy + 1.8, 0.9);
        paint::fill(cr, pal::white);
        cairo_new_path(cr);
        if (!man) {  // lashes at the outer corner
            cairo_move_to(cr, x + s * 3.6, hy + 4.6);
            cairo_line_to(cr, x + s * 6.2, hy + 6.4);
            paint::stroke(cr, kLine, 1.4);
        }
        // Brows normally rise by 1 from left to right. The vampire's start 1 lower and their right
        // end moves by 2 * s: for a man the left brow runs level at hy + 7.5, while the right one
        // climbs from hy + 7.5 to hy + 11.5.
        cairo_move_to(cr, x - 4, hy + (man ? 8.5 : 9.5) + (vampire ? -1 : 0));
        cairo_line_to(cr, x + 4, hy + (man ? 9.5 : 10.5) + (vampire ? 2 * s : 0));
        paint::stroke(cr, ch.hair.shade(-0.45), man ? 2.6 : 1.6);
    }
    // nose, cheeks
    cairo_move_to(cr, ex - 2, hy - 1);
    cairo_line_to(cr, ex - 4, hy - 5);
    cairo_line_to(cr, ex - 1, hy - 5.5);
    paint::stroke(cr, ch.skin.shade(-0.35), 1.3);
    for (int s = -1; s <= 1; s += 2) {
        paint::circle(cr, ex + s * 13, hy - 7, 3.2);
        paint::fill(cr, pal::red.withAlpha(man ? 0.12 : 0.28));
        cairo_new_path(cr);
    }
    if (ch.beard) {
        // A crescent along the jaw. The middle of its upper edge lies near hy - 11.5, where the
        // mouth's curve passes as well, so the mouth has to be drawn after it to stay visible.
        cairo_move_to(cr, hx - kHeadR + 3, hy - 4);
        cairo_curve_to(cr, hx - 16, hy - 30, hx + 14, hy - 30, hx + kHeadR - 3, hy - 4);
        cairo_curve_to(cr, hx + 10, hy - 14, hx - 14, hy - 14, hx - kHeadR + 3, hy - 4);
        cairo_close_path(cr);
        paint::fillStroke(cr, ch.hair.shade(-0.1), kLine, 1.4);
    }
    if (ch.extra == Extra::Mask) {
        cairo_move_to(cr, hx - kHeadR + 1, hy - 2);
        cairo_curve_to(cr, hx - 10, hy - 4, hx + 10, hy - 4, hx + kHeadR - 1, hy - 2);
        // cairo_arc_negative takes whole turns off the end angle until it is below the start, so
        // pi + 0.08 becomes about 0.08 - pi. The arc then passes through -pi/2, which is the chin
        // with y up; cairo_arc would go over the top of the head instead.
        cairo_arc_negative(cr, hx, hy, kHeadR, -0.08, M_PI + 0.08);
        cairo_close_path(cr);
        paint::fillStroke(cr, Rgba::hex(0x2b2c38), kLine, kLineW);
        cairo_move_to(cr, hx + kHeadR - 2, hy - 3);
        cairo_curve_to(cr, hx + kHeadR + 10, hy - 2, hx + kHeadR + 14, hy - 10, hx + kHeadR + 16, hy - 16);
        paint::stroke(cr, Rgba::hex(0x2b2c38), 3);
        // The mask hides the mouth, so neither lips nor fangs are drawn.
        return;
    }
    cairo_new_path(cr);
    if (man) {
        cairo_move_to(cr, ex - 6, hy - 10);
        cairo_curve_to(cr, ex - 2, hy - 13, ex + 3, hy - 13, ex + 6, hy - 10);
        paint::stroke(cr, Rgba::hex(0x6a2a1e), 2);
    } else {
        cairo_move_to(cr, ex - 5, hy - 9.5);
        cairo_curve_to(cr, ex - 2, hy - 14, ex + 2, hy - 14, ex + 5, hy - 9.5);
        cairo_close_path(cr);
        paint::fillStroke(cr, Rgba::hex(0xd9405a), Rgba::hex(0x7a1e2a), 1.2);
    }
    if (vampire) {
        // Fangs hang from the mouth line at hy - 11 to tips at hy - 15.5, mirrored about ex rather
        // than the head's middle, so they stay in line with the shifted face.
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, ex + s * 4, hy - 11);
            cairo_line_to(cr, ex + s * 2.8, hy - 15.5);
            cairo_line_to(cr, ex + s * 1.6, hy - 11.4);
            cairo_close_path(cr);
            paint::fillStroke(cr, pal::white, kLine, 0.8);
        }
    }
}

// Runs last in drawHead(), so these pieces lie over both face and fringe. Extras that belong
// behind the figure or under the features are drawn elsewhere and fall to the default branch.
void extrasOnHead(cairo_t* cr, const Character& ch) {
    const double hx = kHeadX, hy = kHeadY, r = kHeadR;
    switch (ch.extra) {
        case Extra::Headband:
        case Extra::FeatherBand: {
            Rgba band = ch.extra == Extra::Headband ? ch.kit : Rgba::hex(0xc0392b);
            inkedStroke(
                cr,
                [&] {
                    cairo_move_to(cr, hx - r, hy + 10);
                    cairo_curve_to(cr, hx - 8, hy + 15, hx + 8, hy + 15, hx + r, hy + 10);
                },
                band, 5, 7.5);
            if (ch.extra == Extra::FeatherBand) {
                cairo_move_to(cr, hx + r - 2, hy + 12);
                cairo_curve_to(cr, hx + r + 16, hy + 26, hx + r + 12, hy + 42, hx + r + 6, hy + 48);
                cairo_curve_to(cr, hx + r + 2, hy + 32, hx + r - 4, hy + 22, hx + r - 2, hy + 12);
                paint::fillStroke(cr, pal::gold, kLine, 1.4);
            } else {
                cairo_move_to(cr, hx + r - 2, hy + 10);
                cairo_line_to(cr, hx + r + 12, hy + 2);
                cairo_line_to(cr, hx + r + 10, hy + 12);
                cairo_close_path(cr);
                paint::fillStroke(cr, band, kLine, 1.4);
            }
            break;
        }
        case Extra::Glasses:
            for (int s = -1; s <= 1; s += 2) {
                // The offsets -3 and 8.5 repeat the eye positions in face(); change them together
                // or the lenses slide off the eyes. The inner rims end at hx - 5.1 and hx - 0.9,
                // so the bridge from hx - 5.6 to hx - 0.4 overlaps each by half a unit and leaves
                // no gap.
                paint::circle(cr, hx - 3 + s * 8.5, hy + 1, 6.4);
                paint::fill(cr, pal::ice.withAlpha(0.25));
                paint::stroke(cr, Rgba::hex(0x3e2723), 1.8);
            }
            cairo_move_to(cr, hx - 5.6, hy + 2);
            cairo_line_to(cr, hx - 0.4, hy + 2);
            paint::stroke(cr, Rgba::hex(0x3e2723), 1.6);
            break;
        case Extra::StarEarring:
            paint::star(cr, hx + r - 2, hy - 12, 5, 2.2);
            paint::fillStroke(cr, pal::gold, kLine, 1);
            break;
        case Extra::Frost:
            for (int k = 0; k < 3; ++k) {
                double x = hx - 12 + k * 12, y = hy + 26 + (k % 2) * 4;
                paint::star(cr, x, y, 4.5, 1.6, 6);
                paint::fill(cr, pal::white);
                cairo_new_path(cr);
            }
            break;
        default:
            break;
    }
}

// Extra pieces drawn behind the whole figure.
void behind(cairo_t* cr, const Character& ch) {
    // drawBody() calls this before anything else, so the cape, tail and mist are covered by every
    // part that overlaps them. The collar follows the cape to lie on top of it.
    if (ch.extra == Extra::Cape) {
        cairo_move_to(cr, -22, 48);
        cairo_curve_to(cr, -40, 10, -44, -30, -40, -50);
        cairo_line_to(cr, 44, -50);
        cairo_curve_to(cr, 46, -20, 40, 20, 22, 48);
        cairo_close_path(cr);
        paint::setLinear(cr, -40, 0, 44, 0, {{0, Rgba::hex(0x1c1020)}, {1, Rgba::hex(0x3a1530)}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, kLine, kLineW);
        // the high collar around the neck
        cairo_move_to(cr, -16, 46);
        cairo_line_to(cr, -26, 66);
        cairo_line_to(cr, -8, 54);
        cairo_line_to(cr, 8, 54);
        cairo_line_to(cr, 24, 66);
        cairo_line_to(cr, 16, 46);
        cairo_close_path(cr);
        paint::fillStroke(cr, Rgba::hex(0xb71c1c), kLine, kLineW);
    }
    if (ch.extra == Extra::MonkeyEars) {  // a curling tail
        // The tail takes the hair colour; of its 8 units of ink, 1.5 show on each side of the 5
        // wide colour stroke.
        inkedStroke(
            cr,
            [&] {
                cairo_move_to(cr, 14, -6);
                cairo_curve_to(cr, 40, -10, 50, 10, 44, 26);
                cairo_curve_to(cr, 40, 36, 30, 32, 34, 24);
            },
            ch.hair, 5, 8);
    }
    if (ch.extra == Extra::Mist) {
        for (int k = 0; k < 4; ++k) {
            paint::ellipse(cr, -34 + k * 22, -70 + (k % 2) * 5, 16, 6);
            paint::fill(cr, Rgba::hex(0xcfd8dc, 0.55));
            cairo_new_path(cr);
        }
    }
}

}  // namespace

// Ink thickness in figure units, so it grows with the scale given to enterFigure(): at the
// portrait's 1.5 it covers 2.7 pixels.
const double kLineW = 1.8;

// Draws a rounded bar by stroking one line twice, ink first and colour over it. The ink is wider
// by kLineW on both sides: a width of 6 gets 9.6 of ink. The round cap stays set on the context
// afterwards.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    paint::setColor(cr, kLine);
    cairo_set_line_width(cr, width + kLineW * 2);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    paint::setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The path callback runs twice, once per stroke, so it must lay the same path each time and have
// no other effect. inkWidth is the full width of the lower stroke, not a margin, and needs to
// exceed width for an outline to show.
void inkedStroke(cairo_t* cr, const std::function<void()>& path, const Rgba& c, double width,
                 double inkWidth) {
    path();
    paint::stroke(cr, kLine, inkWidth);
    path();
    paint::stroke(cr, c, width);
}

// Both segments are stroked as one path, and the ink pass is finished before the colour pass.
// Inking and colouring each segment in turn would leave a dark line across the elbow or knee. The
// round cap and join stay set on the context when it returns.
void limb(cairo_t* cr, const Limb& l, double width, const Rgba& c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, l.x0, l.y0);
        cairo_line_to(cr, l.x1, l.y1);
        cairo_line_to(cr, l.x2, l.y2);
        paint::setColor(cr, pass ? c : kLine);
        cairo_set_line_width(cr, pass ? width : width + kLineW * 2);
        cairo_stroke(cr);
    }
}

// The three points are shoulder, elbow and wrist. The wrist stops at an offset of (1, 4) from the
// grip, within the hand's radius of 6.8, so the hand circle drawn afterwards hides the end of the
// arm.
Limb frontArm() {
    return {-20, 42, -31, 12, kGripX + 1, kGripY + 4};
}
Limb backArm() {
    return {20, 42, 26, 12, kFreeHandX, kFreeHandY + 3};
}
Limb frontLeg() {
    return {-9, 0, -11, -30, -12, kAnkleY};
}
Limb backLeg() {
    return {9, 0, 10, -30, 11, kAnkleY};
}

// Returns the part of a limb from its start up to t, where 0 to 1 covers the first segment and 1
// to 2 the second. For frontLeg(), t = 0.5 gives (-9, 0) and (-10, -15); t = 1.5 gives hip, knee
// and the middle of the shin. At exactly 1 the joint is not repeated. t is not clamped, so values
// outside 0 to 2 run past the ends.
std::vector<std::pair<double, double>> along(const Limb& l, double t) {
    std::vector<std::pair<double, double>> p{{l.x0, l.y0}};
    if (t <= 1) {
        p.push_back({l.x0 + (l.x1 - l.x0) * t, l.y0 + (l.y1 - l.y0) * t});
        return p;
    }
    p.push_back({l.x1, l.y1});
    double u = t - 1;
    p.push_back({l.x1 + (l.x2 - l.x1) * u, l.y1 + (l.y2 - l.y1) * u});
    return p;
}

// Adds a shoe outline to the current path and leaves the painting to the caller. The toe points
// left, 17 units from the ankle against 8 for the heel. grow pushes out both ends and lowers the
// sole by half as much: with 2, the heel is at +10, the toe at -19 and the sole 1 lower.
void footPath(cairo_t* cr, double ankleX, double grow, double top) {
    double heel = ankleX + 8 + grow, toe = ankleX - 17 - grow;
    double sole = kSoleY - grow * 0.5;
    cairo_move_to(cr, heel - 2, top);
    cairo_line_to(cr, ankleX - 5, top);
    cairo_curve_to(cr, ankleX - 8, kAnkleY - 6, toe + 2, kAnkleY - 7, toe, sole + 5);
    cairo_curve_to(cr, toe - 1, sole + 1, toe + 2, sole, toe + 5, sole);
    cairo_line_to(cr, heel - 2, sole);
    cairo_curve_to(cr, heel + 1, sole, heel + 1, sole + 3, heel, sole + 6);
    cairo_close_path(cr);
}

// Adds a closed torso outline, symmetric about x = 0, with a neckline dipping to kShoulderY - 1.
// The waist takes only 0.8 of widen, so broad figures taper: widen 4 gives half widths of 25 at
// the shoulders and 20.2 at the waist.
void torsoPath(cairo_t* cr, double widen, double bottomY) {
    double sh = 21 + widen, wa = 17 + widen * 0.8;
    cairo_move_to(cr, -sh, kShoulderY + 2);
    cairo_curve_to(cr, -sh - 3, kShoulderY - 14, -wa - 1, kWaistY + 14, -wa, bottomY);
    cairo_line_to(cr, wa, bottomY);
    cairo_curve_to(cr, wa + 1, kWaistY + 14, sh + 3, kShoulderY - 14, sh, kShoulderY + 2);
    cairo_curve_to(cr, sh - 8, kShoulderY + 6, 8, kShoulderY + 4, 0, kShoulderY - 1);
    cairo_curve_to(cr, -8, kShoulderY + 4, -sh + 8, kShoulderY + 6, -sh, kShoulderY + 2);
    cairo_close_path(cr);
}

// Moves the origin to the picture's centre, flips y so that up is positive, then shifts (fx, fy)
// onto that centre. The order counts: the last shift is in figure units, so the focus point stays
// centred at any scale. The change stays on the context, so wrap the call in save and restore if
// more drawing in pixels follows.
void enterFigure(cairo_t* cr, int width, int height, double fx, double fy, double scale) {
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -fx, -fy);
}

// The index is wrapped as in character() before the parity test; without that, -1 % 2 would be -1
// and never equal 1.
bool isMan(int index) {
    return (((index % kCharacters) + kCharacters) % kCharacters) % 2 == 1;
}

Rgba characterColor(int index) {
    return character(index).kit;
}

// Needs the space set by enterFigure(). Ears come first so that the skull covers their inner
// halves, then the skull, the features, the fringe and the extras.
void drawHead(cairo_t* cr, int index) {
    const Character& ch = character(index);
    const double hx = kHeadX, hy = kHeadY, r = kHeadR;
    if (ch.extra == Extra::MonkeyEars) {
        for (int s = -1; s <= 1; s += 2) {
            paint::circle(cr, hx + s * (r + 4), hy + 2, 9);
            paint::fillStroke(cr, ch.hair, kLine, kLineW);
            paint::circle(cr, hx + s * (r + 4), hy + 2, 5);
            paint::fill(cr, ch.skin.shade(0.2));
            cairo_new_path(cr);
        }
    } else {
        // Only the right ear is drawn, because the head is turned a little to the left.
        paint::ellipse(cr, hx + r - 3, hy - 2, 5, 7);
        paint::fillStroke(cr, ch.skin.shade(-0.08), kLine, kLineW);
    }
    paint::ellipse(cr, hx, hy, r, r);
    paint::setRadial(cr, hx - 8, hy + 8, 2, r * 1.3, {{0, ch.skin.shade(0.25)}, {1, ch.skin.shade(-0.12)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, kLine, kLineW);
    if (ch.extra == Extra::MonkeyEars) {
        // The pale muzzle has to be down before face() puts the nose and mouth on it.
        paint::ellipse(cr, hx - 3, hy - 7, 14, 10);
        paint::fill(cr, ch.skin.shade(0.35));
        cairo_new_path(cr);
    }
    face(cr, ch, isMan(index));
    fringe(cr, ch);
    extrasOnHead(cr, ch);
}

void drawBody(cairo_t* cr, int index) {
    const Character& ch = character(index);
    const double b = ch.build;
    // Build thickens the limbs in a straight line: 0 gives arms of 8.5 and legs of 10.5, 0.35
    // gives 10.25 and 12.25, and 1 gives 13.5 and 15.5.
    const double armW = 8.5 + 5 * b, legW = 10.5 + 5 * b;
    Rgba skin = ch.skin, kit = ch.kit;
    behind(cr, ch);
    backHair(cr, ch);
    // back limbs first
    limb(cr, backArm(), armW, skin.shade(-0.06));
    paint::circle(cr, kFreeHandX, kFreeHandY, 6.5);
    paint::fillStroke(cr, skin.shade(-0.06), kLine, kLineW);
    // The back leg comes first so that the front one overlaps it. The sign of the hip's x tells
    // them apart in the loop: 9 for the back leg, which gets the shaded skin, and -9 for the
    // front.
    for (const Limb& l : {backLeg(), frontLeg()}) {
        limb(cr, l, legW, l.x0 > 0 ? skin.shade(-0.06) : skin);
        // socks
        cairo_move_to(cr, l.x2 - 0.3, kAnkleY + 12);
        cairo_line_to(cr, l.x2, kAnkleY);
        // limb() has left round caps on the context, which would push the sock half a leg width
        // past both ends. At legW wide it covers the skin but leaves the leg's ink showing at the
        // sides.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        paint::setColor(cr, pal::white);
        cairo_set_line_width(cr, legW);
        cairo_stroke(cr);
        footPath(cr, l.x2, 0, kAnkleY + 1);
        paint::setLinear(cr, 0, kAnkleY, 0, kSoleY, {{0, pal::white}, {1, Rgba::hex(0xd5dbe3)}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, kLine, kLineW);
        cairo_move_to(cr, l.x2 - 12, kSoleY + 2);
        cairo_line_to(cr, l.x2 + 6, kSoleY + 2);
        paint::stroke(cr, kit, 2.6);
    }
    // shorts
    cairo_move_to(cr, -18 - b * 2, kWaistY + 4);
    cairo_line_to(cr, 18 + b * 2, kWaistY + 4);
    cairo_line_to(cr, 19 + b * 3, -22);
    cairo_line_to(cr, 2, -22);
    cairo_line_to(cr, 0, -8);
    cairo_line_to(cr, -2, -22);
    cairo_line_to(cr, -20 - b * 3, -22);
    cairo_close_path(cr);
    paint::fillStroke(cr, kit.shade(-0.35), kLine, kLineW);
    cairo_move_to(cr, -19 - b * 3, -17);
    cairo_line_to(cr, -3, -17);
    paint::stroke(cr, pal::white.withAlpha(0.7), 2);
    // neck and singlet
    cairo_rectangle(cr, -6.5, kShoulderY - 4, 12, 16);
    paint::fillStroke(cr, skin.shade(-0.1), kLine, kLineW);
    // The neck is already painted, so the singlet hides its lower end. Build maps to a widen of -1
    // for the slimmest figure and 4 for the broadest.
    torsoPath(cr, b * 5 - 1, kWaistY);
    paint::setLinear(cr, 0, kShoulderY, 0, kWaistY, {{0, kit.shade(0.2)}, {1, kit.shade(-0.12)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, kLine, kLineW);
    cairo_move_to(cr, -8, kShoulderY + 1);
    cairo_curve_to(cr, -6, kShoulderY - 8, 6, kShoulderY - 8, 8, kShoulderY + 1);
    paint::stroke(cr, kit.shade(-0.4), 2);
    cairo_move_to(cr, -19 - b * 2, 22);
    cairo_line_to(cr, 19 + b * 2, 22);
    paint::stroke(cr, pal::white.withAlpha(0.55), 3);
    // the racket arm in front
    limb(cr, frontArm(), armW, skin);
    paint::circle(cr, kGripX, kGripY, 6.8);
    paint::fillStroke(cr, skin, kLine, kLineW);
    drawHead(cr, index);
    // The hand circle was painted with the back arm, so the wand lies over it.
    if (ch.extra == Extra::StarEarring) {  // the witch carries her wand in the free hand
        cairo_move_to(cr, kFreeHandX, kFreeHandY);
        cairo_line_to(cr, kFreeHandX + 12, kFreeHandY + 26);
        paint::stroke(cr, kLine, 4);
        paint::star(cr, kFreeHandX + 13, kFreeHandY + 29, 7, 3);
        paint::fillStroke(cr, pal::gold, kLine, 1);
    }
}

Image bodyPicture(int index) {
    Image img(140, 216);
    Canvas c(img);
    // Puts figure point (0, 30) at pixel (70, 108), the middle of the picture.
    enterFigure(c, 140, 216, 0, 30);
    drawBody(c, index);
    return img;
}

Image profilePicture(int index) {
    const int size = 132;
    Image img(size, size);
    Canvas c(img);
    const Character& ch = character(index);
    double m = size / 2.0;
    paint::circle(c, m, m + 2, m - 4);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::circle(c, m, m, m - 5);
    paint::setRadial(c, m, m * 0.7, 4, m, {{0, ch.kit.shade(0.6)}, {1, ch.kit.shade(-0.3)}});
    // The path is kept on purpose: the same circle becomes the clip two lines further on, so the
    // figure ends exactly at the edge of the disc.
    cairo_fill_preserve(c);
    cairo_save(c);
    cairo_clip(c);
    cairo_save(c);
    // Centres (2, 62) at 1.5 times the size, so the 132 pixels show 88 units each way, from y = 18
    // to 106: head and chest. The inner save and restore undo this transform, the outer pair the
    // clip.
    enterFigure(c, size, size, 2, 62, 1.5);
    drawBody(c, index);
    cairo_restore(c);
    cairo_restore(c);
    // Drawn after the clip is lifted, which would otherwise cut off the outer half of the ring.
    // With m = 66 the gold covers radii 58 to 64 and the ink 62.5 to 64.5, overlapping the gold's
    // rim and staying inside the picture's edge at 66.
    paint::circle(c, m, m, m - 5);
    paint::stroke(c, pal::gold, 6);
    paint::circle(c, m, m, m - 2.5);
    paint::stroke(c, pal::ink, 2);
    return img;
}

}  // namespace assetgen::figure

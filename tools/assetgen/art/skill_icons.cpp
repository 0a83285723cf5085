/*
 * Paints a round badge for a character index. skillIcon lays down a disc in the character's accent
 * colour, then moves the origin to its centre and rescales so that the disc's radius is 30 units
 * with y pointing up. drawSkill paints one motif in those units, from overlapping shapes whose
 * order matters because later ones cover earlier ones. inkFill and doubleLine give solid shapes
 * and open lines the same ink edge.
 */
#include <cmath>

#include "tools/assetgen/art/figure.h"
#include "tools/assetgen/paint.h"

// One badge per character skill: fist, accelerate, monkey, fog, magic, vampire, scientist,
// amazon, assassin, ice.
namespace assetgen::figure {
namespace {

// The width w is in badge units, so the edge scales with the icon: at size 126 the scale is 2 and
// the default outline comes out 4 pixels wide.
void inkFill(cairo_t* cr, const Rgba& c, double w = 2) {
    paint::fillStroke(cr, c, pal::ink, w);
}

// A line drawn thick in ink and thinner in colour.
void doubleLine(cairo_t* cr, const Rgba& c, double w) {
    // Stroking uses up the current path, so a copy is kept and appended again for the colour pass.
    // Ink must go first, being wider: it shows 1.5 units on either side of the colour whatever w
    // is. The copy belongs to this function and has to be destroyed here.
    cairo_path_t* path = cairo_copy_path(cr);
    paint::stroke(cr, pal::ink, w + 3);
    cairo_append_path(cr, path);
    paint::stroke(cr, c, w);
    cairo_path_destroy(path);
}

// Expects the origin at the badge centre, y up and about 30 units to the rim. The index should
// already be wrapped into range, since anything outside 0 to 8 falls through to the snowflake.
void drawSkill(cairo_t* c, int index) {
    switch (index) {
        case 0:  // fist: a boxing glove punching to the right
            paint::roundRect(c, -6, -12, 26, 26, 11);
            inkFill(c, pal::red.shade(0.1));
            paint::roundRect(c, 2, -15, 16, 9, 4);
            inkFill(c, pal::red.shade(0.3));
            paint::roundRect(c, -18, -9, 13, 20, 3);
            inkFill(c, pal::white);
            // Three motion lines at y -8, 0 and 8 are gathered into one path, so a single
            // doubleLine call draws them together.
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(c, -28, -8 + k * 8);
                cairo_line_to(c, -22, -8 + k * 8);
            }
            doubleLine(c, pal::gold, 2.5);
            break;
        case 1:  // accelerate: speed chevrons
            // The chevrons step 11 units to the right, with tips at x -7, 4 and 15. They share one
            // path, so the ink of one cannot cover the gold of its neighbour.
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(c, -20 + k * 11, -15);
                cairo_line_to(c, -7 + k * 11, 0);
                cairo_line_to(c, -20 + k * 11, 15);
            }
            doubleLine(c, pal::gold, 5);
            break;
        case 2:  // monkey: a banana
            cairo_move_to(c, -18, -12);
            cairo_curve_to(c, -14, 18, 14, 20, 20, -4);
            cairo_curve_to(c, 10, 8, -8, 6, -12, -14);
            cairo_close_path(c);
            inkFill(c, pal::gold);
            cairo_move_to(c, -18, -12);
            cairo_line_to(c, -16, -18);
            doubleLine(c, pal::woodDark, 3);
            break;
        case 3: {  // fog: a cloud over drifting mist
            auto cloud = [&] {
                paint::circle(c, -11, 2, 10);
                paint::circle(c, 3, 8, 13);
                paint::circle(c, 15, 0, 9);
                paint::roundRect(c, -20, -8, 42, 12, 6);
            };
            // The outline is stroked before the fill. The second pass then hides the ink where the
            // circles overlap inside the cloud, leaving the outer half of the 4-unit stroke
            // visible, so the parts read as one shape.
            cloud();
            paint::stroke(c, pal::ink, 4);
            cloud();
            paint::setColor(c, pal::white.shade(-0.06));
            cairo_fill(c);
            // With y up, -15 and -21 lie below the cloud. The second line is shifted to the right
            // so the mist looks staggered.
            for (int k = 0; k < 2; ++k) {
                cairo_move_to(c, -20 + k * 8, -15 - k * 6);
                cairo_line_to(c, 16 + k * 4, -15 - k * 6);
            }
            doubleLine(c, pal::white, 2.5);
            break;
        }
        case 4:  // magic: wand and star
            cairo_move_to(c, -16, -18);
            cairo_line_to(c, 6, 4);
            doubleLine(c, pal::woodDark, 4);
            // The star is centred just past the wand's end at (6, 4) and drawn after it, which
            // hides the line's tip.
            paint::star(c, 8, 6, 13, 5.5);
            inkFill(c, pal::gold);
            paint::star(c, -12, 12, 4, 1.5, 4);
            paint::fill(c, pal::white);
            cairo_new_path(c);
            break;
        case 5: {  // vampire: a bat
            // The outline runs down the left half and back up the right, and the right half
            // mirrors the left by negating x. Change a point on one side and its partner must
            // follow.
            cairo_move_to(c, 0, 8);
            cairo_curve_to(c, -8, 12, -16, 12, -24, 6);
            cairo_curve_to(c, -20, 0, -18, -4, -20, -10);
            cairo_curve_to(c, -14, -6, -10, -8, -8, -12);
            cairo_curve_to(c, -4, -6, 4, -6, 8, -12);
            cairo_curve_to(c, 10, -8, 14, -6, 20, -10);
            cairo_curve_to(c, 18, -4, 20, 0, 24, 6);
            cairo_curve_to(c, 16, 12, 8, 12, 0, 8);
            cairo_close_path(c);
            inkFill(c, Rgba::hex(0x2a1f3d));
            paint::circle(c, -3, 4, 1.8);
            paint::circle(c, 3, 4, 1.8);
            paint::fill(c, pal::red);
            cairo_new_path(c);
            break;
        }
        case 6:  // scientist: a flask
            // With y up, the neck opens at y 18 and the flask stands on its wide base at y -14.
            cairo_move_to(c, -5, 18);
            cairo_line_to(c, 5, 18);
            cairo_line_to(c, 5, 6);
            cairo_line_to(c, 16, -14);
            cairo_line_to(c, -16, -14);
            cairo_line_to(c, -5, 6);
            cairo_close_path(c);
            inkFill(c, pal::white.withAlpha(0.9));
            // The liquid's surface follows the glass: the wall goes from x 5 at y 6 to x 16 at y
            // -14, which is about 12 at y -7. Moving the level means working out that x again.
            cairo_move_to(c, -12, -7);
            cairo_line_to(c, 12, -7);
            cairo_line_to(c, 16, -14);
            cairo_line_to(c, -16, -14);
            cairo_close_path(c);
            paint::fill(c, Rgba::hex(0x76ff03));
            cairo_new_path(c);
            paint::circle(c, 2, -2, 2.2);
            paint::circle(c, -3, 4, 1.5);
            paint::fill(c, Rgba::hex(0x76ff03));
            cairo_new_path(c);
            break;
        case 7:  // amazon: a javelin
            cairo_move_to(c, -20, -18);
            cairo_line_to(c, 14, 16);
            doubleLine(c, pal::wood, 3.5);
            // The head is painted after the shaft and covers its end at (14, 16).
            cairo_move_to(c, 12, 8);
            cairo_line_to(c, 22, 22);
            cairo_line_to(c, 8, 12);
            cairo_close_path(c);
            inkFill(c, pal::grey.shade(0.4));
            cairo_move_to(c, -20, -18);
            cairo_line_to(c, -22, -10);
            cairo_move_to(c, -20, -18);
            cairo_line_to(c, -12, -20);
            doubleLine(c, pal::red, 2.5);
            break;
        case 8:  // assassin: a shuriken
            paint::star(c, 0, 0, 20, 6, 4, 20);
            inkFill(c, pal::grey.shade(0.35));
            paint::circle(c, 0, 0, 4);
            inkFill(c, pal::ink.shade(0.2), 1);
            break;
        default:  // ice: a snowflake
            // Three full lines through the centre, 60 degrees apart, make six arms. The inner loop
            // uses s to reach both ends of a line and roots two twigs 12 units out from the
            // centre.
            for (int k = 0; k < 3; ++k) {
                double a = k * M_PI / 3;
                cairo_move_to(c, -20 * std::cos(a), -20 * std::sin(a));
                cairo_line_to(c, 20 * std::cos(a), 20 * std::sin(a));
                for (int s = -1; s <= 1; s += 2) {
                    double bx = 12 * s * std::cos(a), by = 12 * s * std::sin(a);
                    cairo_move_to(c, bx, by);
                    cairo_line_to(c, bx + 6 * std::cos(a + s * 2.3), by + 6 * std::sin(a + s * 2.3));
                    cairo_move_to(c, bx, by);
                    cairo_line_to(c, bx + 6 * std::cos(a - s * 2.3), by + 6 * std::sin(a - s * 2.3));
                }
            }
            doubleLine(c, pal::white, 3);
            break;
    }
}

}  // namespace

Image skillIcon(int index, int size) {
    Image img(size, size);
    Canvas c(img);
    Rgba accent = characterColor(index);
    // The 3-pixel margin leaves room for the half of the rim stroke that falls outside the circle.
    double m = size / 2.0, r = m - 3;
    paint::circle(c, m, m, r);
    paint::setRadial(c, m, m * 0.7, 2, r, {{0, accent.shade(0.45)}, {1, accent.shade(-0.35)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 2);
    paint::gloss(c, m - r * 0.8, m - r, r * 1.6, r * 1.2, r * 0.6, 0.3);
    cairo_save(c);
    cairo_translate(c, m, m);
    // Scaling comes after the translation, so the flip happens around the badge centre. At size 66
    // r is 30 and one unit is one pixel.
    cairo_scale(c, r / 30.0, -r / 30.0);  // the badges are drawn with y up
    // In C++ the remainder of a negative number is negative, so the second step brings it back
    // into range: index -1 becomes kCharacters - 1.
    drawSkill(c, ((index % kCharacters) + kCharacters) % kCharacters);
    cairo_restore(c);
    return img;
}

}  // namespace assetgen::figure

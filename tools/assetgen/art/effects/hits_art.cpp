// The super hit's beams and the flash and spark of every hit.
#include <cmath>

#include "tools/assetgen/art/effects/effects_art.h"
#include "tools/assetgen/art/effects/fx.h"
#include "tools/assetgen/art/effects/skills.h"
#include "tools/assetgen/art/icons.h"
#include "tools/assetgen/paint.h"

namespace assetgen::effects {
namespace {

// Each skill's beam colour.
Rgba beamColor(int skill) {
    // The order must match the cases in beamSign, since both are indexed by the same skill number.
    // There is no range check: a number outside the table reads past it.
    static const Rgba colors[kSkills] = {
        pal::orangeDeep, pal::gold,           Rgba::hex(0xffe14a), Rgba::hex(0xc7d3e0), pal::purple,
        pal::redDeep,    Rgba::hex(0x3fdc6a), pal::orange,         Rgba::hex(0x7a3fd0), Rgba::hex(0x62c8ff)};
    return colors[skill];
}

// The skill's sign riding at the head of its beam, centred on (cx, cy), about s across.
void beamSign(cairo_t* cr, int skill, double cx, double cy, double s) {
    // Several branches add to the current path without clearing it first. They rely on beam
    // calling fx::glow just before, whose fill leaves the path empty.
    switch (skill) {
        case 0:
            icons::fist(cr, cx, cy, s, pal::red.shade(0.2));
            break;
        case 1:
            icons::lightning(cr, cx, cy, s, pal::gold);
            break;
        case 2:  // a bunch of bananas
            // The three fruits are set 0.12 s apart and turned by about 20 degrees from one to the
            // next. Moving before rotating makes each turn about its own centre rather than swing
            // round the sign's.
            for (int k = -1; k <= 1; ++k) {
                cairo_save(cr);
                cairo_translate(cr, cx + k * s * 0.12, cy);
                cairo_rotate(cr, k * 0.35);
                cairo_move_to(cr, -s * 0.1, -s * 0.4);
                // The outer curve runs down the right side and the next one returns with a
                // shallower bulge, which leaves a crescent between them.
                cairo_curve_to(cr, s * 0.35, -s * 0.2, s * 0.35, s * 0.25, -s * 0.05, s * 0.42);
                cairo_curve_to(cr, s * 0.15, s * 0.15, s * 0.12, -s * 0.2, -s * 0.1, -s * 0.4);
                cairo_close_path(cr);
                fx::inked(cr, Rgba::hex(0xfff176), pal::woodDark, 2);
                cairo_restore(cr);
            }
            break;
        case 3:  // a cloud
            // The discs gather in one path and get a single fill without an outline, so no seams
            // show where they overlap. Positions and radii are fractions of s.
            for (int k = 0; k < 4; ++k) {
                const double pos[][3] = {
                    {-0.22, 0.08, 0.2}, {0.0, -0.08, 0.26}, {0.24, 0.06, 0.2}, {0.02, 0.12, 0.22}};
                paint::circle(cr, cx + pos[k][0] * s, cy + pos[k][1] * s, pos[k][2] * s);
            }
            paint::setColor(cr, pal::white);
            cairo_fill(cr);
            break;
        case 4:
            paint::star(cr, cx, cy, s * 0.45, s * 0.2, 5);
            fx::inked(cr, Rgba::hex(0xf0d8ff), pal::purpleDeep, 2.5);
            break;
        case 5:  // a bat's silhouette
            cairo_move_to(cr, cx, cy - s * 0.12);
            // Flipping side mirrors the x offsets, so one set of numbers draws both wings. They
            // stay in one path and are inked together after the loop.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, cx, cy - s * 0.1);
                cairo_curve_to(cr, cx + side * s * 0.2, cy - s * 0.3, cx + side * s * 0.4, cy - s * 0.25,
                               cx + side * s * 0.5, cy - s * 0.15);
                cairo_curve_to(cr, cx + side * s * 0.35, cy - s * 0.02, cx + side * s * 0.2, cy + s * 0.05,
                               cx, cy + s * 0.15);
                cairo_close_path(cr);
            }
            fx::inked(cr, Rgba::hex(0x2a133f), pal::red, 2);
            break;
        case 6:  // an atom
            // Three orbits 60 degrees apart are enough, because an ellipse looks the same after
            // half a turn.
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, k * M_PI / 3);
                cairo_scale(cr, s * 0.45, s * 0.17);
                cairo_new_path(cr);
                paint::circle(cr, 0, 0, 1);
                // The squashed space is dropped before stroking. The path keeps its elliptical
                // shape, but the pen is no longer scaled, so the line is equally thick all the way
                // round.
                cairo_restore(cr);
                paint::stroke(cr, pal::white, 2.5);
            }
            paint::circle(cr, cx, cy, s * 0.08);
            paint::fill(cr, Rgba::hex(0x9dff6a));
            cairo_new_path(cr);
            break;
        case 7:  // a spear head
            // The tip points right, the way the comet's head does. With s = 56 it reaches 28
            // pixels ahead of the centre.
            cairo_move_to(cr, cx + s * 0.5, cy);
            cairo_line_to(cr, cx, cy - s * 0.2);
            cairo_line_to(cr, cx - s * 0.15, cy);
            cairo_line_to(cr, cx, cy + s * 0.2);
            cairo_close_path(cr);
            fx::inked(cr, pal::gold.shade(0.3), pal::woodDark, 2.5);
            break;
        case 8:  // crossed blades
            // The two blades turn by about 40 degrees in opposite directions. Inking inside the
            // loop lets the second blade's outline cross over the first.
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, side * 0.7);
                cairo_move_to(cr, -s * 0.4, -s * 0.05);
                cairo_line_to(cr, s * 0.45, 0);
                cairo_line_to(cr, -s * 0.4, s * 0.05);
                cairo_close_path(cr);
                fx::inked(cr, pal::white, pal::purpleDeep, 2);
                cairo_restore(cr);
            }
            break;
        // Skill 9 lands here, as would a number without a case of its own. Three lines through the
        // centre make the six arms.
        default:  // a snowflake
            for (int k = 0; k < 3; ++k) {
                double a = k * M_PI / 3;
                cairo_move_to(cr, cx - std::cos(a) * s * 0.45, cy - std::sin(a) * s * 0.45);
                cairo_line_to(cr, cx + std::cos(a) * s * 0.45, cy + std::sin(a) * s * 0.45);
            }
            fx::neon(cr, pal::white, 3);
            break;
    }
}

constexpr int kBeamW = 520, kBeamH = 120;

// A comet of light: the head (the picture's right end, where the game anchors it) bright with the
// skill's sign, the tail thinning and fading to the left.
Image beam(int skill) {
    Image img(kBeamW, kBeamH);
    Canvas c(img);
    const Rgba col = beamColor(skill);
    // headX comes to 462, which leaves 58 pixels on the right. The largest head glow has a radius
    // of 56, so it ends at 518 inside a width of 520, and vertically it fits the 60 pixels on
    // either side of cy.
    const double cy = kBeamH / 2.0, headX = kBeamW - 58;
    // the wide soft tail
    cairo_move_to(c, 0, cy);
    cairo_curve_to(c, headX * 0.5, cy - 10, headX * 0.8, cy - 40, headX, cy - 46);
    // The arc's radius equals the tail's half height at headX, so the half disc joins both curves
    // without a step.
    cairo_arc(c, headX, cy, 46, -M_PI / 2, M_PI / 2);
    cairo_curve_to(c, headX * 0.8, cy + 40, headX * 0.5, cy + 10, 0, cy);
    cairo_close_path(c);
    paint::setLinear(c, 0, 0, headX, 0,
                     {{0, col.withAlpha(0)}, {0.6, col.withAlpha(0.5)}, {1, col.withAlpha(0.9)}});
    cairo_fill(c);
    // a brighter inner tail and a white core line
    cairo_move_to(c, headX * 0.15, cy);
    cairo_curve_to(c, headX * 0.6, cy - 6, headX * 0.85, cy - 20, headX, cy - 22);
    // This end is cut straight across; the head glows painted later cover the edge.
    cairo_line_to(c, headX, cy + 22);
    cairo_curve_to(c, headX * 0.85, cy + 20, headX * 0.6, cy + 6, headX * 0.15, cy);
    cairo_close_path(c);
    paint::setLinear(
        c, headX * 0.15, 0, headX, 0,
        {{0, col.shade(0.5).withAlpha(0)}, {0.7, col.shade(0.5).withAlpha(0.8)}, {1, col.shade(0.6)}});
    cairo_fill(c);
    // The streak fades towards its first point, so the tail end has to be passed first.
    fx::streak(c, headX * 0.3, cy, headX, cy, 8, pal::white.withAlpha(0.95));
    // sparkles shed along the tail
    for (int k = 0; k < 9; ++k) {
        // Seeds lie 40 apart per skill and the y seeds 20 further on, so nine sparkles per beam
        // share no random values between skills or between axes. x stays between 25 and 95 percent
        // of headX.
        double x = headX * (0.25 + 0.7 * fx::rnd(skill * 40 + k));
        // The spread grows with x to follow the widening tail: 15 pixels either way at half of
        // headX, nearly 30 by the head.
        double y = cy + (fx::rnd(skill * 40 + k + 20) * 2 - 1) * 30 * x / headX;
        fx::sparkle(c, x, y, 4 + 6 * x / headX, col.shade(0.5).withAlpha(0.9), k * 20);
    }
    // the head
    fx::glow(c, headX, cy, 56, col.shade(0.3));
    fx::glow(c, headX, cy, 30, pal::white.withAlpha(0.9));
    beamSign(c, skill, headX, cy, 56);
    return img;
}

// "hiteff.png": a white-gold flash of the racket meeting the shuttle (drawn with added light).
// The game grows it to 2.5 times in a fifth of a second, so it stays small.
Image hitFlash() {
    Image img(96, 96);
    Canvas c(img);
    // Shrinking about the centre keeps the coordinates below on a 96-pixel square. The glow of
    // radius 48 comes out at 36, leaving a 12-pixel margin.
    cairo_translate(c, 48, 48);
    cairo_scale(c, 0.75, 0.75);
    cairo_translate(c, -48, -48);
    fx::glow(c, 48, 48, 48, pal::gold.shade(0.3).withAlpha(0.8));
    fx::burst(c, 48, 48, 44, 10, 8, 0, 5);
    // burst has left its path waiting; this gradient reaches zero at the longest possible spike,
    // so the tips dissolve.
    paint::setRadial(
        c, 48, 48, 0, 44,
        {{0, pal::white}, {0.5, pal::gold.shade(0.5).withAlpha(0.8)}, {1, pal::gold.withAlpha(0)}});
    cairo_fill(c);
    // a crescent swoosh of the racket's path
    cairo_new_path(c);
    cairo_arc(c, 48, 56, 34, M_PI * 1.15, M_PI * 1.85);
    // Running the second arc backwards closes the outline into a band. The arcs peak at y = 22 and
    // y = 32, so it is 10 units thick at the top.
    cairo_arc_negative(c, 48, 62, 30, M_PI * 1.85, M_PI * 1.15);
    cairo_close_path(c);
    paint::setColor(c, pal::white.withAlpha(0.9));
    cairo_fill(c);
    fx::glow(c, 48, 48, 16, pal::white);
    return img;
}

// "BigSpark_mc00" 01..06: sparks fanning up from the point of contact (the picture's bottom centre,
// the game's anchor), spreading and cooling from white to orange.
std::vector<Frame> sparkFrames() {
    return fx::family(
        "BigSpark_mc00", 6, 130, 120,
        [](cairo_t* cr, int i, double t) {
            const double ox = 65, oy = 116;
            // The reach grows from 30 to 110 and stops at t = 0.8, while the fade starts at 0.4
            // and ends at 0.2, so the last frame still shows faint sparks.
            double reach = 30 + 80 * fx::ramp(t, 0.0, 0.8);
            double fade = 1 - 0.8 * fx::ramp(t, 0.4, 1.0);
            fx::glow(cr, ox, oy - 6, 40 * (1 - t) + 10, pal::white.withAlpha(0.9 * (1 - t)));
            for (int k = 0; k < 11; ++k) {
                // Eleven sparks fan about 60 degrees to either side of straight up. The random
                // seeds leave out the frame index, so a spark keeps its angle and relative length
                // through the family.
                double a = -M_PI / 2 + (k / 10.0 * 2 - 1) * 1.05 + (fx::rnd(k) - 0.5) * 0.15;
                double len = reach * (0.6 + 0.4 * fx::rnd(k + 30));
                double x1 = ox + std::cos(a) * len, y1 = oy + std::sin(a) * len;
                // The near end stays on the contact point at t = 0 and trails 45 percent of the
                // way out at t = 1, so the sparks appear to leave it.
                double x0 = ox + std::cos(a) * len * 0.45 * t, y0 = oy + std::sin(a) * len * 0.45 * t;
                Rgba col = pal::white.mix(pal::orange, t);
                fx::streak(cr, x0, y0, x1, y1, 5 * (1 - 0.5 * t), col.withAlpha(fade));
                fx::glow(cr, x1, y1, 5, pal::gold.shade(0.5).withAlpha(fade));
            }
            // The white burst belongs to the moment of contact, so just the first two frames have
            // it. Its -90 degree turn aims one spike straight up.
            if (i < 2) {
                fx::burst(cr, ox, oy - 8, 26, 8, 7, -90, 4);
                paint::setColor(cr, pal::white.withAlpha(0.9));
                cairo_fill(cr);
            }
        },
        1);
}

}  // namespace

std::vector<Frame> beamFrames() {
    std::vector<Frame> frames;
    // The number in the name is also the skill number that picks colour and sign, so
    // "effect_light05.png" carries the bat.
    for (int s = 0; s < kSkills; ++s) frames.push_back({fx::frameName("effect_light", s), beam(s)});
    return frames;
}

std::vector<Frame> hitFrames() {
    return sparkFrames();
}

Frame hitFlashFrame() {
    return {"hiteff.png", hitFlash()};
}

}  // namespace assetgen::effects

/*
 * Draws button and panel pictograms as cairo paths whose coordinates are fractions of the size s
 * around the centre (cx, cy), with y growing downwards. Solid shapes go through inked and open
 * lines through inkedLine; both put dark ink down first and the colour on top, and both leave the
 * current path empty, so the next part of an icon starts afresh. Parts are painted back to front,
 * which makes the order of calls inside an icon matter. Some icons use fixed colours for some or
 * all of their parts instead of c.
 */
#include "tools/assetgen/art/icons.h"

#include <cmath>

#include "tools/assetgen/paint.h"

namespace assetgen::icons {
namespace {

// Outlines the current path in ink, then fills it with c.
void inked(cairo_t* cr, const Rgba& c, double s) {
    paint::setColor(cr, pal::ink.withAlpha(0.8));
    // The stroke straddles the path and the later fill covers its inner half, so with an opaque c
    // only 0.06 s of ink shows outside: 6 pixels at s = 100. Callers pass a smaller s to get a
    // thinner outline on small parts.
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path has to survive the stroke because the fill below uses it again; that fill then
    // clears it.
    cairo_stroke_preserve(cr);
    paint::setColor(cr, c);
    cairo_fill(cr);
}

// Strokes the current path thick in ink, then thinner in c.
void inkedLine(cairo_t* cr, const Rgba& c, double width) {
    // cairo_stroke clears the path, so a copy is kept for the second, coloured pass. The copy
    // belongs to this function and must be destroyed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::setColor(cr, pal::ink.withAlpha(0.8));
    // The ink is 1.6 times as wide as the colour, which leaves 0.3 of width showing on each side:
    // a 10 pixel line gets 3 pixels of ink along both edges.
    cairo_set_line_width(cr, width * 1.6);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    paint::setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

// The loudspeaker's box and cone, shared by the sound-on and muted icons; returns the x its
// sound waves start from.
double speakerBox(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    // Shifting the box left makes the cone end at cx - 0.08 s, which leaves the right side free
    // for the waves or the red cross.
    double x = cx - s * 0.2;
    cairo_move_to(cr, x - s * 0.28, cy - s * 0.14);
    cairo_line_to(cr, x - s * 0.1, cy - s * 0.14);
    cairo_line_to(cr, x + s * 0.12, cy - s * 0.34);
    cairo_line_to(cr, x + s * 0.12, cy + s * 0.34);
    cairo_line_to(cr, x - s * 0.1, cy + s * 0.14);
    cairo_line_to(cr, x - s * 0.28, cy + s * 0.14);
    cairo_close_path(cr);
    inked(cr, c, s);
    return x;
}

}  // namespace

void question(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    // Cairo's angles run clockwise on screen, so the hook starts at the left, goes over the top
    // and ends at the lower right, from where the line runs in to the stem's foot.
    cairo_arc(cr, cx, cy - s * 0.16, s * 0.22, M_PI * 1.05, M_PI * 2.25);
    cairo_line_to(cr, cx, cy + s * 0.16);
    inkedLine(cr, c, s * 0.15);
    paint::circle(cr, cx, cy + s * 0.38, s * 0.09);
    inked(cr, c, s);
}

// Eight teeth round a hub with a hole through it: the options.
void gear(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    constexpr int kTeeth = 8;
    // half is half of one tooth's share of the circle, 22.5 degrees. A tooth spans 0.95 of it at
    // the root and 0.5 at the tip, so the sides slope and a narrow valley remains between
    // neighbours.
    const double inner = s * 0.29, outer = s * 0.41, half = M_PI / kTeeth;
    cairo_new_path(cr);
    for (int i = 0; i < kTeeth; ++i) {
        const double a = 2 * M_PI * i / kTeeth;
        const double points[4][2] = {{inner, a - half * 0.95}, {outer, a - half * 0.5}, {outer, a + half * 0.5},
                                     {inner, a + half * 0.95}};
        // With no current point, the first cairo_line_to acts as a move, so the outline needs no
        // separate start.
        for (const auto& [r, t] : points) cairo_line_to(cr, cx + r * std::cos(t), cy + r * std::sin(t));
    }
    cairo_close_path(cr);
    // Without a new sub-path the arc would be joined to the teeth by a stray line.
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the teeth, so under cairo's default winding rule the
    // two cancel and the middle stays unfilled.
    cairo_arc_negative(cr, cx, cy, s * 0.12, 2 * M_PI, 0);
    cairo_close_path(cr);
    inked(cr, c, s * 0.6);
}

void speaker(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    const double x = speakerBox(cr, cx, cy, s, c);
    for (int i = 1; i <= 2; ++i) {
        cairo_new_path(cr);
        // Both waves are 90 degree arcs round one centre just right of the cone's mouth, with
        // radii 0.17 s and 0.34 s.
        cairo_arc(cr, x + s * 0.14, cy, s * 0.17 * i, -M_PI / 4, M_PI / 4);
        inkedLine(cr, c, s * 0.08);
    }
}

void speakerMuted(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    speakerBox(cr, cx, cy, s, c);
    cairo_new_path(cr);
    // The two strokes of the cross share one path, so the ink of one cannot cut across the colour
    // of the other.
    cairo_move_to(cr, cx + s * 0.08, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.38, cy + s * 0.15);
    cairo_move_to(cr, cx + s * 0.38, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.15);
    inkedLine(cr, pal::red.shade(0.2), s * 0.1);
}

void globe(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    const double r = s * 0.38;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    inked(cr, c, s);
    cairo_save(cr);
    cairo_new_path(cr);
    // The squeeze applies only while the meridian's path is built. The path outlives
    // cairo_restore, so the stroke further down uses an unscaled pen and keeps an even width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.45, 1.0);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    // w is half the chord at height h, so the parallels end exactly on the rim: at s = 100, r is
    // 38, h is 19 and w is about 32.9.
    const double h = r * 0.5, w = std::sqrt(r * r - h * h);
    cairo_move_to(cr, cx - w, cy - h);
    cairo_line_to(cr, cx + w, cy - h);
    cairo_move_to(cr, cx - w, cy + h);
    cairo_line_to(cr, cx + w, cy + h);
    paint::setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void trophy(cairo_t* cr, double cx, double cy, double s, const Rgba&) {
    // The cup is gold whatever colour the caller passes; the parameter keeps the signature the
    // same as the other icons'.
    Rgba g = pal::gold;
    cairo_new_path(cr);
    // handles
    cairo_arc(cr, cx - s * 0.27, cy - s * 0.2, s * 0.12, M_PI * 0.5, M_PI * 1.5);
    // The handles come before the bowl, whose fill then covers their inner ends.
    inkedLine(cr, g, s * 0.07);
    cairo_arc_negative(cr, cx + s * 0.27, cy - s * 0.2, s * 0.12, M_PI * 0.5, -M_PI * 0.5);
    inkedLine(cr, g, s * 0.07);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.38);
    cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.05, cx + s * 0.1, cy + s * 0.1, cx + s * 0.06, cy + s * 0.14);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.26);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.14);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.1, cx - s * 0.3, cy + s * 0.05, cx - s * 0.3, cy - s * 0.38);
    cairo_close_path(cr);
    inked(cr, g, s);
    paint::star(cr, cx, cy - s * 0.14, s * 0.12, s * 0.05);
    paint::setColor(cr, pal::goldDeep);
    cairo_fill(cr);
}

void moreGrid(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the column and i / 2 the row. At s = 100 the tiles run from -38
        // to -4 and from 4 to 38, leaving a gap of 8.
        double x = cx + (i % 2 ? s * 0.04 : -s * 0.38), y = cy + (i / 2 ? s * 0.04 : -s * 0.38);
        paint::roundRect(cr, x, y, s * 0.34, s * 0.34, s * 0.08);
    }
    inked(cr, c, s);
}

void video(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    paint::roundRect(cr, cx - s * 0.42, cy - s * 0.24, s * 0.56, s * 0.48, s * 0.08);
    // The lens starts 0.02 s to the right of the body, a gap narrow enough for the outlines of the
    // two to fill with ink.
    cairo_move_to(cr, cx + s * 0.16, cy - s * 0.06);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.16, cy + s * 0.06);
    cairo_close_path(cr);
    inked(cr, c, s);
    cairo_move_to(cr, cx - s * 0.2, cy - s * 0.12);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.12);
    cairo_line_to(cr, cx, cy);
    cairo_close_path(cr);
    paint::setColor(cr, pal::red);
    cairo_fill(cr);
}

void clipboard(cairo_t* cr, double cx, double cy, double s, const Rgba&) {
    cairo_new_path(cr);
    paint::roundRect(cr, cx - s * 0.32, cy - s * 0.38, s * 0.64, s * 0.8, s * 0.08);
    inked(cr, pal::wood.shade(0.1), s);
    paint::roundRect(cr, cx - s * 0.25, cy - s * 0.28, s * 0.5, s * 0.63, s * 0.04);
    paint::setColor(cr, pal::white);
    cairo_fill(cr);
    // The clip is drawn after the board and paper because it overlaps the board's top edge.
    paint::roundRect(cr, cx - s * 0.14, cy - s * 0.46, s * 0.28, s * 0.14, s * 0.05);
    inked(cr, pal::grey.shade(0.3), s * 0.6);
    for (int i = 0; i < 3; ++i) {
        // The rows sit 0.17 s apart: at s = 100 they lie at -12, 5 and 22 from the centre, within
        // the paper's -28 to 35.
        double y = cy - s * 0.12 + i * s * 0.17;
        cairo_move_to(cr, cx - s * 0.18, y);
        cairo_line_to(cr, cx - s * 0.1, y + s * 0.06);
        cairo_line_to(cr, cx - s * 0.0, y - s * 0.06);
        paint::stroke(cr, pal::grassDeep, s * 0.05);
        cairo_move_to(cr, cx + s * 0.04, y);
        cairo_line_to(cr, cx + s * 0.19, y);
        paint::stroke(cr, pal::grey, s * 0.05);
    }
}

void arrowLeft(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    // Starts at the tip and goes round the head and shaft. Other arrows are made by turning or
    // mirroring this one, so a change here changes them too.
    cairo_move_to(cr, cx - s * 0.42, cy);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.17);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.17);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.17);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.17);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.4);
    cairo_close_path(cr);
    inked(cr, c, s);
}

void arrowRight(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_save(cr);
    // Moving the origin to the centre first makes the flip happen about cx; flipping alone would
    // throw the arrow to the other side of the picture.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, -1, 1);
    arrowLeft(cr, 0, 0, s, c);
    cairo_restore(cr);
}

void cross(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.28, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.28, cy + s * 0.28);
    cairo_move_to(cr, cx + s * 0.28, cy - s * 0.28);
    cairo_line_to(cr, cx - s * 0.28, cy + s * 0.28);
    inkedLine(cr, c, s * 0.18);
}

void backArrow(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    // Runs anticlockwise from the bottom, round the right side and just past the top, ending near
    // the middle of the arrowhead's base so that the head hides the line's end.
    cairo_arc_negative(cr, cx + s * 0.02, cy + s * 0.06, s * 0.28, M_PI * 0.5, -M_PI * 0.6);
    inkedLine(cr, c, s * 0.14);
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.22);
    cairo_line_to(cr, cx - s * 0.08, cy - s * 0.42);
    cairo_line_to(cr, cx - s * 0.04, cy - s * 0.02);
    cairo_close_path(cr);
    inked(cr, c, s);
}

void play(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    // The point reaches farther from cx than the flat side does, because the triangle's weight
    // lies towards that side. At s = 100 the centroid is about 5 left of cx; equal reaches would
    // put it about 10 left.
    cairo_move_to(cr, cx - s * 0.26, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.36, cy);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.36);
    cairo_close_path(cr);
    inked(cr, c, s);
}

void lightning(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.12, cy - s * 0.46);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.06);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.06);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.46);
    cairo_line_to(cr, cx + s * 0.28, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.04, cy - s * 0.08);
    cairo_close_path(cr);
    inked(cr, c, s);
}

void fist(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    // Hand and wrist overlap in one path, so the fill that follows the stroke hides the outlines
    // where they cross and the two read as one shape.
    paint::roundRect(cr, cx - s * 0.32, cy - s * 0.3, s * 0.6, s * 0.5, s * 0.14);
    paint::roundRect(cr, cx - s * 0.2, cy + s * 0.1, s * 0.36, s * 0.32, s * 0.06);
    inked(cr, c, s);
    for (int i = 1; i < 4; ++i) {
        // Lines at every 0.15 s split the 0.6 s wide hand into four fingers.
        cairo_move_to(cr, cx - s * 0.32 + i * s * 0.15, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.32 + i * s * 0.15, cy - s * 0.1);
    }
    paint::stroke(cr, pal::ink.withAlpha(0.7), s * 0.04);
    paint::roundRect(cr, cx - s * 0.42, cy - s * 0.12, s * 0.22, s * 0.18, s * 0.07);
    inked(cr, c, s * 0.6);
}

void target(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    // The largest disc goes first so that the smaller ones stay visible on top; the colours run
    // red, c, red from the outside in.
    for (int i = 3; i >= 1; --i) {
        paint::circle(cr, cx, cy, s * 0.14 * i);
        inked(cr, i % 2 ? pal::red : c, s * 0.4);
    }
}

void starIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    paint::star(cr, cx, cy + s * 0.04, s * 0.46, s * 0.2);
    inked(cr, c, s);
}

void cart(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.44, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.14);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.14);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.18);
    // The last point falls on the slanted front edge, which closes the basket by eye.
    // cairo_close_path would instead draw a line back to the handle's end.
    cairo_line_to(cr, cx - s * 0.26, cy - s * 0.18);
    inkedLine(cr, c, s * 0.09);
    paint::circle(cr, cx - s * 0.12, cy + s * 0.3, s * 0.08);
    paint::circle(cr, cx + s * 0.24, cy + s * 0.3, s * 0.08);
    inked(cr, c, s * 0.5);
}

void check(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.32, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.26);
    inkedLine(cr, c, s * 0.14);
}

void gift(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_new_path(cr);
    paint::roundRect(cr, cx - s * 0.36, cy - s * 0.1, s * 0.72, s * 0.48, s * 0.05);
    inked(cr, pal::red, s);
    paint::roundRect(cr, cx - s * 0.42, cy - s * 0.24, s * 0.84, s * 0.16, s * 0.04);
    inked(cr, pal::red.shade(0.15), s);
    // The ribbon runs from the top of the lid to the bottom of the box, so it must follow both.
    // Only the ribbon and the bow take colour c.
    cairo_rectangle(cr, cx - s * 0.07, cy - s * 0.24, s * 0.14, s * 0.62);
    paint::setColor(cr, c);
    cairo_fill(cr);
    // The loops rest on the lid: their lowest point, cy - 0.24 s, is the lid's top edge.
    paint::ellipse(cr, cx - s * 0.14, cy - s * 0.32, s * 0.13, s * 0.08);
    paint::ellipse(cr, cx + s * 0.14, cy - s * 0.32, s * 0.13, s * 0.08);
    inked(cr, c, s * 0.5);
}

}  // namespace assetgen::icons

/*
 * Builds cairo paths and paints them, from plain shapes up to whole motifs layered back to front.
 * The shape functions append to the current path, the gradient setters replace the current source,
 * fill keeps the path and stroke clears it. That is why a motif calls cairo_new_path between a
 * fill and its next shape. Apart from padlock, the motifs do not clear the path first, so one left
 * by the caller would be painted along with their first shape.
 */
#include "tools/assetgen/paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen::paint {

void setColor(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<std::pair<double, Rgba>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
    // The context takes its own reference to the pattern, so ours can be dropped at once. The
    // coordinates are fixed in the user space in force at this call.
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1,
               std::initializer_list<std::pair<double, Rgba>> stops) {
    // Both circles share one centre, so the colour changes evenly in every direction from r0 to
    // r1.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half a side would make the corner arcs overlap; a 40 x 10 box asked for r 8
    // gets 5 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    // A new sub-path stops cairo_arc from drawing a line from an earlier current point. Between
    // the four arcs that same joining line is wanted, as it forms the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The unit circle is stretched by the scale, and the restore comes before any stroke so that
    // the line width is not stretched too. The path survives the restore, as it is not part of the
    // saved state. Neither radius may be zero, since cairo rejects a scale that cannot be
    // inverted.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // The corners alternate between outer and inner radius, 180 / points degrees apart. Five
        // points give ten corners 36 degrees apart, and the -90 puts the first tip straight up
        // because y grows downwards.
        double a = (turnDeg - 90) * M_PI / 180 + i * M_PI / points;
        double r = i % 2 == 0 ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void fill(cairo_t* cr, const Rgba& c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
}

void stroke(cairo_t* cr, const Rgba& c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fillStroke(cairo_t* cr, const Rgba& c, const Rgba& line, double width) {
    fill(cr, c);
    stroke(cr, line, width);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength) {
    cairo_save(cr);
    // The shine covers 6% to 48% of the height while its gradient runs from 0% to 50%, so it has
    // nearly faded out at its lower edge.
    roundRect(cr, x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.42, r * 0.8);
    setLinear(cr, 0, y, 0, y + h * 0.5,
              {{0, pal::white.withAlpha(strength)}, {1, pal::white.withAlpha(0.02)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    // The shadow goes first, shifted down and to the right, so that the coin covers all but a thin
    // crescent.
    circle(cr, cx + r * 0.06, cy + r * 0.1, r);
    fill(cr, pal::shadow);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    // The gradient's centre sits up and to the left, as if lit from there. Parts of the coin more
    // than 1.2 r from that centre keep the last colour.
    setRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 0.1, r * 1.2,
              {{0, pal::gold.shade(0.55)}, {0.55, pal::gold}, {1, pal::goldDeep}});
    cairo_fill_preserve(cr);
    // The lower limit keeps the rim visible on small coins: at r 6 the width is 1 instead of 0.6.
    stroke(cr, pal::goldDeep.shade(-0.35), std::max(1.0, r * 0.1));
    circle(cr, cx, cy, r * 0.72);
    stroke(cr, pal::goldDeep, std::max(1.0, r * 0.08));
    // No cairo_new_path is needed here, as the stroke above has already emptied the path.
    star(cr, cx, cy, r * 0.45, r * 0.2);
    fill(cr, pal::goldDeep);
    cairo_new_path(cr);
    ellipse(cr, cx - r * 0.32, cy - r * 0.42, r * 0.28, r * 0.14);
    fill(cr, pal::white.withAlpha(0.55));
    cairo_new_path(cr);
}

void padlock(cairo_t* cr, double cx, double cy, double size, const Rgba& body) {
    // All parts hang from top, the upper edge of the body. For size 100 the body is 78 x 56 and
    // top lies 19.6 above cy.
    double w = size * 0.78, h = size * 0.56;
    double top = cy - h * 0.35;
    // shackle
    cairo_new_path(cr);
    // With y down, the angles from pi to 2 pi trace the upper half circle. It is stroked twice:
    // wide and dark, then narrower with the metal gradient, which leaves a dark edge of 0.03 size
    // on either side.
    cairo_arc(cr, cx, top, w * 0.32, M_PI, 2 * M_PI);
    stroke(cr, pal::ink, size * 0.16);
    cairo_arc(cr, cx, top, w * 0.32, M_PI, 2 * M_PI);
    setLinear(cr, cx - w / 2, 0, cx + w / 2, 0,
              {{0, pal::grey.shade(0.5)}, {0.5, pal::grey.shade(0.1)}, {1, pal::greyDeep}});
    cairo_set_line_width(cr, size * 0.1);
    cairo_stroke(cr);
    // The legs reach 0.2 h below the body's upper edge, and the body is painted after them to hide
    // the join.
    cairo_move_to(cr, cx - w * 0.32, top);
    cairo_line_to(cr, cx - w * 0.32, top + h * 0.2);
    cairo_move_to(cr, cx + w * 0.32, top);
    cairo_line_to(cr, cx + w * 0.32, top + h * 0.2);
    stroke(cr, pal::greyDeep, size * 0.1);
    // body
    roundRect(cr, cx - w / 2, top, w, h, size * 0.1);
    setLinear(cr, 0, top, 0, top + h, {{0, body.shade(0.35)}, {1, body.shade(-0.3)}});
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, std::max(1.5, size * 0.05));
    // keyhole
    circle(cr, cx, top + h * 0.42, size * 0.07);
    fill(cr, pal::ink);
    cairo_new_path(cr);
    // The slot starts inside the round hole and narrows downwards, so the two fills read as one
    // keyhole.
    cairo_move_to(cr, cx - size * 0.04, top + h * 0.45);
    cairo_line_to(cr, cx + size * 0.04, top + h * 0.45);
    cairo_line_to(cr, cx + size * 0.025, top + h * 0.75);
    cairo_line_to(cr, cx - size * 0.025, top + h * 0.75);
    cairo_close_path(cr);
    fill(cr, pal::ink);
    cairo_new_path(cr);
    roundRect(cr, cx - w * 0.42, top + h * 0.08, w * 0.84, h * 0.22, size * 0.05);
    fill(cr, pal::white.withAlpha(0.3));
    cairo_new_path(cr);
}

void shuttlecock(cairo_t* cr, double cx, double cy, double length, double angleDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // From here the shuttlecock is drawn lying along the x axis with the cork at the origin. The
    // rotation turns the gradients with it, and positive angles turn clockwise on the y-down
    // surface.
    cairo_rotate(cr, angleDeg * M_PI / 180);
    double L = length;
    // feather skirt opening backwards (towards -x)
    cairo_move_to(cr, -L * 0.12, -L * 0.12);
    cairo_line_to(cr, -L, -L * 0.38);
    cairo_curve_to(cr, -L * 1.05, -L * 0.1, -L * 1.05, L * 0.1, -L, L * 0.38);
    cairo_line_to(cr, -L * 0.12, L * 0.12);
    cairo_close_path(cr);
    setLinear(cr, 0, -L * 0.4, 0, L * 0.4,
              {{0, pal::white}, {0.5, Rgba::hex(0xe8eef7)}, {1, Rgba::hex(0xb9c6d8)}});
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, std::max(1.0, L * 0.04));
    // Five ribs fan out from the narrow end. The outermost go from 0.08 L to 0.34 L off the axis,
    // inside the skirt's edge at 0.38 L, and one stroke paints them all.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, -L * 0.15, i * L * 0.04);
        cairo_line_to(cr, -L * 0.98, i * L * 0.17);
    }
    stroke(cr, Rgba::hex(0x8d9bb0), std::max(0.8, L * 0.025));
    cairo_move_to(cr, -L * 0.7, -L * 0.3);
    cairo_line_to(cr, -L * 0.7, L * 0.3);
    stroke(cr, pal::red, std::max(1.0, L * 0.05));
    // cork
    cairo_move_to(cr, -L * 0.16, -L * 0.15);
    cairo_curve_to(cr, L * 0.12, -L * 0.2, L * 0.12, L * 0.2, -L * 0.16, L * 0.15);
    cairo_close_path(cr);
    setLinear(cr, 0, -L * 0.18, 0, L * 0.18, {{0, Rgba::hex(0xfff1d6)}, {1, Rgba::hex(0xd9a76a)}});
    cairo_fill_preserve(cr);
    stroke(cr, pal::ink, std::max(1.0, L * 0.04));
    cairo_restore(cr);
}

void rays(cairo_t* cr, double cx, double cy, double r, int count, const Rgba& c) {
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        // Each ray takes half of its step and leaves the other half open: with 12 rays, 15 degrees
        // of ray and 15 of gap.
        double a0 = i * 2 * M_PI / count, a1 = a0 + M_PI / count;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    setRadial(cr, cx, cy, 0, r, {{0, c}, {0.6, c.withAlpha(c.a * 0.5)}, {1, c.withAlpha(0)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    circle(cr, cx, cy, r);
    // The alpha reaches zero exactly at r, so the disc shows no rim. The gradient stays set as the
    // source afterwards.
    setRadial(cr, cx, cy, 0, r, {{0, c}, {0.45, c.withAlpha(c.a * 0.55)}, {1, c.withAlpha(0)}});
    cairo_fill(cr);
}

}  // namespace assetgen::paint

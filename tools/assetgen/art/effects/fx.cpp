/*
 * Builds numbered animation frames and paints the lights and shapes inside them with cairo. The
 * frame builder hands a drawing callback one canvas per frame and a time running from 0 to 1; the
 * easing curves shape that time, and the seeded noise scatters parts the same way on each run. The
 * light helpers and the streak paint at once and use up the current path. The burst, flame and
 * zigzag just leave a path, so the caller must set a source and fill or stroke it next, which the
 * neon and ink helpers can do.
 */
#include "tools/assetgen/art/effects/fx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/paint.h"

namespace assetgen::fx {

std::string frameName(const std::string& prefix, int index, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", digits, index);
    return prefix + buf + ".png";
}

std::vector<Frame> family(const std::string& prefix, int count, int w, int h, const FrameDraw& draw,
                          int first, int digits) {
    std::vector<Frame> frames;
    for (int i = 0; i < count; ++i) {
        Frame f{frameName(prefix, first + i, digits), Image(w, h)};
        Canvas c(f.image);
        // The callback's index starts at 0 even when the names start at first. Six frames get t =
        // 0, 0.2 and so on up to 1; a lone frame gets 0 instead of a division by zero.
        draw(c, i, count > 1 ? static_cast<double>(i) / (count - 1) : 0.0);
        frames.push_back(std::move(f));
    }
    return frames;
}

double ramp(double t, double a, double b) {
    // An empty or reversed span becomes a hard step at a, which also avoids dividing by zero
    // below.
    if (b <= a) return t >= a ? 1 : 0;
    double x = std::clamp((t - a) / (b - a), 0.0, 1.0);
    // The cubic has zero slope at both ends, so motion starts and stops gently: x = 0.25 gives
    // about 0.16, x = 0.5 gives 0.5.
    return x * x * (3 - 2 * x);
}

double envelope(double t, double a, double b, double c, double d) {
    return ramp(t, a, b) * (1 - ramp(t, c, d));
}

double rnd(int seed) {
    // Unsigned arithmetic wraps by definition, so negative or large seeds still give a repeatable
    // result.
    uint32_t x = static_cast<uint32_t>(seed) * 2654435761u + 0x9e3779b9u;
    x ^= x >> 15;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    x *= 0xc2b2ae35u;
    x ^= x >> 16;
    return (x & 0xffffff) / static_cast<double>(0x1000000);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    if (r <= 0 || c.a <= 0) return;
    cairo_new_path(cr);
    paint::circle(cr, cx, cy, r);
    paint::setRadial(
        cr, cx, cy, 0, r,
        {{0, c}, {0.35, c.withAlpha(c.a * 0.6)}, {0.7, c.withAlpha(c.a * 0.18)}, {1, c.withAlpha(0)}});
    cairo_fill(cr);
}

void glowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& c) {
    if (rx <= 0 || ry <= 0 || c.a <= 0) return;
    cairo_save(cr);
    // The light is painted as a unit circle in a stretched space. A zero radius would make the
    // matrix singular and put the context into an error state, hence the guard above.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    glow(cr, 0, 0, 1, c);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, const Rgba& c, double turnDeg) {
    if (size <= 0 || c.a <= 0) return;
    glow(cr, cx, cy, size * 0.8, c.withAlpha(c.a * 0.5));
    cairo_new_path(cr);
    paint::star(cr, cx, cy, size, size * 0.18, 4, turnDeg);
    paint::setColor(cr, c.shade(0.6));
    cairo_fill(cr);
    glow(cr, cx, cy, size * 0.25, pal::white.withAlpha(c.a));
}

void streak(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len < 1e-6 || c.a <= 0) return;
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1 + nx, y1 + ny);
    cairo_arc(cr, x1, y1, width / 2, std::atan2(ny, nx), std::atan2(ny, nx) + M_PI);
    cairo_close_path(cr);
    paint::setLinear(cr, x0, y0, x1, y1, {{0, c.withAlpha(0)}, {0.7, c.withAlpha(c.a * 0.8)}, {1, c}});
    cairo_fill(cr);
}

void burst(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg,
           int seed) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = turnDeg * M_PI / 180 + i * M_PI / points;
        // Even corners are spikes of uneven length, odd ones the notches between: outer = 44 gives
        // spikes from 33 to 44.
        double r = i % 2 == 0 ? outer * (0.75 + 0.25 * rnd(seed + i)) : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void flame(cairo_t* cr, double x, double y, double w, double h, double lean) {
    double tipX = x + lean * h, tipY = y - h;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w * 0.6, y - h * 0.45, tipX - w * 0.25, tipY + h * 0.35, tipX, tipY);
    cairo_curve_to(cr, tipX + w * 0.2, tipY + h * 0.4, x + w * 0.65, y - h * 0.4, x + w / 2, y);
    cairo_curve_to(cr, x + w * 0.3, y + w * 0.25, x - w * 0.3, y + w * 0.25, x - w / 2, y);
    cairo_close_path(cr);
}

void arc(cairo_t* cr, double x0, double y0, double x1, double y1, int kinks, double jitter, int seed) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    double nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    // The loop adds kinks - 1 inner points, so 5 gives four bends and five segments; both ends
    // stay exact.
    for (int k = 1; k < kinks; ++k) {
        double f = static_cast<double>(k) / kinks;
        double off = (rnd(seed * 31 + k) * 2 - 1) * jitter;
        cairo_line_to(cr, x0 + dx * f + nx * off, y0 + dy * f + ny * off);
    }
    cairo_line_to(cr, x1, y1);
}

void neon(cairo_t* cr, const Rgba& c, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Widest goes first so the narrower strokes land on top, and the path is preserved until the
    // last one. The round cap and join stay set on the context afterwards.
    paint::setColor(cr, c.withAlpha(c.a * 0.25));
    cairo_set_line_width(cr, width * 3);
    cairo_stroke_preserve(cr);
    paint::setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    paint::setColor(cr, pal::white.withAlpha(c.a * 0.9));
    cairo_set_line_width(cr, std::max(0.8, width * 0.35));
    cairo_stroke(cr);
}

void inked(cairo_t* cr, const Rgba& c, const Rgba& line, double width) {
    paint::setColor(cr, c);
    cairo_fill_preserve(cr);
    paint::stroke(cr, line, width);
}

void bubble(cairo_t* cr, const std::function<void(double dx, double dy)>& outline, double top,
            double bottom) {
    outline(3, 3);
    paint::setColor(cr, pal::shadow);
    cairo_fill(cr);
    outline(0, 0);
    // The rim is stroked before the face is filled, so the face hides its inner half and about 3
    // pixels remain outside.
    paint::stroke(cr, pal::ink, 6);
    outline(0, 0);
    paint::setLinear(cr, 0, top, 0, bottom, {{0, pal::white}, {1, pal::cream}});
    cairo_fill(cr);
}

}  // namespace assetgen::fx

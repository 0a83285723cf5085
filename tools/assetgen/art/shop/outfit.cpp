/*
 * Draws wearables and rackets as vector shapes, either cut out for the preview or fitted into
 * square icons. The detail helpers supply the outlined shapes and the patterns; drawPart picks the
 * routine for a kind of piece, and previewPart and itemIcon run it on a canvas already set to
 * figure coordinates. An icon draws its piece twice, first on a scratch picture to measure the ink
 * and then at the scale that fits. The cairo context carries the path, source and clip between
 * helpers, so the order of those calls matters.
 */
#include "tools/assetgen/art/shop/outfit.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/assetgen/art/figure.h"
#include "tools/assetgen/art/shop/figure_parts.h"
#include "tools/assetgen/paint.h"

namespace assetgen::outfit {
namespace {

// Turns every closed piece of the current path the same way round, so overlapping pieces
// (a leg and the hips, a cap and its ear flap) fill as one shape instead of cancelling out.
void orientPath(cairo_t* cr) {
    struct Seg {
        bool curve;
        double p[6];  // curve: c1, c2, end; line: end
    };
    // One run of the path: its start point and the segments that follow. The start is kept apart
    // because a segment stores only its control and end points.
    struct Sub {
        double x0, y0;
        std::vector<Seg> segs;
        bool closed = false;
    };
    cairo_path_t* path = cairo_copy_path(cr);
    std::vector<Sub> subs;
    double cx = 0, cy = 0;
    // header.length counts the header together with its points, so this step lands on the next
    // header.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                subs.push_back({d[1].point.x, d[1].point.y, {}});
                cx = d[1].point.x, cy = d[1].point.y;
                break;
            case CAIRO_PATH_LINE_TO:
                // A segment that arrives before any move still needs a start, so a run is opened
                // at the last known point.
                if (subs.empty()) subs.push_back({cx, cy, {}});
                subs.back().segs.push_back({false, {d[1].point.x, d[1].point.y, 0, 0, 0, 0}});
                cx = d[1].point.x, cy = d[1].point.y;
                break;
            case CAIRO_PATH_CURVE_TO:
                if (subs.empty()) subs.push_back({cx, cy, {}});
                subs.back().segs.push_back(
                    {true,
                     {d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y, d[3].point.x, d[3].point.y}});
                cx = d[3].point.x, cy = d[3].point.y;
                break;
            case CAIRO_PATH_CLOSE_PATH:
                // Cairo puts a move after each close in a copied path, so later segments land in a
                // new run. A run holding only that move has area zero and is written back as a
                // bare move.
                if (!subs.empty()) subs.back().closed = true;
                break;
        }
    }
    cairo_path_destroy(path);
    cairo_new_path(cr);
    for (const Sub& sub : subs) {
        // signed area from the end points and control points (enough to tell the turn)
        double area = 0, px = sub.x0, py = sub.y0;
        // Sums cross products, which gives twice the signed area. The triangle (0,0), (1,0), (0,1)
        // gives +1 and is kept; the same corners in the opposite order give -1 and are reversed.
        for (const Seg& g : sub.segs) {
            int n = g.curve ? 3 : 1;
            for (int k = 0; k < n; ++k) {
                double x = g.p[k * 2], y = g.p[k * 2 + 1];
                area += px * y - x * py;
                px = x, py = y;
            }
        }
        // The edge back to the start is counted even for an open run, because a fill closes it
        // implicitly.
        area += px * sub.y0 - sub.x0 * py;
        if (area >= 0) {
            cairo_move_to(cr, sub.x0, sub.y0);
            for (const Seg& g : sub.segs) {
                if (g.curve)
                    cairo_curve_to(cr, g.p[0], g.p[1], g.p[2], g.p[3], g.p[4], g.p[5]);
                else
                    cairo_line_to(cr, g.p[0], g.p[1]);
            }
        } else {
            // walk it backwards: each segment runs from its end to the previous end
            std::vector<std::pair<double, double>> ends{{sub.x0, sub.y0}};
            for (const Seg& g : sub.segs)
                ends.push_back(g.curve ? std::make_pair(g.p[4], g.p[5]) : std::make_pair(g.p[0], g.p[1]));
            cairo_move_to(cr, ends.back().first, ends.back().second);
            for (size_t k = sub.segs.size(); k-- > 0;) {
                const Seg& g = sub.segs[k];
                // Reversing a curve swaps its two control points as well as its ends; otherwise
                // the shape would change and not just its direction.
                if (g.curve)
                    cairo_curve_to(cr, g.p[2], g.p[3], g.p[0], g.p[1], ends[k].first, ends[k].second);
                else
                    cairo_line_to(cr, ends[k].first, ends[k].second);
            }
        }
        if (sub.closed) cairo_close_path(cr);
    }
}

}  // namespace

namespace detail {

// The path callback runs twice, once for the outline and once for the fill, so it must add the
// same shapes each time. The source callback runs while the fill path is current and should set
// only the source, as shapes added there would be filled too.
void inked(cairo_t* cr, const std::function<void()>& path, const std::function<void()>& source,
           const std::function<void()>& inside) {
    cairo_new_path(cr);
    path();
    // The stroke is twice the line width because the fill then covers its inner half. That leaves
    // one line width outside the shape and hides the lines where overlapping shapes cross.
    paint::stroke(cr, pal::ink, figure::kLineW * 2);
    path();
    orientPath(cr);
    source();
    // The path is preserved because the clip below needs the same outline.
    cairo_fill_preserve(cr);
    if (inside) {
        cairo_save(cr);
        cairo_clip(cr);
        inside();
        cairo_restore(cr);
    }
    // A fill without inside leaves its path behind, and cairo_restore does not bring back or clear
    // a path, so it is dropped here before the next shape.
    cairo_new_path(cr);
}

// Offsets each point by half the width to both sides, goes out along the left and returns along
// the right. pts must hold at least one point. At a bend the offset follows the averaged normal
// without lengthening it, so the band narrows there: at a right angle to about 0.71 of width.
void bandPath(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double width) {
    size_t n = pts.size();
    std::vector<std::pair<double, double>> left, right;
    for (size_t i = 0; i < n; ++i) {
        double nx = 0, ny = 0;
        // Looks at the segments before and after point i. The first point meets its only segment
        // twice, which normalising evens out, and the last point skips the segment that would run
        // past the end.
        for (size_t j : {i == 0 ? 0 : i - 1, i}) {
            if (j + 1 >= n) continue;
            double dx = pts[j + 1].first - pts[j].first, dy = pts[j + 1].second - pts[j].second;
            double len = std::hypot(dx, dy);
            // Repeated points have no direction and would divide by zero, so they add nothing to
            // the normal.
            if (len <= 0) continue;
            nx += -dy / len;
            ny += dx / len;
        }
        double len = std::hypot(nx, ny);
        if (len > 0) nx /= len, ny /= len;
        left.push_back({pts[i].first + nx * width / 2, pts[i].second + ny * width / 2});
        right.push_back({pts[i].first - nx * width / 2, pts[i].second - ny * width / 2});
    }
    cairo_move_to(cr, left[0].first, left[0].second);
    for (size_t i = 1; i < n; ++i) cairo_line_to(cr, left[i].first, left[i].second);
    for (size_t i = n; i-- > 0;) cairo_line_to(cr, right[i].first, right[i].second);
    cairo_close_path(cr);
}

void cuff(cairo_t* cr, const figure::Limb& l, double from, double to, double width, const Rgba& c) {
    // Only the last point of each along result is used, so the band is one straight piece even if
    // the limb bends between from and to.
    std::vector<std::pair<double, double>> band{figure::along(l, from).back(), figure::along(l, to).back()};
    inked(
        cr, [&] { bandPath(cr, band, width); }, [&] { paint::setColor(cr, c); });
}

void shadeDown(cairo_t* cr, const Rgba& c, double y0, double y1) {
    paint::setLinear(cr, 0, y0, 0, y1, {{0, c.shade(0.22)}, {1, c.shade(-0.18)}});
}

void stripesH(cairo_t* cr, double x0, double y0, double x1, double y1, double step, double width,
              const Rgba& c) {
    // Runs upward from y1, the bottom, so y0 must not be below y1 and step must be positive for
    // the loop to end. With y1 = 0, y0 = 10 and step = 4 the stripes lie at 0, 4 and 8. Half of
    // width reaches past an edge stripe, which the caller's clip cuts off.
    for (double y = y1; y <= y0; y += step) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    paint::setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

void stripesV(cairo_t* cr, double x0, double y0, double x1, double y1, double step, double width,
              const Rgba& c) {
    for (double x = x0; x <= x1; x += step) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
    }
    paint::setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

void dots(cairo_t* cr, double x0, double y0, double x1, double y1, double step, double r, const Rgba& c) {
    int row = 0;
    // Odd rows start half a step to the right, giving a staggered pattern: with x0 = 0 and step =
    // 6 the rows begin at 0, 3, 0.
    for (double y = y1; y <= y0; y += step, ++row)
        for (double x = x0 + (row % 2 ? step / 2 : 0); x <= x1; x += step) paint::circle(cr, x, y, r);
    paint::setColor(cr, c);
    cairo_fill(cr);
}

void scales(cairo_t* cr, double x0, double y0, double x1, double y1, double size, const Rgba& c) {
    int row = 0;
    // Rows go down from the top and run one size past the bottom and right edges, so the shifted
    // rows leave no bare strip inside the clip.
    for (double y = y0; y >= y1 - size; y -= size * 0.6, ++row)
        for (double x = x0 + (row % 2 ? size / 2 : 0); x <= x1 + size; x += size) {
            // Without a new sub-path cairo would join each arc to the end of the previous one with
            // a line. The negative arc from 0 to pi takes the lower half of the circle when y
            // points up.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, x, y, size / 2, 0, M_PI);
        }
    paint::setColor(cr, c);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

void checks(cairo_t* cr, double x0, double y0, double x1, double y1, double size, const Rgba& c) {
    int row = 0;
    // Odd rows start one square later while columns advance by two, which makes the squares
    // alternate.
    for (double y = y1; y <= y0; y += size, ++row)
        for (double x = x0 + (row % 2 ? size : 0); x <= x1; x += size * 2)
            cairo_rectangle(cr, x, y, size, size);
    paint::setColor(cr, c);
    cairo_fill(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r) {
    paint::star(cr, x, y, r, r * 0.25, 4, 0);
    paint::fill(cr, pal::white.withAlpha(0.95));
    cairo_new_path(cr);
}

void bolt(cairo_t* cr, double x, double y, double s, const Rgba& c) {
    cairo_move_to(cr, x + s * 0.15, y + s * 0.5);
    cairo_line_to(cr, x - s * 0.3, y - s * 0.05);
    cairo_line_to(cr, x + s * 0.02, y - s * 0.05);
    cairo_line_to(cr, x - s * 0.15, y - s * 0.5);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.08);
    cairo_line_to(cr, x - s * 0.02, y + s * 0.08);
    cairo_close_path(cr);
    paint::fillStroke(cr, c, pal::ink, 1.1);
}

void sheen(cairo_t* cr, double x0, double x1, double peak, double alpha) {
    // The stops are fractions of x0..x1: from -40 to 60 with peak 0.3, the band is brightest at
    // -10 and gone at 20. Past the ends the gradient keeps its transparent end colours, so
    // painting the whole clip adds nothing there.
    paint::setLinear(
        cr, x0, 0, x1, 0,
        {{0, pal::white.withAlpha(0)}, {peak, pal::white.withAlpha(alpha)}, {0.6, pal::white.withAlpha(0)}});
    cairo_paint(cr);
}

}  // namespace detail

void drawPart(cairo_t* cr, Part part, int index) {
    cairo_new_path(cr);
    switch (part) {
        case Part::Hat:
            drawHat(cr, index);
            break;
        case Part::Clothes:
            drawClothes(cr, index);
            break;
        case Part::Pants:
            drawPants(cr, index);
            break;
        case Part::Shoes:
            drawShoes(cr, index);
            break;
    }
}

namespace {

// Each picture is cut out around the point the preview centres it on; `bounds` is where the
// pieces of that kind can reach, so icons fit them whole.
struct PartBox {
    int w, h;
    double cx, cy;
    double x0, y0, x1, y1;
};
// cx and cy are the figure point at the middle of the cut-out and equal the offsets at which the
// mock-ups place the piece, such as -3, 85 for a hat. Change both together, or the clothes shift
// on the body.
PartBox boxOf(Part part) {
    switch (part) {
        case Part::Hat:
            return {124, 124, -3, 85, -52, 44, 46, 146};
        case Part::Clothes:
            return {110, 136, -3, -7, -50, -60, 44, 62};
        case Part::Pants:
            return {76, 90, -2, -26, -34, -66, 30, 14};
        case Part::Shoes:
            return {84, 84, -8, -65, -40, -80, 24, -24};
    }
    return {};
}

// The last five of the 23 wearables, 18 to 22, get a gold glow behind their icon.
bool fancy(int index) {
    return index >= 18;
}

}  // namespace

Image previewPart(Part part, int index) {
    PartBox b = boxOf(part);
    Image img(b.w, b.h);
    Canvas c(img);
    figure::enterFigure(c, b.w, b.h, b.cx, b.cy);
    drawPart(c, part, index);
    return img;
}

Image itemIcon(Part part, int index, int size) {
    PartBox b = boxOf(part);
    Image img(size, size);
    Canvas c(img);
    if (fancy(index)) paint::glow(c, size / 2.0, size / 2.0, size * 0.5, pal::gold.withAlpha(0.45));
    // the piece's own ink box decides the fit, so small pieces (a headband) are not lost
    Image probe(b.w * 2, b.h * 2);
    {
        Canvas pc(probe);
        figure::enterFigure(pc, b.w * 2, b.h * 2, b.cx, b.cy);
        drawPart(pc, part, index);
    }
    int minX = probe.width(), minY = probe.height(), maxX = -1, maxY = -1;
    // Cairo must finish its pending drawing before the pixels are read directly.
    cairo_surface_flush(probe.surface());
    for (int y = 0; y < probe.height(); y += 1)
        for (int x = 0; x < probe.width(); x += 1)
            if (probe.alphaAt(x, y) > 8) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // A piece that left no ink has no box to fit, so the icon stays as it is, with at most its
    // glow.
    if (maxX < 0) return img;
    double w = maxX - minX + 1, h = maxY - minY + 1;
    // Leaves three pixels on each side and limits enlargement to 1.6. At size 84, ink of 120 x 100
    // is scaled by 78 / 120 = 0.65, while ink of 40 x 20 would allow 1.95 and is held at 1.6.
    double s = std::min({(size - 6) / w, (size - 6) / h, 1.6});
    // Turns the middle of the ink from scratch pixels into figure coordinates; the scratch scale
    // is one to one, and y is subtracted because pixel rows run downward. For a hat in the 248
    // wide scratch picture, minX = 104 and w = 60 give -3 + 134 - 124 = 7.
    double fx = b.cx + (minX + w / 2) - probe.width() / 2.0;
    double fy = b.cy - ((minY + h / 2) - probe.height() / 2.0);
    figure::enterFigure(c, size, size, fx, fy, s);
    drawPart(c, part, index);
    return img;
}

Image racketPicture(int index) {
    // 0.85 of the drawing keeps the racket inside the shop's item slot; the grip stays near the
    // preview's racket hand
    Image img(64, 100);
    Canvas c(img);
    // The racket's origin sits in the middle, so a head top at +50 lands 42.5 pixels above it and
    // leaves 7.5 pixels free.
    figure::enterFigure(c, 64, 100, 0, 0, 0.85);
    drawRacket(c, index);
    return img;
}

Image racketIcon(int index, int size) {
    Image img(size, size);
    Canvas c(img);
    if (index >= 6) paint::glow(c, size / 2.0, size / 2.0, size * 0.5, pal::gold.withAlpha(0.45));
    // Cairo applies these steps to the drawing in reverse: shift the racket down by 9 so that
    // height 9 is the centre, scale and flip y, turn 45 degrees clockwise, then move to the
    // middle. The head ends up at the upper right. At size 84 the scale is 80 / 96, about 0.83.
    cairo_translate(c, size / 2.0, size / 2.0);
    cairo_rotate(c, M_PI / 4);
    double s = (size - 4) / 96.0;
    cairo_scale(c, s, -s);
    cairo_translate(c, 0, -9);
    drawRacket(c, index);
    return img;
}

}  // namespace assetgen::outfit

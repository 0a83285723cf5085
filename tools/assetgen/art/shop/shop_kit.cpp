/*
 * Composes shared shapes for these sheets out of the paint helpers, the button body and cairo.
 * Some helpers allocate and return a picture of their own; the others paint into the caller's
 * context at the coordinates given and leave the placing to the caller. Cairo keeps adding to the
 * current path until it is cleared, so shapes end with cairo_new_path or a consuming fill, or the
 * next one would join them.
 */
#include "tools/assetgen/art/shop/shop_kit.h"

#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen::shop {

Image iconPill(int w, int h, const ui::Tone& tone, const ui::Icon& icon, ui::Look look) {
    Image img(w, h);
    Canvas c(img);
    // The 3 pixel margin surrounds the body: a 136 x 64 pill gets a 130 x 58 body with corner
    // radius 29.
    double pad = 3, bw = w - 2 * pad, bh = h - 2 * pad;
    ui::buttonBody(c, pad, pad, bw, bh, bh / 2, tone, look);
    double cy = ui::faceCentreY(pad, bh, look);
    // Calling an empty std::function throws, so a pill without an icon stays blank.
    if (icon) icon(c, w / 2.0, cy, bh * 0.62, look == ui::Look::Disabled ? pal::grey.shade(0.6) : pal::white);
    return img;
}

Image recess(int w, int h, double opacity) {
    Image img(w, h);
    Canvas c(img);
    paint::roundRect(c, 0, 0, w, h, h / 2.0);
    paint::fill(c, pal::woodDark.withAlpha(opacity));
    cairo_new_path(c);
    return img;
}

void plate(cairo_t* cr, double x, double y, double w, double h) {
    // The shadow ends 2 pixels below the box, at y + h + 2, so the caller must leave room there.
    paint::roundRect(cr, x, y + 2, w, h, h / 2);
    paint::fill(cr, pal::shadow);
    cairo_new_path(cr);
    paint::roundRect(cr, x, y, w, h - 2, h / 2);
    paint::setLinear(cr, 0, y, 0, y + h, {{0, pal::night.shade(-0.2)}, {1, pal::night.shade(0.2)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::gold.shade(-0.1), 2.5);
    paint::roundRect(cr, x + 4, y + 3, w - 8, (h - 2) * 0.35, h * 0.2);
    paint::fill(cr, pal::white.withAlpha(0.08));
    cairo_new_path(cr);
}

void floorDisc(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& glow) {
    paint::ellipse(cr, cx, cy, rx, ry);
    paint::setRadial(cr, cx, cy, 0, rx,
                     {{0, glow.withAlpha(0.75)}, {0.7, glow.withAlpha(0.35)}, {1, glow.withAlpha(0)}});
    cairo_fill(cr);
    paint::ellipse(cr, cx, cy, rx * 0.55, ry * 0.5);
    paint::fill(cr, pal::shadow);
    cairo_new_path(cr);
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& fill,
           const Rgba& outline) {
    drawText(cr, text, cx, cy, {Font::Bold, size, fill, fill.shade(-0.25), outline, size * 0.14, true});
}

}  // namespace assetgen::shop

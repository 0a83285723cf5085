/*
 * Builds buttons, panels and captioned labels from layered shapes: shadow or base, then gradient
 * face, rim and highlights, with the icon or caption last. buttonBody paints the body the button
 * images share, and faceCentreY repeats its vertical arithmetic so that content can be centred on
 * the face; the 0.07 and 0.93 fractions must stay in step between them. Callers pass a button's
 * normal tone, because looked derives the pressed and disabled colours. Functions that take a
 * cairo_t draw into the caller's context, and those that return an Image create their own.
 */
#include "tools/assetgen/art/ui_kit.h"

#include <cmath>

#include "tools/assetgen/paint.h"

namespace assetgen::ui {

// The values follow the field order top, bottom, rim, running from lightest to darkest. The tones
// below keep the same order.
Tone green() {
    return {Rgba::hex(0x8be05a), Rgba::hex(0x2f9a2f), Rgba::hex(0x1c5e1f)};
}
Tone orange() {
    return {Rgba::hex(0xffc247), Rgba::hex(0xf07a12), Rgba::hex(0x96420a)};
}
Tone blue() {
    return {Rgba::hex(0x6fd0ff), Rgba::hex(0x1f78d6), Rgba::hex(0x113f7a)};
}
Tone red() {
    return {Rgba::hex(0xff7d6e), Rgba::hex(0xd42a2a), Rgba::hex(0x7a1118)};
}
Tone purple() {
    return {Rgba::hex(0xc48cff), Rgba::hex(0x7434c9), Rgba::hex(0x3d1673)};
}
Tone gold() {
    return {Rgba::hex(0xfff08a), Rgba::hex(0xf2b100), Rgba::hex(0x8a5a00)};
}

namespace {

// Pressed shifts the tone's own colours, so calling this twice would shift them twice. Disabled
// ignores the tone, which makes disabled buttons the same grey whatever their colour.
Tone looked(const Tone& t, Look look) {
    if (look == Look::Pressed) return {t.top.shade(-0.18), t.bottom.shade(-0.22), t.rim.shade(-0.1)};
    if (look == Look::Disabled) return {Rgba::hex(0xc9ccd2), Rgba::hex(0x8c929c), Rgba::hex(0x4f545d)};
    return t;
}

}  // namespace

void buttonBody(cairo_t* cr, double x, double y, double w, double h, double radius, const Tone& tone0,
                Look look) {
    Tone t = looked(tone0, look);
    // For h = 100 the face is 93 high. Normally it starts at y and the base shows 7 below it; when
    // pressed the lift is 0, so the face starts at y + 7 and covers the base exactly. Both
    // positions stay within the box.
    double lift = look == Look::Pressed ? 0 : h * 0.07;
    double bodyH = h - h * 0.07;
    double top = y + (h * 0.07 - lift);
    // base (the button's thickness) and shadow
    paint::roundRect(cr, x, y + h * 0.07, w, bodyH, radius);
    paint::fill(cr, t.rim.shade(-0.25));
    cairo_new_path(cr);
    paint::roundRect(cr, x, top, w, bodyH, radius);
    paint::setLinear(cr, 0, top, 0, top + bodyH, {{0, t.top}, {1, t.bottom}});
    cairo_fill_preserve(cr);
    // The floor of 2 takes over below a height of about 44, so small buttons keep a visible rim.
    paint::stroke(cr, t.rim, std::max(2.0, h * 0.045));
    // An inner highlight line, inset by 0.08 of the height at the sides and 0.06 at top and
    // bottom. Its smaller radius keeps the corners roughly parallel to the rim.
    paint::roundRect(cr, x + h * 0.08, top + h * 0.06, w - h * 0.16, bodyH - h * 0.12, radius * 0.8);
    paint::stroke(cr, pal::white.withAlpha(look == Look::Pressed ? 0.15 : 0.28), std::max(1.0, h * 0.025));
    paint::gloss(cr, x, top, w, bodyH, radius, look == Look::Pressed ? 0.22 : 0.45);
}

// For y = 0 and h = 100 this gives 46.5 for a raised face and 53.5 for a pressed one.
double faceCentreY(double y, double h, Look look) {
    double lift = look == Look::Pressed ? 0 : h * 0.07;
    return y + h * 0.07 - lift + h * 0.93 / 2;
}

Image pillButton(int w, int h, const Tone& tone, const std::string& caption, Font font, Look look,
                 const Icon& icon) {
    Image img(w, h);
    Canvas c(img);
    double pad = 3;
    buttonBody(c, pad, pad, w - 2 * pad, h - 2 * pad, (h - 2 * pad) / 2, tone, look);
    double cy = faceCentreY(pad, h - 2 * pad, look);
    // Needed here for the text outline alone. buttonBody was given the original tone because it
    // applies the look itself.
    Tone t = looked(tone, look);
    TextStyle s{font, h * 0.42, pal::white, {0, 0, 0, 0}, t.rim.shade(-0.2), std::max(2.0, h * 0.05), true};
    // Keeps the caption out of the rounded ends: a 200 by 60 button leaves 158.
    double textW = w - h * 0.7;
    double cx = w / 2.0;
    if (icon) {
        double iconSize = h * 0.55;
        // Icon, 6-pixel gap and caption are centred as one group. On a 200 by 60 button with an
        // 80-wide caption the icon is 33 and the total 119, so the icon is centred at 57 and the
        // caption at 119.5.
        double tw = std::min(textWidth(c, caption, s), textW - iconSize);
        double total = iconSize + 6 + tw;
        icon(c, w / 2.0 - total / 2 + iconSize / 2, cy, iconSize, pal::white);
        cx = w / 2.0 - total / 2 + iconSize + 6 + tw / 2;
        // Gives drawText the same limit that was used to measure tw, so the group stays centred
        // when the caption is too long.
        textW -= iconSize;
    }
    drawText(c, caption, cx, cy, s, textW);
    return img;
}

Image roundButton(int size, const Tone& tone, const Icon& icon, Look look) {
    Image img(size, size);
    Canvas c(img);
    double pad = 3, d = size - 2 * pad;
    buttonBody(c, pad, pad, d, d, d / 2, tone, look);
    double cy = faceCentreY(pad, d, look);
    // Calling an empty std::function throws, so a button without an icon stays a plain disc.
    if (icon) icon(c, size / 2.0, cy, d * 0.56, pal::white);
    return img;
}

void woodPanel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    paint::roundRect(cr, x + 4, y + 8, w - 8, h - 8, radius);
    paint::fill(cr, pal::shadow);
    cairo_new_path(cr);
    // The face is 6 narrower and 8 shorter than the box, which lets the shadow show at the right
    // and bottom without leaving the box.
    paint::roundRect(cr, x, y, w - 6, h - 8, radius);
    paint::setLinear(cr, 0, y, 0, y + h, {{0, pal::wood.shade(0.25)}, {1, pal::wood.shade(-0.2)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::woodDark, 3);
    // The wooden rim is 3.5% of the shorter side but at least 10: a 790 by 600 panel gets 21.
    double inset = std::max(10.0, std::min(w, h) * 0.035);
    paint::roundRect(cr, x + inset, y + inset, w - 6 - 2 * inset, h - 8 - 2 * inset, radius * 0.7);
    paint::setLinear(cr, 0, y, 0, y + h, {{0, pal::cream}, {1, pal::paper}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::woodDark.withAlpha(0.6), 2);
    // little rivets at the corners
    for (int i = 0; i < 4; ++i) {
        // on the rim, clear of the rounded corner
        double along = std::max(inset / 2, radius * 0.42);
        // The low bit of i picks left or right and i / 2 picks top or bottom, so 0 to 3 go top
        // left, top right, bottom left, bottom right.
        double rx = i % 2 ? x + w - 6 - along : x + along;
        double ry = i / 2 ? y + h - 8 - along : y + along;
        paint::circle(cr, rx, ry, inset * 0.22);
        paint::fill(cr, pal::gold.shade(0.2));
        paint::stroke(cr, pal::woodDark, 1);
    }
}

void nightPanel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    paint::roundRect(cr, x + 4, y + 8, w - 8, h - 8, radius);
    paint::fill(cr, pal::shadow);
    cairo_new_path(cr);
    paint::roundRect(cr, x, y, w - 6, h - 8, radius);
    paint::setLinear(cr, 0, y, 0, y + h, {{0, pal::gold.shade(0.3)}, {1, pal::goldDeep}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::ink, 3);
    double inset = 9;
    paint::roundRect(cr, x + inset, y + inset, w - 6 - 2 * inset, h - 8 - 2 * inset, radius * 0.7);
    paint::setLinear(cr, 0, y, 0, y + h, {{0, pal::night.shade(0.18)}, {1, pal::night.shade(-0.25)}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::ink, 2);
    // faint diagonal sheen
    cairo_save(cr);
    // The sheen's slanted band reaches past the panel's left edge, so it is clipped to the inner
    // face. A cairo clip can only shrink, hence the save and restore around it; without them later
    // drawing would stay clipped.
    paint::roundRect(cr, x + inset, y + inset, w - 6 - 2 * inset, h - 8 - 2 * inset, radius * 0.7);
    cairo_clip(cr);
    cairo_move_to(cr, x + w * 0.15, y);
    cairo_line_to(cr, x + w * 0.45, y);
    cairo_line_to(cr, x + w * 0.2, y + h);
    cairo_line_to(cr, x - w * 0.1, y + h);
    cairo_close_path(cr);
    paint::setColor(cr, pal::white.withAlpha(0.05));
    cairo_fill(cr);
    cairo_restore(cr);
}

Image ribbon(int w, int h, const Tone& tone, const std::string& caption, Font font) {
    Image img(w, h);
    Canvas c(img);
    double tail = h * 0.55, bandTop = h * 0.12, bandH = h * 0.7;
    // folded tails behind
    for (int side = 0; side < 2; ++side) {
        // The tails start at 1.6 tail lengths while the band starts at 1, so the band painted
        // afterwards hides the joins. For h = 100 those are 88 and 55.
        double x0 = side ? w - tail * 1.6 : tail * 1.6;
        double xe = side ? w - 2 : 2;
        cairo_move_to(c, x0, bandTop + h * 0.18);
        cairo_line_to(c, xe, bandTop + h * 0.18);
        // Pulls the middle of the end inwards by half a tail, which cuts the V-shaped notch.
        cairo_line_to(c, side ? xe - tail * 0.5 : xe + tail * 0.5, bandTop + h * 0.18 + bandH / 2);
        cairo_line_to(c, xe, h - 2);
        cairo_line_to(c, x0, h - 2);
        cairo_close_path(c);
        paint::fillStroke(c, tone.bottom.shade(-0.25), tone.rim, 2.5);
    }
    paint::roundRect(c, tail, bandTop, w - 2 * tail, bandH, 8);
    paint::setLinear(c, 0, bandTop, 0, bandTop + bandH, {{0, tone.top}, {1, tone.bottom}});
    cairo_fill_preserve(c);
    paint::stroke(c, tone.rim, 3);
    paint::gloss(c, tail, bandTop, w - 2 * tail, bandH, 8, 0.4);
    TextStyle s{font, bandH * 0.62, pal::white, pal::gold.shade(0.55), tone.rim.shade(-0.2), 3, true};
    drawText(c, caption, w / 2.0, bandTop + bandH / 2, s, w - 2 * tail - 24);
    return img;
}

Image tag(int w, int h, const Tone& tone, const std::string& caption, Font font) {
    Image img(w, h);
    Canvas c(img);
    // The 3-pixel margin holds the outer half of the 3-wide rim stroke inside the image.
    paint::roundRect(c, 3, 3, w - 6, h - 6, h * 0.3);
    paint::setLinear(c, 0, 0, 0, h, {{0, tone.top}, {1, tone.bottom}});
    cairo_fill_preserve(c);
    paint::stroke(c, tone.rim, 3);
    paint::gloss(c, 3, 3, w - 6, h - 6, h * 0.3, 0.35);
    TextStyle s{font, h * 0.55, pal::white, {0, 0, 0, 0}, tone.rim.shade(-0.2), 2.5, true};
    drawText(c, caption, w / 2.0, h / 2.0, s, w - 16);
    return img;
}

}  // namespace assetgen::ui

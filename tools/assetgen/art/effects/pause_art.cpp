// "gamelayer/gamepause": the pause panel and its three buttons, the result panels and titles (also
// the narrower ones that leave the left of the screen to a native advertisement), the result's
// score pieces and buttons (watching the match again among them), and the padlock of the unlock animation.
#include <cmath>

#include "tools/assetgen/art/effects/effects_art.h"
#include "tools/assetgen/art/effects/fx.h"
#include "tools/assetgen/art/icons.h"
#include "tools/assetgen/art/menu/menu_art.h"
#include "tools/assetgen/art/ui_kit.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen::effects {
namespace {

using menu::addButton;

// A circular "again" arrow.
void replayIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    // The arc runs clockwise on screen from 45 to 315 degrees, so a quarter-turn gap is left open
    // on the right for the arrowhead. The first pass strokes wide in ink and the second narrower
    // in the icon's colour, which leaves a dark rim of 0.05 s on either side.
    double r = s * 0.32;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, M_PI * 0.25, M_PI * 1.75);
        paint::stroke(cr, pass ? c : pal::ink.withAlpha(0.75), pass ? s * 0.14 : s * 0.24);
    }
    // The point where the arc ends, at 315 degrees: up and to the right of the centre by about
    // 0.226 s each way. The arrowhead is placed relative to it, so changing the arc's end angle
    // means changing this one too.
    double a = M_PI * 1.75, x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    cairo_new_path(cr);
    cairo_move_to(cr, x + s * 0.22, y + s * 0.02);
    cairo_line_to(cr, x - s * 0.06, y - s * 0.2);
    cairo_line_to(cr, x - s * 0.02, y + s * 0.18);
    cairo_close_path(cr);
    fx::inked(cr, c, pal::ink.withAlpha(0.75), s * 0.06);
}

// A little house: back to the menus.
void homeIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    // One closed outline, traced from the left eave over the roof and round the walls. The eaves
    // overhang the walls by 0.12 s, and the door is a notch in the bottom edge, so the backdrop
    // shows through it.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.02);
    cairo_line_to(cr, cx, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.36);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.36);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.12);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.02);
    cairo_close_path(cr);
    fx::inked(cr, c, pal::ink.withAlpha(0.75), s * 0.07);
}

// The rim grows with the lettering but is never thinner than 3, a floor that applies below size
// 37.5; the 118 high win title has size 49.56 and a rim of about 4.
TextStyle titleStyle(double size, const Rgba& rim) {
    return {Font::Bold, size, pal::white, pal::gold.shade(0.2), rim, std::max(3.0, size * 0.08), true};
}

// "pausebg.png": a night panel with a "paused" heading; the buttons sit across its middle.
Image pausePanel(const std::string& caption) {
    const int w = 600, h = 330;  // the body is centred, the ribbon rises above it
    Image img(w, h);
    Canvas c(img);
    // Equal margins of 30 above and below keep the body's middle at 165, half the picture's
    // height. The ribbon, 78 high from the top edge, overlaps it by 48.
    ui::nightPanel(c, 0, 30, w, h - 60, 36);
    Image title = ui::ribbon(340, 78, ui::blue(), caption, Font::Bold);
    cairo_set_source_surface(c, title.surface(), (w - 6 - 340) / 2.0, 0);
    cairo_paint(c);
    paint::shuttlecock(c, 64, h - 70, 30, -40);
    return img;
}

// The result panel: warm wood with a gold burst for a won match, night blue for a lost one.
Image resultPanel(int w, int h, bool won) {
    Image img(w, h);
    Canvas c(img);
    if (won) {
        // The rays go down before the panel, so they show only where the panel does not cover
        // them.
        paint::rays(c, w / 2.0, h * 0.35, std::min(w, h) * 0.7, 18, pal::gold.withAlpha(0.5));
        ui::woodPanel(c, 0, 20, w, h - 20, 34);
        // confetti over the cream face
        const Rgba bits[] = {pal::red, pal::sky, pal::grass, pal::purple, pal::gold};
        for (int k = 0; k < 26; ++k) {
            // Each piece uses three consecutive indices, for x, y and angle, so the three values
            // come from different draws. On the 600 by 420 panel, draws from 0 to 1 span x 24 to
            // 570 and y 40 to 380.
            double x = 24 + fx::rnd(k * 3) * (w - 54), y = 40 + fx::rnd(k * 3 + 1) * (h - 80);
            // keep the middle clear for the portrait and the score
            if (std::fabs(x - w / 2.0) < w * 0.3 && y > h * 0.12) continue;
            // Translation and rotation accumulate, so each piece needs its own save and restore.
            // Pieces in the clear zone (x between 120 and 480 below y 50.4 on the 600 by 420
            // panel) are skipped before the save, which keeps the pairs balanced.
            cairo_save(c);
            cairo_translate(c, x, y);
            cairo_rotate(c, fx::rnd(k * 3 + 2) * 6);
            cairo_rectangle(c, -5, -2.5, 10, 5);
            // The colour follows k, not the number of pieces drawn, so skipped pieces still use up
            // their turn in the palette.
            paint::setColor(c, bits[k % 5].withAlpha(0.85));
            cairo_fill(c);
            cairo_restore(c);
        }
    } else {
        ui::nightPanel(c, 0, 20, w, h - 20, 34);
        for (int k = 0; k < 3; ++k) {
            // The row climbs to the right from the bottom left corner, at x 40, 66 and 92, each
            // shuttlecock 10 higher and turned 20 degrees further than the last.
            double x = 40 + k * 26, y = h - 44 - k * 10;
            paint::shuttlecock(c, x, y, 18, -60 + k * 20);
        }
    }
    return img;
}

// The result's title: a ribbon for a win, a slate banner for a loss.
Image resultTitle(int w, int h, const std::string& caption, bool won) {
    if (won) {
        Image img(w, h);
        Canvas c(img);
        // The band is 14 shorter than the picture and drawn 14 down, leaving headroom for the
        // three stars on its upper edge.
        Image band = ui::ribbon(w, h - 14, ui::red(), "", Font::Bold);
        cairo_set_source_surface(c, band.surface(), 0, 14);
        cairo_paint(c);
        for (int k = -1; k <= 1; ++k) {
            paint::star(c, w / 2.0 + k * 34, 16 - (k == 0 ? 6 : 0), k == 0 ? 16 : 11, k == 0 ? 7 : 5);
            fx::inked(c, pal::gold, pal::woodDark, 2);
        }
        // The text sits at 0.44 of the band's height rather than half: at y 59.76 in the 118 high
        // title, where the band's middle is 66.
        drawText(c, caption, w / 2.0, 14 + (h - 14) * 0.44, titleStyle(h * 0.42, pal::redDeep.shade(-0.3)),
                 w * 0.62);
        return img;
    }
    Image img(w, h);
    Canvas c(img);
    // The banner ends at h - 10. The gradient below runs over the same 16 to h - 10 and the
    // caption is centred in that span, so these numbers have to change together.
    paint::roundRect(c, 20, 16, w - 40, h - 26, 18);
    paint::setLinear(c, 0, 16, 0, h - 10, {{0, pal::grey.shade(0.1)}, {1, pal::greyDeep.shade(-0.2)}});
    // Preserving the path lets the stroke outline the same shape; a plain fill would clear it.
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 3);
    paint::gloss(c, 20, 16, w - 40, h - 26, 18, 0.3);
    TextStyle s{Font::Bold, h * 0.42, Rgba::hex(0xe0f2ff), pal::sky, pal::navy, std::max(3.0, h * 0.07),
                true};
    drawText(c, caption, w / 2.0, 16 + (h - 26) / 2.0, s, w * 0.7);
    return img;
}

// "resultvsbg.png": the dark strip holding the two round counts at 0.3 and 0.7 of its width.
Image versusStrip() {
    const int w = 320, h = 92;
    Image img(w, h);
    Canvas c(img);
    // A radius of half the strip's height, 40, makes the ends full half circles.
    paint::roundRect(c, 3, 6, w - 6, h - 12, (h - 12) / 2.0);
    paint::setLinear(c, 0, 6, 0, h - 6, {{0, pal::navy}, {1, pal::night}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::gold.shade(0.1), 3);
    for (int side = 0; side < 2; ++side) {
        // Disc centres fall at x 96 and 224. They have to match the places where the round counts
        // are shown, or the numbers will sit off their discs.
        double x = w * (side ? 0.7 : 0.3);
        paint::circle(c, x, h / 2.0, 32);
        paint::fill(c, (side ? pal::red : pal::skyDeep).withAlpha(0.55));
        cairo_new_path(c);
    }
    return img;
}

// The glow is painted first so the letters lie on top of it; its radius of 32 just reaches the top
// and bottom edges.
Image versusSign() {
    Image img(86, 64);
    Canvas c(img);
    fx::glow(c, 43, 32, 32, pal::orange.withAlpha(0.6));
    TextStyle s{Font::Bold, 40, pal::white, pal::gold, pal::redDeep, 4, true};
    drawText(c, "VS", 43, 32, s, 76);
    return img;
}

// Only the lettering is drawn, with no backing shape; the text width of 144 leaves 3 free at
// either side.
Image captionPlate(const std::string& caption) {
    Image img(150, 44);
    Canvas c(img);
    TextStyle s{Font::Bold, 30, pal::white, pal::gold.shade(0.3), pal::woodDark, 3.5, true};
    drawText(c, caption, 75, 22, s, 144);
    return img;
}

Image coinPicture() {
    Image img(50, 50);
    Canvas c(img);
    paint::coin(c, 24, 24, 20);
    return img;
}

// "over_lock.png": the big padlock the unlock animation shakes open.
Image bigLock() {
    Image img(140, 150);
    Canvas c(img);
    fx::glow(c, 70, 80, 70, pal::gold.withAlpha(0.5));
    paint::padlock(c, 70, 84, 130);
    return img;
}

// One size and font for the four result buttons, so they differ only in tone, caption and icon.
Image resultButton(const ui::Tone& tone, const std::string& caption, const ui::Icon& icon, ui::Look look) {
    return ui::pillButton(220, 84, tone, caption, Font::Bold, look, icon);
}

}  // namespace

std::vector<Frame> pauseFrames(const Captions& captions) {
    // Captions are looked up in English only, so the words painted into these pictures are the
    // English ones.
    auto text = [&](const char* key) { return captions.get(key, Lang::En); };
    std::vector<Frame> f;
    f.push_back({"pausebg.png", pausePanel(text("paused"))});
    // Buttons are passed as drawing functions taking a look, not as finished pictures, so
    // addButton chooses which looks to render.
    addButton(f, "btn_pauseresume",
              [](ui::Look l) { return ui::roundButton(120, ui::green(), icons::play, l); });
    addButton(f, "btn_pausereplay",
              [](ui::Look l) { return ui::roundButton(120, ui::orange(), replayIcon, l); });
    addButton(f, "btn_pausereturn", [](ui::Look l) { return ui::roundButton(120, ui::blue(), homeIcon, l); });
    addButton(f, "btn_pauseoptions", [](ui::Look l) { return ui::roundButton(76, ui::purple(), icons::gear, l); });

    const std::string win = text("result_victory"), lose = text("result_defeat");
    f.push_back({"resultwinbg.png", resultPanel(600, 420, true)});
    f.push_back({"resultlosebg.png", resultPanel(600, 420, false)});
    f.push_back({"resultwin.png", resultTitle(440, 118, win, true)});
    f.push_back({"resultlose.png", resultTitle(400, 100, lose, false)});
    // The narrower set reuses the same painters. Confetti limits and title lettering derive from
    // the size passed in, so the clear middle here is x 82 to 328.
    f.push_back({"resultwinbgad.png", resultPanel(410, 440, true)});
    f.push_back({"resultlosebgad.png", resultPanel(410, 440, false)});
    f.push_back({"resultwinad.png", resultTitle(360, 106, win, true)});
    f.push_back({"resultlosead.png", resultTitle(340, 92, lose, false)});
    f.push_back({"resultvsbg.png", versusStrip()});
    f.push_back({"resultvs.png", versusSign()});
    f.push_back({"resultscore.png", captionPlate(text("score"))});
    f.push_back({"resultgold.png", coinPicture()});
    // The lambdas below capture these strings by reference, so they must outlive every call made
    // to them.
    const std::string menu = text("menu"), next = text("next"), retry = text("retry"), watch = text("watch");
    addButton(f, "btn_resultreturn", [&](ui::Look l) { return resultButton(ui::blue(), menu, homeIcon, l); });
    addButton(f, "btn_resultresume",
              [&](ui::Look l) { return resultButton(ui::green(), next, icons::play, l); });
    addButton(f, "btn_resultreplay",
              [&](ui::Look l) { return resultButton(ui::orange(), retry, replayIcon, l); });
    addButton(f, "btn_resultwatch",
              [&](ui::Look l) { return resultButton(ui::purple(), watch, icons::video, l); });
    f.push_back({"over_lock.png", bigLock()});
    return f;
}

}  // namespace assetgen::effects

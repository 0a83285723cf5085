// Single pictures shown on the court: the fog bank, the vampire's question mark, the greeting
// bubble, the loser's face, the "1P" marker and the point's win and lose signs.
#include <cmath>

#include "tools/assetgen/art/effects/effects_art.h"
#include "tools/assetgen/art/effects/fx.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen::effects {
namespace {

// "axFog.png": a thick bank of fog the game slides over one half of the court at 1.4 times.
Image fogBank() {
    const int w = 440, h = 460;
    Image img(w, h);
    Canvas c(img);
    // a dense core fading at the edges, built from many soft puffs
    fx::glowEllipse(c, w / 2.0, h / 2.0, w * 0.5, h * 0.5, Rgba::hex(0xd5dde6).withAlpha(0.9));
    for (int k = 0; k < 46; ++k) {
        double x = w * (0.1 + 0.8 * fx::rnd(k * 3)), y = h * (0.08 + 0.84 * fx::rnd(k * 3 + 1));
        double r = 50 + 60 * fx::rnd(k * 3 + 2);
        double edge = std::hypot((x - w / 2.0) / (w / 2.0), (y - h / 2.0) / (h / 2.0));
        double a = std::max(0.0, 0.55 - 0.35 * edge);
        Rgba tone = (k % 3 == 0 ? pal::white : Rgba::hex(0xc3ccd8)).withAlpha(a);
        fx::glowEllipse(c, x, y, r * 1.25, r, tone);
    }
    // swirls drawn into the fog
    for (int k = 0; k < 7; ++k) {
        double x = w * (0.2 + 0.6 * fx::rnd(k + 200)), y = h * (0.2 + 0.6 * fx::rnd(k + 300));
        cairo_new_path(c);
        cairo_arc(c, x, y, 22 + 12 * fx::rnd(k + 400), k, k + 4.0);
        paint::stroke(c, pal::white.withAlpha(0.45), 5);
    }
    return img;
}

// "question.png": a glowing purple question mark.
Image questionMark() {
    Image img(64, 80);
    Canvas c(img);
    fx::glow(c, 32, 40, 34, pal::purple.withAlpha(0.55));
    TextStyle s{Font::Bold, 64, pal::white, Rgba::hex(0xd39bff), pal::purpleDeep, 4, false};
    drawText(c, "?", 32, 40, s);
    return img;
}

// "dialog1.png": the greeting bubble; its tail points down to the player on its left, and the game
// centres the text 10 points above the middle.
Image speechBubble() {
    const int w = 220, h = 100;
    Image img(w, h);
    Canvas c(img);
    const double top = 4, bottom = 78;
    auto shape = [&](double dx, double dy) {
        cairo_new_path(c);
        paint::roundRect(c, 4 + dx, top + dy, w - 10, bottom - top, 30);
        cairo_new_sub_path(c);
        cairo_move_to(c, 48 + dx, bottom - 4 + dy);
        cairo_line_to(c, 22 + dx, h - 3 + dy);
        cairo_line_to(c, 80 + dx, bottom - 4 + dy);
        cairo_close_path(c);
    };
    fx::bubble(c, shape, top, bottom);
    paint::roundRect(c, 18, top + 6, w - 40, 12, 6);
    paint::fill(c, pal::white.withAlpha(0.8));
    cairo_new_path(c);
    return img;
}

// "face.png": a sad, sweating face popping up by the loser's head.
Image loserFace() {
    Image img(76, 76);
    Canvas c(img);
    paint::circle(c, 38, 40, 30);
    paint::setRadial(c, 30, 30, 4, 34, {{0, Rgba::hex(0xbfe7ff)}, {1, Rgba::hex(0x5aa0e0)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 3);
    for (int side = -1; side <= 1; side += 2) {
        // drooping brows and teary eyes
        cairo_move_to(c, 38 + side * 6, 27);
        cairo_line_to(c, 38 + side * 18, 32);
        paint::stroke(c, pal::ink, 3);
        paint::ellipse(c, 38 + side * 11, 39, 4, 5);
        paint::fill(c, pal::ink);
        cairo_new_path(c);
    }
    cairo_new_path(c);
    cairo_arc(c, 38, 62, 11, M_PI * 1.15, M_PI * 1.85);
    paint::stroke(c, pal::ink, 3);
    // a tear and a sweat drop
    cairo_move_to(c, 25, 44);
    cairo_curve_to(c, 20, 52, 22, 58, 26, 58);
    cairo_curve_to(c, 30, 58, 31, 52, 25, 44);
    fx::inked(c, pal::white, pal::skyDeep, 1.5);
    cairo_move_to(c, 64, 6);
    cairo_curve_to(c, 56, 18, 58, 26, 64, 26);
    cairo_curve_to(c, 70, 26, 72, 18, 64, 6);
    fx::inked(c, pal::ice.shade(0.4), pal::skyDeep, 2);
    return img;
}

// "1player.png": the marker over the human player: "1P" on a tag with an arrow down.
Image playerMarker() {
    Image img(84, 84);
    Canvas c(img);
    fx::glow(c, 42, 34, 40, pal::gold.withAlpha(0.5));
    paint::roundRect(c, 10, 8, 64, 44, 14);
    paint::setLinear(c, 0, 8, 0, 52, {{0, pal::gold.shade(0.35)}, {1, pal::orangeDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 3);
    cairo_move_to(c, 30, 50);
    cairo_line_to(c, 42, 78);
    cairo_line_to(c, 54, 50);
    cairo_close_path(c);
    fx::inked(c, pal::orangeDeep, pal::ink, 3);
    paint::roundRect(c, 10, 8, 64, 44, 14);
    paint::setLinear(c, 0, 8, 0, 52, {{0, pal::gold.shade(0.35)}, {1, pal::orangeDeep}});
    cairo_fill(c);
    paint::gloss(c, 10, 8, 64, 44, 14);
    TextStyle s{Font::Bold, 30, pal::white, {0, 0, 0, 0}, pal::woodDark, 3.5, true};
    drawText(c, "1P", 42, 31, s, 56);
    return img;
}

// The point's sign: a big caption on a starburst, warm for a won point and cool for a lost one.
Image pointSign(const std::string& caption, bool won) {
    const int w = 380, h = 170;
    Image img(w, h);
    Canvas c(img);
    const Rgba glowColor = won ? pal::gold : pal::sky;
    fx::glowEllipse(c, w / 2.0, h / 2.0, w * 0.48, h * 0.46, glowColor.withAlpha(0.55));
    if (won) {
        paint::rays(c, w / 2.0, h / 2.0, h * 0.55, 16, pal::gold.shade(0.4).withAlpha(0.6));
        for (int k = 0; k < 4; ++k) {
            double x = k < 2 ? 40 + k * 20 : w - 60 + (k - 2) * 20, y = k % 2 ? 40 : 120;
            fx::sparkle(c, x, y, 14, pal::gold, k * 20);
        }
    }
    TextStyle s{Font::Bold,
                104,
                won ? pal::white : Rgba::hex(0xe0f2ff),
                won ? pal::gold : Rgba::hex(0x5aa0e0),
                won ? pal::redDeep : pal::navy,
                8,
                true};
    drawText(c, caption, w / 2.0, h / 2.0, s, w - 30);
    return img;
}

}  // namespace

std::vector<Frame> courtSignFrames(const Captions& captions) {
    std::vector<Frame> frames;
    frames.push_back({"axFog.png", fogBank()});
    frames.push_back({"question.png", questionMark()});
    frames.push_back({"dialog1.png", speechBubble()});
    frames.push_back({"face.png", loserFace()});
    frames.push_back({"1player.png", playerMarker()});
    frames.push_back({"win.png", pointSign(captions.get("match_win", Lang::En), true)});
    frames.push_back({"lose.png", pointSign(captions.get("match_lose", Lang::En), false)});
    // Two people at one machine: the side that won the point, not one side's win or loss.
    frames.push_back({"point1.png", pointSign(captions.get("match_point1", Lang::En), true)});
    frames.push_back({"point2.png", pointSign(captions.get("match_point2", Lang::En), true)});
    return frames;
}

}  // namespace assetgen::effects

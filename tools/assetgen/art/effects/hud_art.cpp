// The match's HUD: score board, the two player panels, the game pad, the option buttons, badges
// and the first-play tip, with the power bar and digit pictures the HUD opens by path.
#include <cmath>

#include "tools/assetgen/art/effects/effects_art.h"
#include "tools/assetgen/art/effects/fx.h"
#include "tools/assetgen/art/icons.h"
#include "tools/assetgen/art/ui_kit.h"
#include "tools/assetgen/digit_atlas.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen::effects {
namespace {

// Board geometry: the digits sit at 0.425 and 0.575 of the board's width.
constexpr int kBoardW = 180, kBoardH = 84;
// Panel geometry: the skill icon at 0.125 of the width, the bar at 0.475, the score at 0.27.
constexpr int kPanelW = 380, kPanelH = 96;

Image scoreBoard() {
    Image img(kBoardW, kBoardH);
    Canvas c(img);
    ui::nightPanel(c, 0, 0, kBoardW + 6, kBoardH + 6, 20);
    // The two dots form the colon between the digits, at y = 32 and y = 50. Their x of 89 lies
    // between the digit centres at 76.5 and 103.5.
    for (int k = 0; k < 2; ++k) {
        paint::circle(c, kBoardW / 2.0 - 1, kBoardH / 2.0 - 10 + k * 18, 4);
        fx::inked(c, pal::gold, pal::ink, 1.5);
    }
    return img;
}

// A player's panel; player 2's is the mirror image in red.
Image playerPanel(bool right) {
    Image img(kPanelW, kPanelH);
    Canvas c(img);
    cairo_t* cr = c;
    if (right) {
        // Moving by the full width and then flipping maps x to 380 - x, so the socket at 47.5 ends
        // up at 332.5. The order matters: flipping first would send the whole drawing off the
        // picture. Text drawn under this transform would come out mirrored.
        cairo_translate(cr, kPanelW, 0);
        cairo_scale(cr, -1, 1);
    }
    const Rgba face = right ? pal::red : pal::skyDeep, deep = right ? pal::redDeep : pal::navy;
    // plate, rounded on the outer end, running under the board at the inner end
    cairo_new_path(cr);
    // The shadow is the plate's shape moved 2 across and 4 down. It must be filled before the
    // plate, which covers the rest of it.
    paint::roundRect(cr, 4, 10, kPanelW - 4, kPanelH - 18, 34);
    paint::setColor(cr, pal::shadow);
    cairo_fill(cr);
    paint::roundRect(cr, 2, 6, kPanelW - 2, kPanelH - 18, 34);
    paint::setLinear(cr, 0, 6, 0, kPanelH - 12, {{0, face.shade(0.25)}, {1, deep}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::ink, 3);
    paint::gloss(cr, 2, 6, kPanelW - 2, kPanelH - 18, 30, 0.3);
    // the skill icon's socket at the outer end
    const double ix = kPanelW * 0.125, iy = kPanelH * (1 - 0.52);
    // The height fractions count from the bottom while cairo's y runs down, hence the 1 - 0.52.
    // The gold disc of 38 under the dark one of 31 leaves a ring 7 pixels wide.
    paint::circle(cr, ix, iy, 38);
    paint::setLinear(cr, 0, iy - 38, 0, iy + 38, {{0, pal::gold.shade(0.3)}, {1, pal::goldDeep}});
    cairo_fill_preserve(cr);
    paint::stroke(cr, pal::ink, 3);
    paint::circle(cr, ix, iy, 31);
    fx::inked(cr, pal::night, pal::ink, 2);
    // the power bar's groove and the score's strip
    const double bx = kPanelW * 0.475, by = kPanelH * (1 - 0.715);
    // The groove is 196 by 32 and the trough picture from barTrough is 188 by 28, so a centred bar
    // leaves 4 pixels at the ends and 2 above and below. Change the two sizes together.
    paint::roundRect(cr, bx - 98, by - 16, 196, 32, 16);
    paint::fill(cr, deep.shade(-0.4).withAlpha(0.7));
    cairo_new_path(cr);
    const double sy = kPanelH * (1 - 0.33);
    paint::roundRect(cr, kPanelW * 0.27 - 6, sy - 14, 150, 28, 14);
    paint::fill(cr, deep.shade(-0.4).withAlpha(0.55));
    cairo_new_path(cr);
    return img;
}

// "gamescorel.png" / "gamescorer.png": the star that heads the running score.
Image scoreStar() {
    Image img(30, 30);
    Canvas c(img);
    fx::glow(c, 15, 15, 15, pal::gold.withAlpha(0.5));
    paint::star(c, 15, 15.5, 13, 6, 5);
    fx::inked(c, pal::gold, pal::woodDark, 2);
    return img;
}

// The game pad's look: a see-through dark disc with a light rim and a white sign, so the court
// shows through; pressed, it lights up and sinks a little.
using Glyph = std::function<void(cairo_t* cr, double cx, double cy, double s)>;

Image padButton(int size, const Rgba& accent, const Glyph& glyph, bool pressed) {
    Image img(size, size);
    Canvas c(img);
    // The 5 pixels taken off the radius make room for the rim and the shadow. For size 132 the
    // radius is 61, and the shadow, 4 lower, ends at 131.
    double m = size / 2.0, r = m - 5, dy = pressed ? 3 : 0;
    double shrink = pressed ? 0.95 : 1.0;
    paint::circle(c, m, m + 4, r * shrink);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    // Pressing moves the face down by 3 while the shadow stays put, so less shadow shows and the
    // button seems to sink.
    paint::circle(c, m, m + dy, r * shrink);
    // The gradient's centre sits above the disc's, which puts the lighter tone near the top.
    // Pressing swaps navy for the accent and about doubles the opacity.
    paint::setRadial(
        c, m, m + dy - r * 0.3, r * 0.1, r,
        {{0, (pressed ? accent.shade(0.2) : pal::navy.shade(0.2)).withAlpha(pressed ? 0.8 : 0.4)},
         {1, (pressed ? accent.shade(-0.3) : pal::night).withAlpha(pressed ? 0.85 : 0.45)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::white.withAlpha(pressed ? 0.95 : 0.75), 4);
    paint::circle(c, m, m + dy, r * shrink - 7);
    paint::stroke(c, accent.withAlpha(0.8), 2.5);
    // The light goes under the sign, so the white glyph keeps its contrast. The glyph size
    // includes shrink, so it contracts together with the disc.
    if (pressed) fx::glow(c, m, m + dy, r, accent.shade(0.4).withAlpha(0.35));
    glyph(c, m, m + dy, size * 0.5 * shrink);
    return img;
}

// A white sign with a dark outline (path already built).
void glyphFill(cairo_t* cr, double s) {
    paint::setColor(cr, pal::ink.withAlpha(0.6));
    // The fill then hides the inner half of this stroke. The floor of 3 keeps small signs
    // outlined: s = 34 would give 2.7, while s = 62 gives about 5.
    cairo_set_line_width(cr, std::max(3.0, s * 0.08));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    paint::setColor(cr, pal::white);
    cairo_fill(cr);
}

void leftArrow(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // The outline starts at the tip and goes round the upper side first. The head is 0.9 s tall
    // and the shaft 0.4 s, both centred on cy.
    cairo_move_to(cr, cx - s * 0.55, cy);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.45);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.5, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.45);
    cairo_close_path(cr);
    glyphFill(cr, s);
}

void jumpSign(cairo_t* cr, double cx, double cy, double s) {
    for (int k = 0; k < 2; ++k) {
        // The second chevron sits 0.36 s lower. Its peak then falls 0.08 s below the inner notch
        // of the first, so the pair nests without touching fills.
        double y = cy - s * 0.1 + k * s * 0.36;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.45, y + s * 0.2);
        cairo_line_to(cr, cx, y - s * 0.25);
        cairo_line_to(cr, cx + s * 0.45, y + s * 0.2);
        cairo_line_to(cr, cx + s * 0.3, y + s * 0.33);
        cairo_line_to(cr, cx, y + s * 0.03);
        cairo_line_to(cr, cx - s * 0.3, y + s * 0.33);
        cairo_close_path(cr);
        glyphFill(cr, s);
    }
}

void racketSign(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A negative angle turns anticlockwise on screen, so the head leans to the left and the handle
    // points down to the right.
    cairo_rotate(cr, -0.7);
    cairo_new_path(cr);
    // The handle goes first because it reaches 0.04 s into the head's outline, and the frame
    // painted next covers that joint.
    paint::roundRect(cr, -s * 0.07, s * 0.12, s * 0.14, s * 0.5, s * 0.05);
    glyphFill(cr, s);
    // the head's frame, then its strings inside it
    cairo_new_path(cr);
    paint::ellipse(cr, 0, -s * 0.2, s * 0.3, s * 0.36);
    paint::ellipse(cr, 0, -s * 0.2, s * 0.21, s * 0.27);
    // With two nested ellipses the even-odd rule fills just the ring between them. It is set back
    // straight after, so later fills and clips use the usual rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    glyphFill(cr, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_save(cr);
    cairo_new_path(cr);
    // The clip is 0.01 s wider than the hole in the frame, so the strings meet the frame without a
    // gap. They are drawn too long on purpose of this trimming.
    paint::ellipse(cr, 0, -s * 0.2, s * 0.22, s * 0.28);
    cairo_clip(cr);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, k * s * 0.08, -s * 0.5);
        cairo_line_to(cr, k * s * 0.08, s * 0.1);
        cairo_move_to(cr, -s * 0.25, -s * 0.2 + k * s * 0.09);
        cairo_line_to(cr, s * 0.25, -s * 0.2 + k * s * 0.09);
    }
    paint::stroke(cr, pal::white.withAlpha(0.85), std::max(1.2, s * 0.03));
    // Restoring is what removes the clip; the outer restore then undoes the tilt and the move.
    cairo_restore(cr);
    cairo_restore(cr);
}

// "btn_skill.png": the super-hit button, gold, lit and crackling.
Image skillButton(ui::Look look) {
    const int size = 128;
    Image img(size, size);
    Canvas c(img);
    double m = size / 2.0;
    // The glow fills the picture to its edge, while the body of 100 pixels leaves a 14-pixel
    // margin in which it shows.
    fx::glow(c, m, m, m, pal::orange.withAlpha(look == ui::Look::Pressed ? 0.5 : 0.8));
    ui::buttonBody(c, 14, 14, size - 28, size - 28, (size - 28) / 2.0, ui::gold(), look);
    // faceCentreY gets the same top, height and look as buttonBody above. Keep the two calls in
    // step, or the sign may no longer sit on the face.
    icons::lightning(c, m, ui::faceCentreY(14, size - 28, look), 58, pal::white);
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2 + 0.6;
        // At 54 from the centre the glints straddle the rim of the 50-pixel radius, and with a
        // size of 8 they end at 62, inside the half width of 64.
        fx::sparkle(c, m + std::cos(a) * 54, m + std::sin(a) * 54, 8, pal::gold.shade(0.4), k * 20);
    }
    return img;
}

Image autoPlate() {
    Image img(136, 68);
    Canvas c(img);
    // A radius of half the height gives fully round ends. Centred on this plate, the 120 by 54
    // toggle leaves a border of 8 at the sides and 7 above and below.
    paint::roundRect(c, 2, 2, 132, 64, 32);
    paint::setLinear(c, 0, 2, 0, 66,
                     {{0, pal::night.shade(0.2).withAlpha(0.85)}, {1, pal::night.withAlpha(0.85)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::gold.shade(0.2), 3);
    return img;
}

// The auto toggle: a switch with the caption; on is green with the knob right, off grey with the
// knob left.
Image autoToggle(const std::string& caption, bool on) {
    const int w = 120, h = 54;
    Image img(w, h);
    Canvas c(img);
    // The off state takes its appearance from the Disabled look, with the blue tone passed along.
    ui::buttonBody(c, 3, 3, w - 6, h - 6, (h - 6) / 2.0, on ? ui::green() : ui::blue(),
                   on ? ui::Look::Normal : ui::Look::Disabled);
    double kx = on ? w - 26 : 26, cy = h / 2.0 - 1;
    paint::circle(c, kx, cy, 15);
    paint::setRadial(c, kx - 4, cy - 5, 2, 16, {{0, pal::white}, {1, Rgba::hex(0xd7dde6)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 2);
    TextStyle s{Font::Bold, 20,   pal::white, {0, 0, 0, 0}, on ? pal::grassDeep.shade(-0.3) : pal::greyDeep,
                3,          false};
    // The caption takes the side the knob leaves free: x = 46 when the knob is at 94, x = 74 when
    // it is at 26.
    drawText(c, caption, on ? 46 : w - 46, cy, s, 62);
    return img;
}

void pauseBars(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // The bars are centred 0.4 s apart and 0.24 s wide, which leaves a gap of 0.16 s. The
        // outline reaches 0.05 s into it from both sides, so a thicker one would soon close it.
        paint::roundRect(cr, cx + side * s * 0.2 - s * 0.12, cy - s * 0.36, s * 0.24, s * 0.72, s * 0.06);
        paint::setColor(cr, pal::ink.withAlpha(0.7));
        cairo_set_line_width(cr, s * 0.1);
        cairo_stroke_preserve(cr);
        paint::setColor(cr, c);
        cairo_fill(cr);
    }
}

// A little lucky wheel for the turntable button.
void wheelIcon(cairo_t* cr, double cx, double cy, double s, const Rgba&) {
    double r = s * 0.46;
    const Rgba slices[] = {pal::red, pal::gold, pal::sky, pal::grass, pal::purple, pal::orange};
    // Each colour fills a sixth of a turn. The rim is stroked after the slices, which covers their
    // outer edges.
    for (int k = 0; k < 6; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, k * M_PI / 3, (k + 1) * M_PI / 3);
        cairo_close_path(cr);
        paint::setColor(cr, slices[k]);
        cairo_fill(cr);
    }
    paint::circle(cr, cx, cy, r);
    paint::stroke(cr, pal::ink, s * 0.07);
    paint::circle(cr, cx, cy, s * 0.1);
    fx::inked(cr, pal::gold, pal::ink, 2);
    // The pointer's base stands 0.1 s above the wheel and its tip dips 0.12 s inside the rim, so
    // it has to be drawn last.
    cairo_move_to(cr, cx - s * 0.1, cy - r - s * 0.1);
    cairo_line_to(cr, cx + s * 0.1, cy - r - s * 0.1);
    cairo_line_to(cr, cx, cy - r + s * 0.12);
    cairo_close_path(cr);
    fx::inked(cr, pal::red, pal::ink, 2);
}

Image newBadge() {
    Image img(60, 32);
    Canvas c(img);
    paint::roundRect(c, 2, 2, 56, 28, 14);
    paint::setLinear(c, 0, 2, 0, 30, {{0, pal::red.shade(0.3)}, {1, pal::redDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::white, 2.5);
    TextStyle s{Font::Bold, 17, pal::white, {0, 0, 0, 0}, pal::redDeep.shade(-0.3), 2, false};
    // This text is fixed here and does not come from the captions, unlike the auto toggle's.
    drawText(c, "NEW", 30, 16, s, 46);
    return img;
}

// "tipA.png": the first-play tip above the jump and hit buttons: a bubble pointing down right, its
// sign (jump, swing, smash) on top and room for the game's text below.
Image tipBubble() {
    const int w = 192, h = 152;
    Image img(w, h);
    Canvas c(img);
    const double bottom = 128;
    // fx::bubble calls this three times, because filling uses the path up, and shifts it by 3 for
    // the shadow. The body ends at x = 186, so the shadow stops at 189 in a width of 192.
    auto shape = [&](double dx, double dy) {
        cairo_new_path(c);
        paint::roundRect(c, 4 + dx, 4 + dy, w - 10, bottom - 4, 24);
        cairo_new_sub_path(c);
        // The tail starts 4 pixels inside the body's lower edge, at 124 against 128, so the two
        // overlap rather than just touch.
        cairo_move_to(c, w - 80 + dx, bottom - 4 + dy);
        cairo_line_to(c, w - 36 + dx, h - 3 + dy);
        cairo_line_to(c, w - 44 + dx, bottom - 4 + dy);
        cairo_close_path(c);
    };
    fx::bubble(c, shape, 4, bottom);
    // jump + swing = smash
    jumpSign(c, 40, 36, 34);
    TextStyle plus{Font::Bold, 26, pal::orange, {0, 0, 0, 0}, pal::woodDark, 2.5, false};
    drawText(c, "+", 68, 36, plus);
    racketSign(c, 97, 36, 38);
    drawText(c, "=", 126, 36, plus);
    paint::star(c, 156, 36, 18, 8, 8);
    fx::inked(c, pal::gold, pal::orangeDeep, 2);
    paint::shuttlecock(c, 156, 36, 16, 130);
    return img;
}

void addPad(std::vector<Frame>& f, const std::string& name, int size, const Rgba& accent,
            const Glyph& glyph) {
    // Both states share one glyph and accent, so they differ just in what padButton does for a
    // press.
    f.push_back({name + ".png", padButton(size, accent, glyph, false)});
    f.push_back({name + "_clicked.png", padButton(size, accent, glyph, true)});
}

void addRound(std::vector<Frame>& f, const std::string& name, int size, const ui::Tone& tone,
              const ui::Icon& icon, bool disabled) {
    f.push_back({name + ".png", ui::roundButton(size, tone, icon, ui::Look::Normal)});
    f.push_back({name + "_clicked.png", ui::roundButton(size, tone, icon, ui::Look::Pressed)});
    // The third picture is made on request; among the round buttons in hudFrames, the turntable is
    // the one that asks for it.
    if (disabled) f.push_back({name + "_disable.png", ui::roundButton(size, tone, icon, ui::Look::Disabled)});
}

// The power bar: its trough and its fill (the game reveals the fill from the left).
Image barTrough() {
    Image img(188, 28);
    Canvas c(img);
    paint::roundRect(c, 2, 2, 184, 24, 12);
    paint::setLinear(c, 0, 2, 0, 26, {{0, pal::ink}, {1, pal::night.shade(0.15)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::gold.shade(0.1), 2.5);
    return img;
}

Image barFill() {
    // The fill is 10 pixels smaller than the trough both ways, which leaves 5 of the trough
    // visible all round when it is centred.
    const int w = 178, h = 18;
    Image img(w, h);
    Canvas c(img);
    paint::roundRect(c, 0, 0, w, h, h / 2.0);
    // The colour runs along the whole bar, so revealing it from the left shows gold first and the
    // red end just when it is nearly full.
    paint::setLinear(c, 0, 0, w, 0, {{0, pal::gold}, {0.6, pal::orange}, {1, pal::red}});
    cairo_fill(c);
    paint::roundRect(c, 0, 0, w, h, h / 2.0);
    // A second pass over the same shape adds a vertical glaze, light at the top and slightly dark
    // at the bottom, without disturbing the colour run.
    paint::setLinear(
        c, 0, 0, 0, h,
        {{0, pal::white.withAlpha(0.5)}, {0.45, pal::white.withAlpha(0.05)}, {1, pal::ink.withAlpha(0.2)}});
    cairo_fill(c);
    // Ten slanted ticks, from x = 12 to x = 156, gather in one path and are stroked once. The
    // bounds keep them off the rounded ends.
    for (int x = 12; x < w - 6; x += 16) {
        cairo_move_to(c, x, 3);
        cairo_line_to(c, x - 5, h - 3);
    }
    paint::stroke(c, pal::white.withAlpha(0.25), 3);
    return img;
}

}  // namespace

std::vector<Frame> hudFrames(const Captions& captions) {
    std::vector<Frame> f;
    f.push_back({"scoreboardbg.png", scoreBoard()});
    f.push_back({"scoreboardl.png", playerPanel(false)});
    f.push_back({"scoreboardr.png", playerPanel(true)});
    // Left and right get identical pictures under two names; the star is not mirrored like the
    // panels.
    f.push_back({"gamescorel.png", scoreStar()});
    f.push_back({"gamescorer.png", scoreStar()});
    addPad(f, "btn_move", 132, pal::sky, leftArrow);
    addPad(f, "btn_jump", 124, pal::grass, jumpSign);
    addPad(f, "btn_hit", 124, pal::orange, racketSign);
    f.push_back({"btn_skill.png", skillButton(ui::Look::Normal)});
    f.push_back({"btn_skill_clicked.png", skillButton(ui::Look::Pressed)});
    f.push_back({"automodebg.png", autoPlate()});
    // The English caption is fetched once and drawn into both toggle pictures, so it is part of
    // the image.
    const std::string autoCaption = captions.get("auto", Lang::En);
    f.push_back({"btn_auto_on.png", autoToggle(autoCaption, true)});
    f.push_back({"btn_auto_off.png", autoToggle(autoCaption, false)});
    addRound(f, "btn_pause", 76, ui::blue(), pauseBars, false);
    addRound(f, "btn_taskicon", 90, ui::orange(), icons::clipboard, false);
    addRound(f, "btn_turntable", 90, ui::purple(), wheelIcon, true);
    f.push_back({"turntable_new.png", newBadge()});
    f.push_back({"tipA.png", tipBubble()});
    return f;
}

std::vector<StandaloneImage> hudImages() {
    std::vector<StandaloneImage> images;
    images.push_back({"gamelayer/axSkillbar_bg.png", barTrough()});
    images.push_back({"gamelayer/axSkillbar_mask.png", barFill()});
    // A row pairs an output path with the atlas drawn for it, so a new digit image needs just a
    // new row. The rows share '+' and 15 and vary the first two numbers and the colours.
    const struct {
        const char* path;
        DigitAtlas atlas;
    } digits[] = {
        {"gamelayer/axScorenum.png", {32, 54, '+', 15, pal::white, pal::gold, pal::ink}},
        {"gamelayer/axPointnum.png", {14, 22, '+', 15, pal::white, pal::ice, pal::navy}},
        {"gamelayer/axResultvsnum.png", {37, 44, '+', 15, pal::gold.shade(0.6), pal::orange, pal::woodDark}},
        {"gamelayer/axResultnum.png",
         {17, 24, '+', 15, pal::gold.shade(0.3), pal::orangeDeep, pal::woodDark}},
    };
    for (const auto& d : digits) images.push_back({d.path, drawDigitAtlas(d.atlas)});
    return images;
}

}  // namespace assetgen::effects

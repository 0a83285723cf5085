#include <cmath>
#include <string>

#include "tools/assetgen/art/icons.h"
#include "tools/assetgen/art/menu/menu_art.h"
#include "tools/assetgen/paint.h"

namespace assetgen::menu {
namespace {

// The home screen's sports hall, drawn in 1136 x 640 units and scaled to the image: a lit
// back wall with the crowd's stands, the court's green floor in perspective and a net on the
// left, leaving the right side calm for the logo and the play button.
void drawHall(cairo_t* cr, double scale) {
    // All coordinates below are in the 1136 x 640 units, and the scale turns them into pixels: a
    // 568-pixel image uses 0.5, so the positions and line widths halve together. The matching
    // restore removes the scale again.
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    const double W = 1136, H = 640, floorY = 430;
    paint::setLinear(cr, 0, 0, 0, floorY,
                     {{0, pal::navy.shade(-0.3)}, {0.6, pal::skyDeep}, {1, pal::sky.shade(-0.1)}});
    cairo_rectangle(cr, 0, 0, W, floorY);
    cairo_fill(cr);
    // ceiling lights
    for (int i = 0; i < 6; ++i) {
        double x = 95 + i * 190;
        paint::glow(cr, x, 40, 120, pal::white.withAlpha(0.22));
        paint::roundRect(cr, x - 36, 26, 72, 16, 6);
        paint::fill(cr, pal::white.withAlpha(0.9));
        cairo_new_path(cr);
    }
    // stands: three tiers with a crowd of soft dots
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers start at y 150, 220 and 290 and end at 360, leaving a strip of wall above the
        // banner boards, which start at 390. Lower tiers are a little lighter: 0.08, 0.13, 0.18.
        double y = 150 + tier * 70;
        paint::setLinear(cr, 0, y, 0, y + 70,
                         {{0, pal::navy.shade(0.08 + tier * 0.05)}, {1, pal::navy.shade(-0.1)}});
        cairo_rectangle(cr, 0, y, W, 70);
        cairo_fill(cr);
        // A fixed seed for each tier (17, 148, 279) makes the crowd look random yet come out the
        // same on every run and at both image sizes. The type must stay unsigned, because the
        // multiplication below relies on wrapping around on overflow.
        unsigned seed = 17 + tier * 131;
        for (int k = 0; k < 95; ++k) {
            seed = seed * 1103515245u + 12345u;
            // Figures stand 12 apart with 0 to 8 of jitter, so the last can reach 94 * 12 + 8 =
            // 1136, the right edge. Hue and height use other bits of the same number.
            double x = k * 12.0 + (seed >> 16) % 9;
            double hue = (seed >> 8) % 360;
            // Moves a body 26 to 37 below the tier's top. With head and shoulders a figure then
            // lies between 10 and 44, inside its 70-high tier.
            double yy = y + 26 + ((seed >> 4) % 12);
            paint::circle(cr, x, yy, 7);
            paint::fill(cr, Rgba::hsv(hue, 0.55, 0.85, 0.75));
            cairo_new_path(cr);
            paint::circle(cr, x, yy - 11, 5);
            paint::fill(cr, Rgba::hex(0xf2c9a0, 0.7));
            cairo_new_path(cr);
        }
    }
    // banner boards along the floor edge
    paint::setLinear(cr, 0, floorY - 40, 0, floorY, {{0, pal::orange}, {1, pal::orangeDeep}});
    cairo_rectangle(cr, 0, floorY - 40, W, 40);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) paint::shuttlecock(cr, 60 + i * 145, floorY - 20, 22, 180);
    // the floor
    paint::setLinear(cr, 0, floorY, 0, H, {{0, pal::court.shade(0.15)}, {1, pal::court.shade(-0.35)}});
    cairo_rectangle(cr, 0, floorY, W, H - floorY);
    cairo_fill(cr);
    // Maps court coordinates to the screen. The far edge, v 0, lies at y 448 with a spread of
    // 0.62; the near edge, v 1, at y 628 with 1.12. The left sideline, u 0.02, therefore runs from
    // x 230 out to -43, so the near corners fall outside the picture. For a fixed u both x and y
    // change linearly with v, so joining two mapped ends with a straight line is exact.
    auto toFloor = [&](double u, double v) {  // u across 0..1, v depth 0 (far) .. 1 (near)
        double y = floorY + 18 + v * (H - floorY - 30);
        double spread = 0.62 + v * 0.5;
        return std::pair{W * 0.5 + (u - 0.5) * W * spread, y};
    };
    // Only adds a segment to the current path. The one stroke after the last call paints all the
    // lines together, so the translucent white does not double where they cross.
    auto line = [&](double u0, double v0, double u1, double v1) {
        auto [x0, y0] = toFloor(u0, v0);
        auto [x1, y1] = toFloor(u1, v1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    };
    line(0.02, 0, 0.98, 0);
    line(0.02, 1, 0.98, 1);
    line(0.02, 0, 0.02, 1);
    line(0.98, 0, 0.98, 1);
    line(0.5, 0, 0.5, 1);
    line(0.02, 0.5, 0.98, 0.5);
    line(0.34, 0, 0.34, 1);
    line(0.66, 0, 0.66, 1);
    paint::stroke(cr, pal::white.withAlpha(0.85), 4);
    // light pool on the floor
    paint::ellipse(cr, W * 0.68, floorY + 120, 330, 90);
    paint::setRadial(cr, W * 0.68, floorY + 120, 0, 330,
                     {{0, pal::white.withAlpha(0.18)}, {1, pal::white.withAlpha(0)}});
    cairo_fill(cr);
    // the net, seen across the court on the left
    const double netX = 300, netTop = 300, netBottom = 500;
    // The mesh covers x 150 to 450 and y 300 to 410. The posts stand just outside it at 144 and
    // 456 and run down to 500, which is on the floor since that begins at 430.
    cairo_rectangle(cr, netX - 150, netTop, 300, 110);
    paint::setColor(cr, pal::white.withAlpha(0.12));
    cairo_fill(cr);
    // Twenty-one threads 15 apart fill the 300 width exactly.
    for (int i = 0; i <= 20; ++i) {
        cairo_move_to(cr, netX - 150 + i * 15, netTop);
        cairo_line_to(cr, netX - 150 + i * 15, netTop + 110);
    }
    // Eight threads 15.7 apart reach 109.9, matching the net's height of 110.
    for (int j = 0; j <= 7; ++j) {
        cairo_move_to(cr, netX - 150, netTop + j * 15.7);
        cairo_line_to(cr, netX + 150, netTop + j * 15.7);
    }
    paint::stroke(cr, pal::ink.withAlpha(0.55), 1.5);
    // Painted after the mesh, so the white tape covers the threads' upper ends.
    paint::roundRect(cr, netX - 152, netTop - 6, 304, 12, 4);
    paint::fillStroke(cr, pal::white, pal::ink, 2);
    for (int side = -1; side <= 1; side += 2) {
        double x = netX + side * 156;
        paint::roundRect(cr, x - 7, netTop - 16, 14, netBottom - netTop + 16, 6);
        paint::setLinear(cr, x - 7, 0, x + 7, 0, {{0, pal::red.shade(0.3)}, {1, pal::redDeep}});
        cairo_fill_preserve(cr);
        paint::stroke(cr, pal::ink, 2);
        paint::ellipse(cr, x, netBottom, 20, 6);
        paint::fill(cr, pal::shadow);
        cairo_new_path(cr);
    }
    // a shuttlecock in flight with its trail
    for (int i = 0; i < 8; ++i)
        paint::glow(cr, 110 + i * 26, 215 - i * 10, 10 + i, pal::white.withAlpha(0.05 + i * 0.02));
    // The trail leads up to this point: its glows climb from (110, 215) to (292, 145) while their
    // radius grows from 10 to 17 and their alpha from 0.05 to 0.19.
    paint::shuttlecock(cr, 330, 130, 60, -25);
    // vignette
    paint::setRadial(cr, W / 2, H / 2, H * 0.45, W * 0.7, {{0, Rgba::hex(0, 0)}, {1, Rgba::hex(0, 0.35)}});
    // The darkening covers the whole scene and so has to come last. It starts 288 from the centre
    // and would reach 0.35 at 795; the corners, about 652 away, get roughly 0.25.
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_fill(cr);
    cairo_restore(cr);
}

Image hall(int width) {
    // Multiplies before dividing, since 640 / 1136 alone is 0 in integers. Width 568 gives height
    // 320.
    Image img(width, width * 640 / 1136);
    Canvas c(img);
    drawHall(c, width / 1136.0);
    return img;
}

// The game's title: two words in gold and ice over a soft glow, a shuttlecock flying in from
// the left. The home screen shows it under the top-right buttons, so its upper right stays clear.
Image logo() {
    const int w = 420, h = 220;
    Image img(w, h);
    Canvas c(img);
    paint::ellipse(c, w / 2.0, 118, 200, 78);
    paint::setRadial(
        c, w / 2.0, 118, 10, 200,
        {{0, pal::navy.withAlpha(0.75)}, {0.7, pal::navy.withAlpha(0.45)}, {1, pal::navy.withAlpha(0)}});
    cairo_fill(c);
    // Both words and the tag share the centre x 216, six right of the image's middle; the tag's
    // left edge of 131 plus half its 170 width gives the same 216. Move all three together.
    TextStyle big{Font::Bold, 70, pal::gold.shade(0.6), pal::orangeDeep, pal::ink, 6, true};
    drawText(c, "Shuttle", w / 2.0 + 6, 88, big, 300);
    TextStyle duel{Font::Bold, 58, pal::white, pal::sky, pal::ink, 6, true};
    drawText(c, "DUEL", w / 2.0 + 6, 144, duel, 220);
    for (int i = 0; i < 6; ++i)
        paint::glow(c, 20 + i * 9, 72 - i * 5, 5 + i, pal::white.withAlpha(0.06 + i * 0.03));
    paint::shuttlecock(c, 80, 46, 40, -35);
    // Part of the logo's fixed artwork, so the same image serves both languages. It names the
    // Chinese font itself instead of asking `captionFont`.
    Image sub = ui::tag(170, 38, ui::red(), "羽球对决", Font::Chinese);
    cairo_set_source_surface(c, sub.surface(), (w - 170) / 2.0 + 6, h - 40);
    cairo_paint(c);
    return img;
}

// The loading bar's trough, the fill laid over it, and the word above them.
Image loadingTrough() {
    // The same size as `loadingFill`, so the two line up when laid at one position.
    Image img(640, 48);
    Canvas c(img);
    paint::roundRect(c, 2, 4, 636, 42, 21);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::roundRect(c, 2, 2, 636, 40, 20);
    paint::setLinear(c, 0, 2, 0, 42, {{0, pal::night.shade(-0.3)}, {1, pal::night.shade(0.15)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::gold, 3);
    return img;
}

Image loadingFill() {
    Image img(640, 48);
    Canvas c(img);
    // Sits 6 inside the trough's body on all four sides: 8 to 632 against 2 to 638 across, 8 to 36
    // against 2 to 42 down. The corner radius is smaller by the same 6, 14 against 20, which keeps
    // the curves parallel. Changing the trough's geometry means changing this too.
    paint::roundRect(c, 8, 8, 624, 28, 14);
    paint::setLinear(c, 0, 8, 0, 36, {{0, pal::gold.shade(0.45)}, {0.5, pal::orange}, {1, pal::orangeDeep}});
    cairo_fill(c);
    paint::roundRect(c, 14, 10, 612, 9, 4.5);
    paint::fill(c, pal::white.withAlpha(0.4));
    cairo_new_path(c);
    return img;
}

// Puts both languages side by side in one image. Taken around the centres 120 and 320, the width
// limits of 220 and 170 give the spans 10 to 230 and 235 to 405, so the words do not meet.
Image loadingWord(const Captions& cap) {
    Image img(420, 56);
    Canvas c(img);
    TextStyle s{Font::Bold, 34, pal::white, pal::ice, pal::ink, 3, true};
    drawText(c, cap.get("loading", Lang::En), 120, 28, s, 220);
    s.font = Font::Chinese;
    drawText(c, cap.get("loading", Lang::Cn), 320, 28, s, 170);
    return img;
}

// Shown alone on a black screen between two matches: two crossed rackets under a shuttlecock.
Image loadingPicture() {
    const int w = 420, h = 300;
    Image img(w, h);
    Canvas c(img);
    paint::glow(c, w / 2.0, h / 2.0, 200, pal::skyDeep.withAlpha(0.6));
    paint::rays(c, w / 2.0, h / 2.0, 190, 14, pal::white.withAlpha(0.12));
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(c);
        // Moves the origin to the point where the rackets cross. Each is then drawn upright and
        // turned 0.55 radians to its side, the red one to the left and the blue one, painted
        // second, to the right.
        cairo_translate(c, w / 2.0, h / 2.0 + 30);
        cairo_rotate(c, side * 0.55);
        cairo_move_to(c, 0, -20);
        cairo_line_to(c, 0, 110);
        // The wide ink line lies under both the grip and the shaft; what shows beside them is the
        // outline, 2 on each side of the 10-wide grip and 4 beside the 6-wide shaft.
        paint::stroke(c, pal::ink, 14);
        cairo_move_to(c, 0, 60);
        cairo_line_to(c, 0, 110);
        paint::stroke(c, side < 0 ? pal::red : pal::skyDeep, 10);
        cairo_move_to(c, 0, -20);
        cairo_line_to(c, 0, 60);
        paint::stroke(c, pal::grey.shade(0.3), 6);
        paint::ellipse(c, 0, -70, 44, 58);
        paint::stroke(c, pal::ink, 12);
        paint::ellipse(c, 0, -70, 44, 58);
        paint::setColor(c, pal::white.withAlpha(0.15));
        cairo_fill_preserve(c);
        paint::stroke(c, side < 0 ? pal::red : pal::skyDeep, 7);
        // A second save inside the first, because a clip can only be narrowed until a restore
        // brings the old one back. Without it the second racket's drawing would be limited too.
        cairo_save(c);
        // Slightly smaller than the 44 x 58 frame, so the strings, drawn longer than needed, are
        // cut off at the frame's inner edge.
        paint::ellipse(c, 0, -70, 40, 54);
        cairo_clip(c);
        for (int i = -4; i <= 4; ++i) {
            cairo_move_to(c, i * 9, -130);
            cairo_line_to(c, i * 9, -10);
            cairo_move_to(c, -50, -70 + i * 12);
            cairo_line_to(c, 50, -70 + i * 12);
        }
        paint::stroke(c, pal::white.withAlpha(0.75), 1.5);
        cairo_restore(c);
        cairo_restore(c);
    }
    paint::shuttlecock(c, w / 2.0, 60, 64, -90);
    return img;
}

// The window's icon: a shuttlecock on a blue badge with the ink rim of the buttons.
// Drawn on a 128-point grid and scaled, so every size of the desktop icon is the same picture.
Image windowIcon(int side = 128) {
    Image img(side, side);
    Canvas c(img);
    cairo_scale(c, side / 128.0, side / 128.0);
    side = 128;
    paint::circle(c, side / 2.0, side / 2.0, side / 2.0 - 5);
    paint::setColor(c, pal::skyDeep);
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 8);
    paint::shuttlecock(c, side / 2.0, side / 2.0, 44, -45);
    return img;
}

}  // namespace

ArtSet homeArt(const Captions& captions) {
    ArtSet art;
    Sheet sheet{"mainlayer/mainlayer", {}};
    auto& f = sheet.frames;
    addButton(f, "btn_help", [](ui::Look l) { return ui::roundButton(88, ui::blue(), icons::question, l); });
    f.push_back(
        {"btn_taskicon1.png", ui::roundButton(104, ui::orange(), icons::clipboard, ui::Look::Normal)});
    f.push_back({"btn_sound_on.png", ui::roundButton(88, ui::blue(), icons::speaker, ui::Look::Normal)});
    f.push_back(
        {"btn_sound_off.png", ui::roundButton(88, ui::blue(), icons::speakerMuted, ui::Look::Disabled)});
    addButton(f, "btn_rank", [](ui::Look l) { return ui::roundButton(88, ui::purple(), icons::trophy, l); });
    addButton(f, "btn_options", [](ui::Look l) { return ui::roundButton(88, ui::green(), icons::gear, l); });
    addButton(f, "btn_more", [](ui::Look l) { return ui::roundButton(88, ui::green(), icons::moreGrid, l); });
    addButton(f, "btn_online", [](ui::Look l) { return ui::roundButton(88, ui::blue(), icons::globe, l); });
    // The online panel's buttons: captions are put on at run time, in the game's language.
    addButton(f, "btn_pill", [](ui::Look l) { return ui::pillButton(220, 76, ui::green(), "", Font::Bold, l); });
    addButton(f, "btn_pill_red", [](ui::Look l) { return ui::pillButton(220, 76, ui::red(), "", Font::Bold, l); });
    addButton(f, "btn_watchad", [](ui::Look l) { return ui::roundButton(88, ui::red(), icons::video, l); });
    art.sheets.push_back(std::move(sheet));

    art.images.push_back({"mainlayer/axMainlayerbg.png", hall(1136)});
    art.images.push_back({"mainlayer/axMainlayerbgsmall.png", hall(568)});
    art.images.push_back({"logo.png", logo()});
    art.images.push_back({"icon.png", windowIcon()});
    // The desktop's icon theme sizes; installed apart from the game's own assets.
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        art.images.push_back({"icons/hicolor/" + size + "/apps/shuttleduel.png", windowIcon(side)});
    }
    art.images.push_back({"axLoadingbar_bg.png", loadingTrough()});
    art.images.push_back({"axLoadingbar_mask.png", loadingFill()});
    art.images.push_back({"axLoadingbar_text.png", loadingWord(captions)});
    art.images.push_back({"axLoading.png", loadingPicture()});
    return art;
}

}  // namespace assetgen::menu

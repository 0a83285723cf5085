/*
 * Draws the pictures that the menu screens share and packs them into sheets, one common and one
 * help sheet for each of English and Chinese. commonArt first draws the frames that carry no text,
 * and commonSheet clones them into each language's sheet before adding the captioned buttons and
 * panels. Small helpers each return a finished Image, with texts looked up in Captions by key and
 * language. The help picture is also available on its own through helpPictureFor.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "tools/assetgen/art/icons.h"
#include "tools/assetgen/art/menu/menu_art.h"
#include "tools/assetgen/paint.h"

namespace assetgen::menu {
namespace {

const Rgba kBrownText = Rgba::hex(0x4b1529);  // the dialog text colour, used for all panel texts

Image taskBadge() {
    Image img(44, 44);
    Canvas c(img);
    // The shadow disc lies 2 pixels below the badge's own disc, so it shows only as a rim along
    // the lower edge.
    paint::circle(c, 22, 23, 19);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::circle(c, 22, 21, 19);
    // The gradient's centre is up and to the left of the disc's, which makes the light seem to
    // fall from there, matching the shine added below.
    paint::setRadial(c, 17, 15, 2, 22, {{0, pal::red.shade(0.4)}, {1, pal::redDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::white, 3);
    paint::ellipse(c, 17, 13, 8, 4);
    paint::fill(c, pal::white.withAlpha(0.45));
    cairo_new_path(c);
    return img;
}

Image freeTag(const Captions& cap, Lang lang) {
    return ui::tag(92, 36, ui::red(), cap.get("free", lang), captionFont(lang));
}

// The banner that drops in from the top when a video reward has been paid.
Image rewardTips(const Captions& cap, Lang lang) {
    const int w = 460, h = 96;
    Image img(w, h);
    Canvas c(img);
    paint::roundRect(c, 6, 10, w - 12, h - 16, 26);
    paint::fill(c, pal::shadow);
    cairo_new_path(c);
    paint::roundRect(c, 4, 4, w - 12, h - 16, 26);
    // The plate is 80 high from y = 4, so the gradient ends at h - 12 = 84, its lower edge. The
    // coin and the text use h / 2 - 4 = 44, the middle of the plate and not of the image.
    paint::setLinear(c, 0, 4, 0, h - 12, {{0, pal::night.shade(0.25)}, {1, pal::night.shade(-0.2)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::gold, 4);
    paint::coin(c, 58, h / 2.0 - 4, 28);
    TextStyle s{captionFont(lang), 38, pal::gold.shade(0.5), pal::orange, pal::ink, 3, true};
    // The text is centred between x = 100 and w - 16 = 444, that is at 272, which leaves the left
    // end to the coin.
    drawText(c, cap.get("reward_video", lang), (100 + w - 16) / 2.0, h / 2.0 - 4, s, w - 130);
    return img;
}

Image pill(int w, int h, const ui::Tone& tone, const std::string& text, Lang lang, ui::Look look,
           const ui::Icon& icon = {}) {
    return ui::pillButton(w, h, tone, text, captionFont(lang), look, icon);
}

// A paragraph for a cream panel, with a picture to its left.
Image description(int w, int h, const std::string& text, Lang lang,
                  const std::function<void(cairo_t*, double cx, double cy, double s)>& picture) {
    Image img(w, h);
    Canvas c(img);
    // The picture gets a square of 0.9 h and the text the rest. For a 500 by 100 panel the picture
    // is 90 wide and centred at x = 49, and the text starts at 106 and is given 390, ending 4
    // short of the edge.
    double pic = h * 0.9;
    picture(c, pic / 2 + 4, h / 2.0, pic);
    TextStyle s{captionFont(lang), 30, kBrownText, {0, 0, 0, 0}, pal::ink, 0, false};
    drawParagraph(c, text, pic + 16, 2, w - pic - 20, h - 4, s);
    return img;
}

Image videoDesc(const Captions& cap, Lang lang) {
    return description(500, 100, cap.get("video_desc", lang), lang,
                       [](cairo_t* cr, double cx, double cy, double s) {
                           // The camera is shrunk and moved up and left to make room for the coin,
                           // which is drawn second so that it overlaps the camera's lower right.
                           icons::video(cr, cx - s * 0.08, cy - s * 0.08, s * 0.8, pal::sky);
                           paint::coin(cr, cx + s * 0.28, cy + s * 0.28, s * 0.2);
                       });
}

Image rateDesc(const Captions& cap, Lang lang) {
    const int w = 500, h = 160;
    Image img(w, h);
    Canvas c(img);
    for (int i = 0; i < 5; ++i) {
        // Sets the five stars on a shallow arch: x is 126, 188, 250, 312, 374 and y is 42, 38, 32,
        // 38, 42. The lowest shadow ends at 76, just above the paragraph that starts at 78.
        double cx = w / 2.0 + (i - 2) * 62, cy = 38 - (i == 2 ? 6 : (i % 4 == 0 ? -4 : 0));
        paint::star(c, cx + 2, cy + 4, 30, 13);
        paint::fill(c, pal::shadow);
        cairo_new_path(c);
        paint::star(c, cx, cy, 30, 13);
        paint::setRadial(c, cx - 8, cy - 10, 2, 34, {{0, pal::gold.shade(0.6)}, {1, pal::goldDeep}});
        cairo_fill_preserve(c);
        paint::stroke(c, pal::woodDark, 3);
    }
    TextStyle s{captionFont(lang), 30, kBrownText, {0, 0, 0, 0}, pal::ink, 0, false};
    drawParagraph(c, cap.get("rate_desc", lang), 10, 78, w - 20, h - 82, s);
    return img;
}

// A small racket pictogram for the help rows.
void racketIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    s *= 1.3;  // the racket is slender, so it takes more of the button than a solid icon
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A negative angle turns anticlockwise on screen, so the head leans to the left.
    cairo_rotate(cr, -0.6);
    cairo_move_to(cr, 0, s * 0.05);
    cairo_line_to(cr, 0, s * 0.46);
    // Handle and frame are each stroked twice, wide in ink and then narrower in c, which leaves a
    // dark edge on both sides of the line.
    paint::stroke(cr, pal::ink, s * 0.16);
    cairo_move_to(cr, 0, s * 0.05);
    cairo_line_to(cr, 0, s * 0.46);
    paint::stroke(cr, c, s * 0.09);
    paint::ellipse(cr, 0, -s * 0.17, s * 0.2, s * 0.27);
    paint::stroke(cr, pal::ink, s * 0.14);
    paint::ellipse(cr, 0, -s * 0.17, s * 0.2, s * 0.27);
    paint::stroke(cr, c, s * 0.07);
    for (int i = -1; i <= 1; ++i) {
        // The strings stop just inside the oval frame, so their ends do not stick out past it.
        cairo_move_to(cr, i * s * 0.09, -s * 0.4);
        cairo_line_to(cr, i * s * 0.09, s * 0.06);
        cairo_move_to(cr, -s * 0.17, -s * 0.17 + i * s * 0.1);
        cairo_line_to(cr, s * 0.17, -s * 0.17 + i * s * 0.1);
    }
    paint::stroke(cr, c.withAlpha(0.7), s * 0.025);
    cairo_restore(cr);
}

void arrowUp(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // On a y-down picture a positive quarter turn is clockwise, which takes left to up.
    cairo_rotate(cr, M_PI / 2);
    icons::arrowLeft(cr, 0, 0, s, c);
    cairo_restore(cr);
}

// The help picture: how the pad's buttons play and how a match is won.
// `keys`: the words for a player on the keyboard (the same rows, the keys named).
Image helpPicture(const Captions& cap, Lang lang, bool keys) {
    // The suffix picks the keyboard wording, as in "help_move_keys". It applies to the four rows
    // and the closing hint; the title and the rules use the same caption in both versions.
    const std::string suffix = keys ? "_keys" : "";
    const int w = 880, h = 560;
    Image img(w, h);
    Canvas c(img);
    ui::nightPanel(c, 0, 24, w, h - 24, 34);
    Image title = ui::ribbon(440, 84, ui::orange(), cap.get("help_title", lang), captionFont(lang));
    // The ribbon is painted after the panel, which starts at y = 24, so it overlaps the panel's
    // top edge.
    cairo_set_source_surface(c, title.surface(), (w - 440) / 2.0, 0);
    cairo_paint(c);

    // Each row shows the pad's buttons for one move, left edges given in button widths from
    // the row's icon column.
    struct Row {
        const char* key;
        ui::Tone tone;
        std::vector<std::pair<ui::Icon, double>> buttons;
    };
    const Row rows[] = {
        {"help_move", ui::blue(), {{icons::arrowLeft, -1.05}, {icons::arrowRight, 0.05}}},
        {"help_jump", ui::green(), {{arrowUp, -0.5}}},
        {"help_swing", ui::orange(), {{racketIcon, -0.5}}},
        {"help_skill", ui::purple(), {{icons::lightning, -0.5}}},
    };
    const double top = 104, rowH = 82, iconX = 150, iconSize = 66;
    for (size_t i = 0; i < std::size(rows); ++i) {
        double y = top + i * rowH + rowH / 2;
        paint::roundRect(c, 40, y - rowH / 2 + 5, w - 86, rowH - 10, 18);
        paint::fill(c, pal::white.withAlpha(i % 2 ? 0.05 : 0.09));
        cairo_new_path(c);
        for (const auto& [icon, left] : rows[i].buttons) {
            Image b = ui::roundButton(static_cast<int>(iconSize), rows[i].tone, icon, ui::Look::Normal);
            // An offset of -0.5 centres a single button on the icon column, from x = 117 to 183.
            // The pair ends at 219.3, clear of the text at 236.
            cairo_set_source_surface(c, b.surface(), iconX + iconSize * left, y - iconSize / 2);
            cairo_paint(c);
        }
        TextStyle s{captionFont(lang), 28, pal::white, {0, 0, 0, 0}, pal::ink, 2, false};
        drawParagraph(c, cap.get(std::string(rows[i].key) + suffix, lang), 236, y - rowH / 2 + 6, w - 300, rowH - 12, s, false);
    }
    // The 4 is the number of rows and does not follow the array: adding a row means changing it,
    // or the rules would be drawn over the new row. Here the rules start at 104 + 328 + 8 = 440.
    double ruleY = top + 4 * rowH + 8;
    paint::shuttlecock(c, 96, ruleY + 30, 34, -30);
    TextStyle rule{captionFont(lang), 26, pal::gold.shade(0.3), {0, 0, 0, 0}, pal::ink, 2, false};
    drawParagraph(c, cap.get("help_rules", lang), 150, ruleY, w - 210, 60, rule, false);
    TextStyle hint{captionFont(lang), 20, pal::ice.withAlpha(0.85), {0, 0, 0, 0}, pal::ink, 0, false};
    drawText(c, cap.get("help_close" + suffix, lang), w / 2.0, h - 34, hint, w - 120);
    return img;
}

Sheet commonSheet(const Captions& cap, Lang lang, const std::vector<Frame>& shared) {
    Sheet sheet{std::string("common/") + langPrefix(lang) + "common", {}};
    auto& f = sheet.frames;
    // The frames are cloned because the same shared list also serves the other language's sheet.
    for (const Frame& s : shared) f.push_back({s.name, s.image.clone()});
    addButton(f, "btn_start", [&](ui::Look l) {
        return pill(310, 116, ui::green(), cap.get("start", lang), lang, l, icons::play);
    });
    // This button carries the "ok" caption, whatever its frame name suggests.
    addButton(f, "btn_cancle",
              [&](ui::Look l) { return pill(210, 80, ui::orange(), cap.get("ok", lang), lang, l); });
    addButton(f, "btn_watch", [&](ui::Look l) {
        return pill(240, 84, ui::green(), cap.get("watch", lang), lang, l, icons::video);
    });
    addButton(f, "btn_rate", [&](ui::Look l) {
        return pill(240, 84, ui::orange(), cap.get("rate", lang), lang, l, icons::starIcon);
    });
    f.push_back({"free.png", freeTag(cap, lang)});
    f.push_back({"rewardtips.png", rewardTips(cap, lang)});
    f.push_back({"videodesc.png", videoDesc(cap, lang)});
    f.push_back({"ratedesc.png", rateDesc(cap, lang)});
    return sheet;
}

// The help picture has a sheet of its own: only the home screen shows it, and only while the help
// is open, so the common sheet every screen holds does not carry it.
Sheet helpSheet(const Captions& cap, Lang lang) {
    Sheet sheet{std::string("common/") + langPrefix(lang) + "help", {}};
    sheet.frames.push_back({"helpbg.png", helpPicture(cap, lang, false)});
    sheet.frames.push_back({"helpbg_keys.png", helpPicture(cap, lang, true)});
    return sheet;
}

}  // namespace

Image helpPictureFor(const Captions& captions, Lang lang, bool keys) {
    return helpPicture(captions, lang, keys);
}

ArtSet commonArt(const Captions& captions) {
    // These frames have no words on them, so they are drawn once, before either language's sheet
    // is built.
    std::vector<Frame> shared;
    addButton(shared, "btn_close", closeButton);
    shared.push_back({"task_tips.png", taskBadge()});
    ArtSet art;
    art.sheets.push_back(commonSheet(captions, Lang::En, shared));
    art.sheets.push_back(commonSheet(captions, Lang::Cn, shared));
    art.sheets.push_back(helpSheet(captions, Lang::En));
    art.sheets.push_back(helpSheet(captions, Lang::Cn));
    return art;
}

}  // namespace assetgen::menu

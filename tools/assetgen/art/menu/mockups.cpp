/*
 * Composes the finished pictures into preview screens with cairo. Library indexes the pictures by
 * name, a screen function looks up what it needs and places it in y-up points, and draw, digits
 * and label flip y for cairo, whose y runs down. The dialog screens paint home first, dim it and
 * lay their panel on top, so the order of calls is the stacking order. A missing picture is logged
 * and left out, together with whatever takes its size from it. The gift box strip instead plays
 * back the exported animation, bone by bone.
 */
#include "tools/assetgen/art/menu/mockups.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

#include "engine/base/log.h"
#include "engine/platform/armature_data.h"
#include "tools/assetgen/art/menu/giftbox_anim.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen::menu {
namespace {

constexpr double W = 1136, H = 640;

// Every picture by frame name or file path, in one language (the other common sheet is skipped).
class Library {
  public:
    // The map points into art, so art must outlive the Library and its vectors must not change.
    // emplace keeps the first entry of a name: sheets are read before the standalone images, so a
    // frame wins over a file with the same key.
    Library(const ArtSet& art, const std::string& skippedSheet) {
        for (const Sheet& s : art.sheets) {
            if (s.name == skippedSheet) continue;
            for (const Frame& f : s.frames) m_byName.emplace(f.name, &f.image);
        }
        for (const StandaloneImage& i : art.images) m_byName.emplace(i.path, &i.image);
    }
    // Null is a normal answer: draw and digits ignore it, so only callers that need the picture's
    // size have to test it.
    const Image* find(const std::string& name) const {
        auto it = m_byName.find(name);
        if (it == m_byName.end()) {
            engine::log("assetgen: mock-up needs %s, which no sheet draws", name.c_str());
            return nullptr;
        }
        return it->second;
    }

  private:
    std::map<std::string, const Image*> m_byName;
};

// A node placed the engine's way: position in y-up design points, anchor, scale, clockwise degrees.
struct Place {
    // Anchors are fractions of the picture counted from its bottom-left corner, so the defaults
    // place it by its centre and ay = 0 puts its bottom edge on y.
    double x, y, ax = 0.5, ay = 0.5, scale = 1, rotation = 0;
};

void draw(cairo_t* cr, const Image* img, const Place& p) {
    if (!img) return;
    cairo_save(cr);
    // The origin moves to the anchor point first, so rotation and scale both pivot there. The
    // picture is then shifted back by its anchor: with ay = 0 the shift is the full height, which
    // leaves it standing on the point.
    cairo_translate(cr, p.x, H - p.y);
    cairo_rotate(cr, p.rotation * M_PI / 180);
    cairo_scale(cr, p.scale, p.scale);
    cairo_set_source_surface(cr, img->surface(), -p.ax * img->width(), -(1 - p.ay) * img->height());
    cairo_paint(cr);
    cairo_restore(cr);
}

// A char-map label: glyph cells copied side by side, anchored at its centre.
void digits(cairo_t* cr, const Image* atlas, int gw, int gh, char first, const std::string& text, double x,
            double y) {
    if (!atlas) return;
    // The whole text is centred on x: "137" in cells 29 wide is 87 wide and starts 43.5 left of x.
    double left = x - gw * text.size() / 2.0, top = H - y - gh / 2.0;
    for (size_t i = 0; i < text.size(); ++i) {
        double cx = left + i * gw;
        cairo_save(cr);
        cairo_rectangle(cr, cx, top, gw, gh);
        cairo_clip(cr);
        // The atlas slides left until the wanted glyph lies under the clipped cell. With '+' first
        // and cells 18 wide, '3' is glyph 8 and the shift is 144 pixels. The clip hides the
        // neighbouring glyphs.
        cairo_set_source_surface(cr, atlas->surface(), cx - (text[i] - first) * gw, top);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

void label(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgba& c) {
    drawText(cr, text, x, H - y, {Font::Regular, size, c, {0, 0, 0, 0}, pal::ink, 0, false});
}

// Darkens everything painted so far and nothing painted later, so it belongs between home and the
// panel. At 200 / 255 about a fifth of the brightness below remains.
void dim(cairo_t* cr, double alpha) {
    paint::setColor(cr, Rgba::hex(0, alpha));
    cairo_paint(cr);
}

void home(cairo_t* cr, const Library& lib) {
    const Image* bg = lib.find("mainlayer/axMainlayerbg.png");
    // The background is scaled to fill the width; its height follows in proportion and is centred.
    // The test on bg only protects the division, as draw skips a null picture.
    draw(cr, bg, {W / 2, H / 2, 0.5, 0.5, bg ? W / bg->width() : 1});
    draw(cr, lib.find("logo.png"), {W * 0.7, H * 0.77});
    draw(cr, lib.find("btn_start.png"), {W * 0.7, H * 0.325});
    const Image* help = lib.find("btn_help.png");
    const Image* task = lib.find("btn_taskicon1.png");
    if (help && task) {
        // The help button keeps 20 points from the top and right edges; the task icon is then
        // placed from the help button's centre.
        double hx = W - 20 - help->width() / 2.0, hy = H - 20 - help->height() / 2.0;
        draw(cr, help, {hx, hy});
        double tx = hx - 20 - task->width();
        draw(cr, task, {tx, hy, 0.5, 0.5, 0.8});
        // the badge sits on the icon's corner; the icon is shown at 0.8
        double bx = tx + (0.75 - 0.5) * task->width() * 0.8, by = hy + (0.25 - 0.5) * task->height() * 0.8;
        // The badge offset is 0.25 of the icon's size times its 0.8 scale, so 0.2 of the width to
        // the right and 0.2 of the height down from the icon's centre. A change of the icon's
        // scale must be made in the offset too.
        draw(cr, lib.find("task_tips.png"), {bx, by, 0.5, 0.5, 0.8});
        digits(cr, lib.find("common/axTasknum.png"), 18, 21, '+', "3", bx, by);
    }
    const Image* sound = lib.find("btn_sound_on.png");
    // The left column takes its spacing from the sound button, so without it the rest of this
    // function, the reward tips included, is left out.
    if (!sound) return;
    double w = sound->width(), h = sound->height();
    draw(cr, sound, {20 + w / 2, H - 20 - h / 2});
    // The factors fall by 0.175 of H, so the column's centres are 112 points apart. The sound
    // button's half height is used for all of them, which keeps the steps even.
    draw(cr, lib.find("btn_rank.png"), {20 + w / 2, H * 0.825 - 20 - h / 2});
    draw(cr, lib.find("btn_more.png"), {20 + w / 2, H * 0.65 - 20 - h / 2});
    double vy = H * 0.475 - 20 - h / 2;
    draw(cr, lib.find("btn_watchad.png"), {20 + w / 2, vy});
    draw(cr, lib.find("free.png"), {20 + w / 2, vy - 30});
    const Image* tips = lib.find("rewardtips.png");
    // Half the height below the top of the screen puts the picture's upper edge flush with it.
    if (tips) draw(cr, tips, {W / 2, H - tips->height() / 2.0});
}

void loading(cairo_t* cr, const Library& lib) {
    paint::setColor(cr, pal::ink.shade(-0.6));
    cairo_paint(cr);
    double y = H * 0.5;
    draw(cr, lib.find("axLoadingbar_bg.png"), {W / 2, y});
    const Image* mask = lib.find("axLoadingbar_mask.png");
    if (mask) {
        cairo_save(cr);
        // The bar is drawn whole, but the clip lets only its left 60% through, to match the label.
        // Only the width matters here, so the clip spans the full screen height.
        cairo_rectangle(cr, W / 2 - mask->width() / 2.0, 0, mask->width() * 0.6, H);
        cairo_clip(cr);
        draw(cr, mask, {W / 2, y});
        cairo_restore(cr);
    }
    label(cr, "60%", W / 2, y, 20, pal::white);
    const Image* text = lib.find("axLoadingbar_text.png");
    if (text) draw(cr, text, {W / 2, y + 20 + text->height() * 2 / 3.0});
    label(cr, "Tip: finish tasks and spin the lucky wheel to earn more coins.", W / 2, y - 20 - 16, 20,
          pal::white);
    draw(cr, lib.find("axLoading.png"), {W / 2, H * 0.2, 0.5, 0.5, 0.5});
}

// Centres a panel and returns its bottom-left corner and size.
struct Box {
    // x and y are the bottom-left corner in y-up points, so b.y + b.h is the panel's top edge.
    double x, y, w, h;
};
Box panel(cairo_t* cr, const Image* bg) {
    // Without a picture the box is a point at the screen centre, so callers can still calculate
    // positions from it.
    if (!bg) return {W / 2, H / 2, 0, 0};
    draw(cr, bg, {W / 2, H / 2});
    return {W / 2 - bg->width() / 2.0, H / 2 - bg->height() / 2.0, double(bg->width()), double(bg->height())};
}

void confirm(cairo_t* cr, const Library& lib) {
    home(cr, lib);
    dim(cr, 200 / 255.0);
    Box b = panel(cr, lib.find("common/axConfirmbg.png"));
    double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    // The text box is centred 50 points above the panel's centre to leave room for the button, and
    // its top is converted to y-down. For the 540 x 340 panel it is 490 x 240, with its left at
    // 323 and its top at 640 - 370 - 120 = 150.
    drawParagraph(cr, "Not enough coins! Win matches and finish tasks to earn more.", cx - (b.w - 50) / 2,
                  H - (cy + 50) - (b.h - 100) / 2, b.w - 50, b.h - 100,
                  {Font::Regular, 27, Rgba::hex(0x4b1529), {0, 0, 0, 0}, pal::ink, 0, false});
    const Image* btn = lib.find("btn_cancle.png");
    if (btn) draw(cr, btn, {cx, b.y + btn->height() / 2.0 + 20});
}

void watchVideo(cairo_t* cr, const Library& lib) {
    home(cr, lib);
    dim(cr, 200 / 255.0);
    Box b = panel(cr, lib.find("common/axWatchvideobg.png"));
    const Image* desc = lib.find("videodesc.png");
    const Image* btn = lib.find("btn_watch.png");
    if (!desc || !btn) return;
    draw(cr, desc, {b.x + b.w / 2, b.y + b.h - desc->height() / 2.0 - 30});
    draw(cr, btn, {b.x + b.w / 2, b.y + btn->height() / 2.0 + 20});
    // The description starts 30 points below the panel's top, so this puts the bar's centre 30
    // points below the description's lower edge.
    double barY = b.y + b.h - desc->height() - 60;
    draw(cr, lib.find("common/axWatchvideobarbg.png"), {b.x + b.w / 2, barY});
    const Image* mask = lib.find("common/axWatchvideobarmask.png");
    if (mask) {
        cairo_save(cr);
        // The same left-part clip as on the loading screen, here at 64% of the bar's width.
        cairo_rectangle(cr, b.x + b.w / 2 - mask->width() / 2.0, 0, mask->width() * 0.64, H);
        cairo_clip(cr);
        draw(cr, mask, {b.x + b.w / 2, barY});
        cairo_restore(cr);
    }
    label(cr, "3.21", b.x + b.w / 2, barY, 20, pal::white);
}

void rate(cairo_t* cr, const Library& lib) {
    home(cr, lib);
    dim(cr, 200 / 255.0);
    Box b = panel(cr, lib.find("common/axRatelayerbg.png"));
    draw(cr, lib.find("ratedesc.png"), {b.x + b.w / 2, b.y + b.h / 2 - 10});
    const Image* btn = lib.find("btn_rate.png");
    const Image* close = lib.find("btn_close.png");
    if (btn) draw(cr, btn, {b.x + b.w / 2, b.y + btn->height() / 2.0 + 20});
    // Leaves 10 points to the panel's right edge and 5 to its top.
    if (close)
        draw(cr, close, {b.x + b.w - close->width() / 2.0 - 10, b.y + b.h - close->height() / 2.0 - 5});
}

void helpScreen(cairo_t* cr, const Library& lib) {
    home(cr, lib);
    dim(cr, 190 / 255.0);
    // panelArt also supplies a file under this key; a sheet frame of the same name takes
    // precedence in Library.
    draw(cr, lib.find("helpbg.png"), {W / 2, H / 2});
}

void turntable(cairo_t* cr, const Library& lib) {
    home(cr, lib);
    dim(cr, 200 / 255.0);
    Box b = panel(cr, lib.find("turntable_bg.png"));
    // The hub lies 2 points left of the panel's centre and 5 above it; segments and prizes both
    // use this point and must move together.
    double wx = b.x + b.w / 2 - 2, wy = b.y + b.h / 2 + 5;
    // Listed clockwise from just right of the top, so the first and last entries are neighbours on
    // either side of twelve o'clock.
    const char* pictures[] = {"turntable_next.png",  "turntable_coin2.png", "turntable_coin2.png",
                              "turntable_coin4.png", "turntable_coin4.png", "turntable_coin6.png",
                              "turntable_coin6.png", "turntable_coin8.png", "turntable_coin8.png",
                              "turntable_next.png"};
    for (int i = 0; i < 10; ++i) {
        const Image* seg = lib.find(i % 2 ? "turntable_item1.png" : "turntable_item2.png");
        if (!seg) return;
        // Slices are 36 degrees wide and turned by their middle: 18, 54 and so on up to 342, which
        // puts a border between two slices straight up.
        double r = 18 + 36 * i;
        // Anchor (0.5, 0) holds the slice's tip on the hub while it turns.
        draw(cr, seg, {wx, wy, 0.5, 0, 1, r});
        // the picture rides on the segment at (w/2, 0.75 h) in the segment's frame
        double d = seg->height() * 0.75, a = r * M_PI / 180;
        // Angles run clockwise from straight up, hence sine for x and cosine for y. For the first
        // slice, 216 high, d is 162 and the picture lands about 50 right of the hub and 154 above
        // it.
        draw(cr, lib.find(pictures[i]), {wx + d * std::sin(a), wy + d * std::cos(a), 0.5, 0.5, 1, r});
    }
    // Anchored by its top edge, the pointer hangs from the panel's top, and it is drawn after the
    // slices so that it covers them.
    draw(cr, lib.find("turntable_pointer.png"), {b.x + b.w / 2, b.y + b.h, 0.5, 1});
    for (int i = 0; i < 10; ++i) {
        // The lights start at the top and go clockwise on an ellipse just inside the rim, with
        // radii 245 and 250 for the 520 x 540 wheel. The fourth one is shown lit.
        double a = (90 - 36 * i) * M_PI / 180;
        double x = b.x + b.w / 2 + (b.w / 2 - 15) * std::cos(a),
               y = b.y + b.h / 2 + (b.h / 2 - 20) * std::sin(a);
        draw(cr, lib.find(i == 3 ? "turntable_lighteffect.png" : "turntable_light.png"), {x, y});
    }
    draw(cr, lib.find("turntable_go.png"), {W / 2, H / 2});
    draw(cr, lib.find("turntable_close.png"), {W / 2 + b.w / 2, H / 2 + b.h / 2 - 50});
}

void giftbox(cairo_t* cr, const Library& lib) {
    home(cr, lib);
    dim(cr, 200 / 255.0);
    Box b = panel(cr, lib.find("giftbox_bg.png"));
    draw(cr, lib.find("giftbox_light.png"), {b.x + b.w / 2, b.y + b.h * 0.55});
    const Image* icon = lib.find("giftbox_icon.png");
    if (icon) {
        std::string amount = "137";
        double lw = 29.0 * amount.size();
        // Icon and number are centred as one row. With the icon 100 wide and "137" taking 87, the
        // row is 187 wide and starts 216.5 from the left edge of the 620 panel.
        double ix = b.x + (b.w - (icon->width() + lw)) / 2, iy = b.y + b.h / 2;
        draw(cr, icon, {ix, iy, 0, 0});
        // digits wants a centre, so half the number's width and half the glyph height are added;
        // the glyphs' lower edge ends up 15% of the icon's height above the icon's.
        digits(cr, lib.find("giftbox/axGiftbox_num.png"), 29, 35, '0', amount, ix + icon->width() + lw / 2,
               iy + icon->height() * 0.15 + 35 / 2.0);
    }
    draw(cr, lib.find("giftbox_play.png"), {W / 2, H / 2 - b.h * 0.32});
    const Image* close = lib.find("giftbox_close.png");
    if (close)
        draw(cr, close, {W / 2 + b.w / 2 - 0.6 * close->width(), H / 2 + b.h / 2 - 0.6 * close->height()});
}

// Poses the gift box's armature with the engine's own reader of its export file and draws a strip
// of moments of both movements, each on a copy of the panel.
bool giftboxAnimation(const Library& lib, const std::filesystem::path& file) {
    std::vector<std::shared_ptr<const engine::armature::ArmatureData>> armatures;
    std::string error;
    // An empty list counts as a failure too, because armatures[0] is used below.
    if (!engine::armature::parseExportFile(giftboxAnimationJson(), armatures, error) || armatures.empty()) {
        engine::log("assetgen: the gift box animation does not read back: %s", error.c_str());
        return false;
    }
    const auto& arm = *armatures[0];
    // Movement name and frame number of each cell, in reading order; the eight entries fill the
    // grid of 4 x 2, so a longer list needs a larger strip.
    const std::pair<const char*, int> moments[] = {{"Animation2", 0},  {"Animation2", 9},  {"Animation2", 14},
                                                   {"Animation3", 5},  {"Animation3", 13}, {"Animation3", 18},
                                                   {"Animation3", 22}, {"Animation3", 28}};
    // bones drawn in z order, the same for every moment
    std::vector<const engine::armature::BoneData*> order;
    for (const auto& b : arm.bones) order.push_back(&b);
    // The stable sort keeps bones with equal z in the order of the export file.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->z < b->z; });
    const Image* bg = lib.find("giftbox_bg.png");
    if (!bg) return false;
    const int cellW = bg->width() / 2, cellH = bg->height() / 2;
    Image strip(cellW * 4, cellH * 2);
    Canvas c(strip);
    for (size_t m = 0; m < std::size(moments); ++m) {
        auto movement = arm.movements.find(moments[m].first);
        if (movement == arm.movements.end()) {
            engine::log("assetgen: the gift box animation has no %s", moments[m].first);
            return false;
        }
        cairo_save(c);
        cairo_translate(c, (m % 4) * cellW, (m / 4) * cellH);
        cairo_scale(c, 0.5, 0.5);
        // From here on the scale of 0.5 is in force, so positions are given in full-size panel
        // pixels.
        cairo_set_source_surface(c, bg->surface(), 0, 0);
        cairo_paint(c);
        // armature origin at (w/2, 0.6 h) on the panel, y up
        cairo_translate(c, bg->width() / 2.0, bg->height() * 0.4);
        for (const auto* bone : order) {
            // walk up the parents, innermost last
            std::vector<const engine::armature::BoneData*> chain;
            // Each parent is put in front, so the chain runs from root to bone, the order in which
            // the transforms have to be applied. The parents must not form a circle, or the walk
            // would not end.
            for (const auto* b = bone; b; b = b->parent.empty() ? nullptr : arm.bone(b->parent))
                chain.insert(chain.begin(), b);
            cairo_save(c);
            std::string display = bone->display;
            double opacity = 1;
            for (const auto* b : chain) {
                // A bone with no track in this movement keeps its rest pose.
                engine::armature::Pose pose = b->pose;
                auto track = movement->second.tracks.find(b->name);
                if (track != movement->second.tracks.end()) {
                    const std::string* shown = nullptr;
                    pose =
                        engine::armature::poseAt(track->second, static_cast<float>(moments[m].second), shown);
                    // Only the bone's own track may change its picture; its ancestors lend just
                    // their transforms here and are drawn on their own turn.
                    if (b == bone && shown) display = *shown;
                }
                cairo_translate(c, pose.x, -pose.y);
                cairo_rotate(c, pose.rotation * M_PI / 180);
                cairo_scale(c, pose.scaleX, pose.scaleY);
                // Opacity comes from the bone alone and is not multiplied down the chain, unlike
                // position, rotation and scale.
                if (b == bone) opacity = pose.opacity / 255.0;
            }
            // An empty display name means the bone shows nothing at this moment, so it must not
            // reach find, which would log it as missing.
            const Image* img = display.empty() ? nullptr : lib.find(display);
            if (img) {
                cairo_set_source_surface(c, img->surface(), -bone->anchorX * img->width(),
                                         -(1 - bone->anchorY) * img->height());
                cairo_paint_with_alpha(c, opacity);
            }
            cairo_restore(c);
        }
        cairo_restore(c);
        std::string caption = std::string(moments[m].first) + " @" + std::to_string(moments[m].second);
        // The cell's transform has been restored, so the caption is placed in strip pixels and is
        // not halved.
        drawText(c, caption, (m % 4) * cellW + cellW / 2.0, (m / 4) * cellH + 16,
                 {Font::Bold, 14, pal::white, {0, 0, 0, 0}, pal::ink, 2, false});
    }
    return strip.save(file);
}

}  // namespace

bool writeMenuMockups(const ArtSet& art, const std::filesystem::path& previewDir) {
    // One library per language, each leaving out the other's common sheet, so the same screen
    // functions serve both.
    Library lib(art, "common/cn_common");
    Library chinese(art, "common/en_common");
    using Screen = void (*)(cairo_t*, const Library&);
    bool ok = true;
    auto drawScreens = [&](std::initializer_list<std::pair<const char*, Screen>> screens, const Library& in) {
        for (const auto& [file, screen] : screens) {
            Image img(static_cast<int>(W), static_cast<int>(H));
            {
                Canvas c(img);
                screen(c, in);
            }
            // save stands before ok, so a failed file is remembered but the later screens are
            // still written.
            ok = img.save(previewDir / file) && ok;
        }
    };
    drawScreens(
        {
            {"mockup_home.png", home},
            {"mockup_loading.png", loading},
            {"mockup_confirm.png", confirm},
            {"mockup_watchvideo.png", watchVideo},
            {"mockup_rate.png", rate},
            {"mockup_help.png", helpScreen},
            {"mockup_turntable.png", turntable},
            {"mockup_giftbox.png", giftbox},
        },
        lib);
    drawScreens({{"mockup_home_cn.png", home},
                 {"mockup_rate_cn.png", rate},
                 {"mockup_watchvideo_cn.png", watchVideo}},
                chinese);
    // Called first for the same reason: the strip is attempted even when a screen could not be
    // saved.
    return giftboxAnimation(lib, previewDir / "mockup_giftbox_animation.png") && ok;
}

}  // namespace assetgen::menu

#include "tools/assetgen/art/court/doll_preview.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/base/log.h"
#include "tools/assetgen/art/court/doll.h"
#include "tools/assetgen/art/court/doll_check.h"
#include "tools/assetgen/art/court/hall_art.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen::court {
namespace {

constexpr double W = 1136, H = 640;

class Library {
  public:
    explicit Library(const ArtSet& art) {
        for (const Sheet& s : art.sheets)
            for (const Frame& f : s.frames) m_frames[f.name] = &f.image;
        for (const StandaloneImage& i : art.images) m_frames[i.path] = &i.image;
    }
    const Image* find(const std::string& name) const {
        auto it = m_frames.find(name);
        if (it == m_frames.end()) {
            engine::log("assetgen: the doll preview misses %s", name.c_str());
            return nullptr;
        }
        return it->second;
    }

  private:
    std::map<std::string, const Image*> m_frames;
};

// Draws an image in the current node space (y up, origin at the content's bottom-left).
void paintImage(cairo_t* cr, const Image& img) {
    cairo_save(cr);
    cairo_translate(cr, 0, img.height());
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, img.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Enters a node's space from its parent's: position, clockwise rotation, scale, anchor.
void enterNode(cairo_t* cr, double x, double y, double rotation, double sx, double sy, double ax, double ay,
               double w, double h) {
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -rotation * M_PI / 180);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -ax * w, -ay * h);
}

void sprite(cairo_t* cr, const Library& lib, const std::string& name, double x, double y, double ax,
            double ay, double rotation = 0, double sx = 1, double sy = 1) {
    const Image* img = lib.find(name);
    if (!img) return;
    cairo_save(cr);
    enterNode(cr, x, y, rotation, sx, sy, ax, ay, img->width(), img->height());
    paintImage(cr, *img);
    cairo_restore(cr);
}

// Draws the children of `parent` (and the parent's own picture between the negative and the
// other z-orders), as the scene graph visits them.
void drawChildren(cairo_t* cr, const Library& lib, const Outfit& o, const Pose& pose, int parent,
                  const Image* own) {
    std::vector<int> kids;
    for (int p = 0; p < kPartCount; ++p)
        if (parts()[p].parent == parent) kids.push_back(p);
    std::stable_sort(kids.begin(), kids.end(), [](int a, int b) { return parts()[a].z < parts()[b].z; });
    bool ownDrawn = false;
    for (int p : kids) {
        if (!ownDrawn && parts()[p].z >= 0) {
            if (own) paintImage(cr, *own);
            ownDrawn = true;
        }
        const PartLayout& layout = parts()[p];
        const Image* img = lib.find(partFrameName(p, o.index(p)));
        if (!img) continue;
        cairo_save(cr);
        enterNode(cr, pose[p].x, pose[p].y, pose[p].rotation, 1, 1, layout.ax, layout.ay, img->width(),
                  img->height());
        drawChildren(cr, lib, o, pose, p, img);
        cairo_restore(cr);
    }
    if (!ownDrawn && own) paintImage(cr, *own);
}

// A player as the match builds it: the base frame at the body's position (anchor 0, 0), mirrored
// for player 2, with its shadow on the floor.
void doll(cairo_t* cr, const Library& lib, const Outfit& o, const Pose& pose, double x, double y, bool mirror,
          bool shadow = true) {
    if (shadow) sprite(cr, lib, "projection.png", x, 171, 0.5, 0.5);
    const Image* base = lib.find("player1.png");
    if (!base) return;
    cairo_save(cr);
    enterNode(cr, x, y, 0, mirror ? -1 : 1, 1, 0, 0, base->width(), base->height());
    drawChildren(cr, lib, o, pose, -1, base);
    cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& text, double x, double y, double size = 13) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, -1);
    TextStyle ts;
    ts.font = Font::Bold;
    ts.size = size;
    ts.fill = pal::white;
    ts.outline = pal::ink;
    ts.outlineWidth = 3;
    drawText(cr, text, 0, 0, ts);
    cairo_restore(cr);
}

void court(cairo_t* cr, const Library& lib) {
    if (const Image* bg = lib.find("gamelayer/axGamelayerbg0.png")) {
        cairo_save(cr);
        // anchor (0.5, 0) at (W/2, 0), as the match shows it
        cairo_translate(cr, W / 2 - bg->width() / 2.0, 0);
        paintImage(cr, *bg);
        cairo_restore(cr);
    }
    sprite(cr, lib, "BallNet0001.png", W / 2, 196, 0.5, 0.1875);
}

Outfit outfitOf(int hero, int item) {
    return {hero, item % 23, (item * 3 + 1) % 23, (item * 5 + 2) % 23, (item * 7 + 3) % 23, item % 10};
}

// The poses at three times the size on a plain ground, one outfit each, to check the joints.
bool writeJoints(const Library& lib, const std::filesystem::path& previewDir) {
    const std::vector<PoseShot> shots = poseShots();
    const int cols = 3, rows = static_cast<int>(shots.size() + cols - 1) / cols;
    const double cellW = W / cols, cellH = 420;
    Image img(static_cast<int>(W), static_cast<int>(cellH * rows));
    Canvas c(img);
    cairo_translate(c, 0, cellH * rows);
    cairo_scale(c, 1, -1);
    cairo_rectangle(c, 0, 0, W, cellH * rows);
    paint::setColor(c, Rgba::hex(0xdfe7ee));
    cairo_fill(c);
    for (size_t k = 0; k < shots.size(); ++k) {
        double x = cellW * (k % cols) + cellW * 0.55, y = cellH * (rows - 1 - k / cols) + 60;
        cairo_move_to(c, x - cellW * 0.45, y + 12);
        cairo_line_to(c, x + cellW * 0.4, y + 12);
        paint::stroke(c, pal::greyDeep, 1);
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_scale(c, 3, 3);
        doll(c, lib, outfitOf(static_cast<int>(k), 20 - static_cast<int>(k)), shots[k].pose, 0, 0, false,
             false);
        cairo_restore(c);
        label(c, shots[k].label, x, y - 30, 16);
    }
    return img.save(previewDir / "court_doll_joints.png");
}

// The court objects at three times their size, to judge their drawing.
bool writeProps(const Library& lib, const std::filesystem::path& previewDir) {
    const double scale = 3, h = 700;
    Image img(static_cast<int>(W * 1.6), static_cast<int>(h));
    Canvas c(img);
    cairo_translate(c, 0, h);
    cairo_scale(c, 1, -1);
    paint::setColor(c, Rgba::hex(0x8fa7bd));
    cairo_paint(c);
    cairo_scale(c, scale, scale);
    for (int f = 1; f <= 6; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "BallNet%04d.png", f);
        sprite(c, lib, name, 20 + (f - 1) * 60, 120, 0.5, 0.1875);
    }
    sprite(c, lib, "shuttlecock2.png", 380, 150, 0.5, 0.2143);
    sprite(c, lib, "shuttlecock3.png", 420, 150, 0.5, 0.38, 45);
    sprite(c, lib, "projection.png", 470, 150, 0.5, 0.5);
    sprite(c, lib, "props_bananas1.png", 380, 100, 0.5, 0.5);
    sprite(c, lib, "props_bananas2.png", 430, 100, 0.5, 0.5);
    sprite(c, lib, "racket.png", 500, 100, 0.5, 0.0455);
    for (int f = 0; f < 4; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "tomb%04d.png", f);
        sprite(c, lib, name, 40 + f * 70, 10, 0.5, 0);
    }
    sprite(c, lib, "javelin.png", 560, 10, 0.5, 0);
    return img.save(previewDir / "court_props_zoom.png");
}

// Every item index worn at once (hat, clothes, pants and shoes of one index), from the plain kit to
// the champion's, on the heroes in turn.
bool writeOutfits(const Library& lib, const std::filesystem::path& previewDir) {
    const int count = 23, perRow = 8;
    const double scale = 1.6, cellW = W / perRow, cellH = 230;
    const int rows = (count + perRow - 1) / perRow;
    Image img(static_cast<int>(W), static_cast<int>(cellH * rows));
    Canvas c(img);
    cairo_translate(c, 0, cellH * rows);
    cairo_scale(c, 1, -1);
    cairo_rectangle(c, 0, 0, W, cellH * rows);
    paint::setColor(c, Rgba::hex(0xdfe7ee));
    cairo_fill(c);
    const Pose stand = standPose();
    for (int k = 0; k < count; ++k) {
        double x = cellW * (k % perRow) + cellW * 0.55, y = cellH * (rows - 1 - k / perRow) + 40;
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_scale(c, scale, scale);
        doll(c, lib, {k % 10, k, k, k, k, k % 10}, stand, 0, 0, false, false);
        cairo_restore(c);
        label(c, "items " + std::to_string(k), x, y - 18, 13);
    }
    return img.save(previewDir / "court_doll_outfits.png");
}

// Every outfit index standing, and a few in every pose, must hold together.
bool checkDolls(const Library& lib) {
    FrameLookup find = [&](const std::string& name) { return lib.find(name); };
    bool ok = true;
    const std::vector<PoseShot> shots = poseShots();
    for (int k = 0; k < 23; ++k) {
        Outfit o{k % 10, k, k, k, k, k % 10};
        for (size_t s = 0; s < shots.size(); ++s)
            if (s == 0 || k % 4 == 0) ok = dollHoldsTogether(find, o, shots[s], s == 0) && ok;
    }
    return ok;
}

}  // namespace

bool writeDollPreview(const ArtSet& art, const std::filesystem::path& previewDir) {
    Library lib(art);
    const bool holds = checkDolls(lib);
    const int panels = 3;
    Image img(static_cast<int>(W), static_cast<int>(H * panels));
    Canvas c(img);
    cairo_translate(c, 0, H * panels);
    cairo_scale(c, 1, -1);
    const Pose stand = standPose();
    const std::vector<PoseShot> shots = poseShots();

    // the top panel: a match as the player sees it, a serve from player 1
    cairo_save(c);
    cairo_translate(c, 0, H * 2);
    court(c, lib);
    doll(c, lib, outfitOf(0, 4), shots[5].pose, W / 2 - 300, 171, false);
    doll(c, lib, outfitOf(7, 15), stand, W / 2 + 300, 171, true);
    // the shuttle flying off a smash, its glowing tail behind it as the game's streak draws it
    // (20 points wide, fading over its length, added onto the picture)
    if (const Image* tail = lib.find("shuttlecockeff.png")) {
        cairo_save(c);
        cairo_translate(c, W / 2 - 180, 330);
        cairo_rotate(c, 60 * M_PI / 180);
        cairo_translate(c, -10, 40);
        cairo_scale(c, 20.0 / tail->width(), 130.0 / tail->height());
        cairo_set_operator(c, CAIRO_OPERATOR_ADD);
        cairo_set_source_surface(c, tail->surface(), 0, 0);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, tail->height());
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.9);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
        cairo_mask(c, fade);
        cairo_pattern_destroy(fade);
        cairo_restore(c);
    }
    sprite(c, lib, "shuttlecock2.png", W / 2 - 180, 330, 0.5, 0.2143, -60);
    sprite(c, lib, "shuttlecock3.png", W / 2 - 300 + 60, 171 + 60, 0.5, 0.38, 45);
    label(c, "match: hero 0 smashing, hero 7 waiting (mirrored)", W / 2, 620, 16);
    cairo_restore(c);

    // every hero standing, in outfits from plain to fancy
    cairo_save(c);
    cairo_translate(c, 0, H);
    court(c, lib);
    for (int hero = 0; hero < 10; ++hero) {
        bool right = hero >= 5;
        double x = right ? W / 2 + 90 + (hero - 5) * 92 : 110 + hero * 92;
        doll(c, lib, outfitOf(hero, hero * 2 + 1), stand, x, 171, right);
        label(c, "hero " + std::to_string(hero), x + (right ? -4 : 4), 140);
    }
    sprite(c, lib, "shuttlecock2.png", W / 2 + 60, 420, 0.5, 0.2143, -60);
    label(c, "the ten heroes in the stand pose", W / 2, 620, 16);
    cairo_restore(c);

    // one hero in every pose, then the same poses mirrored as player 2
    cairo_save(c);
    court(c, lib);
    for (size_t k = 0; k < shots.size(); ++k) {
        double x = 70 + k * 100.0 + (k >= 5 ? 60 : 0);
        doll(c, lib, outfitOf(3, 12), shots[k].pose, x, 171, false);
        label(c, shots[k].label, x + 6, k % 2 ? 122 : 140, 11);
    }
    sprite(c, lib, "shuttlecock2.png", W / 2 - 40, 360, 0.5, 0.2143, 200);
    label(c, "hero 3 in every pose", W / 2, 620, 16);
    cairo_restore(c);

    return img.save(previewDir / "court_doll_preview.png") && writeJoints(lib, previewDir) &&
           writeOutfits(lib, previewDir) && writeProps(lib, previewDir) && holds;
}

}  // namespace assetgen::court

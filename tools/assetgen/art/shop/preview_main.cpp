// Screen mock-ups of role selection, the equipment shop, the item pop-up and the task board, laid
// out from the built sheets the way the screens place them, plus every outfit on a character as the
// player preview dresses it. For looking at the art together; never part of the game's assets.
//
//   assetgen_shop_mockups <asset dir> <output dir>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/value.h"
#include "engine/platform/property_list.h"
#include "tools/assetgen/image.h"
#include "tools/assetgen/paint.h"

namespace {

using namespace assetgen;

// Every frame of the loaded sheets and every loose picture, by name, as the frame cache would.
class Library {
  public:
    // Only remembers the folder. Frames come in through loadSheet, and loose pictures are read the
    // first time find asks for them.
    explicit Library(std::filesystem::path dir) : m_dir(std::move(dir)) {}

    // Reads the sheet's property list for frame rectangles and its PNG for pixels, then stores
    // every frame as a picture of its own. A name already present is replaced, so when two sheets
    // share a frame name the one loaded last wins. An unreadable list is reported and skipped,
    // leaving the frames loaded so far in place.
    void loadSheet(const std::string& sheet) {
        engine::Value root;
        if (!engine::plist::load((m_dir / (sheet + ".plist")).string(), root)) {
            std::fprintf(stderr, "cannot read %s.plist\n", sheet.c_str());
            return;
        }
        cairo_surface_t* tex = cairo_image_surface_create_from_png((m_dir / (sheet + ".png")).c_str());
        for (const auto& [name, entry] : root.asValueMap().at("frames").asValueMap()) {
            int x = 0, y = 0, w = 0, h = 0;
            // The rectangle is text such as "{{12,40},{64,32}}", which gives x 12, y 40, w 64, h
            // 32. Numbers that fail to parse stay 0.
            std::sscanf(entry.asValueMap().at("frame").asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w,
                        &h);
            m_frames.insert_or_assign(name, cut(tex, x, y, w, h));
        }
        // Each frame has been painted into its own image by now, so nothing refers to the sheet
        // any more.
        cairo_surface_destroy(tex);
    }

    // Looks among the stored frames first, then for a loose file under the asset folder, which is
    // kept under the same name so the disk is read once. A name found in neither place is reported
    // on stderr and gives null. Screen::put and Screen::digits skip a null picture, but layout
    // code that reads width() or height() needs the picture to exist.
    const Image* find(const std::string& name) {
        auto it = m_frames.find(name);
        if (it != m_frames.end()) return &it->second;
        std::filesystem::path file = m_dir / name;
        if (std::filesystem::exists(file)) {
            cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
            Image img = cut(s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
            cairo_surface_destroy(s);
            return &m_frames.insert_or_assign(name, std::move(img)).first->second;
        }
        std::fprintf(stderr, "missing %s\n", name.c_str());
        return nullptr;
    }

  private:
    // Copies one rectangle by shifting the source so that (x, y) lands on the new image's origin;
    // whatever falls outside the w by h image is dropped. Sizes are raised to at least 1, so an
    // empty frame still makes a valid image.
    static Image cut(cairo_surface_t* src, int x, int y, int w, int h) {
        Image img(std::max(w, 1), std::max(h, 1));
        Canvas c(img);
        cairo_set_source_surface(c, src, -x, -y);
        cairo_paint(c);
        return img;
    }
    std::filesystem::path m_dir;
    // find hands out pointers into this map and callers keep them across further lookups. That
    // works because std::map never moves its elements on insertion; a vector or a flat map would
    // leave those pointers dangling.
    std::map<std::string, Image> m_frames;
};

// Set by main before anything is drawn; the free find below dereferences it unchecked.
Library* gLib = nullptr;
const Image* find(const std::string& n) {
    return gLib->find(n);
}

// Formats one int into a file name, so f must hold exactly one int conversion: "body00%02d.png"
// with 9 gives "body0009.png". Results longer than 63 characters are cut off.
std::string fmt(const char* f, int i) {
    char b[64];
    std::snprintf(b, sizeof b, f, i);
    return b;
}

// Screen in design points, y up like the engine; node at (x, y) with anchor (ax, ay).
struct Screen {
    // Must stay declared before cv: members are initialised in declaration order, and the canvas
    // is built on this image.
    Image img;
    Canvas cv;
    double W, H;
    Screen(int w, int h) : img(w, h), cv(img), W(w), H(h) {}
    // Moves the origin to the node's position, then rotates, then scales, so a mirrored picture is
    // flipped about its anchor first and tilted afterwards. H - y turns the y-up position into
    // cairo's y-down one. As a result a positive rot, in degrees, turns clockwise on screen.
    // Negative sx or sy mirrors.
    void put(const Image* im, double x, double y, double ax = 0.5, double ay = 0.5, double sx = 1,
             double sy = 1, double rot = 0) {
        if (!im) return;
        cairo_save(cv);
        cairo_translate(cv, x, H - y);
        cairo_rotate(cv, rot * M_PI / 180);
        cairo_scale(cv, sx, sy);
        // Shifts the picture so its anchor sits on the origin. ay counts from the bottom, hence 1
        // - ay: anchor (0, 0) offsets by the full height and the picture stands above and to the
        // right of the point.
        cairo_set_source_surface(cv, im->surface(), -im->width() * ax, -im->height() * (1 - ay));
        cairo_paint(cv);
        cairo_restore(cv);
    }
    // Draws text from a single-row atlas whose cells are gw by gh and follow character order from
    // `first`. ax and ay anchor the whole string, not one glyph, so ax 0.5 centres it on x.
    void digits(const std::string& path, int gw, int gh, char first, const std::string& t, double x, double y,
                double ax = 0, double ay = 0.5) {
        const Image* a = find(path);
        if (!a) return;
        double w = gw * t.size();
        double x0 = x - w * ax, y0 = H - y - gh * (1 - ay);
        for (size_t i = 0; i < t.size(); ++i) {
            // With `first` '+', the character '1' is cell 6, so for 19-wide cells the atlas slides
            // 114 to the left. The clip to one cell keeps the neighbouring glyphs out.
            int k = t[i] - first;
            cairo_save(cv);
            cairo_rectangle(cv, x0 + i * gw, y0, gw, gh);
            cairo_clip(cv);
            cairo_set_source_surface(cv, a->surface(), x0 + i * gw - k * gw, y0);
            cairo_paint(cv);
            cairo_restore(cv);
        }
    }
};

// Scales to 1136 points across whatever the screen's width and centres the result, so a 960-wide
// screen loses 88 points at each side rather than squeezing the picture.
void background(Screen& s) {
    const Image* bg = find("rolelayer/axRolelayerbg.png");
    double k = 1136.0 / bg->width();
    s.put(bg, s.W / 2, s.H / 2, 0.5, 0.5, k, k);
}

// pc is the character on the left panel and oc the one on the right. The title bar picture is only
// measured, not drawn: its height places the title, the gold counter and the buttons.
void roleMock(Screen& s, int pc, int oc) {
    background(s);
    double th = find("common/axTitlebg.png")->height();
    double ty = s.H - th / 2;
    s.put(find("roleselect.png"), s.W / 2, ty);
    const Image* gb = find("goldnumbg.png");
    s.put(gb, 0.12 * s.W, s.H - 0.75 * th);
    const Image* gi = find("goldicon.png");
    // The left edge of the gold plate, so the coin straddles that edge and the digits start 0.6 of
    // a coin's width further right.
    double gx = 0.12 * s.W - gb->width() / 2.0;
    s.put(gi, gx, s.H - 0.75 * th);
    s.digits("equiplayer/axGoldnum.png", 19, 25, '+', "1,300", gx + 0.6 * gi->width(), s.H - 0.75 * th);
    s.put(find("rolelayer/axVSlight.png"), 0.5 * s.W, 0.7 * s.H);
    const Image* panel = find("rolebg.png");
    double pw = panel->width(), ph = panel->height();
    for (int side = 0; side < 2; ++side) {
        // The two centres add up to the full width, which keeps the panels symmetrical about the
        // middle at any screen width.
        double px = side ? 0.76875 * s.W : 0.23125 * s.W, py = 0.5 * s.H;
        int c = side ? oc : pc;
        double ox = px - pw / 2, oy = py - ph / 2;
        s.put(panel, px, py);
        s.put(find(side ? "ai.png" : "you.png"), ox + 0.5 * pw, oy + 0.93 * ph);
        const Image* sib = find("skilliconbg.png");
        // Puts each skill badge at its panel's inner side: right on the left panel, left on the
        // right one.
        double sx = ox + (side ? 0.1 : 0.9) * pw, sy = oy + 0.93 * ph;
        s.put(sib, sx, sy);
        s.put(find(fmt("skill_icon%02d.png", c)), sx, sy - sib->height() / 2.0 + 0.52 * sib->height());
        s.put(find(fmt("body00%02d.png", c)), ox + 0.5 * pw, oy + 0.5 * ph, 0.5, 0.5, side ? 1 : -1, 1);
        // Five star0 pictures form the base row, then n + 1 stars cover it from the left, the last
        // being star1 when c is even. Character 4 gets two star2 and one star1; character 7 gets
        // four star2. c may go up to 9, which fills all five places.
        int n = c / 2;
        for (int k = 0; k < 5; ++k) s.put(find("star0.png"), ox + pw / 2 - 80 + 40 * k, oy + 0.09 * ph);
        for (int k = 0; k <= n; ++k)
            s.put(find(k == n && c % 2 == 0 ? "star1.png" : "star2.png"), ox + pw / 2 - 80 + 40 * k,
                  oy + 0.09 * ph);
        if (c > 0) s.put(find("rolelock.png"), ox + 0.5 * pw, oy + 0.35 * ph);
    }
    const Image* back = find("btn_back.png");
    double bx = s.W - 30 - back->width() / 2.0;
    s.put(back, bx, ty - 15);
    const Image* task = find("btn_taskicon2.png");
    // Placed from the back button's left edge with a gap of 40, so the task button follows if the
    // back picture changes width.
    double tx = bx - back->width() / 2.0 - 40 - task->width() / 2.0, tyy = ty - 0.75 * task->height();
    s.put(task, tx, tyy);
    s.put(find("task_tips.png"), tx - task->width() / 2.0 + 0.98 * task->width(),
          tyy - task->height() / 2.0 + 0.35 * task->height(), 0.5, 0.5, 0.7, 0.7);
    const Image* next = find("btn_next.png");
    // Centred vertically in the strip between the screen's bottom and the panels' lower edge.
    s.put(next, s.W - 20 - next->width() / 2.0, (0.5 * s.H - ph / 2) / 2);
    const Image* arrow = find("btn_arrow.png");
    s.put(arrow, 0.042 * s.W, 0.4 * s.H);
    s.put(arrow, 0.42 * s.W, 0.4 * s.H, 0.5, 0.5, -1, -1);
    s.put(arrow, 0.58 * s.W, 0.4 * s.H);
    s.put(arrow, 0.958 * s.W, 0.4 * s.H, 0.5, 0.5, -1, 1);
}

void shopMock(Screen& s, int hero, int wear, int racket) {
    background(s);
    double th = find("common/axTitlebg.png")->height();
    const Image* gb = find("goldnumbg.png");
    double gy = s.H - 0.55 * th;
    s.put(gb, 0.12 * s.W, gy);
    const Image* gi = find("goldicon.png");
    double gx = 0.12 * s.W - gb->width() / 2.0;
    s.put(gi, gx, gy);
    s.digits("equiplayer/axGoldnum.png", 19, 25, '+', "12,345", gx + 0.6 * gi->width(), gy);
    const Image* stage = find("equiprolebg.png");
    const Image* shelf = find("equiplistbg.png");
    double sw = stage->width(), sh = stage->height(), lw = shelf->width(), lh = shelf->height();
    // The margin left on either side once stage and shelf stand next to each other, so the pair is
    // centred.
    double o = (s.W - sw - lw) / 2;
    double stX0 = o + 0.2, stY0 = 0.18 * s.H;
    s.put(stage, o + sw + 0.2, stY0, 1, 0);
    // The stage is nudged 0.2 right and the shelf 0.2 left, so they overlap by 0.4 points and no
    // seam shows between them.
    double shX0 = o + sw - 0.2, shY0 = 0.18 * s.H;
    s.put(shelf, shX0, shY0, 0, 0);
    const Image* tai = find("tai.png");
    s.put(tai, stX0 + sw / 2, stY0 + lh / 2 - tai->height() - 80);
    const Image* banner = find("equipselect.png");
    double bY = shY0 + lh - 20 - banner->height();
    s.put(banner, shX0 + 0.4 * lw, bY, 0.5, 0);
    const Image* back = find("btn_back.png");
    s.put(back, s.W - 30 - back->width() / 2.0, bY - 10, 0.5, 0);
    const Image* task = find("btn_taskicon2.png");
    s.put(task, 0.3 * s.W, s.H - 0.55 * task->height());
    const Image* play = find("btn_play.png");
    s.put(play, s.W - 20 - play->width() / 2.0, shY0 / 2);
    const char* icons[] = {"equippower.png", "equipspeed.png", "equiphanding.png"};
    double rows[] = {0.22, 0.14, 0.055}, fills[] = {0.7, 0.45, 1.0};
    for (int k = 0; k < 3; ++k) {
        double y = stY0 + rows[k] * sh;
        s.put(find(icons[k]), stX0 + 0.25 * sw, y);
        s.put(find("progressbar_bg.png"), stX0 + 0.5 * sw, y, 0, 0.5);
        // Anchored at its left edge, so scaling x by the fill shortens the bar from the right.
        s.put(find("progressbar_mask.png"), stX0 + 0.5 * sw, y, 0, 0.5, fills[k], 1);
    }
    const Image* slot = find("btn_equipitem.png");
    double iw = slot->width(), ih = slot->height();
    double maxY = stY0 + sh, minX = stX0, maxX = stX0 + sw;
    // type indexes `words` below, and 4, the racket, takes the racket index instead of the wear
    // index. The offsets 10, 12 and 14 leave a gap of 2 points between stacked slots.
    struct {
        int type;
        double x, y;
    } tabs[] = {{4, minX + 10 + iw / 2, maxY - 10 - 0.5 * ih},
                {0, minX + 10 + iw / 2, maxY - 12 - 1.5 * ih},
                {1, minX + 10 + iw / 2, maxY - 14 - 2.5 * ih},
                {2, maxX - iw / 2, maxY - 12 - 1.5 * ih},
                {3, maxX - iw / 2, maxY - 14 - 2.5 * ih}};
    const char* words[] = {"hat", "clothes", "pants", "shoes", "racket"};
    for (auto& t : tabs) {
        s.put(slot, t.x, t.y);
        if (t.type == 4) s.put(find("btn_equipitem_clicked.png"), t.x, t.y);
        s.put(find(fmt((std::string(words[t.type]) + "%04d.png").c_str(), t.type == 4 ? racket : wear)), t.x,
              t.y);
    }
    // preview at the stage centre
    double cx = stX0 + sw / 2, cy = stY0 + sh / 2;
    // The drawing order decides what covers what: body, clothes, pants, shoes, racket, hat. The
    // offsets go with the way the part pictures are cut out, and dressedGrid repeats them, so a
    // change here belongs there too.
    s.put(find(fmt("body%04d.png", hero)), cx, cy + 30);
    s.put(find(fmt("c%04d.png", wear)), cx - 3, cy - 7);
    s.put(find(fmt("p%04d.png", wear)), cx - 2, cy - 26);
    s.put(find(fmt("s%04d.png", wear)), cx - 8, cy - 65);
    s.put(find(fmt("racket%04d.png", racket)), cx - 48, cy - 12, 0.5, 0.5, -1, 1, -30);
    s.put(find(fmt("h%04d.png", wear)), cx - 3, cy + 85);
    // grid: hats page 1
    for (int i = 0; i < 12; ++i) {
        // Four columns 100 apart and rows 134 apart, filled from the top. Cell 5 is column 1, row
        // 1, so its lower left corner is at shX0 + 160, shY0 + 194.
        double x = shX0 + 60 + 100 * (i % 4), y = shY0 + 50 + 278 - 134 * ((i % 12) / 4);
        s.put(slot, x, y, 0, 0);
        // Cells show items 10 to 21, so wear 16 marks cell 6; a wear outside that range marks
        // none.
        if (i + 10 == wear) s.put(find("btn_equipitem_clicked.png"), x + iw / 2, y + ih / 2);
        s.put(find(fmt("hat%04d.png", i + 10)), x + iw / 2, y + ih / 2);
        if (i > 4) s.put(find("equiplock.png"), x + 0.9 * iw, y + 0.1 * ih, 1, 0);
    }
    double scx = shX0 + lw / 2;
    s.put(find("equippagebar.png"), scx + 25, shY0 + 30);
    s.put(find("btn_nextpage.png"), scx - 50, shY0 + 30);
    s.put(find("btn_nextpage.png"), scx + 100, shY0 + 30, 0.5, 0.5, -1, 1);
    s.digits("equiplayer/axPagenum.png", 22, 30, '+', "1/2", scx + 25, shY0 + 30, 0.5, 0.5);
}

void taskMock(Screen& s) {
    background(s);
    const Image* bg = find("tasklayer_bg.png");
    double bx0 = s.W / 2 - bg->width() / 2.0, by0 = s.H / 2 - bg->height() / 2.0;
    s.put(bg, s.W / 2, s.H / 2);
    const Image* close = find("tasklayer_close.png");
    s.put(close, bx0 + bg->width() - close->width() - 10, by0 + bg->height() - close->height());
    const Image* row = find("tasklayer_itembg.png");
    for (int k = 0; k < 4; ++k) {
        // The first row's top edge lies 480 above the board's bottom whatever the row's height,
        // and each further row sits one row height plus 8 lower.
        double rx = bx0 + 45, ry = by0 + 30 + 450 - (k + 1) * (row->height() + 8) + 8;
        s.put(row, rx, ry, 0, 0);
        const Image* coin = find("tasklayer_rewardcoins.png");
        s.put(coin, rx + 10, ry + 22, 0, 0.5);
        s.digits("tasklayer/axTasklayer_num2.png", 18, 26, '+', "+200", rx + 10 + 50, ry + 22);
        s.digits("tasklayer/axTasklayer_num1.png", 18, 21, '+', std::to_string(k + 1), rx + 16 - 9, ry + 86);
        // Shows the three states a task can be in: the first row completed, the second ready to
        // collect, the rest with the button disabled.
        if (k == 0)
            s.put(find("tasklayer_completed.png"), rx + 620, ry + 50);
        else
            s.put(find(k == 1 ? "tasklayer_get.png" : "tasklayer_get_disabled.png"), rx + 620, ry + 50);
    }
}

// The fractions for the picture, the attribute rows and the price corner match those
// descriptionPanel in screen_images.cpp paints its frames at; moving one side alone puts the
// contents off their frames.
void descMock(Screen& s) {
    background(s);
    const Image* bg = find("common/axEquipdescbg.png");
    double w = bg->width(), h = bg->height(), x0 = s.W / 2 - w / 2, y0 = s.H / 2 - h / 2;
    s.put(bg, s.W / 2, s.H / 2);
    s.put(find("hat0016.png"), x0 + 0.225 * w, y0 + 0.5 * h);
    const char* icons[] = {"equippower.png", "equipspeed.png", "equiphanding.png"};
    double ys[] = {0.725, 0.585, 0.445};
    for (int k = 0; k < 3; ++k) {
        const Image* ic = find(icons[k]);
        s.put(ic, x0 + 0.6 * w, y0 + ys[k] * h);
        s.digits("common/axPricenum.png", 18, 26, '+', "+3.6", x0 + 0.6 * w + ic->width() / 2.0 + 5,
                 y0 + ys[k] * h);
    }
    const Image* gi = find("goldicon.png");
    // Goes down before the coin and the digits, which lie on top of it.
    s.put(find("common/axEquippricebg.png"), x0 + 0.125 * w + 55, y0 + 0.215 * h);
    s.put(gi, x0 + 0.125 * w, y0 + 0.215 * h);
    s.digits("common/axPricenum.png", 18, 26, '+', "840", x0 + 0.125 * w + gi->width() / 2.0, y0 + 0.215 * h);
    const Image* buy = find("btn_buy.png");
    s.put(buy, x0 + 0.69 * w, y0 + buy->height() / 2.0 + 20);
    const Image* close = find("btn_close.png");
    // The check has to be here because the position reads close's size before put could skip a
    // null picture.
    if (close) s.put(close, x0 + w - close->width() / 2.0 - 10, y0 + h - close->height() / 2.0 - 5);
}

// Draws outfits 0 to 22, a full set per cell, on 8 columns by 3 rows; the 24th cell stays empty.
// More than 24 outfits would need a taller image.
void dressedGrid(const std::filesystem::path& file) {
    const int cols = 8, cw = 170, ch = 250;
    Screen g(cols * cw, 3 * ch);
    paint::setColor(g.cv, Rgba::hex(0x2a2450));
    cairo_paint(g.cv);
    for (int i = 0; i < 23; ++i) {
        // Rows count from the top while y runs upwards, so the row's centre is subtracted from the
        // height: row 0 lands at 750 - 125 - 10 = 615.
        double cx = (i % cols) * cw + cw / 2.0, cy = g.H - ((i / cols) * ch + ch / 2.0) - 10;
        // Steps through the bodies as 0, 3, 6, 9, 2 and so on; since 3 and 10 share no factor, all
        // ten appear before one repeats.
        int hero = (i * 3) % 10;
        g.put(find(fmt("body%04d.png", hero)), cx, cy + 30);
        g.put(find(fmt("c%04d.png", i)), cx - 3, cy - 7);
        g.put(find(fmt("p%04d.png", i)), cx - 2, cy - 26);
        g.put(find(fmt("s%04d.png", i)), cx - 8, cy - 65);
        g.put(find(fmt("racket%04d.png", i % 10)), cx - 48, cy - 12, 0.5, 0.5, -1, 1, -30);
        g.put(find(fmt("h%04d.png", i)), cx - 3, cy + 85);
    }
    g.img.save(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen_shop_mockups <asset dir> <output dir>\n");
        return 2;
    }
    // Lives until main returns, so gLib stays valid for every mock-up drawn below.
    Library lib(argv[1]);
    gLib = &lib;
    for (const char* sheet :
         {"common/en_common", "rolelayer/rolelayer", "rolelayer/roleitems", "equiplayer/equiplayer",
          "equiplayer/equipitems", "equiplayer/showitems", "tasklayer/tasklayer"})
        lib.loadSheet(sheet);
    std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    for (int v = 0; v < 2; ++v) {
        // the widest and the narrowest design widths
        Screen r(v ? 960 : 1136, 640);
        roleMock(r, v ? 7 : 4, v ? 2 : 9);
        r.img.save(out / fmt("mockup_role%d.png", v));
        Screen e(v ? 960 : 1136, 640);
        // Wear 10 marks the first grid cell, and 16 marks a cell that also carries the lock, so
        // both looks can be compared.
        shopMock(e, v ? 5 : 0, v ? 16 : 10, v ? 9 : 3);
        e.img.save(out / fmt("mockup_shop%d.png", v));
    }
    Screen t(1136, 640);
    taskMock(t);
    t.img.save(out / "mockup_taskboard.png");
    Screen d(1136, 640);
    descMock(d);
    d.img.save(out / "mockup_itemdesc.png");
    dressedGrid(out / "mockup_outfits.png");
    return 0;
}

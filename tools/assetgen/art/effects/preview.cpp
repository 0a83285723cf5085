/*
 * Writes PNG sheets that let a person check the finished art by eye: a strip for every numbered
 * animation, and mock game screens with the pictures set in place. The exported function at the
 * end makes the folder, groups the frames into strips, then builds the screens and reports whether
 * all the writes succeeded. The art set is only read, and the helpers hand around pointers into
 * it, so it must stay alive and unchanged throughout. The mock screens go through one small class
 * that turns bottom-up positions into cairo's top-down ones. A picture that is not found leaves a
 * gap instead of stopping the run.
 */
#include "tools/assetgen/art/effects/preview.h"

#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tools/assetgen/art/effects/fx.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen::effects {
namespace {

namespace fs = std::filesystem;

// Paints the whole surface, so it has to come before anything else is drawn.
void ground(cairo_t* cr, int h) {
    paint::setLinear(cr, 0, 0, 0, h, {{0, pal::night}, {1, pal::navy}});
    cairo_paint(cr);
}

// Frames named prefix + two digits, in name order, for every prefix with at least three frames.
std::map<std::string, std::vector<const Frame*>> families(const ArtSet& art) {
    // The greedy group takes everything except the last two digits: "halo0003.png" falls under
    // "halo00" and "halo0103.png" under "halo01", which keeps them in separate strips. The pattern
    // is static so that it is compiled once.
    static const std::regex kName("^(.*)[0-9][0-9]\\.png$");
    std::map<std::string, std::vector<const Frame*>> byPrefix;
    // The map sorts the prefixes, while the frames inside a family stay in the order the sheets
    // list them. The stored pointers refer to the art set itself.
    for (const Sheet& s : art.sheets)
        for (const Frame& f : s.frames) {
            std::smatch m;
            if (std::regex_match(f.name, m, kName)) byPrefix[m[1]].push_back(&f);
        }
    // erase returns the iterator after the removed entry, so the loop header must not advance it
    // as well. Stepping on from an erased entry would be undefined.
    for (auto it = byPrefix.begin(); it != byPrefix.end();)
        it = it->second.size() < 3 ? byPrefix.erase(it) : std::next(it);
    return byPrefix;
}

// Lays a family out in a grid whose cells all have the size of its widest and tallest frame, so
// that movement between frames can be compared.
bool writeStrip(const std::string& prefix, const std::vector<const Frame*>& frames, const fs::path& file) {
    const int perRow = 8, gap = 12, label = 22;
    int cellW = 0, cellH = 0;
    for (const Frame* f : frames) {
        cellW = std::max(cellW, f->image.width());
        cellH = std::max(cellH, f->image.height());
    }
    // The division rounds up: 19 frames give (19 + 7) / 8 = 3 rows. A family shorter than one row
    // narrows the sheet, so 5 frames give 5 columns.
    int rows = (static_cast<int>(frames.size()) + perRow - 1) / perRow;
    int cols = std::min(perRow, static_cast<int>(frames.size()));
    // The heading takes the top 34 rows. For 15 frames of 100 x 100 the sheet becomes 12 + 8 * 112
    // = 908 wide and 34 + 2 * 134 = 302 high.
    int w = gap + cols * (cellW + gap), h = 34 + rows * (cellH + label + gap);
    Image img(w, h);
    Canvas c(img);
    ground(c, h);
    TextStyle title{Font::Bold, 18, pal::gold, {0, 0, 0, 0}, pal::ink, 0, false};
    drawTextLeft(c, prefix + " (" + std::to_string(frames.size()) + " frames)", gap, 16, title);
    TextStyle small{Font::Regular, 12, pal::white, {0, 0, 0, 0}, pal::ink, 0, false};
    for (size_t k = 0; k < frames.size(); ++k) {
        int col = static_cast<int>(k) % perRow, row = static_cast<int>(k) / perRow;
        // The label's 22 rows are added above the cell, which is where the frame number is
        // written.
        double x = gap + col * (cellW + gap), y = 34 + row * (cellH + label + gap) + label;
        const Image& im = frames[k]->image;
        // the frame's box, and the bottom edge where the anchored effects stand
        cairo_rectangle(c, x, y, cellW, cellH);
        paint::setColor(c, pal::white.withAlpha(0.05));
        cairo_fill(c);
        // Frames are centred across the cell but stand on its bottom edge. An 80 x 60 frame in a
        // 100 x 100 cell is shifted 10 right and 40 down.
        double ox = x + (cellW - im.width()) / 2.0, oy = y + cellH - im.height();
        // The half-pixel inset puts a stroke of width 1 on whole pixels where ox is whole; on the
        // pixel edge it would blur over two.
        cairo_rectangle(c, ox + 0.5, oy + 0.5, im.width() - 1, im.height() - 1);
        paint::stroke(c, pal::white.withAlpha(0.18), 1);
        cairo_set_source_surface(c, im.surface(), ox, oy);
        cairo_paint(c);
        // This is the position within the family, counted from 0, not the digits in the file name.
        drawTextLeft(c, std::to_string(k), x, y - 10, small);
    }
    return img.save(file);
}

// Searches the sheets in order and returns the first match, so a repeated name hides the later
// frame. The result points into the art set and is null when nothing matches.
const Frame* find(const ArtSet& art, const std::string& name) {
    for (const Sheet& s : art.sheets)
        for (const Frame& f : s.frames)
            if (f.name == name) return &f;
    return nullptr;
}
// Standalone images are matched by their full path, such as "gamelayer/axScorenum.png", whereas
// frames go by bare file name.
const Image* findImage(const ArtSet& art, const std::string& path) {
    for (const StandaloneImage& i : art.images)
        if (i.path == path) return &i.image;
    return nullptr;
}

// Places pictures as the game does: y up from the screen's bottom, an anchor point, a scale.
class Screen {
  public:
    Screen(int w, int h) : m_img(w, h), m_c(m_img), m_h(h) { ground(m_c, h); }
    cairo_t* cr() { return m_c; }
    // Cairo counts y down from the top. On a screen 640 high, y = 175 becomes row 465.
    double toY(double y) const { return m_h - y; }
    void put(const Image* im, double x, double y, double ax = 0.5, double ay = 0.5, double scale = 1,
             bool flipX = false) {
        // Callers pass lookup results straight in, so a null here simply means that nothing is
        // drawn.
        if (!im) return;
        cairo_save(m_c);
        // The origin moves to the target point first, so scaling and mirroring happen about the
        // anchor. With ax = 0.5 a mirrored picture stays in place, while with ax = 0 it would
        // extend to the left instead of the right.
        cairo_translate(m_c, x, toY(y));
        cairo_scale(m_c, flipX ? -scale : scale, scale);
        // ay is measured from the picture's bottom, hence 1 - ay. With ay = 0 the offset is the
        // full height, so the picture stands on y; with 0.5 it is centred there.
        cairo_set_source_surface(m_c, im->surface(), -ax * im->width(), -(1 - ay) * im->height());
        cairo_paint(m_c);
        cairo_restore(m_c);
    }
    // A char-map label: glyphs from `first`, `text` drawn with its anchor.
    void digits(const Image* atlas, int gw, int gh, char first, const std::string& text, double x, double y,
                double ax) {
        if (!atlas) return;
        // Every glyph takes the same width, so the anchor can be applied to the whole text at
        // once. "12480" at 14 per glyph is 70 wide, and ax = 1 starts it 70 left of x.
        double w = gw * static_cast<double>(text.size());
        double left = x - ax * w, top = toY(y) - gh / 2.0;
        for (size_t k = 0; k < text.size(); ++k) {
            // Cells follow character codes from `first`. With '+' (43) as the first, '0' (48) is
            // cell 5, which begins at 160 in an atlas of 32-wide glyphs. The text may use only
            // characters the atlas holds.
            int cell = text[k] - first;
            cairo_save(m_c);
            // The clip lets a single cell through; without it the neighbouring glyphs of the atlas
            // would show as well. The restore lifts it before the next character.
            cairo_rectangle(m_c, left + k * gw, top, gw, gh);
            cairo_clip(m_c);
            cairo_set_source_surface(m_c, atlas->surface(), left + k * gw - cell * gw, top);
            cairo_paint(m_c);
            cairo_restore(m_c);
        }
    }
    bool save(const fs::path& file) const { return m_img.save(file); }

  private:
    // The canvas is built from the image, and members are initialised in declaration order, so the
    // image has to stay declared first.
    Image m_img;
    Canvas m_c;
    double m_h;
};

const Image* pic(const ArtSet& art, const std::string& name) {
    const Frame* f = find(art, name);
    return f ? &f->image : nullptr;
}

// The tightest match screen (960 x 640) with every HUD piece where the match puts it, a player
// stand-in with the armed halo, and a super-hit beam on its way.
bool writeMatchScreen(const ArtSet& art, const fs::path& file) {
    const double W = 960, H = 640;
    Screen s(static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = s.cr();
    // floor at 175 points and the net's place
    cairo_rectangle(cr, 0, s.toY(175), W, 175);
    paint::setColor(cr, pal::court.shade(-0.3));
    cairo_fill(cr);
    cairo_move_to(cr, W / 2, s.toY(175));
    cairo_line_to(cr, W / 2, s.toY(300));
    paint::stroke(cr, pal::white.withAlpha(0.6), 3);
    // a stand-in player at each serve place: a grey capsule 110 points tall
    for (double px : {W / 2 - 300, W / 2 + 300}) {
        // The rectangle is given by its top edge, so the height is added before the flip: 171 +
        // 110 = 281 becomes row 359, and the capsule reaches down to row 469.
        paint::roundRect(cr, px - 18, s.toY(171 + 110), 36, 110, 16);
        paint::setColor(cr, pal::grey.withAlpha(0.8));
        cairo_fill(cr);
    }
    s.put(pic(art, "halo0000.png"), W / 2 - 300, 171 + 55);
    s.put(pic(art, "1player.png"), W / 2 - 300, 171 + 220, 0.5, 0.5);
    s.put(pic(art, "dialog1.png"), W / 2 - 200, 300);
    s.put(pic(art, "dialog1.png"), W / 2 + 200, 300, 0.5, 0.5, 1, true);
    s.put(pic(art, "DizzinessStar0002.png"), W / 2 + 300, 171 + 165);
    // With ax = 1 the beam's right end is at x = 600 and the rest of it trails to the left.
    s.put(pic(art, "effect_light04.png"), W / 2 + 120, 330, 1, 0.5);
    // score board and panels
    const Image* panelL = pic(art, "scoreboardl.png");
    const Image* board = pic(art, "scoreboardbg.png");
    // The positions below are worked out from the sizes of these two pictures, so the whole board
    // is left out if either is absent.
    if (panelL && board) {
        double pw = panelL->width(), ph = panelL->height();
        double py = H * 0.9, bottom = py - ph / 2;
        // The left panel is anchored by its right edge and the right panel by its left, so they
        // meet at the middle of the screen.
        s.put(panelL, W / 2, py, 1, 0.5);
        s.put(pic(art, "scoreboardr.png"), W / 2, py, 0, 0.5);
        for (int side = 0; side < 2; ++side) {
            double x0 = side ? W / 2 : W / 2 - pw;
            auto at = [&](double fx) { return x0 + pw * (side ? fx : fx); };
            // Each fraction on the right is 1 minus the one on the left, which mirrors the pieces
            // about the centre. For panels 400 wide the icons land at x = 130 and x = 830.
            double iconX = at(side ? 0.875 : 0.125);
            paint::circle(cr, iconX, s.toY(bottom + ph * 0.52), 29);
            paint::setColor(cr, side ? pal::purple : pal::orange);
            cairo_fill(cr);
            s.put(pic(art, "fire0003.png"), iconX, bottom + 57.6 + 20);
            double bx = at(side ? 0.525 : 0.475), by = bottom + ph * 0.715;
            s.put(findImage(art, "gamelayer/axSkillbar_bg.png"), bx, by, 0.5, 0.5, 1, side == 1);
            const Image* mask = findImage(art, "gamelayer/axSkillbar_mask.png");
            if (mask) {
                cairo_save(cr);
                double mw = mask->width();
                double shown = side ? 0.4 : 0.75;
                // Only the clip changes with the fill, so the mask's art is not squeezed. A
                // 200-wide mask shows its left 150 on the left side, and on the right side the 80
                // nearest its right end, so both bars run in from the outer edge.
                cairo_rectangle(cr, side ? bx + mw / 2 - mw * shown : bx - mw / 2, 0, mw * shown, H);
                cairo_clip(cr);
                s.put(mask, bx, by, 0.5, 0.5, 1, side == 1);
                cairo_restore(cr);
            }
            const Image* star = pic(art, side ? "gamescorer.png" : "gamescorel.png");
            double sx = at(side ? 0.73 : 0.27), sy = bottom + ph * 0.33;
            s.put(star, sx, sy, side ? 1 : 0, 0.5);
            // A missing star counts as width 0, so the number moves up to the star's place. The
            // left number grows to the right and the right one to the left, keeping a gap of 5
            // from the star.
            double w = star ? star->width() : 0;
            s.digits(findImage(art, "gamelayer/axPointnum.png"), 14, 22, '+', side ? "8350" : "12480",
                     side ? sx - w - 5 : sx + w + 5, sy, side ? 1 : 0);
        }
        double bw = board->width(), bh = board->height(), bxc = W / 2, byc = H * 0.91;
        // Drawn after both panels so that it covers the seam between them.
        s.put(board, bxc, byc);
        const Image* score = findImage(art, "gamelayer/axScorenum.png");
        // The first score is anchored by its right end and the second by its left, so longer
        // numbers grow outwards and keep the space in the middle free.
        s.digits(score, 32, 54, '+', "03", bxc - bw / 2 + bw * 0.425, byc, 1);
        s.digits(score, 32, 54, '+', "02", bxc - bw / 2 + bw * 0.575, byc, 0);
        (void)bh;
    }
    // options: pause, task, turntable, auto; round flags are the court art's
    const Image* pause = pic(art, "btn_pause.png");
    if (pause) s.put(pause, W - pause->width() / 2.0 - 20, H * 0.91);
    const Image* task = pic(art, "btn_taskicon.png");
    const Image* wheel = pic(art, "btn_turntable_disable.png");
    if (task && wheel) {
        // At scale 0.8 half the width is width * 0.4, so adding 20 leaves a margin of exactly 20.
        // The next line stacks the wheel in the same way: for pictures 100 high, 582.4 - 40 - 20 -
        // 40 = 482.4.
        s.put(task, task->width() * 0.4 + 20, H * 0.91, 0.5, 0.5, 0.8);
        double ty = H * 0.91 - task->height() * 0.4 - 20 - wheel->height() * 0.4;
        s.put(wheel, wheel->width() * 0.4 + 20, ty, 0.5, 0.5, 0.8);
        s.put(pic(art, "turntable_new.png"), wheel->width() * 0.4 + 20 + wheel->width() * 0.2,
              ty - wheel->height() * 0.3, 0.5, 0.5, 0.8);
    }
    s.put(pic(art, "automodebg.png"), W * 0.925, H * 0.7);
    s.put(pic(art, "btn_auto_off.png"), W * 0.925, H * 0.7);
    s.put(pic(art, "btn_skill.png"), W * 0.925, 300);
    s.put(pic(art, "tipA.png"), W - 230, H - 250);
    // the game pad (the pad sits 45 points up)
    s.put(pic(art, "btn_move.png"), W * 0.15, 145, 0.5, 0.21);
    s.put(pic(art, "btn_move_clicked.png"), W * 0.35, 145, 0.5, 0.21, 1, true);
    s.put(pic(art, "btn_jump.png"), W * 0.675, 145);
    s.put(pic(art, "btn_hit.png"), W * 0.85, 145);
    s.put(pic(art, "touch0001.png"), W * 0.85, 145);
    return s.save(file);
}

// The result layer over the match, as it lays itself out: normal, or moved right beside a native
// advertisement.
bool writeResultScreen(const ArtSet& art, bool won, bool ad, const fs::path& file) {
    const double W = 960, H = 640;
    Screen s(static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = s.cr();
    // Beside an advertisement the column is centred at x = 750 and raised by 30. The two bottom
    // buttons ignore both values and stay in their corners.
    const double cx = ad ? W * 0.78125 : W * 0.5, up = ad ? 30 : 0;
    if (ad) {
        cairo_rectangle(cr, 20, s.toY(H * 0.5 + 150), 440, 300);
        paint::setColor(cr, pal::grey.withAlpha(0.5));
        cairo_fill(cr);
    }
    std::string bg = won ? "resultwinbg" : "resultlosebg", title = won ? "resultwin" : "resultlose";
    // The pieces join into the names that pauseFrames gives its pictures, for example
    // "resultwinbg" + "ad" + ".png".
    s.put(pic(art, bg + (ad ? "ad" : "") + ".png"), cx, H * 0.5 + up);
    s.put(pic(art, title + (ad ? "ad" : "") + ".png"), cx, H * 0.75 + up);
    // the portrait is the role art's; a ring stands in for it
    paint::circle(cr, cx, s.toY(H * 0.58625 + up), 60);
    paint::setColor(cr, pal::sky.withAlpha(0.7));
    cairo_fill(cr);
    const Image* vs = pic(art, "resultvsbg.png");
    if (vs) {
        // The digits are placed from the strip's scaled width. A 320-wide strip shrinks to 288, so
        // around x = 480 they are centred at 422.4 and 537.6, over the discs. The digits
        // themselves are not scaled.
        double vy = H * 0.4375 + up, vw = vs->width() * 0.9;
        s.put(vs, cx, vy, 0.5, 0.5, 0.9);
        const Image* digits = findImage(art, "gamelayer/axResultvsnum.png");
        s.digits(digits, 37, 44, '+', won ? "2" : "1", cx - vw / 2 + vw * 0.3, vy, 0.5);
        s.digits(digits, 37, 44, '+', won ? "1" : "2", cx - vw / 2 + vw * 0.7, vy, 0.5);
        s.put(pic(art, "resultvs.png"), cx, vy, 0.5, 0.5, 0.9);
    }
    const Image* num = findImage(art, "gamelayer/axResultnum.png");
    double labelX = ad ? W * 0.76125 : W * 0.4, numX = ad ? W * 0.78125 : W * 0.41;
    s.put(pic(art, "resultscore.png"), labelX, H * 0.34 + up, 1, 0.5);
    s.digits(num, 17, 24, '+', "18650", numX, H * 0.34 + up, 0);
    // Normally the coins share the score's row further right. Beside an advertisement there is no
    // room for that, so they go 64 lower, in the same columns as the score.
    double goldY = ad ? H * 0.24 + up : H * 0.34;
    s.put(pic(art, "resultgold.png"), ad ? W * 0.76125 : W * 0.6, goldY, 1, 0.5);
    s.digits(num, 17, 24, '+', "87", ad ? W * 0.78125 : W * 0.61, goldY, 0);
    const Image* back = pic(art, "btn_resultreturn.png");
    // A won match offers the button to go on, a lost one the button to try again, so only one of
    // them is seen on each screen.
    const Image* play = pic(art, won ? "btn_resultresume.png" : "btn_resultreplay.png");
    if (back) s.put(back, back->width() / 2.0 + 20, back->height() / 2.0 + 20);
    if (play) s.put(play, W - play->width() / 2.0 - 20, play->height() / 2.0 + 20);
    return s.save(file);
}

// The panel goes down first and the buttons over it at x = 288, 480 and 672. A 600-wide panel
// covers 180 to 780, so all three centres lie on it.
bool writePauseScreen(const ArtSet& art, const fs::path& file) {
    const double W = 960, H = 640;
    Screen s(static_cast<int>(W), static_cast<int>(H));
    s.put(pic(art, "pausebg.png"), W / 2, H / 2);
    s.put(pic(art, "btn_pausereturn.png"), W * 0.3, H / 2);
    s.put(pic(art, "btn_pausereplay.png"), W * 0.5, H / 2);
    s.put(pic(art, "btn_pauseresume.png"), W * 0.7, H / 2);
    return s.save(file);
}

// Each skill's middle frame on a stand-in player, placed as the player places it (offsets from the
// player's feet, anchors, mirroring), with the halos and the marks over the head, to check that
// the effects line up with a player of the court art's size.
bool writeSkillPlacement(const ArtSet& art, const fs::path& file) {
    struct Placement {
        // The frame name without its last two digits. The count beside it serves only to pick the
        // middle frame.
        const char* first;
        int frames;
        double dx, dy, ax, ay;
        bool mirrored;
        const char* label;
    };
    const Placement placements[] = {
        {"effect00", 15, 0, -11, 0.5, 0, false, "fist"},
        {"effect01", 11, 0, 0, 0.5, 0, false, "accelerate"},
        {"effect02", 12, 0, 40, 0.5, 0.5, false, "monkey"},
        {"effect03", 12, 0, 60, 0.5, 0.5, false, "fog"},
        {"effect04", 19, 20, -40, 0.5, 0, false, "magic"},
        {"effect05", 15, 20, 120, 0.5, 0.5, false, "vampire"},
        {"effect06", 11, -100, -36, 0.5, 0, true, "scientist"},
        {"effect07", 12, 0, -30, 0.5, 0, false, "amazon"},
        {"effect08", 13, 0, 100, 0.5, 0.5, false, "assassin"},
        {"effect09", 22, 0, -45, 0.5, 0, false, "ice"},
        {"halo00", 8, 0, 55, 0.5, 0.5, false, "armed"},
        {"halo01", 7, 0, 55, 0.5, 0.5, false, "super hit"},
    };
    const int cols = 6, cellW = 300, cellH = 380;
    // Rounds up like the strip's rows: 12 entries in 6 columns give 2 rows and a sheet of 1800 x
    // 760.
    const int rows = (static_cast<int>(std::size(placements)) + cols - 1) / cols;
    Screen s(cols * cellW, rows * cellH);
    cairo_t* cr = s.cr();
    TextStyle label{Font::Bold, 16, pal::gold, {0, 0, 0, 0}, pal::ink, 0, false};
    for (size_t k = 0; k < std::size(placements); ++k) {
        const Placement& p = placements[k];
        double feetX = (k % cols) * cellW + cellW * 0.55;
        // y points up here, so the row is subtracted to put the table's first entries at the top:
        // entry 0 has its feet at 470, entry 6 at 90. The cast keeps the sum in signed numbers.
        double feetY = (rows - 1 - static_cast<int>(k / cols)) * cellH + 90.0;
        cairo_rectangle(cr, feetX - cellW * 0.55, s.toY(feetY), cellW, 90);
        paint::setColor(cr, pal::court.shade(-0.3));
        cairo_fill(cr);
        paint::roundRect(cr, feetX - 18, s.toY(feetY + 112), 36, 112, 16);
        paint::setColor(cr, pal::grey.withAlpha(0.85));
        cairo_fill(cr);
        paint::circle(cr, feetX, s.toY(feetY + 96), 18);
        paint::setColor(cr, Rgba::hex(0xf3c99a));
        cairo_fill(cr);
        const Image* frame = pic(art, fx::frameName(p.first, p.frames / 2));
        s.put(frame, feetX + p.dx, feetY + p.dy, p.ax, p.ay, 1, p.mirrored);
        drawTextLeft(cr, p.label, feetX - cellW * 0.5, s.toY(feetY) + 40, label);
    }
    return s.save(file);
}

}  // namespace

bool writeEffectsPreview(const ArtSet& art, const fs::path& previewDir) {
    bool ok = true;
    // With an error code the call does not throw when the folder cannot be made; the run carries
    // on to the writes.
    std::error_code ec;
    fs::create_directories(previewDir / "effects", ec);
    for (const auto& [prefix, frames] : families(art))
        ok = writeStrip(prefix, frames, previewDir / "effects" / ("strip_" + prefix + ".png")) && ok;
    const fs::path dir = previewDir / "effects";
    ok = writeResultScreen(art, true, false, dir / "result_won.png") && ok;
    ok = writeResultScreen(art, false, true, dir / "result_lost_beside_ad.png") && ok;
    ok = writePauseScreen(art, dir / "pause_screen.png") && ok;
    ok = writeSkillPlacement(art, dir / "skills_on_player.png") && ok;
    return writeMatchScreen(art, dir / "match_screen.png") && ok;
}

}  // namespace assetgen::effects

#include "tools/assetgen/art/court/parts_art.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/art/court/doll.h"
#include "tools/assetgen/art/figure.h"
#include "tools/assetgen/art/shop/figure_parts.h"
#include "tools/assetgen/art/shop/outfit.h"
#include "tools/assetgen/paint.h"

namespace assetgen::court {
namespace {

constexpr double kInkW = 1.1;        // outline width of the small limbs, in points
constexpr double kHeadScale = 0.7;   // figure units to points for heads, hats and shoes
constexpr double kFootScale = 0.62;  // figure units to points for shoes
constexpr double kAnkleDrop = 1.5;   // the back shoe's ankle below its joint
// Where the legs end, at their feet's pins: (6, 3) left, (7, 2) right. The near (right) leg is the
// shorter one: standing it reaches back and its foot pushes off the toes, and a longer leg would
// put those toes through the floor.
constexpr double kLegLEnd = -(0.654 * 24 - 3), kLegREnd = -(0.7225 * 17 - 2);
constexpr double kHeadFigX = -1,
                 kHeadFigY = 49;  // the figure point at the head's joint (the chin's underside)
// Bare arms and legs belong to the clothes, not to the hero, so they take one warm middle tone.
const Rgba kSkin = Rgba::hex(0xe8b48a);

// A picture of the part's size with the origin at its joint, y up, one unit a point.
Frame partFrame(PartId id, int index, const std::function<void(cairo_t*)>& draw) {
    const PartLayout& layout = parts()[id];
    Frame f{partFrameName(id, index), Image(layout.w, layout.h)};
    Canvas c(f.image);
    cairo_translate(c, pivotX(layout), layout.h - pivotY(layout));
    cairo_scale(c, 1, -1);
    draw(c);
    return f;
}

// Figure coordinates (figure.h) from here: (fx, fy) lands on the current origin, mirrored so the
// figure faces right, towards the net of player 1.
void intoFigure(cairo_t* cr, double fx, double fy, double sx, double sy) {
    cairo_scale(cr, -sx, sy);
    cairo_translate(cr, -fx, -fy);
}

// A colour of a picture drawn in figure coordinates by `draw` (fy up, figure scale 1); alpha 0
// where nothing was drawn.
class FigureSample {
  public:
    explicit FigureSample(const std::function<void(cairo_t*)>& draw) : m_img(kW, kH) {
        Canvas c(m_img);
        figure::enterFigure(c, kW, kH, 0, 20);
        draw(c);
        cairo_surface_flush(m_img.surface());
    }
    Rgba at(double fx, double fy) const {
        int x = static_cast<int>(std::lround(kW / 2.0 + fx));
        int y = static_cast<int>(std::lround(kH / 2.0 - (fy - 20)));
        if (x < 0 || y < 0 || x >= kW || y >= kH) return {0, 0, 0, 0};
        const unsigned char* data = cairo_image_surface_get_data(m_img.surface());
        int stride = cairo_image_surface_get_stride(m_img.surface());
        uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        double a = ((px >> 24) & 0xff) / 255.0;
        if (a <= 0) return {0, 0, 0, 0};
        return {((px >> 16) & 0xff) / 255.0 / a, ((px >> 8) & 0xff) / 255.0 / a, (px & 0xff) / 255.0 / a, a};
    }
    bool covered(double fx, double fy) const { return at(fx, fy).a > 0.5; }

  private:
    static constexpr int kW = 200, kH = 260;
    Image m_img;
};

// A round-ended band from (x0, y0) to (x1, y1) with a thin ink outline.
void band(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c,
          bool ink = true) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = ink ? 0 : 1; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        paint::setColor(cr, pass ? c : pal::ink);
        cairo_set_line_width(cr, pass ? width : width + 2 * kInkW);
        cairo_stroke(cr);
    }
}

// A limb seen from the side: bare skin from the joint to `end`, cloth of `cloth` from the joint
// down to `coverTo` (0: bare), a cuff at the hem, and a shade down its back edge.
void limbPart(cairo_t* cr, double end, double width, double coverTo, const Rgba& cloth, const Rgba& cuff,
              double top = 0) {
    band(cr, 0, top, 0, end, width, kSkin);
    if (coverTo < 0) {
        double stop = std::max(coverTo, end);
        band(cr, 0, top, 0, stop, width + 0.6, cloth);
        if (stop > end + 0.5) {  // a hem on the limb, not at the picture's end
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_move_to(cr, 0, stop + 1.2);
            cairo_line_to(cr, 0, stop - 0.6);
            paint::setColor(cr, cuff);
            cairo_set_line_width(cr, width + 0.6);
            cairo_stroke(cr);
        }
        // a light down the front edge gives the sleeve some roundness
        cairo_move_to(cr, width * 0.28, top - 1);
        cairo_line_to(cr, width * 0.28, stop + 2);
        paint::setColor(cr, pal::white.withAlpha(0.28));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void fist(cairo_t* cr, double x, double y, double r, const Rgba& skin) {
    paint::circle(cr, x, y, r);
    paint::fillStroke(cr, skin, pal::ink, kInkW);
}

// A side-view trunk or hips: `outline` filled with `main`, the shop's drawing of the item (`item`,
// which enters figure coordinates itself) showing through it, the back in the shade (`shade` at
// the back edge, gone by `shadeEnd` of the width) and an ink outline.
void wornPiece(cairo_t* cr, const std::function<void()>& outline, const Rgba& main, double shade,
               double shadeEnd, const std::function<void()>& item) {
    outline();
    paint::setColor(cr, main);
    cairo_fill(cr);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    cairo_save(cr);
    item();
    cairo_restore(cr);
    paint::setLinear(cr, -11, 0, 11, 0, {{0, pal::ink.withAlpha(shade)}, {shadeEnd, pal::ink.withAlpha(0)}});
    cairo_paint(cr);
    cairo_restore(cr);
    outline();
    paint::stroke(cr, pal::ink, kInkW);
}

Rgba heroSkin(int hero) {
    // the grip hand of the hero's shop picture is bare skin
    FigureSample body([&](cairo_t* cr) { figure::drawBody(cr, hero); });
    Rgba s = body.at(figure::kGripX, figure::kGripY);
    return s.a > 0.5 ? s.withAlpha(1) : kSkin;
}

}  // namespace

std::vector<Frame> heroFrames() {
    std::vector<Frame> out;
    for (int hero = 0; hero < kHeroes; ++hero) {
        Rgba skin = heroSkin(hero);
        out.push_back(partFrame(kHead, hero, [&](cairo_t* cr) {
            band(cr, 0.5, -7, 0.5, 6, 7.5, skin.shade(-0.12));  // the neck, tucked into the collar
            cairo_save(cr);
            intoFigure(cr, kHeadFigX, kHeadFigY, kHeadScale, kHeadScale);
            // the head and hair, not the shoulders below, but with a ponytail or a long tail
            // hanging down at the back, clear of the back arm, a cape and a tail
            cairo_rectangle(cr, -120, 50.5, 240, 200);
            cairo_rectangle(cr, 32, 37, 60, 14);
            cairo_clip(cr);
            figure::drawBody(cr, hero);
            cairo_restore(cr);
        }));
    }
    return out;
}

std::vector<Frame> hatFrames() {
    // the hat's fixed offset on the head's picture, as a point of the figure
    const PartLayout& head = parts()[kHead];
    const double fx = kHeadFigX - (48 - pivotX(head)) / kHeadScale;
    const double fy = kHeadFigY + (64 - pivotY(head)) / kHeadScale;
    std::vector<Frame> out;
    for (int i = 0; i < outfit::kWearables; ++i)
        out.push_back(partFrame(kHat, i, [&](cairo_t* cr) {
            intoFigure(cr, fx, fy, kHeadScale, kHeadScale);
            outfit::drawHat(cr, i);
        }));
    return out;
}

std::vector<Frame> clothesFrames() {
    std::vector<Frame> out;
    for (int i = 0; i < outfit::kWearables; ++i) {
        FigureSample shirt([&](cairo_t* cr) { outfit::drawClothes(cr, i); });
        Rgba main = shirt.at(0, 30);
        if (main.a < 0.5) main = pal::white;
        main = main.withAlpha(1);
        // the sleeve: on the upper arm outside the body, then down the forearm
        bool sleeve = shirt.covered(-30.5, 29.5), longSleeve = shirt.covered(-33.8, -0.8);
        Rgba cloth = sleeve ? shirt.at(-30.5, 29.5).withAlpha(1) : main;
        Rgba cuff = longSleeve ? shirt.at(-35.9, -10.4) : shirt.at(-32.1, 29.4);
        cuff = cuff.a > 0.5 ? cuff.withAlpha(1) : cloth.shade(-0.2);
        double upper = longSleeve ? -40 : (sleeve ? -6.5 : 0);

        out.push_back(partFrame(kArmL, i, [&](cairo_t* cr) {
            limbPart(cr, -13.4, 6.5, upper, cloth.shade(-0.12), cuff.shade(-0.12), 1.5);
        }));
        out.push_back(
            // on to the arm picture's foot: the fallen pose pins the hand there, (6, 3), not at the elbow
            partFrame(kArmR, i, [&](cairo_t* cr) { limbPart(cr, -18.5, 7.5, upper, cloth, cuff, 2); }));
        out.push_back(partFrame(kHandL, i, [&](cairo_t* cr) {
            limbPart(cr, -8, 5.5, longSleeve ? -6.5 : 0, cloth.shade(-0.12), cuff.shade(-0.12), 1);
            fist(cr, 0, -9.6, 3.2, kSkin.shade(-0.08));
        }));
        out.push_back(partFrame(kHandR, i, [&](cairo_t* cr) {
            limbPart(cr, -11, 6, longSleeve ? -9 : 0, cloth, cuff, 1);
            fist(cr, 0.1, -14, 3.7, kSkin);
        }));
        out.push_back(partFrame(kTrunk, i, [&](cairo_t* cr) {
            // a rounded side-view body; the shop's shirt, narrowed, shows through it
            auto body = [&] {
                cairo_move_to(cr, -7, 1.5);
                cairo_curve_to(cr, -11, 1, -11.5, -6, -11, -12);
                cairo_curve_to(cr, -10.5, -18, -9.5, -22, -9, -24.6);
                cairo_line_to(cr, 9, -24.6);
                cairo_curve_to(cr, 9.5, -20, 11.5, -14, 11, -8);
                cairo_curve_to(cr, 10.5, -2, 9, 1, 6, 1.5);
                cairo_curve_to(cr, 3, 0, -3, 0, -7, 1.5);
                cairo_close_path(cr);
            };
            wornPiece(cr, body, main, 0.28, 0.45, [&] {
                intoFigure(cr, 0, 50, 0.42, 0.47);
                outfit::drawClothes(cr, i);
            });
        }));
    }
    return out;
}

std::vector<Frame> pantsFrames() {
    std::vector<Frame> out;
    for (int i = 0; i < outfit::kWearables; ++i) {
        FigureSample pants([&](cairo_t* cr) { outfit::drawPants(cr, i); });
        Rgba main = pants.at(-9.8, -8);
        if (main.a < 0.5) main = pants.at(0, 0);
        main = main.a > 0.5 ? main.withAlpha(1) : pal::navy;
        // how far down the front leg the pants reach: thigh, knee, shin
        double cover = pants.covered(-11.6, -50)   ? -40
                       : pants.covered(-11, -30)   ? -9
                       : pants.covered(-10.3, -20) ? -3
                                                   : 0;
        Rgba hem = pants.at(-11.4, cover <= -40 ? -57 : cover <= -9 ? -31 : -21);
        hem = hem.a > 0.5 ? hem.withAlpha(1) : main.shade(-0.2);
        out.push_back(partFrame(kLegL, i, [&](cairo_t* cr) {
            limbPart(cr, kLegLEnd, 7, cover, main.shade(-0.12), hem.shade(-0.12), 5);
        }));
        out.push_back(
            partFrame(kLegR, i, [&](cairo_t* cr) { limbPart(cr, kLegREnd, 7.8, cover, main, hem, 4.5); }));
        out.push_back(partFrame(kButtock, i, [&](cairo_t* cr) {
            auto hips = [&] {
                cairo_move_to(cr, -10, -2.6);
                cairo_line_to(cr, 10, -2.6);
                cairo_curve_to(cr, 11.5, -6, 11.5, -13, 9, -16.5);
                cairo_curve_to(cr, 5, -18.6, -5, -18.6, -9.5, -16.5);
                cairo_curve_to(cr, -12, -13, -11.5, -6, -10, -2.6);
                cairo_close_path(cr);
            };
            wornPiece(cr, hips, main, 0.3, 0.5, [&] {
                intoFigure(cr, 0, 15.35, 0.5, 0.62);
                outfit::drawPants(cr, i);
            });
        }));
    }
    return out;
}

std::vector<Frame> shoesFrames() {
    std::vector<Frame> out;
    // the front shoe of the shop's pair, the ankle on the current origin
    auto shoe = [](cairo_t* cr, int i) {
        intoFigure(cr, -11, -59, kFootScale, kFootScale);
        cairo_rectangle(cr, -60, -90, 55.5, 60);
        cairo_clip(cr);
        outfit::drawShoes(cr, i);
    };
    for (int i = 0; i < outfit::kWearables; ++i) {
        out.push_back(partFrame(kFootL, i, [&](cairo_t* cr) { shoe(cr, i); }));
        out.push_back(partFrame(kFootR, i, [&](cairo_t* cr) {
            // The near foot is turned 45 degrees when standing and at the low swing, 30 running
            // and 15 at the overhead swing: it is drawn toes up by 25 degrees so that it stands on
            // its toes, runs nearly flat and lifts its toes a little at the overhead swing. The
            // turned shoe hangs below the joint on a short sock that carries the leg's line on.
            const double ax = kAnkleDrop * std::sin(M_PI / 6), ay = -kAnkleDrop * std::cos(M_PI / 6);
            band(cr, 0, 0, ax, ay, 6, pal::white);
            cairo_translate(cr, ax, ay);
            cairo_rotate(cr, 25 * M_PI / 180);
            shoe(cr, i);
        }));
    }
    return out;
}

std::vector<Frame> racketFrames() {
    const PartLayout& layout = parts()[kRacket];
    // the head leans into the picture's middle: the grip is pinned left of centre
    const double lean = std::atan2(layout.w / 2.0 - pivotX(layout), 48);
    std::vector<Frame> out;
    for (int i = 0; i < outfit::kRackets; ++i)
        out.push_back(partFrame(kRacket, i, [&](cairo_t* cr) {
            cairo_rotate(cr, -lean);
            cairo_scale(cr, 0.95, 0.95);
            cairo_translate(cr, 0, 22);  // the hand holds the grip low, near its butt
            outfit::drawRacket(cr, i);
        }));
    return out;
}

}  // namespace assetgen::court

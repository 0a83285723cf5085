#include "tools/assetgen/art/court/doll_check.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace assetgen::court {

int Outfit::index(int part) const {
    switch (part) {
        case kHead:
            return hero;
        case kHat:
            return hat;
        case kArmL:
        case kArmR:
        case kHandL:
        case kHandR:
        case kTrunk:
            return clothes;
        case kLegL:
        case kLegR:
        case kButtock:
            return pants;
        case kFootL:
        case kFootR:
            return shoes;
        default:
            return racket;
    }
}

namespace {

constexpr int kOpaque = 128;
// The soles may sit this far either side of the base frame's bottom line (y = 4).
constexpr double kSoleLine = 4, kSoleSlack = 2.5, kNearFootSlack = 4;

class Assembly {
  public:
    Assembly(const FrameLookup& find, const Outfit& o, const Pose& pose) {
        for (int p = 0; p < kPartCount; ++p) {
            m_img[p] = find(partFrameName(p, o.index(p)));
            if (!m_img[p]) continue;
            const PartLayout& s = parts()[p];
            cairo_matrix_t local;
            cairo_matrix_init_translate(&local, pose[p].x, pose[p].y);
            cairo_matrix_rotate(&local, -pose[p].rotation * M_PI / 180);
            cairo_matrix_translate(&local, -s.ax * m_img[p]->width(), -s.ay * m_img[p]->height());
            // parents come before their children in the table
            if (s.parent < 0)
                m_world[p] = local;
            else
                cairo_matrix_multiply(&m_world[p], &local, &m_world[s.parent]);
        }
    }
    bool complete() const {
        return std::all_of(std::begin(m_img), std::end(m_img), [](const Image* i) { return i != nullptr; });
    }
    // A point of a part's picture (y up from its bottom-left) in the base frame.
    void toBase(int part, double& x, double& y) const {
        cairo_matrix_transform_point(&m_world[part], &x, &y);
    }
    void pivot(int part, double& x, double& y) const {
        x = pivotX(parts()[part]);
        y = pivotY(parts()[part]);
        toBase(part, x, y);
    }
    // Whether the part draws solid pixels within a point and a half of the base point.
    bool covers(int part, double bx, double by) const {
        cairo_matrix_t inv = m_world[part];
        if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return false;
        double x = bx, y = by;
        cairo_matrix_transform_point(&inv, &x, &y);
        const Image& img = *m_img[part];
        for (double dy : {0.0, -1.5, 1.5})
            for (double dx : {0.0, -1.5, 1.5})
                if (img.alphaAt(static_cast<int>(std::floor(x + dx)),
                                static_cast<int>(std::floor(img.height() - (y + dy)))) >= kOpaque)
                    return true;
        return false;
    }
    // The lowest solid pixel of the part in the base frame.
    double lowest(int part) const {
        const Image& img = *m_img[part];
        double low = 1e9;
        for (int row = 0; row < img.height(); ++row)
            for (int col = 0; col < img.width(); ++col)
                if (img.alphaAt(col, row) >= kOpaque) {
                    double x = col + 0.5, y = img.height() - row - 0.5;
                    toBase(part, x, y);
                    low = std::min(low, y);
                }
        return low;
    }

  private:
    const Image* m_img[kPartCount] = {};
    cairo_matrix_t m_world[kPartCount];
};

}  // namespace

bool dollHoldsTogether(const FrameLookup& find, const Outfit& outfit, const PoseShot& shot, bool standing) {
    Assembly doll(find, outfit, shot.pose);
    if (!doll.complete()) {
        engine::log("assetgen: doll check (%s): some parts are missing", shot.label.c_str());
        return false;
    }
    bool ok = true;
    auto expectOn = [&](int part, int on, double x, double y, const char* what) {
        if (doll.covers(on, x, y)) return;
        engine::log("assetgen: doll check (%s): %s: %s is not on %s at (%.1f, %.1f)", shot.label.c_str(),
                    what, partFrameName(part, outfit.index(part)).c_str(),
                    partFrameName(on, outfit.index(on)).c_str(), x, y);
        ok = false;
    };
    double x, y;
    // pinned children on their parents
    for (int p : {kHandL, kHandR, kFootL, kFootR, kRacket}) {
        doll.pivot(p, x, y);
        expectOn(p, parts()[p].parent, x, y, "joint");
    }
    // the loose parts on the base frame meet their neighbours
    for (auto [p, on] : {std::pair{kArmL, kTrunk}, {kArmR, kTrunk}, {kLegL, kButtock}, {kLegR, kButtock}}) {
        doll.pivot(p, x, y);
        expectOn(p, on, x, y, "joint");
    }
    doll.pivot(kTrunk, x, y);
    expectOn(kTrunk, kHead, x, y, "neck");
    x = pivotX(parts()[kTrunk]), y = 1;
    doll.toBase(kTrunk, x, y);
    expectOn(kTrunk, kButtock, x, y, "waist");
    if (standing) {
        for (int foot : {kFootL, kFootR}) {
            double sole = doll.lowest(foot);
            // the near foot may come down a little in front of the line, nearer the viewer
            double low = kSoleLine - kSoleSlack - (foot == kFootR ? kNearFootSlack : 0);
            if (sole >= low && sole <= kSoleLine + kSoleSlack) continue;
            engine::log(
                "assetgen: doll check (%s): the sole of %s is at y = %.1f, not on the floor line %.0f",
                shot.label.c_str(), partFrameName(foot, outfit.shoes).c_str(), sole, kSoleLine);
            ok = false;
        }
    }
    return ok;
}

}  // namespace assetgen::court

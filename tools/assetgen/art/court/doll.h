#pragma once

#include <array>
#include <string>
#include <vector>

// The paper-doll player of a match: the body-part pictures hang on a small transparent base frame
// and are placed, turned and parented as the player character does it. The sizes below go with the
// game's anchors and pose offsets: each picture is cut so that its anchor is the joint it turns
// about and its children's fixed offsets land on the joint at its far end.
namespace assetgen::court {

enum PartId {
    kHead,
    kHat,
    kArmL,
    kHandL,
    kLegL,
    kFootL,
    kLegR,
    kFootR,
    kTrunk,
    kButtock,
    kArmR,
    kHandR,
    kRacket,
    kPartCount
};

struct PartLayout {
    const char* prefix;  // frame name prefix; the item index follows as "%04d.png"
    double ax, ay;       // anchor point
    int w, h;            // picture size in points
    int parent;          // -1: the base frame
    int z;               // z-order under the parent
};

// Parts in the order the player adds them (equal z-orders draw in that order).
const std::array<PartLayout, kPartCount>& parts();
// The frame name of the part's picture for an item index: prefix + "%04d.png".
std::string partFrameName(int part, int index);

// Where a part's anchor (the joint) lies in its picture, y up from the bottom-left corner.
inline double pivotX(const PartLayout& p) {
    return p.ax * p.w;
}
inline double pivotY(const PartLayout& p) {
    return p.ay * p.h;
}

struct PartState {
    double x = 0, y = 0, rotation = 0;
};
using Pose = std::array<PartState, kPartCount>;

// The base frame the parts hang on ("player1.png"): transparent, its bottom-left corner the body origin.
inline constexpr int kBaseW = 32, kBaseH = 108;

// One named picture of a pose for the preview: the pose set on top of the stand pose, and for the
// swings the end of their turn too.
struct PoseShot {
    std::string label;
    Pose pose;
};
// Stand, run, low swing start and end, overhead swing start and end, crouch, fallen, racket raised.
std::vector<PoseShot> poseShots();
// The stand pose (from the fixed offsets of the table).
Pose standPose();

}  // namespace assetgen::court

/*
 * Describes a jointed figure as a table of body parts and builds the poses it is shown in. Parts
 * are addressed by number, both in the table and in a Pose, and some are pinned to a parent part.
 * standPose lays the fixed offsets first and its own places and turns over them. poseShots starts
 * the other poses from a copy of the stand, so whatever a pose does not list keeps the stand's
 * value.
 */
#include "tools/assetgen/art/court/doll.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace assetgen::court {

// Rows are reached by part number, as in parts()[part], so their order must follow the part
// constants. The table is built on the first call and shared by reference afterwards.
const std::array<PartLayout, kPartCount>& parts() {
    // Sizes worked out from the anchors and the stand pose: the head's picture is wide and tall so
    // that the hat's fixed offset (48, 64) sits above the crown; an arm ends where its hand is
    // pinned ((8, 10) right, (5, 3) left), a hand where the racket is pinned (7, 4), a leg where its
    // foot is pinned, and the soles come down to the base frame's bottom line (y = 4).
    static const std::array<PartLayout, kPartCount> table = {{
        {"head", 0.56, 0.21, 86, 120, -1, 0},
        {"g_h", 0.5, 0.5, 84, 60, kHead, 0},
        {"arm_L", 0.5, 0.82, 10, 20, -1, 0},
        {"hand_L", 0.45, 0.65, 10, 20, kArmL, 10},
        {"leg_L", 0.58, 0.654, 10, 24, -1, 0},
        {"foot_L", 0.25, 0.91, 20, 12, kLegL, 0},
        {"leg_R", 0.6, 0.7225, 12, 17, -1, 0},
        {"foot_R", 0.32, 0.934, 26, 16, kLegR, 0},
        {"trunk", 0.5, 0.906, 24, 28, -1, 0},
        {"buttock", 0.5, 1.13, 24, 16, -1, 0},
        {"arm_R", 0.5, 0.82, 16, 28, -1, 0},
        {"hand_R", 0.575, 0.82, 12, 22, kArmR, 10},
        {"racket", 0.29, 0.1, 60, 90, kHandR, -1},
    }};
    return table;
}

// Joins the part's prefix and the index padded to four digits: prefix arm_L and index 12 give
// arm_L0012.png. The part must be a valid row, since the lookup is not range checked.
std::string partFrameName(int part, int index) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%04d.png", parts()[part].prefix, index);
    return buf;
}

namespace {

struct Set {
    int part;
    double x, y;
};
struct Turn {
    int part;
    double deg;
};

// Sets absolute values for the listed parts only. Positions and turns are separate lists, so a
// part may appear in one and keep its old value for the other.
void place(Pose& p, std::initializer_list<Set> sets, std::initializer_list<Turn> turns) {
    for (const Set& s : sets) p[s.part].x = s.x, p[s.part].y = s.y;
    for (const Turn& t : turns) p[t.part].rotation = t.deg;
}
// Adds to the present rotation, so the result depends on what was set before. Sums are not brought
// back into one circle.
void turnBy(Pose& p, std::initializer_list<Turn> turns) {
    for (const Turn& t : turns) p[t.part].rotation += t.deg;
}

// Zeroes every part, then fills in the hat, the hands and the racket. The feet are pinned too but
// stay at zero here, so a pose built on this has to place them.
Pose fixedOffsets() {
    Pose p{};
    p[kHat] = {48, 64, 0};
    p[kHandL] = {4, 2, 0};
    p[kHandR] = {5, 3, 0};
    p[kRacket] = {7, 4, 60};
    return p;
}

// Upright on both legs, as running, the overhead swing and the raised racket stand, with the
// pose's own turns.
void upright(Pose& p, std::initializer_list<Turn> turns) {
    // The right hand, the hat and the racket are not placed here; they keep the positions of the
    // pose passed in.
    place(p,
          {{kHead, 0, 65},
           {kTrunk, 0, 60},
           {kArmR, -2, 48},
           {kArmL, -2, 48},
           {kHandL, 5, 3},
           {kButtock, 0, 40},
           {kLegR, 2, 25},
           {kFootR, 7, 2},
           {kLegL, 2, 24},
           {kFootL, 6, 3}},
          turns);
}

// The right hand, left leg and left foot get no turn here. Coming from the stand they keep -15,
// -30 and 30.
void overhead(Pose& p) {
    upright(p, {{kHead, -20},
                {kTrunk, 0},
                {kArmR, 120},
                {kArmL, -15},
                {kHandL, -15},
                {kRacket, 90},
                {kLegR, 5},
                {kFootR, 10}});
}

}  // namespace

// The hands are placed again, over the fixed offsets, and the racket's turn of 60 becomes -120.
// Only the hat's values and the racket's position come through from fixedOffsets unchanged.
Pose standPose() {
    Pose p = fixedOffsets();
    place(p,
          {{kHead, 5, 65},
           {kTrunk, 7, 60},
           {kArmR, 5, 48},
           {kHandR, 8, 10},
           {kArmL, 5, 48},
           {kHandL, 5, 3},
           {kButtock, 1, 40},
           {kLegR, 2, 25},
           {kFootR, 7, 2},
           {kLegL, 2, 25},
           {kFootL, 6, 3}},
          {{kHead, 5},
           {kTrunk, 15},
           {kArmR, 65},
           {kHandR, -15},
           {kArmL, -5},
           {kHandL, -35},
           {kLegR, 15},
           {kFootR, 30},
           {kLegL, -30},
           {kFootL, 30},
           {kRacket, -120}});
    return p;
}

// Each shot stores a copy of the pose, so a pose can be turned further after it has been added
// without changing the earlier shot.
std::vector<PoseShot> poseShots() {
    std::vector<PoseShot> shots;
    const Pose stand = standPose();
    shots.push_back({"0 stand", stand});

    Pose run = stand;
    upright(run, {{kTrunk, 0},
                  {kArmR, -20},
                  {kHandR, -15},
                  {kRacket, 60},
                  {kArmL, 20},
                  {kHandL, -15},
                  {kLegR, 15},
                  {kFootR, 15},
                  {kLegL, -25},
                  {kFootL, 15}});
    shots.push_back({"2 run", run});
    Pose stride = run;
    // Swaps the arms, the right from -20 to 20 and the left from 20 to -20, and crosses the legs,
    // the right from 15 to -35 and the left from -25 to 15.
    turnBy(stride, {{kArmR, 40}, {kArmL, -40}, {kLegR, -50}, {kFootR, 15}, {kLegL, 40}, {kFootL, 15}});
    shots.push_back({"2 run, other step", stride});

    Pose low = stand;
    // Differs from the stand only in the right hand's turn, 15 instead of -15, and by one unit
    // each in the buttock's x and the left leg's y.
    place(low,
          {{kHead, 5, 65},
           {kTrunk, 7, 60},
           {kArmR, 5, 48},
           {kArmL, 5, 48},
           {kHandL, 5, 3},
           {kButtock, 0, 40},
           {kLegR, 2, 25},
           {kFootR, 7, 2},
           {kLegL, 2, 24},
           {kFootL, 6, 3}},
          {{kHead, 5},
           {kTrunk, 15},
           {kArmR, 65},
           {kHandR, 15},
           {kArmL, -5},
           {kHandL, -35},
           {kLegR, 15},
           {kFootR, 30},
           {kLegL, -30},
           {kFootL, 30},
           {kRacket, -120}});
    shots.push_back({"3 low swing start", low});
    // The end is given relative to the start: the right arm goes from 65 to -55 and the racket
    // from -120 to -300. Changing the start moves the end with it.
    turnBy(low, {{kArmR, -120}, {kHandR, -45}, {kRacket, -180}, {kArmL, 80}, {kHead, -5}});
    shots.push_back({"3 low swing end", low});

    Pose over = stand;
    overhead(over);
    shots.push_back({"4 overhead start", over});
    // The right arm goes from 120 to 340. Written as -20 it would look the same, but the sum shows
    // the direction and length of the swing.
    turnBy(over, {{kArmR, 220}, {kHandR, -25}, {kArmL, 45}, {kRacket, 50}, {kHead, 25}});
    shots.push_back({"4 overhead end", over});

    Pose crouch = stand;
    // The head, trunk and arms sit 8 lower than in the stand, the buttock 7 and the legs 4.
    place(crouch,
          {{kHead, 8, 57},
           {kTrunk, 9, 52},
           {kArmR, 7, 40},
           {kArmL, 7, 40},
           {kHandR, 8, 10},
           {kHandL, 5, 3},
           {kButtock, 1, 33},
           {kLegR, 3, 21},
           {kFootR, 7, 2},
           {kLegL, 1, 21},
           {kFootL, 6, 3}},
          {{kHead, 10},
           {kTrunk, 25},
           {kArmR, 35},
           {kHandR, -20},
           {kArmL, -20},
           {kHandL, -30},
           {kLegR, 40},
           {kFootR, -25},
           {kLegL, -45},
           {kFootL, 40},
           {kRacket, -70}});
    shots.push_back({"5 crouch", crouch});

    Pose fallen = stand;
    // The right hand is placed at (6, 3) instead of the stand's (8, 10), but has no turn in the
    // list and so keeps -15.
    place(fallen,
          {{kHead, 0, 65},
           {kTrunk, 0, 60},
           {kArmR, -2, 48},
           {kHandR, 6, 3},
           {kArmL, -2, 48},
           {kHandL, 5, 3},
           {kButtock, 0, 40},
           {kLegR, 2, 25},
           {kFootR, 7, 2},
           {kLegL, 2, 24},
           {kFootL, 7, 3}},
          {{kHead, -20},
           {kTrunk, 4.4854},
           {kArmR, 120},
           {kArmL, -22.3499},
           {kHandL, -39.5526},
           {kLegL, 3.4335},
           {kFootL, 2.6934},
           {kRacket, 90},
           {kLegR, 2.1907},
           {kFootR, 0}});
    shots.push_back({"6 fallen", fallen});

    Pose raised = stand;
    // The same steps as for the overhead start, so both shots hold equal poses; a change to
    // overhead alters both.
    overhead(raised);
    shots.push_back({"7 racket raised", raised});
    return shots;
}

}  // namespace assetgen::court

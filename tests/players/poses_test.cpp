// The poses of the paper doll: where each part is put, which way it turns and moves, for both players.
#include <cmath>
#include <string>
#include <vector>

#include "Objects/AxGamePlayer.h"
#include "engine/nodes/sprite.h"
#include "tests/support/court_world.h"

namespace {

using engine::Vec2;
using P = AxGamePlayer;
using testing_support::CourtWorld;

const char* partName(int tag) {
    // Indexed by part tag, so the names must stay in the order of the tags, hat last. A new part
    // needs its name at the matching place, because the check in the return goes by kHat and not
    // by the length of this table.
    static const char* names[] = {"head",       "trunk",   "right arm", "left arm",  "left hand",
                                  "right hand", "buttock", "left leg",  "right leg", "left foot",
                                  "right foot", "racket",  "hat"};
    return tag >= 0 && tag <= P::kHat ? names[tag] : "?";
}

// Where a part must be the moment the pose is set. No tolerance is added when positions are
// compared, unlike the angles, which may be 0.001 off.
struct Placed {
    int tag;
    Vec2 position;
};
struct Turned {
    int tag;
    float degrees;
};
// One part's motion from the pose's start: by `degrees` and `delta` over `seconds`.
struct Motion {
    int tag;
    float seconds;
    // Counted from the angle the part has when the pose is set, not from zero: the standing right
    // arm goes from 65 to 70 over 0.7 s.
    float degrees;
    Vec2 delta;
};
// A part missing from a list is not checked for that property. An empty motions list therefore
// does not prove that the pose holds still; a separate test below does that.
struct PoseCase {
    const char* what;
    AxPlayerType type;
    std::vector<Placed> positions;
    std::vector<Turned> angles;
    std::vector<Motion> motions;
};

constexpr float T = 0.35f;  // the players' base animation time

const std::vector<Placed> kStandPlaces = {
    {P::kHead, {5, 65}},     {P::kTrunk, {7, 60}},   {P::kArmRight, {5, 48}}, {P::kHandRight, {8, 10}},
    {P::kArmLeft, {5, 48}},  {P::kHandLeft, {5, 3}}, {P::kButtock, {1, 40}},  {P::kLegRight, {2, 25}},
    {P::kFootRight, {7, 2}}, {P::kLegLeft, {2, 25}}, {P::kFootLeft, {6, 3}},
};
const std::vector<Turned> kStandAngles = {
    {P::kHead, 5},      {P::kTrunk, 15},     {P::kArmRight, 65}, {P::kHandRight, -15},
    {P::kArmLeft, -5},  {P::kHandLeft, -35}, {P::kLegRight, 15}, {P::kFootRight, 30},
    {P::kLegLeft, -30}, {P::kFootLeft, 30},  {P::kRacket, -120},
};
// Shared by the run, the overhead swing and the raised racket, so a change here alters what all
// three expect. The right hand is not listed, so its place goes unchecked in those poses.
const std::vector<Placed> kUprightPlaces = {
    {P::kHead, {0, 65}},    {P::kTrunk, {0, 60}},   {P::kArmRight, {-2, 48}}, {P::kArmLeft, {-2, 48}},
    {P::kHandLeft, {5, 3}}, {P::kButtock, {0, 40}}, {P::kLegRight, {2, 25}},  {P::kFootRight, {7, 2}},
    {P::kLegLeft, {2, 24}}, {P::kFootLeft, {6, 3}},
};
// The overhead swing and the raised racket start from these same angles; only the swing then moves
// on from them.
const std::vector<Turned> kOverheadAngles = {
    {P::kHead, -20},     {P::kTrunk, 0},   {P::kArmRight, 120}, {P::kArmLeft, -15},
    {P::kHandLeft, -15}, {P::kRacket, 90}, {P::kLegRight, 5},   {P::kFootRight, 10},
};

// Both players are held to the same numbers, with no mirrored set for player 2. The crouch has no
// row here: its test compares it with the stand instead of with fixed values.
const PoseCase kPoses[] = {
    {"stand",
     kPlayerStand,
     kStandPlaces,
     kStandAngles,
     {{P::kTrunk, 2 * T, 0, {0, -2}},
      {P::kHead, 2 * T, 0, {0, -2}},
      {P::kButtock, 2 * T, 0, {0, -2}},
      {P::kLegRight, 2 * T, 0, {0, -2}},
      {P::kArmRight, 2 * T, 5, {0, -2}},
      {P::kArmLeft, 2 * T, -5, {0, -2}},
      {P::kLegLeft, 2 * T, -15, {0, -2}},
      {P::kFootRight, 2 * T, 10, {}},
      {P::kFootLeft, 2 * T, 20, {}}}},
    {"run",
     kPlayerRun,
     kUprightPlaces,
     {{P::kTrunk, 0},
      {P::kArmRight, -20},
      {P::kHandRight, -15},
      {P::kRacket, 60},
      {P::kArmLeft, 20},
      {P::kHandLeft, -15},
      {P::kLegRight, 15},
      {P::kFootRight, 15},
      {P::kLegLeft, -25},
      {P::kFootLeft, 15}},
     {{P::kArmRight, 0.5f, 40, {}},
      {P::kArmLeft, 0.5f, -40, {}},
      {P::kTrunk, 0.25f, 0, {0, -1}},
      {P::kHead, 0.25f, 0, {0, -1}},
      {P::kButtock, 0.25f, 0, {0, -1}},
      {P::kLegRight, 0.5f, -50, {}},
      {P::kFootRight, 0.5f, 15, {}},
      {P::kLegLeft, 0.5f, 40, {}},
      {P::kFootLeft, 0.5f, 15, {}}}},
    {"low swing",
     kPlayerLowSwing,
     {{P::kHead, {5, 65}},
      {P::kTrunk, {7, 60}},
      {P::kArmRight, {5, 48}},
      {P::kArmLeft, {5, 48}},
      {P::kHandLeft, {5, 3}},
      {P::kButtock, {0, 40}},
      {P::kLegRight, {2, 25}},
      {P::kFootRight, {7, 2}},
      {P::kLegLeft, {2, 24}},
      {P::kFootLeft, {6, 3}}},
     {{P::kHead, 5},
      {P::kTrunk, 15},
      {P::kArmRight, 65},
      {P::kHandRight, 15},
      {P::kArmLeft, -5},
      {P::kHandLeft, -35},
      {P::kLegRight, 15},
      {P::kFootRight, 30},
      {P::kLegLeft, -30},
      {P::kFootLeft, 30},
      {P::kRacket, -120}},
     {{P::kArmRight, T - 0.1f, -120, {}},
      {P::kHandRight, T - 0.1f, -45, {}},
      {P::kRacket, T - 0.1f, -180, {}},
      {P::kArmLeft, T - 0.1f, 80, {}},
      {P::kHead, T - 0.1f, -5, {}}}},
    {"overhead swing",
     kPlayerOverheadSwing,
     kUprightPlaces,
     kOverheadAngles,
     {{P::kArmRight, 0.8f * T, 220, {}},
      {P::kHandRight, 0.8f * T, -25, {}},
      {P::kArmLeft, 0.8f * T, 45, {}},
      {P::kRacket, 0.8f * T, 50, {}},
      {P::kHead, 0.8f * T, 25, {}}}},
    {"fallen",
     kPlayerFallen,
     {{P::kHead, {0, 65}},
      {P::kTrunk, {0, 60}},
      {P::kArmRight, {-2, 48}},
      {P::kHandRight, {6, 3}},
      {P::kArmLeft, {-2, 48}},
      {P::kHandLeft, {5, 3}},
      {P::kButtock, {0, 40}},
      {P::kLegRight, {2, 25}},
      {P::kFootRight, {7, 2}},
      {P::kLegLeft, {2, 24}},
      {P::kFootLeft, {7, 3}}},
     {{P::kHead, -20},
      {P::kTrunk, 4.4854f},
      {P::kArmRight, 120},
      {P::kArmLeft, -22.3499f},
      {P::kHandLeft, -39.5526f},
      {P::kLegLeft, 3.4335f},
      {P::kFootLeft, 2.6934f},
      {P::kRacket, 90},
      {P::kLegRight, 2.1907f},
      {P::kFootRight, 0}},
     {}},
    {"racket raised", kPlayerRacketRaised, kUprightPlaces, kOverheadAngles, {}},
};

class PoseTest : public CourtWorld {
  protected:
    void SetUp() override {
        CourtWorld::SetUp();
        // Index 0 is player 1; the trace and the expected log text below rely on this order.
        m_players = {addPlayer(true), addPlayer(false)};
        ASSERT_TRUE(m_players[0] && m_players[1]);
        step(90);  // both stand on the floor
    }
    // Back to standing, whatever the last pose was (the fall lasts five seconds).
    void settle(AxGamePlayer* p) {
        // The fall takes 300 frames, so 400 outlast it, while a pose that is not busy costs no
        // step at all. The count also ends the loop should a pose stay busy.
        for (int i = 0; i < 400 && p->isPoseBusy(); ++i) step();
        // Passing through the still pose makes the next setType() a real change. Asking for the
        // run while already running, for one, does not start it over, and its parts would be found
        // in mid-motion.
        p->setType(kPlayerStill);
    }
    std::vector<AxGamePlayer*> m_players;
};

TEST_F(PoseTest, EachPoseSetsItsPartsAndMovesThemItsWay) {
    // The shortest motions in the table last 0.25 s, or 15 frames. Waiting longer than that would
    // run past the first leg, and the straight-line estimate below would no longer hold.
    constexpr int kFrames = 6;  // 0.1 s into the pose: every motion still on its first leg
    for (const PoseCase& c : kPoses) {
        for (AxGamePlayer* p : m_players) {
            SCOPED_TRACE(std::string(c.what) + (p == m_players[0] ? ", player 1" : ", player 2"));
            settle(p);
            // Cleared after settle(), which changes the pose itself, so that the count below is
            // about this one change.
            m_log.clear();
            p->setType(c.type);
            // Fatal, since a dropped change would leave the parts of the old pose to be measured
            // below.
            ASSERT_EQ(p->getType(), c.type);
            // A pose change is a state change the log keeps, in its own words.
            EXPECT_EQ(m_log.count("change player type " + std::to_string(static_cast<int>(c.type)) +
                                  ",player1 " + (p == m_players[0] ? "1" : "0")),
                      1);
            // Both loops run before any step, while the parts are still at the pose's starting
            // values.
            for (const Placed& e : c.positions) {
                EXPECT_EQ(p->getPart(e.tag)->getPosition(), e.position) << partName(e.tag);
            }
            for (const Turned& e : c.angles) {
                EXPECT_NEAR(p->getPart(e.tag)->getRotation(), e.degrees, 1e-3) << partName(e.tag);
            }
            // Filled in the order of c.motions, so that index i means the same part in both.
            std::vector<std::pair<float, Vec2>> start;
            for (const Motion& m : c.motions)
                start.emplace_back(p->getPart(m.tag)->getRotation(), p->getPart(m.tag)->getPosition());
            step(kFrames);
            for (size_t i = 0; i < c.motions.size(); ++i) {
                const Motion& m = c.motions[i];
                engine::Sprite* part = p->getPart(m.tag);
                // Where the motion should be by now, give or take the frame it starts on.
                const float done = kFrames / 60.f / m.seconds;
                // The low swing, for example, turns the right arm by -120 from 65 in 0.25 s. After
                // 0.1 s done is 0.4, so 65 - 48 = 17 is expected; frame is 0.1, which allows 12
                // degrees either way.
                const float frame = 1.5f / 60.f / m.seconds;
                EXPECT_NEAR(part->getRotation(), start[i].first + m.degrees * done,
                            std::abs(m.degrees) * frame + 1e-3)
                    << partName(m.tag);
                // For a part that does not move along an axis the tolerance shrinks to 0.001, so
                // this also shows that it stays put there.
                EXPECT_NEAR(part->getPositionX(), start[i].second.x + m.delta.x * done,
                            std::abs(m.delta.x) * frame + 1e-3)
                    << partName(m.tag);
                EXPECT_NEAR(part->getPositionY(), start[i].second.y + m.delta.y * done,
                            std::abs(m.delta.y) * frame + 1e-3)
                    << partName(m.tag);
            }
        }
    }
}

TEST_F(PoseTest, PosesWithoutMotionHoldStill) {
    for (AxPlayerType t : {kPlayerFallen, kPlayerRacketRaised, kPlayerCrouch}) {
        SCOPED_TRACE(t);
        AxGamePlayer* p = m_players[0];
        settle(p);
        p->setType(t);
        std::vector<float> angles;
        // Tags run from 0 up to the racket, which leaves out the hat, and the index in angles is
        // the tag.
        for (int tag = 0; tag <= P::kRacket; ++tag) angles.push_back(p->getPart(tag)->getRotation());
        // Half a second stays well within the five seconds of the fall, after which the player
        // would stand up and its parts would move.
        step(30);
        for (int tag = 0; tag <= P::kRacket; ++tag)
            EXPECT_FLOAT_EQ(p->getPart(tag)->getRotation(), angles[tag]) << partName(tag);
    }
}

TEST_F(PoseTest, TheCrouchBendsTheKneesAndLowersTheBody) {
    AxGamePlayer* p = m_players[0];
    settle(p);
    // No step comes between setting a pose and reading it, here or for the crouch. The stand
    // sways, so a step would mix its motion into the values compared.
    p->setType(kPlayerStand);
    std::vector<Vec2> stand;
    std::vector<float> standAngles;
    // Pushed in tag order from 0, so that stand[tag] and standAngles[tag] can be looked up by tag
    // below.
    for (int tag = 0; tag <= P::kRacket; ++tag) {
        stand.push_back(p->getPart(tag)->getPosition());
        standAngles.push_back(p->getPart(tag)->getRotation());
    }
    p->setType(kPlayerCrouch);
    for (int tag : {P::kHead, P::kTrunk, P::kArmRight, P::kArmLeft, P::kButtock, P::kLegLeft, P::kLegRight})
        EXPECT_LT(p->getPart(tag)->getPositionY(), stand[tag].y) << partName(tag);
    // Compared without sign because the legs turn opposite ways: standing, the right one is at 15
    // and the left one at -30. For the left leg -40 would pass and 20 would not.
    for (int tag : {P::kLegLeft, P::kLegRight})
        EXPECT_GT(std::abs(p->getPart(tag)->getRotation()), std::abs(standAngles[tag])) << partName(tag);
    // The racket must leave the stand's -120 degrees; by how much is not fixed.
    EXPECT_NE(p->getPart(P::kRacket)->getRotation(), standAngles[P::kRacket]);
}

}  // namespace

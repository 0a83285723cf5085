// The poses of the paper doll: where each part sits and how it moves.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "Objects/AxGamePlayer.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/actions/sway.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"

namespace {

using engine::Vec2;
using P = AxGamePlayer;
using Position = std::pair<int, Vec2>;  // part tag, position in its parent
using Angle = std::pair<int, float>;    // part tag, degrees (clockwise)

// Where each pose puts the parts; a part not listed keeps its place or angle.
constexpr Position kStandPositions[] = {
    {P::kHead, {5, 65}},     {P::kTrunk, {7, 60}},   {P::kArmRight, {5, 48}}, {P::kHandRight, {8, 10}},
    {P::kArmLeft, {5, 48}},  {P::kHandLeft, {5, 3}}, {P::kButtock, {1, 40}},  {P::kLegRight, {2, 25}},
    {P::kFootRight, {7, 2}}, {P::kLegLeft, {2, 25}}, {P::kFootLeft, {6, 3}},
};
// Angles add up from parent to child. The racket hangs on the hand and the hand on the arm, so
// here it appears at 65 - 15 - 120 = -70 degrees; changing the arm's angle turns the racket too.
constexpr Angle kStandAngles[] = {
    {P::kHead, 5},      {P::kTrunk, 15},     {P::kArmRight, 65}, {P::kHandRight, -15},
    {P::kArmLeft, -5},  {P::kHandLeft, -35}, {P::kLegRight, 15}, {P::kFootRight, 30},
    {P::kLegLeft, -30}, {P::kFootLeft, 30},  {P::kRacket, -120},
};
// Upright on both legs: running, the overhead swing and the raised racket.
constexpr Position kUprightPositions[] = {
    {P::kHead, {0, 65}},    {P::kTrunk, {0, 60}},   {P::kArmRight, {-2, 48}}, {P::kArmLeft, {-2, 48}},
    {P::kHandLeft, {5, 3}}, {P::kButtock, {0, 40}}, {P::kLegRight, {2, 25}},  {P::kFootRight, {7, 2}},
    {P::kLegLeft, {2, 24}}, {P::kFootLeft, {6, 3}},
};
// The head is not listed, so a run that follows standing keeps the head at 5 degrees.
constexpr Angle kRunAngles[] = {
    {P::kTrunk, 0},      {P::kArmRight, -20}, {P::kHandRight, -15}, {P::kRacket, 60},   {P::kArmLeft, 20},
    {P::kHandLeft, -15}, {P::kLegRight, 15},  {P::kFootRight, 15},  {P::kLegLeft, -25}, {P::kFootLeft, 15},
};
// The right hand is not listed and brings its angle from the pose before. After a run it is at
// -15, which shows the racket at 120 - 15 + 90 = 195 degrees.
constexpr Angle kOverheadAngles[] = {
    {P::kHead, -20},     {P::kTrunk, 0},   {P::kArmRight, 120}, {P::kArmLeft, -15},
    {P::kHandLeft, -15}, {P::kRacket, 90}, {P::kLegRight, 5},   {P::kFootRight, 10},
};
constexpr Position kLowSwingPositions[] = {
    {P::kHead, {5, 65}},    {P::kTrunk, {7, 60}},   {P::kArmRight, {5, 48}}, {P::kArmLeft, {5, 48}},
    {P::kHandLeft, {5, 3}}, {P::kButtock, {0, 40}}, {P::kLegRight, {2, 25}}, {P::kFootRight, {7, 2}},
    {P::kLegLeft, {2, 24}}, {P::kFootLeft, {6, 3}},
};
// The same as the standing angles except for the right hand, which is at 15 instead of -15.
constexpr Angle kLowSwingAngles[] = {
    {P::kHead, 5},      {P::kTrunk, 15},     {P::kArmRight, 65}, {P::kHandRight, 15},
    {P::kArmLeft, -5},  {P::kHandLeft, -35}, {P::kLegRight, 15}, {P::kFootRight, 30},
    {P::kLegLeft, -30}, {P::kFootLeft, 30},  {P::kRacket, -120},
};
// Ready for a low return: knees bent, the body 8 points lower, racket held out in front.
constexpr Position kCrouchPositions[] = {
    {P::kHead, {8, 57}},     {P::kTrunk, {9, 52}},   {P::kArmRight, {7, 40}}, {P::kHandRight, {8, 10}},
    {P::kArmLeft, {7, 40}},  {P::kHandLeft, {5, 3}}, {P::kButtock, {1, 33}},  {P::kLegRight, {3, 21}},
    {P::kFootRight, {7, 2}}, {P::kLegLeft, {1, 21}}, {P::kFootLeft, {6, 3}},
};
constexpr Angle kCrouchAngles[] = {
    {P::kHead, 10},     {P::kTrunk, 25},     {P::kArmRight, 35}, {P::kHandRight, -20},
    {P::kArmLeft, -20}, {P::kHandLeft, -30}, {P::kLegRight, 40}, {P::kFootRight, -25},
    {P::kLegLeft, -45}, {P::kFootLeft, 40},  {P::kRacket, -70},
};
constexpr Position kFallenPositions[] = {
    {P::kHead, {0, 65}},     {P::kTrunk, {0, 60}},   {P::kArmRight, {-2, 48}}, {P::kHandRight, {6, 3}},
    {P::kArmLeft, {-2, 48}}, {P::kHandLeft, {5, 3}}, {P::kButtock, {0, 40}},   {P::kLegRight, {2, 25}},
    {P::kFootRight, {7, 2}}, {P::kLegLeft, {2, 24}}, {P::kFootLeft, {7, 3}},
};
constexpr Angle kFallenAngles[] = {
    {P::kHead, -20},           {P::kTrunk, 4.4854f},   {P::kArmRight, 120},     {P::kArmLeft, -22.3499f},
    {P::kHandLeft, -39.5526f}, {P::kLegLeft, 3.4335f}, {P::kFootLeft, 2.6934f}, {P::kRacket, 90},
    {P::kLegRight, 2.1907f},   {P::kFootRight, 0},
};

// Sets absolute places and angles, so turns left over from an earlier swing or sway do not pile up
// in the listed parts. `parts` is indexed by tag and must reach the highest tag in the tables;
// null parts are skipped.
template <size_t NP, size_t NA>
void place(engine::Sprite* const* parts, const Position (&positions)[NP], const Angle (&angles)[NA]) {
    for (const auto& [tag, p] : positions)
        if (parts[tag]) parts[tag]->setPosition(p);
    for (const auto& [tag, degrees] : angles)
        if (parts[tag]) parts[tag]->setRotation(degrees);
}

void run(engine::Sprite* part, engine::Action* action) {
    if (part) part->runAction(action);
}

// One part's sway: legs of `legs` times the pose's leg.
struct PartSway {
    int tag;
    // Multiplies the time given to runSways. In a run of 0.5 s the limbs take 0.5 s a leg and the
    // trunk, at 0.5, takes 0.25 s, so the body bobs twice for each arm swing.
    float legs;
    float degrees;
    Vec2 delta;
};
// Breathing: the body dips 2 points and the limbs sway with it.
constexpr PartSway kStandSways[] = {
    {P::kTrunk, 1, 0, {0, -2}},     {P::kHead, 1, 0, {0, -2}},     {P::kButtock, 1, 0, {0, -2}},
    {P::kLegRight, 1, 0, {0, -2}},  {P::kArmRight, 1, 5, {0, -2}}, {P::kArmLeft, 1, -5, {0, -2}},
    {P::kLegLeft, 1, -15, {0, -2}}, {P::kFootRight, 1, 10, {}},    {P::kFootLeft, 1, 20, {}},
};
// The turns start from kRunAngles: 40 takes the right arm from -20 to 20 while -40 takes the left
// from 20 to -20, so the arms trade places.
constexpr PartSway kRunSways[] = {
    {P::kArmRight, 1, 40, {}},    {P::kArmLeft, 1, -40, {}},       {P::kTrunk, 0.5f, 0, {0, -1}},
    {P::kHead, 0.5f, 0, {0, -1}}, {P::kButtock, 0.5f, 0, {0, -1}}, {P::kLegRight, 1, -50, {}},
    {P::kFootRight, 1, 15, {}},   {P::kLegLeft, 1, 40, {}},        {P::kFootLeft, 1, 15, {}},
};

// Starts the parts' sways: one sway for the parts of each leg length, which breathe in one time.
template <size_t N>
void runSways(engine::Sprite* const* parts, float seconds, const PartSway (&table)[N]) {
    struct Group {
        float legs;
        engine::Sway* sway;
        // The whole group's sway runs on this one part, so stopping that part's actions stops the
        // sway for every part in the group.
        engine::Sprite* first;  // what it runs on
    };
    // There can be no more groups than table rows, so N slots are always enough.
    std::array<Group, N> groups{};
    size_t count = 0;
    for (const PartSway& s : table) {
        engine::Sprite* part = parts[s.tag];
        if (!part) continue;
        // Comparing floats exactly works here because the lengths are copied unchanged from the
        // table; two lengths computed differently might not match.
        Group* group = std::find_if(groups.begin(), groups.begin() + count,
                                    [&](const Group& g) { return g.legs == s.legs; });
        // When nothing matches, find_if returns the end of the used range, which is also the next
        // free slot. In the run table the right arm opens the first group and the trunk the
        // second.
        if (group == groups.begin() + count) {
            *group = {s.legs, engine::Sway::create(s.legs * seconds), part};
            ++count;
        }
        group->sway->add(part, s.degrees, s.delta);
    }
    // Sways start only after the loop has added every part to them.
    for (size_t i = 0; i < count; ++i) groups[i].first->runAction(groups[i].sway);
}

// The log's line for a pose change, made once for each pose and side: a match changes poses every
// few ticks, and formatting the line each time was most of its cost.
std::string_view poseChangeLine(AxPlayerType type, bool player1) {
    auto make = [](int t, int p) {
        char line[64];
        std::snprintf(line, sizeof line, "change player type %d,player1 %d", t, p);
        return std::string(line);
    };
    // Built on the first call and kept for good, so the views returned from it stay valid.
    static const auto lines = [&] {
        std::array<std::array<std::string, 2>, kPlayerNoPoseYet + 1> made;
        for (int t = 0; t <= kPlayerNoPoseYet; ++t) made[t] = {make(t, 0), make(t, 1)};
        return made;
    }();
    const int t = static_cast<int>(type), p = player1 ? 1 : 0;
    if (t >= 0 && t <= kPlayerNoPoseYet) return lines[t][p];
    // Rewritten by each call with a type outside the table, so such a view holds only until the
    // next one.
    static std::string other;
    other = make(t, p);
    return other;
}

}  // namespace

// The single way into a pose. A repeat of the present pose is ignored, so asking for the run on
// every step does not restart its sways. During a one-shot pose every request is dropped, not
// queued; the caller must ask again later.
void AxGamePlayer::setType(AxPlayerType t) {
    if (t == m_nPlayerType || m_bPoseBusy) return;
    // The pose changes are the players' state changes the log keeps (the browser test waits for
    // the first one to know a match has started).
    engine::logLine(poseChangeLine(t, m_bPlayer1));
    m_nPlayerType = t;
    // The order matters: the part pointers are looked up afresh, then the old actions are stopped,
    // and only then does the pose place the parts. An old sway left running would go on moving
    // them.
    refreshParts();
    stopPartActions();
    switch (t) {
        case kPlayerStand:
            applyStand();
            break;
        case kPlayerRun:
            applyRun();
            break;
        case kPlayerLowSwing:
            applyLowSwing();
            break;
        case kPlayerOverheadSwing:
            applyOverheadSwing(true);
            break;
        case kPlayerCrouch:
            applyCrouch();
            break;
        case kPlayerFallen:
            applyFallen();
            break;
        case kPlayerRacketRaised:
            applyOverheadSwing(false);
            break;
        case kPlayerStill:
        // These place nothing: the parts freeze at whatever angle the stopped actions left them.
        case kPlayerNoPoseYet:
            break;
    }
}

void AxGamePlayer::ActionBack() {
    // Must be cleared before setType, which would otherwise refuse to stand.
    m_bPoseBusy = false;
    setType(kPlayerStand);
}

// Leaves the busy flag alone, so a swing under way is not cut short; it plays out and then stands
// by itself.
void AxGamePlayer::reset() {
    m_bHitLast = true;
    setType(kPlayerStand);
}

// Goes from parents to children, as hands, feet and racket are found through the limb that carries
// them. If an arm is missing, its hand and whatever the hand holds become null too. The hat is
// left out, so poses do not move it directly.
void AxGamePlayer::refreshParts() {
    for (engine::Sprite*& p : m_pParts) p = nullptr;
    engine::Node* body = bodySprite();
    if (!body) return;
    auto child = [](engine::Node* parent, int tag) {
        return parent ? dynamic_cast<engine::Sprite*>(parent->getChildByTag(tag)) : nullptr;
    };
    for (int tag : {kHead, kTrunk, kArmRight, kArmLeft, kButtock, kLegLeft, kLegRight})
        m_pParts[tag] = child(body, tag);
    m_pParts[kHandLeft] = child(m_pParts[kArmLeft], kHandLeft);
    m_pParts[kHandRight] = child(m_pParts[kArmRight], kHandRight);
    m_pParts[kFootLeft] = child(m_pParts[kLegLeft], kFootLeft);
    m_pParts[kFootRight] = child(m_pParts[kLegRight], kFootRight);
    m_pParts[kRacket] = child(m_pParts[kHandRight], kRacket);
}

void AxGamePlayer::stopPartActions() {
    for (engine::Sprite* p : m_pParts)
        if (p) p->stopAllActions();
}

// The head must exist, because the call that clears the busy flag runs on it; without a head the
// player would stay busy until ActionBack is called from elsewhere.
void AxGamePlayer::endPoseAfter(engine::FiniteTimeAction* headAction) {
    run(m_pParts[kHead],
        engine::Sequence::create(headAction, engine::CallFunc::create([this] { ActionBack(); })));
    m_bPoseBusy = true;
}

template <size_t N>
void AxGamePlayer::swingOnce(float seconds, const std::pair<int, float> (&turns)[N], float headTurn) {
    // The turns are relative to the angles just placed and last as long as the head's, so all
    // parts finish when the pose ends. The head has its own argument and should not be in `turns`.
    for (const auto& [tag, degrees] : turns) run(m_pParts[tag], engine::RotateBy::create(seconds, degrees));
    endPoseAfter(engine::RotateBy::create(seconds, headTurn));
}

void AxGamePlayer::applyStand() {
    place(m_pParts, kStandPositions, kStandAngles);
    // With the default animation time of 0.35 s, one leg of the breathing lasts 0.7 s.
    runSways(m_pParts, 2.f * m_fAnimTime, kStandSways);
}

void AxGamePlayer::applyRun() {
    place(m_pParts, kUprightPositions, kRunAngles);
    // The stride time is fixed: a faster player covers more ground per stride but does not move
    // its legs faster.
    runSways(m_pParts, 0.5f, kRunSways);
}

void AxGamePlayer::applyLowSwing() {
    place(m_pParts, kLowSwingPositions, kLowSwingAngles);
    const std::pair<int, float> turns[] = {
        {kArmRight, -120}, {kHandRight, -45}, {kRacket, -180}, {kArmLeft, 80}};
    // At the default time this takes 0.25 s. Arm, hand and racket turns add up to -120 - 45 - 180
    // = -345 degrees, nearly a full anticlockwise circle for the racket. The animation time must
    // stay above 0.1 s.
    swingOnce(m_fAnimTime - 0.1f, turns, -5);
}

void AxGamePlayer::applyOverheadSwing(bool animate) {
    place(m_pParts, kUprightPositions, kOverheadAngles);
    // Without the swing the racket is simply held up and the player is not busy, so the next
    // setType can change the pose at once.
    if (!animate) return;
    const std::pair<int, float> turns[] = {
        {kArmRight, 220}, {kHandRight, -25}, {kArmLeft, 45}, {kRacket, 50}};
    // Takes 0.28 s at the default time, and the racket turns 220 - 25 + 50 = 245 degrees
    // clockwise.
    swingOnce(0.8f * m_fAnimTime, turns, 25);
}

// Held with no sway and no time limit until another pose is asked for.
void AxGamePlayer::applyCrouch() {
    place(m_pParts, kCrouchPositions, kCrouchAngles);
}

void AxGamePlayer::applyFallen() {
    place(m_pParts, kFallenPositions, kFallenAngles);
    // The head only waits here. For these 5 s the busy flag makes setType refuse every other pose,
    // after which the player stands up.
    endPoseAfter(engine::DelayTime::create(5.f));
}

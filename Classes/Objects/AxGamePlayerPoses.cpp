// The poses of the paper doll: where each part sits and how it moves.
#include <initializer_list>
#include <utility>

#include "Objects/AxGamePlayer.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"

namespace {

using engine::Vec2;
using P = AxGamePlayer;

using Positions = std::initializer_list<std::pair<int, Vec2>>;
using Rotations = std::initializer_list<std::pair<int, float>>;

// Positions and rotations shared by the overhead swing and the raised racket.
constexpr std::pair<int, Vec2> kOverheadPositions[] = {
    {P::kHead, {0, 65}},    {P::kTrunk, {0, 60}},   {P::kArmRight, {-2, 48}}, {P::kArmLeft, {-2, 48}},
    {P::kHandLeft, {5, 3}}, {P::kButtock, {0, 40}}, {P::kLegRight, {2, 25}},  {P::kFootRight, {7, 2}},
    {P::kLegLeft, {2, 24}}, {P::kFootLeft, {6, 3}},
};
constexpr std::pair<int, float> kOverheadRotations[] = {
    {P::kHead, -20},     {P::kTrunk, 0},   {P::kArmRight, 120}, {P::kArmLeft, -15},
    {P::kHandLeft, -15}, {P::kRacket, 90}, {P::kLegRight, 5},   {P::kFootRight, 10},
};

// A leg of `seconds` that turns by `degrees` and moves by `delta`, then the same leg backwards,
// forever.
engine::Action* swayForever(float seconds, float degrees, Vec2 delta) {
    auto leg = [&](float sign) -> engine::FiniteTimeAction* {
        engine::FiniteTimeAction* turn =
            degrees != 0.f ? engine::RotateBy::create(seconds, sign * degrees) : nullptr;
        engine::FiniteTimeAction* move =
            delta.x != 0.f || delta.y != 0.f ? engine::MoveBy::create(seconds, delta * sign) : nullptr;
        if (turn && move) return engine::Spawn::create(turn, move);
        return turn ? turn : move;
    };
    return engine::RepeatForever::create(engine::Sequence::create(leg(1.f), leg(-1.f)));
}

}  // namespace

void AxGamePlayer::setType(AxPlayerType t) {
    if (t == m_nPlayerType || m_bPoseBusy) return;
    engine::log("change player type %d,player1 %d", static_cast<int>(t), m_bPlayer1 ? 1 : 0);
    m_nPlayerType = t;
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
        case kPlayerNoPoseYet:
            break;
    }
}

void AxGamePlayer::ActionBack() {
    m_bPoseBusy = false;
    setType(kPlayerStand);
}

void AxGamePlayer::reset() {
    m_bHitLast = true;
    setType(kPlayerStand);
}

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

namespace {

template <class Parts, class Place>
void each(engine::Sprite* const* parts, const Parts& list, Place place) {
    for (const auto& [tag, value] : list)
        if (parts[tag]) place(parts[tag], value);
}

void place(engine::Sprite* const* parts, Positions positions, Rotations rotations) {
    each(parts, positions, [](engine::Sprite* s, Vec2 p) { s->setPosition(p); });
    each(parts, rotations, [](engine::Sprite* s, float r) { s->setRotation(r); });
}

void run(engine::Sprite* part, engine::Action* action) {
    if (part) part->runAction(action);
}

}  // namespace

void AxGamePlayer::applyStand() {
    place(m_pParts,
          {{kHead, {5, 65}},
           {kTrunk, {7, 60}},
           {kArmRight, {5, 48}},
           {kHandRight, {8, 10}},
           {kArmLeft, {5, 48}},
           {kHandLeft, {5, 3}},
           {kButtock, {1, 40}},
           {kLegRight, {2, 25}},
           {kFootRight, {7, 2}},
           {kLegLeft, {2, 25}},
           {kFootLeft, {6, 3}}},
          {{kHead, 5},
           {kTrunk, 15},
           {kArmRight, 65},
           {kHandRight, -15},
           {kArmLeft, -5},
           {kHandLeft, -35},
           {kLegRight, 15},
           {kFootRight, 30},
           {kLegLeft, -30},
           {kFootLeft, 30},
           {kRacket, -120}});
    // Breathing: the body dips 2 points and the limbs sway with it.
    const float leg = 2.f * m_fAnimTime;
    for (int tag : {kTrunk, kHead, kButtock, kLegRight}) run(m_pParts[tag], swayForever(leg, 0, {0, -2}));
    run(m_pParts[kArmRight], swayForever(leg, 5, {0, -2}));
    run(m_pParts[kArmLeft], swayForever(leg, -5, {0, -2}));
    run(m_pParts[kLegLeft], swayForever(leg, -15, {0, -2}));
    run(m_pParts[kFootRight], swayForever(leg, 10, {}));
    run(m_pParts[kFootLeft], swayForever(leg, 20, {}));
}

void AxGamePlayer::applyRun() {
    place(m_pParts,
          {{kHead, {0, 65}},
           {kTrunk, {0, 60}},
           {kArmRight, {-2, 48}},
           {kArmLeft, {-2, 48}},
           {kHandLeft, {5, 3}},
           {kButtock, {0, 40}},
           {kLegRight, {2, 25}},
           {kFootRight, {7, 2}},
           {kLegLeft, {2, 24}},
           {kFootLeft, {6, 3}}},
          {{kTrunk, 0},
           {kArmRight, -20},
           {kHandRight, -15},
           {kRacket, 60},
           {kArmLeft, 20},
           {kHandLeft, -15},
           {kLegRight, 15},
           {kFootRight, 15},
           {kLegLeft, -25},
           {kFootLeft, 15}});
    run(m_pParts[kArmRight], swayForever(0.5f, 40, {}));
    run(m_pParts[kArmLeft], swayForever(0.5f, -40, {}));
    for (int tag : {kTrunk, kHead, kButtock}) run(m_pParts[tag], swayForever(0.25f, 0, {0, -1}));
    run(m_pParts[kLegRight], swayForever(0.5f, -50, {}));
    run(m_pParts[kFootRight], swayForever(0.5f, 15, {}));
    run(m_pParts[kLegLeft], swayForever(0.5f, 40, {}));
    run(m_pParts[kFootLeft], swayForever(0.5f, 15, {}));
}

void AxGamePlayer::applyLowSwing() {
    place(m_pParts,
          {{kHead, {5, 65}},
           {kTrunk, {7, 60}},
           {kArmRight, {5, 48}},
           {kArmLeft, {5, 48}},
           {kHandLeft, {5, 3}},
           {kButtock, {0, 40}},
           {kLegRight, {2, 25}},
           {kFootRight, {7, 2}},
           {kLegLeft, {2, 24}},
           {kFootLeft, {6, 3}}},
          {{kHead, 5},
           {kTrunk, 15},
           {kArmRight, 65},
           {kHandRight, 15},
           {kArmLeft, -5},
           {kHandLeft, -35},
           {kLegRight, 15},
           {kFootRight, 30},
           {kLegLeft, -30},
           {kFootLeft, 30},
           {kRacket, -120}});
    const float d = m_fAnimTime - 0.1f;
    run(m_pParts[kArmRight], engine::RotateBy::create(d, -120));
    run(m_pParts[kHandRight], engine::RotateBy::create(d, -45));
    run(m_pParts[kRacket], engine::RotateBy::create(d, -180));
    run(m_pParts[kArmLeft], engine::RotateBy::create(d, 80));
    run(m_pParts[kHead], engine::Sequence::create(engine::RotateBy::create(d, -5),
                                                  engine::CallFunc::create([this] { ActionBack(); })));
    m_bPoseBusy = true;
}

void AxGamePlayer::applyOverheadSwing(bool animate) {
    each(m_pParts, kOverheadPositions, [](engine::Sprite* s, Vec2 p) { s->setPosition(p); });
    each(m_pParts, kOverheadRotations, [](engine::Sprite* s, float r) { s->setRotation(r); });
    if (!animate) return;
    const float d = 0.8f * m_fAnimTime;
    run(m_pParts[kArmRight], engine::RotateBy::create(d, 220));
    run(m_pParts[kHandRight], engine::RotateBy::create(d, -25));
    run(m_pParts[kArmLeft], engine::RotateBy::create(d, 45));
    run(m_pParts[kRacket], engine::RotateBy::create(d, 50));
    run(m_pParts[kHead], engine::Sequence::create(engine::RotateBy::create(d, 25),
                                                  engine::CallFunc::create([this] { ActionBack(); })));
    m_bPoseBusy = true;
}

// Ready for a low return: knees bent, the body 8 points lower, racket held out in front.
void AxGamePlayer::applyCrouch() {
    place(m_pParts,
          {{kHead, {8, 57}},
           {kTrunk, {9, 52}},
           {kArmRight, {7, 40}},
           {kHandRight, {8, 10}},
           {kArmLeft, {7, 40}},
           {kHandLeft, {5, 3}},
           {kButtock, {1, 33}},
           {kLegRight, {3, 21}},
           {kFootRight, {7, 2}},
           {kLegLeft, {1, 21}},
           {kFootLeft, {6, 3}}},
          {{kHead, 10},
           {kTrunk, 25},
           {kArmRight, 35},
           {kHandRight, -20},
           {kArmLeft, -20},
           {kHandLeft, -30},
           {kLegRight, 40},
           {kFootRight, -25},
           {kLegLeft, -45},
           {kFootLeft, 40},
           {kRacket, -70}});
}

void AxGamePlayer::applyFallen() {
    place(m_pParts,
          {{kHead, {0, 65}},
           {kTrunk, {0, 60}},
           {kArmRight, {-2, 48}},
           {kHandRight, {6, 3}},
           {kArmLeft, {-2, 48}},
           {kHandLeft, {5, 3}},
           {kButtock, {0, 40}},
           {kLegRight, {2, 25}},
           {kFootRight, {7, 2}},
           {kLegLeft, {2, 24}},
           {kFootLeft, {7, 3}}},
          {{kHead, -20},
           {kTrunk, 4.4854f},
           {kArmRight, 120},
           {kArmLeft, -22.3499f},
           {kHandLeft, -39.5526f},
           {kLegLeft, 3.4335f},
           {kFootLeft, 2.6934f},
           {kRacket, 90},
           {kLegRight, 2.1907f},
           {kFootRight, 0}});
    m_bPoseBusy = true;
    run(m_pParts[kHead], engine::Sequence::create(engine::DelayTime::create(5.f),
                                                  engine::CallFunc::create([this] { ActionBack(); })));
}

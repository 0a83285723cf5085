/*
 * Folds the state that decides a match into one 64-bit number, so that two runs can be compared by
 * their hashes. hashMatch takes the physics world first, then the scene's scores and flags, the
 * saved match fields, both players, the shuttle and two shared flags. Each value is mixed into the
 * running result, so the order of the calls is part of the hash: adding, dropping or moving one
 * changes the result, and an endHash kept in a replay no longer matches.
 */
#include "Match/AxMatchHash.h"

#include <bit>

#include <box2d/box2d.h>

#include "Data/AxPublicData.h"
#include "Match/AxGameScene.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGameBanana.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"

// FNV-1a, for the bytes of a file.
void AxStateHash::addByte(unsigned char byte) {
    // FNV-1a folds the byte in before multiplying; swapping the two steps gives a different hash.
    m_value ^= byte;
    m_value *= 1099511628211ull;
}

// A value at a time (a replay hashes the whole match every tick, so this is kept cheap): the word
// spread over the bits by a multiply before it is folded in.
void AxStateHash::add(std::uint64_t v) {
    // Unsigned overflow wraps by definition, so the products are the same on every platform.
    v *= 0xbf58476d1ce4e5b9ull;
    // A multiply carries changes only towards the higher bits; the shift brings them back down to
    // the low ones.
    v ^= v >> 31;
    m_value = (m_value ^ v) * 0x94d049bb133111ebull;
    m_value ^= m_value >> 29;
}

// No length is added: "ab" then "c" hashes the same as "abc".
void AxStateHash::addBytes(std::string_view bytes) {
    for (char c : bytes) addByte(static_cast<unsigned char>(c));
}

// Hashes the exact bits, not the numeric value: a difference in the last bit shows, and 0 and -0
// differ although they compare equal.
void AxStateHash::add(float v) {
    add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)));
}

// No world gives 0, while a world without bodies gives the hash's starting value.
std::uint64_t hashWorld(const b2World* world) {
    if (!world) return 0;
    AxStateHash h;
    // Box2D puts a new body at the head of its list, so the order in which bodies were created
    // counts as well as their motion.
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        h.add(static_cast<int>(b->GetType()));
        h.add(b->IsEnabled());
        h.add(b->IsAwake());
        h.add(b->GetPosition().x);
        h.add(b->GetPosition().y);
        h.add(b->GetAngle());
        h.add(b->GetLinearVelocity().x);
        h.add(b->GetLinearVelocity().y);
        h.add(b->GetAngularVelocity());
    }
    return h.value();
}

namespace {

// An absent player adds nothing.
void addPlayer(AxStateHash& h, const AxGamePlayer* p) {
    if (!p) return;
    h.add(p->getPowerValue());
    h.add(p->getSuperHit());
    h.add(p->getHitLast());
    h.add(p->getSwinging());
    h.add(p->getSwingUp());
    h.add(p->isInAir());
    h.add(p->canJump());
    h.add(p->getHandReverse());
    h.add(p->isFrozen());
    h.add(p->getSpeedFactor());
    h.add(static_cast<int>(p->getTxSkillType()));
    h.add(p->getJumpBonus());
    const AxSkillClock& c = p->getSkillClock();
    h.add(static_cast<int>(c.skill));
    h.add(c.elapsed);
    h.add(c.stage);
    h.add(c.effectX);
    h.add(c.dizzy);
    h.add(c.dizzyElapsed);
    for (int slot = 0; slot < 2; ++slot) {
        h.add(c.banana[slot]);
        h.add(c.bananaHeld[slot]);
        h.add(c.bananaElapsed[slot]);
        // The landed flag goes in only while the banana has a body; the slot's own values above go
        // in either way.
        if (const AxGameBanana* banana = p->bananaBody(slot)) h.add(banana->isLanded());
    }
}

// What else decides the match: the rule timers, the match's numbers, the super hitter's rise, the
// point waiting for the step's end, the seats' last inputs and the skills on offer.
void addFields(AxStateHash& h, const AxMatchFields& f) {
    // With the generator's state included, one extra draw shows at once, before it has any effect
    // on play.
    h.add(f.m_random.state());
    const AxRuleTimers& timers = f.m_ruleTimers;
    // The count goes first, so that a shorter timer list cannot pass for a longer one whose
    // further values run into the fields after it.
    h.add(timers.count());
    for (int i = 0; i < timers.count(); ++i) {
        const AxRuleTimer& t = timers.at(i);
        h.add(t.ticks);
        h.add(static_cast<int>(t.event));
        h.add(static_cast<int>(t.side));
        h.add(t.x);
        h.add(t.y);
        h.add(t.angle);
    }
    h.add(f.m_nRiseSide);
    h.add(f.m_fRiseElapsed);
    h.add(f.m_nDeferredPoint);
    h.add(f.m_nMoveDirection2);
    h.add(f.m_bControls2);
    for (int side = 0; side < 2; ++side) {
        h.add(static_cast<int>(f.m_lastInput[side].held));
        h.add(static_cast<int>(f.m_takenButtons[side]));
        h.add(f.m_bSkillOffered[side]);
    }
    h.add(f.m_summary.rallies);
}

}  // namespace

std::uint64_t hashMatch(const AxGameScene& s) {
    AxStateHash h;
    // The world is reduced to its own hash first and enters here as a single value, 0 when there
    // is no engine instance.
    h.add(hashWorld(gbox2d::GB2Engine::peekInstance() ? gbox2d::GB2Engine::peekInstance()->getworld()
                                                      : nullptr));
    h.add(s.getTick());
    // Position in these lists is what tells the values apart: scores of 3 and 5 hash differently
    // from 5 and 3.
    for (int v : {s.getPlayer1Score(), s.getPlayer2Score(), s.getPlayer1Rounds(), s.getPlayer2Rounds(),
                  s.getWinBallCount(), s.getLoseBallCount(), s.getJumpHitCount(), s.getSkillHitCount(),
                  s.getHitCount(), s.getKickOffState(), s.getMoveDirection(), s.getCurrScore1(),
                  s.getCurrScore2(), s.getRestTicks()})
        h.add(v);
    for (bool b : {s.getAutoMode(), s.getPointOver(), s.getServeHit(), s.getFullSoundPlayed(),
                   s.getWaitKickOff(), s.getTutorial(), s.getPowerLocked(), s.isGameOver()})
        h.add(b);
    for (float f : {s.getRacket1Angle(), s.getRacket2Angle(), s.getSwing1Time(), s.getSwing2Time()}) h.add(f);
    addFields(h, s.matchFields());
    addPlayer(h, s.getGamePlayer1());
    addPlayer(h, s.getGamePlayer2());
    if (const AxGameBall* ball = s.getGameBall()) {
        h.add(static_cast<int>(ball->getTxSkillType()));
        h.add(ball->isInactive());
        h.add(ball->getAlive());
    }
    const AxPublicData* data = AxPublicData::instance();
    // These two flags live in the shared data rather than in the scene, so they are read
    // separately.
    h.add(data->rallyEnded);
    h.add(data->hitInProgress);
    return h.value();
}

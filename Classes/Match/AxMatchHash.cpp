/*
 * Condenses the state of a match into one 64-bit number, so that two runs can be compared tick by
 * tick. hashMatch folds in the physics world's hash first, then the scene's counters and flags,
 * the players, the shuttle and the shared rally flags. Order counts in the mixing, so adding,
 * removing or moving a value changes the results, and hashes from before and after such a change
 * cannot be compared.
 */
#include "Match/AxMatchHash.h"

#include <bit>

#include <box2d/box2d.h>

#include "Data/AxPublicData.h"
#include "Match/AxGameScene.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"

// FNV-1a, for the bytes of a file.
void AxStateHash::addByte(unsigned char byte) {
    m_value ^= byte;
    m_value *= 1099511628211ull;
}

// A value at a time (a replay hashes the whole match every tick, so this is kept cheap): the word
// spread over the bits by a multiply before it is folded in.
void AxStateHash::add(std::uint64_t v) {
    v *= 0xbf58476d1ce4e5b9ull;
    v ^= v >> 31;
    m_value = (m_value ^ v) * 0x94d049bb133111ebull;
    m_value ^= m_value >> 29;
}

void AxStateHash::addBytes(std::string_view bytes) {
    for (char c : bytes) addByte(static_cast<unsigned char>(c));
}

void AxStateHash::add(float v) {
    // Hashes the exact bits, without rounding: the smallest drift shows, and 0.0 and -0.0 differ
    // although they compare equal.
    add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)));
}

std::uint64_t hashWorld(const b2World* world) {
    if (!world) return 0;
    AxStateHash h;
    // Bodies are taken in the world's list order, so the same bodies created in another order give
    // another hash.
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

void addPlayer(AxStateHash& h, const AxGamePlayer* p) {
    // A missing player adds nothing, the same as a missing shuttle in hashMatch.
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
}

}  // namespace

std::uint64_t hashMatch(const AxGameScene& s) {
    AxStateHash h;
    // The world goes in as a single value, and 0 stands for no engine or no world.
    h.add(hashWorld(gbox2d::GB2Engine::peekInstance() ? gbox2d::GB2Engine::peekInstance()->getworld()
                                                      : nullptr));
    h.add(s.getTick());
    for (int v : {s.getPlayer1Score(), s.getPlayer2Score(), s.getPlayer1Rounds(), s.getPlayer2Rounds(),
                  s.getWinBallCount(), s.getLoseBallCount(), s.getJumpHitCount(), s.getSkillHitCount(),
                  s.getHitCount(), s.getKickOffState(), s.getMoveDirection(), s.getCurrScore1(),
                  s.getCurrScore2(), s.getRestTicks()})
        h.add(v);
    for (bool b : {s.getAutoMode(), s.getPointOver(), s.getServeHit(), s.getFullSoundPlayed(),
                   s.getWaitKickOff(), s.getTutorial(), s.getPowerLocked(), s.isGameOver()})
        h.add(b);
    for (float f : {s.getRacket1Angle(), s.getRacket2Angle(), s.getSwing1Time(), s.getSwing2Time()}) h.add(f);
    addPlayer(h, s.getGamePlayer1());
    addPlayer(h, s.getGamePlayer2());
    if (const AxGameBall* ball = s.getGameBall()) {
        h.add(static_cast<int>(ball->getTxSkillType()));
        h.add(ball->isInactive());
        h.add(ball->getAlive());
    }
    const AxPublicData* data = AxPublicData::instance();
    h.add(data->rallyEnded);
    h.add(data->hitInProgress);
    return h.value();
}

/*
 * Drives player 2 by direct calls on the match and the player, and also holds the shared match
 * setup and the level names. Each turn looks up its level's rules: a level that reads the flight
 * hands its rally, waiting and shots to m_hard, while the others swing first and then step after
 * the shuttle. Random numbers come from the match's one generator, so adding, dropping or
 * reordering a draw on any path shifts the rolls that follow.
 */
#include "Match/AxComputerSeat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Data/AxSettingsKeys.h"
#include "Match/AxComputerLevel.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchSetup.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxMatchRandom.h"

using gbox2d::PTM_RATIO;

namespace {

constexpr float kToRadians = 0.0174532924f;
constexpr const char* kLevelNames[] = {"easy", "normal", "hard"};

// Zero while the shuttle has no head body, which leaves steer with a step limit of zero.
float shuttleSpeedX(const AxGameBall* ball) {
    return ball->getHeadBody() ? ball->getHeadBody()->GetLinearVelocity().x : 0.f;
}

}  // namespace

AxMatchSetup& AxMatchSetup::next() {
    static AxMatchSetup setup;
    return setup;
}

// A level set here wins over the stored difficulty, which is read anew on each call.
AxLevel AxMatchSetup::levelNow() const {
    return level ? *level : static_cast<AxLevel>(settings::get(settings::kDifficulty));
}

const char* levelName(AxLevel level) {
    const auto i = static_cast<std::size_t>(level);
    return i < 3 ? kLevelNames[i] : "unknown";
}

// The match is exact, so "Easy" gives nullopt.
std::optional<AxLevel> levelNamed(std::string_view name) {
    for (std::size_t i = 0; i < 3; ++i)
        if (name == kLevelNames[i]) return static_cast<AxLevel>(i);
    return std::nullopt;
}

void AxComputerSeat::rallyTurn(AxGameScene& match, float dt) {
    if (levelRules(m_level).readsFlight) {
        m_hard.rallyTurn(match, dt);
        return;
    }
    swingWhenNear(match);
    steer(match, dt);
}

void AxComputerSeat::waitTurn(AxGameScene& match, float dt) {
    if (levelRules(m_level).readsFlight) m_hard.rallyTurn(match, dt);
}

float AxComputerSeat::powerGain(float value) const {
    return levelRules(m_level).powerShare * value;
}

void AxComputerSeat::steer(AxGameScene& match, float dt) {
    AxGamePlayer* me = match.getGamePlayer2();
    const AxGameBall* ball = match.getGameBall();
    if (!me || !ball || me->getHitLast()) return;
    const AxLevelRules& rules = levelRules(m_level);
    // Skill type 0 gives 40 points on normal and, with a dead zone of 1.8, 72 on easy.
    const float d = (static_cast<float>(me->getTxSkillType()) + 20.f) * 2.f * rules.deadZone;
    const float px = me->viewPosition().x;
    const float bx = ball->getLocationX();
    float limit = shuttleSpeedX(ball);
    // At 60 ticks a second dt * 60 is 1, so the cap is the plain share of the walking speed; a
    // longer tick raises it in proportion.
    if (rules.stepShare < 1.f)
        limit = std::min(std::fabs(limit), rules.stepShare * me->getMoveSpeed() * dt * 60.f);
    // A skill that swaps its hands swaps its steps too.
    const bool reversed = me->getHandReverse();
    // The band is lopsided by 10 points: with d at 40 it steps left when more than 40 right of the
    // shuttle, but right when more than 30 left of it.
    if (px - bx > d) {
        if (reversed) {
            me->moveRight(dt, limit, true);
        } else {
            me->moveLeft(dt, limit, true);
        }
    } else if (px - 10.f - bx < -d) {
        if (reversed) {
            me->moveLeft(dt, limit, true);
        } else {
            me->moveRight(dt, limit, true);
        }
    }
}

void AxComputerSeat::swingWhenNear(AxGameScene& match) {
    AxGamePlayer* me = match.getGamePlayer2();
    const AxGameBall* ball = match.getGameBall();
    if (!me || !ball) return;
    const engine::Vec2 p = me->viewPosition();
    const float distance = std::hypot(ball->getLocationX() - p.x, ball->getLocationY() - p.y);
    const bool hitLast = me->getHitLast();
    // The jump comes before the swing test, so a shuttle already within 120 points can set off
    // both in one tick.
    if (distance < 300.f && !me->isInAir() && !hitLast && !match.getServeHit()) me->jump();
    if (distance < 120.f && !hitLast && !me->getSwinging()) match.swing(false);
}

bool AxComputerSeat::hitConnects(AxGameScene& match, int attempts) {
    // A serve connects without using up a draw.
    if (match.getServeHit()) return true;
    AxGamePlayer* me = match.getGamePlayer2();
    const AxLevelRules& rules = levelRules(m_level);
    bool connects = false;
    if (me && rules.hitShare == 1.f) {
        connects = me->isHitSuccess(match.random());
    } else if (me) {
        // The same single draw, against its level's share of the chance.
        connects = std::min(1.f, rules.hitShare * me->hitChance()) > match.random().unit();
    }
    // Tested after the roll, so a sure hit still takes its draw and the sequence does not depend
    // on the attempt count.
    return connects || attempts <= rules.sureHits;
}

void AxComputerSeat::serveSetUp(AxGameScene& match) {
    AxGamePlayer* me = match.getGamePlayer2();
    if (me && me->getBody()) {
        // Lands 170 points or more from the net, varied by the draw; the division turns points
        // into the physics body's units, and its height is kept.
        const float x =
            match.getWinSize().width / 2.f + 170.f + static_cast<float>(match.random().draw() % 60);
        me->setTransform(b2Vec2(x / PTM_RATIO, me->getBody()->GetPosition().y), 0.f);
    }
    match.startRuleTimer(0.3f, AxRuleEvent::ComputerServe);
}

void AxComputerSeat::considerJump(AxGameScene& match) {
    // The hard computer jumps when the flight says it can smash, never on a roll.
    if (levelRules(m_level).readsFlight) return;
    if (AxGamePlayer* me = match.getGamePlayer2()) me->checkJump(match.random());
}

void AxComputerSeat::shot(AxGameScene& match, float X, float Y, bool jumping, float& vx, float& vy) {
    if (levelRules(m_level).readsFlight) {
        m_hard.shot(match, X, Y, jumping, vx, vy);
        return;
    }
    AxGamePlayer* me = match.getGamePlayer2();
    const float half = match.getWinSize().width / 2.f;
    if (!jumping) {
        // This result is dropped, but the draw must stay to keep later numbers in place.
        match.random().draw();
        const int r = match.random().draw();
        const float px = me->viewPosition().x;
        // Negative x flies left, over the net; from 200 points out this gives -35 - 10 = -45.
        vx = -35.f - (px - half) * 0.05f;
        vy = static_cast<float>(r % 30) + 55.f;
        return;
    }
    const int skill = static_cast<int>(me->getTxSkillType());
    const float speed = static_cast<float>(skill + 1) * 3.f + me->getPower();
    // Zero from 300 points out and beyond, falling to -70 at 230 points or nearer, so it both
    // picks the flat smash and adds up to 14 to its speed.
    const float h = std::clamp(X - (half + 300.f), -70.f, 0.f);
    const float a0 = std::atan2(Y - 300.f, X - half);
    const float r1 = match.random().unit();
    const float theta = (a0 + (2.f * r1 - 1.f) * (50.f - me->getHanding()) * 0.1f) * kToRadians;
    const float vx0 = speed * std::cos(theta);
    // Drawn before the branch, so the steeper shot consumes it too without using it.
    const int r2 = match.random().draw();
    if (std::fabs(h) > 0.0001f) {
        // A flat smash.
        vx = -(vx0 + static_cast<float>(r2 % 20) - h / 5.f);
        vy = 0.f;
    } else {
        const int r3 = match.random().draw();
        vx = -(vx0 + 10.f + static_cast<float>(r3 % 20));
        vy = speed * std::sin(theta) + 20.f + static_cast<float>(match.random().draw() % 10);
    }
}

#include "Match/AxHardComputer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Match/AxFlightReading.h"
#include "Match/AxGameScene.h"
#include "Match/AxShuttleFlight.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxMatchRandom.h"

namespace {

constexpr int kSide = 2;
// It likes to meet the shuttle a little in front of it, so its shot goes over the net.
constexpr float kAimOffset = 30.f;
// The net's top (points above the floor's line the players stand on is lower): a shot must pass it
// with room to spare.
constexpr float kNetTop = 340.f;
// The players stand with their feet at this height (points); a shuttle on the floor rests a little
// higher.
constexpr float kFeetLine = 171.f;
// A shuttle on the floor rests this high above the players' feet.
constexpr float kShuttleRest = 14.f;
// The longest flight it reads for a shot, in ticks.
constexpr int kShotLook = 240;
// Its shots: the strongest ground hit, and a jump hit at most this much above the computer's own.
constexpr float kGroundSpeed = 88.0f;
constexpr float kJumpSpeedMore = 10.f;
// How far from the player's spot a shot must land to be out of reach (a racket reaches about this
// far), and how many points a player covers in a tick.
constexpr float kPlayerReach = 140.f;
// Its aim is good, not perfect: every shot strays up to this share of its speed.
constexpr float kStray = 0.08f;

// How a shot of velocity v from (x, y) comes down on the other half: the tick at which it comes
// within a racket's height of the floor there, and the x it does so at. False: it does not clear the
// net or falls on the hitter's own side.
struct Landing {
    int ticks = 0;
    float x = 0.f;
};

bool landingOf(float x, float y, b2Vec2 v, float gravity, float mid, float floorY, Landing& out) {
    AxShuttleFlight flight(x, y, v, gravity);
    bool crossed = false;
    for (int t = 1; t <= kShotLook; ++t) {
        const float before = flight.x();
        flight.step();
        if (!crossed && before > mid && flight.x() <= mid) {
            // Where it crosses, it must be above the net.
            if (flight.y() < kNetTop) return false;
            crossed = true;
        }
        if (!crossed && flight.y() < floorY + kShuttleRest) return false;
        if (crossed && flight.y() < floorY + kMeetHeight) {
            out.ticks = t;
            out.x = flight.x();
            return true;
        }
    }
    return false;
}

}  // namespace

void AxHardComputer::walkTowards(AxGameScene& match, float x, float dt) {
    AxGamePlayer* me = match.getGamePlayer2();
    const float mid = match.getWinSize().width / 2.f;
    const float target = std::clamp(x, mid - kNearWall, mid - kNearNet);
    const float dx = target - seenFromLeft(me->viewPosition().x, kSide, mid);
    if (std::fabs(dx) <= kStandStill) return;
    // Seen from the left, further from the net is to the left; on the right side that is a step right.
    bool right = dx < 0.f;
    // A skill that swaps its hands swaps its steps too.
    if (me->getHandReverse()) right = !right;
    const float step = std::min(std::fabs(dx), me->getMoveSpeed() * dt * 60.f);
    if (right) {
        me->moveRight(dt, step, true);
    } else {
        me->moveLeft(dt, step, true);
    }
}

void AxHardComputer::rallyTurn(AxGameScene& match, float dt) {
    AxGamePlayer* me = match.getGamePlayer2();
    const AxGameBall* ball = match.getGameBall();
    if (!me || !ball) return;
    const float mid = match.getWinSize().width / 2.f;
    if (me->getHitLast()) {
        walkTowards(match, mid - kHome, dt);
        return;
    }
    // A staged super shot hides the shuttle: it waits where it stands.
    if (ball->isInactive()) return;
    const engine::Vec2 at = me->viewPosition();
    const engine::Vec2 feet{seenFromLeft(at.x, kSide, mid), at.y};
    const AxFlightReading reading = readFlight(*ball, kSide, feet, kAimOffset, mid - kHome);
    walkTowards(match, reading.meetX, dt);

    if (!me->isInAir() && reading.jumpLead >= kJumpLeadMin && reading.jumpLead <= kJumpLeadMax) me->jump();
    const float ballX = seenFromLeft(ball->getLocationX(), kSide, mid);
    const float dx = ballX - feet.x, dy = ball->getLocationY() - feet.y;
    const float reach = dx >= 0.f ? kReachFront : kReachBehind;
    if (!me->getSwinging() && ballX < mid && dx * dx + dy * dy < reach * reach) match.swing(false);
}

void AxHardComputer::shot(AxGameScene& match, float X, float Y, bool jumping, float& vx, float& vy) {
    AxGamePlayer* me = match.getGamePlayer2();
    const AxGamePlayer* other = match.getGamePlayer1();
    const AxGameBall* ball = match.getGameBall();
    const float mid = match.getWinSize().width / 2.f;
    const float gravity = ball && ball->getHeadBody() && ball->getHeadBody()->GetWorld()
                              ? ball->getHeadBody()->GetWorld()->GetGravity().y
                              : -50.f;
    // A hit sets the head's velocity and stops the feathers: the whole shuttle flies off with the
    // head's share of the momentum.
    const b2Body* head = ball ? ball->getHeadBody() : nullptr;
    const b2Body* feathers = ball ? ball->getBody() : nullptr;
    const float headShare = head && feathers && head->GetMass() + feathers->GetMass() > 0.f
                                ? head->GetMass() / (head->GetMass() + feathers->GetMass())
                                : 1.f;
    const engine::Vec2 them = other ? other->viewPosition() : engine::Vec2{mid - kHome, 0.f};
    const float theirStep = other ? other->getMoveSpeed() * other->getSpeedFactor() : 4.f;
    const float maxSpeed =
        jumping ? static_cast<float>(me->getTxSkillType() + 1) * 3.f + me->getPower() + kJumpSpeedMore
                : kGroundSpeed;

    // Of the shots it can play, the one the other player is furthest from reaching in time.
    float best = -1e9f;
    b2Vec2 chosen(-40.f, 60.f);
    for (float angle = jumping ? -60.f : -20.f; angle <= 75.f; angle += 5.f) {
        for (float share = 0.35f; share <= 1.0001f; share += 0.13f) {
            const float speed = maxSpeed * share;
            const float radians = angle * 0.0174532924f;
            const b2Vec2 v(-speed * std::cos(radians), speed * std::sin(radians));
            Landing landing;
            if (!landingOf(X, Y, headShare * v, gravity, mid, kFeetLine, landing)) continue;
            const float late =
                std::fabs(landing.x - them.x) - kPlayerReach - theirStep * static_cast<float>(landing.ticks);
            if (late > best) {
                best = late;
                chosen = v;
            }
        }
    }
    const float stray = kStray * chosen.Length();
    vx = chosen.x + (2.f * match.random().unit() - 1.f) * stray;
    vy = chosen.y + (2.f * match.random().unit() - 1.f) * stray;
}

#include "Match/AxAutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "Match/AxGameButtonPad.h"
#include "Match/AxGameButtonType.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchControls.h"
#include "Match/AxShuttleFlight.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "engine/ui/menu_item.h"

namespace {

// How the bot reads the court (points, ticks). The match's reach is 160 in front of the player's feet
// and 130 behind; the bot keeps inside it.
constexpr float kReachFront = 150.f;
constexpr float kReachBehind = 118.f;
// It waits for the shuttle where it comes down to this height above its feet.
constexpr float kMeetHeight = 110.f;
// A jump rises 128 points in 24 ticks; a shuttle passing this high above the feet that soon is met
// at the top of a jump, for a smash.
constexpr float kJumpLow = 170.f;
constexpr float kJumpHigh = 270.f;
constexpr int kJumpLeadMin = 14;
constexpr int kJumpLeadMax = 24;
// Its home between shots, and the part of the half it keeps to (the player may stand 40 to 420 out).
constexpr float kHome = 230.f;
constexpr float kNearNet = 45.f;
constexpr float kNearWall = 415.f;
constexpr float kStandStill = 6.f;  // close enough to the spot it wants
constexpr int kLookAhead = 150;     // ticks of flight it reads ahead
constexpr int kTapTicks = 3;

}  // namespace

AxAutoplayBot::AxAutoplayBot(unsigned seed) : m_random(seed) {}

void AxAutoplayBot::reset() {
    m_heldDirection = 0;
    m_tapHeld[0] = m_tapHeld[1] = 0;
    m_serveDelay = -1;
    m_skillDelay = -1;
    m_targetX = 0.f;
    m_aimOffset = 0.f;
    m_jumpPlanned = false;
    m_shotAway = false;
}

void AxAutoplayBot::give(AxGameScene& scene, AxMatchInput::Kind kind, int button) {
    giveMatchInput(scene, AxMatchInput{kind, button});
}

void AxAutoplayBot::holdDirection(AxGameScene& scene, int button) {
    if (m_heldDirection && m_heldDirection != button) give(scene, AxMatchInput::ReleaseLR, m_heldDirection);
    m_heldDirection = button;
    // What the match took, not what the bot pressed: a press on a disabled pad (a super hit being
    // staged) did nothing, and the staging locks the direction until the next press.
    const int direction = scene.getMoveDirection();
    const int walking = direction == 1 ? ButtonLeft : direction == 2 ? ButtonRight : 0;
    if (button && walking != button) give(scene, AxMatchInput::PressLR, button);
}

void AxAutoplayBot::walkTowards(AxGameScene& scene, float x) {
    const AxGamePlayer* player = scene.getGamePlayer1();
    const float mid = scene.getWinSize().width / 2.f;
    m_targetX = std::clamp(x, mid - kNearWall, mid - kNearNet);
    const float dx = m_targetX - player->getViewNode()->getPositionX();
    int button = 0;
    if (dx > kStandStill) button = ButtonRight;
    if (dx < -kStandStill) button = ButtonLeft;
    // A skill that swaps the player's hands swaps the buttons too; the bot sees it as a person would.
    if (button && player->getHandReverse()) button = button == ButtonLeft ? ButtonRight : ButtonLeft;
    holdDirection(scene, button);
}

void AxAutoplayBot::tap(AxGameScene& scene, int button) {
    const int slot = button == ButtonA ? 0 : 1;
    if (m_tapHeld[slot]) return;
    give(scene, AxMatchInput::PressAB, button);
    m_tapHeld[slot] = kTapTicks;
}

void AxAutoplayBot::releaseTaps(AxGameScene& scene) {
    const int buttons[2] = {ButtonA, ButtonB};
    for (int slot = 0; slot < 2; ++slot) {
        if (m_tapHeld[slot] && --m_tapHeld[slot] == 0) give(scene, AxMatchInput::ReleaseAB, buttons[slot]);
    }
}

void AxAutoplayBot::play(AxGameScene& scene) {
    if (!scene.getGamePlayer1() || !scene.getGameBall() || !scene.getGamePlayer1()->getViewNode()) return;
    releaseTaps(scene);
    if (scene.isGameOver() || scene.isMatchPaused()) {
        holdDirection(scene, 0);
        return;
    }
    useSkill(scene);
    const bool pointDecided = scene.getPointOver() || scene.getWaitKickOff();
    if (scene.getKickOffState() == 0 && !pointDecided) {
        holdDirection(scene, 0);
        serve(scene);
        return;
    }
    m_serveDelay = -1;
    if (scene.getKickOffState() == 2 && !pointDecided)
        rally(scene);
    else
        holdDirection(scene, 0);
}

void AxAutoplayBot::serve(AxGameScene& scene) {
    const AxGameButtonPad* pad = scene.getGameButtonPad();
    if (!pad || !pad->getEnabled()) return;
    // A person takes a moment to get ready: between a third of a second and a second.
    if (m_serveDelay < 0) m_serveDelay = 20 + chance(40);
    if (m_serveDelay > 0 && --m_serveDelay == 0) tap(scene, ButtonB);
}

void AxAutoplayBot::useSkill(AxGameScene& scene) {
    const engine::MenuItem* button = scene.getSkillButton();
    if (!button || !button->isVisibleInTree() || scene.getGamePlayer1()->getSuperHit()) {
        m_skillDelay = -1;
        return;
    }
    if (m_skillDelay < 0) m_skillDelay = 10 + chance(50);
    if (m_skillDelay > 0 && --m_skillDelay == 0) give(scene, AxMatchInput::Skill);
}

void AxAutoplayBot::rally(AxGameScene& scene) {
    const AxGamePlayer* player = scene.getGamePlayer1();
    const AxGameBall* ball = scene.getGameBall();
    const float mid = scene.getWinSize().width / 2.f;
    const engine::Vec2 feet = player->getViewNode()->getPosition();
    if (player->getHitLast()) {
        // The shot is away: back to the middle of the half, with a fresh idea of the next one.
        if (!m_shotAway) {
            m_aimOffset = 20.f + static_cast<float>(chance(40));
            m_jumpPlanned = chance(4) != 0;
        }
        m_shotAway = true;
        walkTowards(scene, mid - kHome);
        return;
    }
    m_shotAway = false;
    // Staged super shots hide the shuttle: wait where it is going to be.
    if (ball->isInactive()) {
        walkTowards(scene, m_targetX);
        return;
    }

    float meetX = mid - kHome;
    bool meets = false;
    int jumpLead = -1;
    AxShuttleFlight flight(*ball);
    for (int t = 1; t <= kLookAhead && !meets; ++t) {
        flight.step();
        if (flight.y() < feet.y) break;
        if (flight.x() >= mid - 15.f) continue;
        const float height = flight.y() - feet.y;
        if (jumpLead < 0 && height > kJumpLow && height < kJumpHigh && flight.velocity().y < 5.f &&
            std::fabs(flight.x() - m_aimOffset - feet.x) < 60.f)
            jumpLead = t;
        if (height < kMeetHeight) {
            meetX = flight.x() - m_aimOffset;
            meets = true;
        }
    }
    if (!meets && ball->getLocationX() < mid) meetX = ball->getLocationX() - m_aimOffset;
    walkTowards(scene, meetX);

    if (m_jumpPlanned && !player->isInAir() && jumpLead >= kJumpLeadMin && jumpLead <= kJumpLeadMax) {
        tap(scene, ButtonA);
        m_jumpPlanned = false;
    }
    const float dx = ball->getLocationX() - feet.x, dy = ball->getLocationY() - feet.y;
    const float reach = dx >= 0.f ? kReachFront : kReachBehind;
    if (!player->getSwinging() && ball->getLocationX() < mid && dx * dx + dy * dy < reach * reach)
        tap(scene, ButtonB);
}

#include "Match/AxAutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "Match/AxFlightReading.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameButtonType.h"
#include "Match/AxGameScene.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "engine/ui/menu_item.h"

namespace {

constexpr int kTapTicks = 3;

}  // namespace

AxAutoplayBot::AxAutoplayBot(unsigned seed) {
    m_random.seed(seed);
}

void AxAutoplayBot::reset() {
    m_input = {};
    m_heldDirection = 0;
    m_tapHeld[0] = m_tapHeld[1] = 0;
    m_serveDelay = -1;
    m_skillDelay = -1;
    m_targetX = 0.f;
    m_aimOffset = 0.f;
    m_jumpPlanned = false;
    m_shotAway = false;
}

void AxAutoplayBot::press(std::uint8_t button) {
    m_input.held |= button;
    m_input.pressed |= button;
}

void AxAutoplayBot::release(std::uint8_t button) {
    m_input.held &= ~button;
}

void AxAutoplayBot::holdDirection(std::uint8_t button) {
    // The match walks a held direction, and presses it again when a press did not take (the pad is
    // off while a super hit is staged, and the staging stops the walk until the next press).
    if (m_heldDirection && m_heldDirection != button) release(m_heldDirection);
    m_heldDirection = button;
    if (button) m_input.held |= button;
}

void AxAutoplayBot::walkTowards(const AxGameScene& scene, float x) {
    const AxGamePlayer* player = me(scene);
    const float mid = scene.getWinSize().width / 2.f;
    m_targetX = std::clamp(x, mid - kNearWall, mid - kNearNet);
    const float dx = m_targetX - seen(scene, player->getViewNode()->getPositionX());
    std::uint8_t button = 0;
    if (dx > kStandStill) button = kSeatRight;
    if (dx < -kStandStill) button = kSeatLeft;
    // Seen mirrored, the right side's buttons are the other way round.
    if (button && m_side == 2) button = button == kSeatLeft ? kSeatRight : kSeatLeft;
    // A skill that swaps the player's hands swaps the buttons too; the bot sees it as a person would.
    if (button && player->getHandReverse()) button = button == kSeatLeft ? kSeatRight : kSeatLeft;
    holdDirection(button);
}

void AxAutoplayBot::tap(std::uint8_t button) {
    const int slot = button == kSeatJump ? 0 : 1;
    if (m_tapHeld[slot]) return;
    press(button);
    m_tapHeld[slot] = kTapTicks;
}

void AxAutoplayBot::releaseTaps() {
    const std::uint8_t buttons[2] = {kSeatJump, kSeatSwing};
    for (int slot = 0; slot < 2; ++slot) {
        if (m_tapHeld[slot] && --m_tapHeld[slot] == 0) release(buttons[slot]);
    }
}

AxSeatInput AxAutoplayBot::input(const AxGameScene& scene, int side) {
    m_side = side == 2 ? 2 : 1;
    m_input.pressed = 0;
    play(scene);
    return m_input;
}

// The bot reads the court as if it played on the left: on the right every x is mirrored.
float AxAutoplayBot::seen(const AxGameScene& scene, float x) const {
    return m_side == 1 ? x : scene.getWinSize().width - x;
}

const AxGamePlayer* AxAutoplayBot::me(const AxGameScene& scene) const {
    return m_side == 1 ? scene.getGamePlayer1() : scene.getGamePlayer2();
}

bool AxAutoplayBot::controlsOn(const AxGameScene& scene) const {
    if (m_side == 2) return scene.getControls2();
    const AxGameButtonPad* pad = scene.getGameButtonPad();
    return pad && pad->getEnabled();
}

void AxAutoplayBot::play(const AxGameScene& scene) {
    if (!me(scene) || !scene.getGameBall() || !me(scene)->getViewNode()) return;
    releaseTaps();
    if (scene.isGameOver() || scene.isMatchPaused()) {
        holdDirection(0);
        return;
    }
    useSkill(scene);
    const bool pointDecided = scene.getPointOver() || scene.getWaitKickOff();
    if (scene.getKickOffState() == (m_side == 1 ? 0 : 1) && !pointDecided) {
        holdDirection(0);
        serve(scene);
        return;
    }
    m_serveDelay = -1;
    if (scene.getKickOffState() == 2 && !pointDecided)
        rally(scene);
    else
        holdDirection(0);
}

void AxAutoplayBot::serve(const AxGameScene& scene) {
    if (!controlsOn(scene)) return;
    // A person takes a moment to get ready: between a third of a second and a second.
    if (m_serveDelay < 0) m_serveDelay = 20 + chance(40);
    if (m_serveDelay > 0 && --m_serveDelay == 0) tap(kSeatSwing);
}

void AxAutoplayBot::useSkill(const AxGameScene& scene) {
    // On the left the skill button shows a full bar; on the right the bar itself is looked at.
    const engine::MenuItem* button = scene.getSkillButton();
    const bool ready = m_side == 1 ? button && button->isVisibleInTree()
                                   : me(scene)->getPowerValue() >= 100.f && controlsOn(scene);
    if (!ready || me(scene)->getSuperHit()) {
        m_skillDelay = -1;
        return;
    }
    if (m_skillDelay < 0) m_skillDelay = 10 + chance(50);
    if (m_skillDelay > 0 && --m_skillDelay == 0) m_input.pressed |= kSeatSkill;
}

void AxAutoplayBot::rally(const AxGameScene& scene) {
    const AxGamePlayer* player = me(scene);
    const AxGameBall* ball = scene.getGameBall();
    const float mid = scene.getWinSize().width / 2.f;
    const engine::Vec2 feet{seen(scene, player->getViewNode()->getPositionX()),
                            player->getViewNode()->getPositionY()};
    const float ballX = seen(scene, ball->getLocationX());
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

    const AxFlightReading reading = readFlight(*ball, m_side, feet, m_aimOffset, mid - kHome);
    walkTowards(scene, reading.meetX);

    if (m_jumpPlanned && !player->isInAir() && reading.jumpLead >= kJumpLeadMin &&
        reading.jumpLead <= kJumpLeadMax) {
        tap(kSeatJump);
        m_jumpPlanned = false;
    }
    const float dx = ballX - feet.x, dy = ball->getLocationY() - feet.y;
    const float reach = dx >= 0.f ? kReachFront : kReachBehind;
    if (!player->getSwinging() && ballX < mid && dx * dx + dy * dy < reach * reach) tap(kSeatSwing);
}

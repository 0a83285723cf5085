// The first match's six steps: each lights one control through a hole in a dark mask, with its
// caption and a tapping hand, until the player has moved, jumped, hit and fired a super hit.
#include <string>

#include "Match/AxGameButton.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "engine/actions/animate.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu_item.h"

namespace {
constexpr float kSpotlightRadius = 70.f;
constexpr int kTutorialZ = 10000;
// The pad sits 45 points up (initOptionsMenu): its buttons' points on screen.
const engine::Vec2 kPadOffset{0.f, 45.f};

// The power step shows once per process; a second call ends the overlay.
int sm_nPowerStepCount = 0;
}  // namespace

void AxGameScene::resetTutorialPowerStep() {
    sm_nPowerStepCount = 0;
}

namespace {
AxGameButton* padButton(const AxGameButtonPad* pad, int tag) {
    return pad ? dynamic_cast<AxGameButton*>(pad->getChildByTag(tag)) : nullptr;
}

engine::Vec2 buttonPoint(const AxGameButtonPad* pad, int tag) {
    const AxGameButton* button = padButton(pad, tag);
    return button ? button->getPosition() + kPadOffset : engine::Vec2{};
}

void enableButton(const AxGameButtonPad* pad, int tag, bool enabled) {
    if (AxGameButton* button = padButton(pad, tag)) button->setEnabled(enabled);
}

void spotlight(AxMaskLayer* mask, engine::Sprite* hand, const char* textKey, const engine::Vec2& point) {
    mask->setString(AxInterNational::instance()->getWords(textKey));
    mask->drawCircle(kSpotlightRadius, point);
    if (hand) hand->setPosition(point);
}

void showOverlay(AxMaskLayer* mask, engine::Sprite* hand) {
    mask->setVisible(true);
    if (hand) hand->setVisible(true);
}

// Steps 2 to 4: one more pad button works, and the spotlight moves to it.
void nextPadStep(AxMaskLayer* mask, engine::Sprite* hand, const AxGameButtonPad* pad, int tag,
                 const char* textKey) {
    enableButton(pad, tag, true);
    spotlight(mask, hand, textKey, buttonPoint(pad, tag));
    showOverlay(mask, hand);
}
}  // namespace

void AxGameScene::showNewerTutorial1() {
    AxGameButtonPad* pad = getGameButtonPad();
    enableButton(pad, kTagPadLeft, true);
    enableButton(pad, kTagPadRight, false);
    enableButton(pad, kTagPadJump, false);
    enableButton(pad, kTagPadHit, false);
    const engine::Vec2 point = buttonPoint(pad, kTagPadLeft);

    m_pTutorialMask = AxMaskLayer::create();
    if (!m_pTutorialMask) return;
    addChild(m_pTutorialMask, kTutorialZ);
    m_pTutorialHand = AxGameUtils::createSprite("touch0000.png");
    if (m_pTutorialHand) {
        if (engine::Animate* tapping = AxGameUtils::createAnimate("touch00", 0, 3, 0.8f, false))
            m_pTutorialHand->runAction(engine::RepeatForever::create(tapping));
        addChild(m_pTutorialHand, kTutorialZ);
    }
    spotlight(m_pTutorialMask, m_pTutorialHand, "t_left", point);
}

void AxGameScene::tutorial2() {
    if (!m_pTutorialMask) return;
    nextPadStep(m_pTutorialMask, m_pTutorialHand, getGameButtonPad(), kTagPadRight, "t_right");
}

void AxGameScene::tutorial3() {
    if (!m_pTutorialMask) return;
    AxGameButtonPad* pad = getGameButtonPad();
    // The serve set-up hides the jump button, and the tutorial asks for it before the first serve:
    // hidden, it could not be pressed and the tutorial would stop here.
    if (AxGameButton* jump = padButton(pad, kTagPadJump)) jump->setVisible(true);
    nextPadStep(m_pTutorialMask, m_pTutorialHand, pad, kTagPadJump, "t_jump");
}

void AxGameScene::tutorial4() {
    if (!m_pTutorialMask) return;
    nextPadStep(m_pTutorialMask, m_pTutorialHand, getGameButtonPad(), kTagPadHit, "t_swing");
    if (m_pGamePlayer1) m_pGamePlayer1->setPowerValue(100.f);
}

void AxGameScene::tutorial5() {
    if (!m_pTutorialMask) return;
    if (m_pTutorialHand) m_pTutorialHand->setVisible(true);
    if (sm_nPowerStepCount == 0) {
        m_pTutorialMask->setVisible(true);
        engine::Vec2 point;
        if (m_pSkillButton) {
            offerSkill(1, true);
            point = m_pSkillButton->getPosition();
        }
        engine::log("power btn position %.2f,%.2f", point.x, point.y);
        spotlight(m_pTutorialMask, m_pTutorialHand, "t_power", point);
        ++sm_nPowerStepCount;
        return;
    }
    m_pTutorialMask->removeFromParentAndCleanup(true);
    m_pTutorialMask = nullptr;
    if (m_pTutorialHand) m_pTutorialHand->removeFromParentAndCleanup(true);
    m_pTutorialHand = nullptr;
}

void AxGameScene::tutorial6() {
    if (!m_pTutorialMask) return;
    spotlight(m_pTutorialMask, m_pTutorialHand, "t_superhit", buttonPoint(getGameButtonPad(), kTagPadHit));
    showOverlay(m_pTutorialMask, m_pTutorialHand);
}

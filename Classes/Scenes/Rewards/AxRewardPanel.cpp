/*
 * Gives the reward pop-ups their shared life cycle: built on first entrance, then reporting to the
 * opener through a stored handler.
 */
#include "Scenes/Rewards/AxRewardPanel.h"

#include "engine/core/director.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

bool AxRewardPanel::init() {
    if (!AxModalLayer::init()) return false;
    setOpacity(200);
    return true;
}

void AxRewardPanel::onEnter() {
    AxModalLayer::onEnter();
    buildOnce();
}

void AxRewardPanel::buildOnce() {
    if (m_bBuilt) return;
    // Set before `build` runs, so a nested call cannot build twice.
    m_bBuilt = true;
    build();
}

void AxRewardPanel::setCallBack(engine::Ref* target, engine::SEL_MenuHandler handler) {
    m_callback = {target, handler};
}

bool AxRewardPanel::reportToOwner() {
    if (m_bReported) return false;
    // Set before the call, so a handler that triggers another report gets false instead of a
    // second run.
    m_bReported = true;
    callOwner();
    return true;
}

void AxRewardPanel::callOwner() {
    // The opener may remove the panel in its handler: keep it alive until the call returns.
    engine::RefPtr<AxRewardPanel> self(this);
    m_callback(this);
}

// Passes null through, so a failed sprite can be handed in directly and the caller tests the
// result once.
engine::Sprite* AxRewardPanel::addCentred(engine::Node* parent, engine::Sprite* child) {
    if (!child) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    child->setPosition(win.width / 2, win.height / 2);
    parent->addChild(child);
    return child;
}

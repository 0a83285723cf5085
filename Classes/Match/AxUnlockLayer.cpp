/*
 * Plays the unlock show as one timed chain on the padlock and leaves for the role scene when the
 * chain ends. init() lays the black ground and turns touch on; unlockAnimate() has to be called
 * after it, since nothing else here starts the chain. Without a padlock picture the show is
 * skipped and the scene changes at once.
 */
#include "Match/AxUnlockLayer.h"

#include <cstdio>

#include "SDK/Cores/AxGameUtils.h"
#include "Scenes/AxSceneRouter.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite.h"

AxUnlockLayer* AxUnlockLayer::create() {
    return engine::createAutoreleased<AxUnlockLayer>();
}

bool AxUnlockLayer::init() {
    if (!engine::Layer::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}));
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool AxUnlockLayer::touchBegan(engine::Touch*) {
    return true;
}

void AxUnlockLayer::unlockAnimate(int character) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre{win.width / 2.f, win.height / 2.f};
    char body[32];
    // Character 3 reads "body0003.png"; if that picture can't be made, the padlock still plays
    // alone.
    std::snprintf(body, sizeof body, "body%04d.png", character);
    m_pBody = AxGameUtils::createSprite(body);
    if (m_pBody) {
        m_pBody->setPosition(centre);
        addChild(m_pBody, 1);
    }
    m_pLock = AxGameUtils::createSprite("over_lock.png");
    if (!m_pLock) {
        removeSelf();
        return;
    }
    m_pLock->setPosition(centre);
    addChild(m_pLock, 2);

    // One wiggle takes 0.2 s, its last turn being instant, so five take 1 s; with the 0.4 s burst
    // and the 1 s wait the layer leaves after 2.4 s.
    auto* wiggle =
        engine::Sequence::create(engine::RotateTo::create(0.1f, 10.f), engine::RotateTo::create(0.1f, -10.f),
                                 engine::RotateTo::create(0.f, 0.f));
    m_pLock->runAction(engine::Sequence::create(
        engine::Repeat::create(wiggle, 5),
        engine::Spawn::create(engine::ScaleTo::create(0.4f, 2.f), engine::FadeOut::create(0.4f)),
        engine::DelayTime::create(1.f), engine::CallFunc::create([this] { removeSelf(); })));
}

void AxUnlockLayer::removeSelf() {
    AxSceneRouter::go(AxSceneRouter::Destination::RoleScene);
}

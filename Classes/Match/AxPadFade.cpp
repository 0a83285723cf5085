/*
 * Sets the opacity of the parent's AxGameButton children from the current input mode, at once on
 * entering the stage and with a fade on each change notice after that. The observer captures this
 * node, so it is registered in onEnter and removed in onExit.
 */
#include "Match/AxPadFade.h"

#include "Match/AxGameButton.h"
#include "SDK/Cores/AxInputMode.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/notification_center.h"

namespace {
constexpr int kFadeTag = 0x70ad;
}

AxPadFade* AxPadFade::create() {
    return engine::createAutoreleased<AxPadFade>();
}

void AxPadFade::onEnter() {
    engine::Node::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, AxInputMode::kChanged,
                                                           [this](engine::Ref*) { follow(true); });
    // The mode may have changed while no observer was registered, so the buttons are brought in
    // line without a fade.
    follow(false);
}

void AxPadFade::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, AxInputMode::kChanged);
    engine::Node::onExit();
}

void AxPadFade::follow(bool animate) {
    engine::Node* pad = getParent();
    if (!pad) return;
    const unsigned char opacity = AxInputMode::instance()->usingKeys() ? kFadedOpacity : 255;
    for (engine::Node* child : pad->getChildren()) {
        auto* button = dynamic_cast<AxGameButton*>(child);
        if (!button) continue;
        button->setCascadeOpacityEnabled(true);
        // A fade still under way would go on writing its own opacity against the new one.
        button->stopActionByTag(kFadeTag);
        if (!animate) {
            button->setOpacity(opacity);
            continue;
        }
        engine::Action* fade = engine::FadeTo::create(kSeconds, opacity);
        fade->setTag(kFadeTag);
        button->runAction(fade);
    }
}

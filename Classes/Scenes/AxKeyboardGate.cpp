/*
 * Decides from the running scene whether the keys belong to the players or to the focus over the
 * buttons. One check covers a match, the other the two-player role screen; both look only at the
 * scene's direct children. axGateKeyboardFocus() joins them with the options screen's key binding
 * into one gate. The checks store nothing, so a pop-up changes the next answer.
 */
#include "Scenes/AxKeyboardGate.h"

#include "Match/AxGameScene.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "SDK/Cores/AxModalLayer.h"
#include "Scenes/Options/AxOptionsLayer.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Player/AxRoleLayer.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/ui/keyboard_focus.h"

bool axMatchOwnsTheKeys() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    bool match = false;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<AxGameScene*>(child)) match = true;
    if (!match) return false;
    // The tutorial's spotlight is part of play; any other pop-up stops it.
    for (const AxModalLayer* layer : AxModalLayer::allLayers())
        if (layer->isRunning() && layer->isVisibleInTree() && !dynamic_cast<const AxMaskLayer*>(layer))
            return false;
    return true;
}

bool axTwoPlayerRoleScreenOwnsTheKeys() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren()) {
        auto* screen = dynamic_cast<AxPlayerScene*>(child);
        // While the equipment layer is there, the role screen does not claim the keys.
        if (!screen || screen->getEquipLayer()) continue;
        const AxRoleLayer* role = screen->getRoleLayer();
        if (role && role->isTwoPlayers() && role->isRunning())
            return !role->getChildByTag(AxRoleLayer::kPopupTag);
    }
    return false;
}

void axGateKeyboardFocus() {
    // Without a keyboard focus nothing is installed, so call this once the director has one.
    if (engine::KeyboardFocus* focus = engine::Director::getInstance()->getKeyboardFocus())
        focus->setGate([] { return !axMatchOwnsTheKeys() && !axTwoPlayerRoleScreenOwnsTheKeys() &&
                               !AxOptionsLayer::isBindingKey(); });
}

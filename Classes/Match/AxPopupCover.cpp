#include "Match/AxPopupCover.h"

#include "SDK/Cores/AxMaskLayer.h"
#include "SDK/Cores/AxModalLayer.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/ui/touch.h"

namespace {

bool covers(const engine::Node* root, engine::Touch& tap, int priority) {
    for (const engine::Node* child : root->getChildren()) {
        auto* popup = dynamic_cast<const AxModalLayer*>(child);
        // A pop-up registered later at the same priority is asked first.
        if (popup && popup->isRunning() && popup->getLayerTouchPriority() <= priority) {
            auto* mask = dynamic_cast<const AxMaskLayer*>(popup);
            // The spotlight only blocks outside its circle (its test has no side effect).
            if (!mask || const_cast<AxMaskLayer*>(mask)->touchBegan(&tap)) return true;
        }
        if (covers(child, tap, priority)) return true;
    }
    return false;
}

}  // namespace

bool isCoveredByPopup(const engine::Node* node, int priority) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!node || !scene) return false;
    const engine::Size size = node->getContentSize();
    engine::Touch tap(0, node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
    return covers(scene, tap, priority);
}

#include "Match/AxPopupCover.h"

#include "SDK/Cores/AxMaskLayer.h"
#include "SDK/Cores/AxModalLayer.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"

namespace {

bool covers(const engine::Node* root, const engine::Vec2& tap, int priority) {
    for (const engine::Node* child : root->getChildren()) {
        auto* popup = dynamic_cast<const AxModalLayer*>(child);
        // A pop-up registered later at the same priority is asked first.
        if (popup && popup->isRunning() && popup->getLayerTouchPriority() <= priority) {
            // Every pop-up takes every touch, except that the spotlight lets its circle through.
            auto* mask = dynamic_cast<const AxMaskLayer*>(popup);
            if (!mask || mask->blocks(tap)) return true;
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
    return covers(scene, node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}), priority);
}

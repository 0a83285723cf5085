#include "Match/AxPopupCover.h"

#include "SDK/Cores/AxMaskLayer.h"
#include "SDK/Cores/AxModalLayer.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"

namespace {

bool inScene(const engine::Node* node, const engine::Node* scene) {
    while (node && node != scene) node = node->getParent();
    return node != nullptr;
}

}  // namespace

// Any pop-up on stage in the running scene that takes the tap covers the node; which one is asked
// first does not matter (the spotlight's test has no side effect). The pop-ups are few, the scene's
// nodes many: the pop-ups are walked, not the scene.
bool isCoveredByPopup(const engine::Node* node, int priority) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!node || !scene) return false;
    for (AxModalLayer* popup : AxModalLayer::allLayers()) {
        if (!popup->isRunning() || popup->getLayerTouchPriority() > priority || !inScene(popup, scene))
            continue;
        auto* mask = dynamic_cast<AxMaskLayer*>(popup);
        if (!mask) return true;
        // The spotlight only blocks outside its circle. Asked every tick of a match, so the node's
        // place on screen is worked out only when a spotlight is up.
        const engine::Size size = node->getContentSize();
        if (mask->blocks(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}))) return true;
    }
    return false;
}

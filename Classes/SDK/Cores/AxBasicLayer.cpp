/*
 * Ties touch registration to the time the layer is on stage: onEnter registers it and onExit takes
 * it off again. Returning true from touchBegan is what claims the touch.
 */
#include "SDK/Cores/AxBasicLayer.h"

#include <memory>

#include "SDK/Cores/AxTouchRegistration.h"

AxBasicLayer::~AxBasicLayer() {
    // Repeated here so that no registration outlives a layer destroyed without onExit.
    uikit::unregisterTargeted(this);
}

AxBasicLayer* AxBasicLayer::create(int touchPriority) {
    // The unique_ptr deletes the layer if init fails; on success the autorelease pool takes over.
    auto layer = std::make_unique<AxBasicLayer>(touchPriority);
    if (!layer->init()) return nullptr;
    layer->autorelease();
    return layer.release();
}

bool AxBasicLayer::init() {
    return engine::Layer::init();
}

void AxBasicLayer::onEnter() {
    uikit::registerTargeted(this, m_nTouchPriority);
    engine::Layer::onEnter();
}

void AxBasicLayer::onExit() {
    uikit::unregisterTargeted(this);
    engine::Layer::onExit();
}

bool AxBasicLayer::touchBegan(engine::Touch*) {
    return true;
}

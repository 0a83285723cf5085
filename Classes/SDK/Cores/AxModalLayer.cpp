/*
 * Ties a layer's life to two lists: the constructor and destructor keep the list of existing
 * layers, while init() adds the layer to the touch dispatcher and onExit() or the destructor takes
 * it out.
 */
#include "SDK/Cores/AxModalLayer.h"

#include <memory>

#include "SDK/Cores/AxTouchRegistration.h"
#include "engine/core/director.h"
#include "engine/ui/menu.h"

namespace {

// A static inside a function is built on first use, so the list exists before the first layer adds
// itself.
std::vector<AxModalLayer*>& layers() {
    static std::vector<AxModalLayer*> all;
    return all;
}

}  // namespace

AxModalLayer::AxModalLayer(int touchPriority) : m_nTouchPriority(touchPriority) {
    layers().push_back(this);
}

// A pop-up made but never shown must not stay in the dispatcher after it is freed.
AxModalLayer::~AxModalLayer() {
    uikit::unregisterTargeted(this);
    std::erase(layers(), this);
}

const std::vector<AxModalLayer*>& AxModalLayer::allLayers() {
    return layers();
}

AxModalLayer* AxModalLayer::create(int touchPriority) {
    auto layer = std::make_unique<AxModalLayer>(touchPriority);
    // On failure the unique_ptr frees the layer, and its destructor takes it off the list again.
    if (!layer->init()) return nullptr;
    layer->autorelease();
    return layer.release();
}

bool AxModalLayer::init() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0}, win.width, win.height)) return false;
    // Registered only once the colour layer has been set up, so a failed init() leaves no delegate
    // behind.
    uikit::registerTargeted(this, m_nTouchPriority);
    return true;
}

void AxModalLayer::onEnter() {
    engine::LayerColor::onEnter();
}

void AxModalLayer::onExit() {
    uikit::unregisterTargeted(this);
    engine::LayerColor::onExit();
}

bool AxModalLayer::touchBegan(engine::Touch*) {
    return true;
}

engine::Menu* AxModalLayer::addTouchMenu(int priority, int z) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->setTouchPriority(priority);
    addChild(menu, z);
    return menu;
}

/*
 * Ties a node's touch and key handlers to its time on stage, and draws a plain coloured rectangle
 * for the derived layer. Setters record the wanted state and reach the dispatchers only while the
 * layer runs. onEnter registers whatever is enabled and onExit removes it, but the flags stay set,
 * so a layer that enters again gets its input back.
 */
#include "engine/nodes/layer.h"

#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/ui/touch_dispatcher.h"

namespace engine {

namespace {
TouchDispatcher& touches() {
    return *Director::getInstance()->getTouchDispatcher();
}
KeyboardDispatcher& keys() {
    return *Director::getInstance()->getKeyboardDispatcher();
}
}  // namespace

Layer* Layer::create() {
    auto* l = new Layer();
    // init runs before autorelease, so a failed layer is still owned here alone and can be deleted
    // directly.
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    if (m_touchMode == TouchMode::OneByOne) {
        touches().addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
    } else {
        touches().addStandardDelegate(this, m_touchPriority);
    }
}

// Both kinds are removed whatever m_touchMode says, because setTouchMode stores the new mode
// before the old registration is taken out. The casts pick the base class, since the layer is both
// kinds of delegate.
void Layer::unregisterTouch() {
    touches().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    touches().removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::reRegisterTouch() {
    // Off stage or with touches disabled there is no registration to renew; onEnter will use the
    // values stored by then.
    if (!m_touchEnabled || !m_running) return;
    // Mode, priority and swallowing are handed over at registration, so a change needs a removal
    // and a fresh registration.
    unregisterTouch();
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool on) {
    // Returning on an unchanged value keeps a repeated call from registering the layer twice.
    if (m_touchEnabled == on) return;
    m_touchEnabled = on;
    if (!m_running) return;
    if (on) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    m_touchMode = mode;
    reRegisterTouch();
}

void Layer::setTouchPriority(int priority) {
    m_touchPriority = priority;
    reRegisterTouch();
}

void Layer::setSwallowsTouches(bool on) {
    // This value is passed on only in OneByOne mode; a standard registration does not carry it.
    m_swallowsTouches = on;
    reRegisterTouch();
}

void Layer::setKeypadEnabled(bool on) {
    if (m_keypadEnabled == on) return;
    m_keypadEnabled = on;
    if (!m_running) return;
    if (on) {
        keys().addKeypadDelegate(this);
    } else {
        keys().removeKeypadDelegate(this);
    }
}

void Layer::setKeyboardEnabled(bool on) {
    if (m_keyboardEnabled == on) return;
    m_keyboardEnabled = on;
    if (!m_running) return;
    if (on) {
        keys().addKeyboardDelegate(this);
    } else {
        keys().removeKeyboardDelegate(this);
    }
}

void Layer::onEnter() {
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) keys().addKeypadDelegate(this);
    if (m_keyboardEnabled) keys().addKeyboardDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (m_touchEnabled) unregisterTouch();
    if (m_keypadEnabled) keys().removeKeypadDelegate(this);
    if (m_keyboardEnabled) keys().removeKeyboardDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init sets the window's size, so the requested size has to be set after it.
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& t) {
    // The displayed values are read on each draw, so colour and opacity changes need no rebuild.
    // At opacity 128 a red of 200 is submitted as 100.
    const Color3B c = getDisplayedColor();
    const uint8_t a = getDisplayedOpacity();
    // Premultiplied, like every texture the renderer draws.
    const Color4B pc{static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                     static_cast<uint8_t>(c.b * a / 255), a};
    const float w = m_contentSize.width, h = m_contentSize.height;
    auto corner = [&](float x, float y) {
        Vec2 p = t.apply(Vec2{x, y});
        return Vertex{p.x, p.y, pc, 0.f, 0.f};
    };
    // Corners go top left, bottom left, top right, bottom right, with y pointing up.
    Quad q{corner(0, h), corner(0, 0), corner(w, h), corner(w, 0)};
    DrawState state;
    state.program = "ShaderPosition_uColor";
    renderer.submitQuads(&q, 1, state);
}

}  // namespace engine

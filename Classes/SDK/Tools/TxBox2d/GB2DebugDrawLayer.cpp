/*
 * Hooks a Box2D debug drawer into the engine's world and replays it through the renderer each time
 * the layer draws. The world is kept as a plain pointer that may outlive its target, so the code
 * here reaches it through liveWorld, which yields null once GB2Engine owns a different world or
 * none. The layer owns the drawer, while the world only borrows it.
 */
#include "SDK/Tools/TxBox2d/GB2DebugDrawLayer.h"

#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "SDK/Tools/TxBox2d/b2Controller.h"

namespace gbox2d {

GB2DebugDrawLayer* GB2DebugDrawLayer::create() {
    return engine::createAutoreleased<GB2DebugDrawLayer>();
}

bool GB2DebugDrawLayer::initDraw() {
    if (!engine::Layer::init()) return false;
    GB2Engine* e = GB2Engine::sharedInstance();
    if (!e || !e->getworld()) return false;
    auto draw = std::make_unique<GLESDebugDraw>(PTM_RATIO);
    draw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit | b2Draw::e_pairBit |
                   b2Draw::e_centerOfMassBit);
    // Must come before setDebugDraw, which installs the drawer only into a world that liveWorld
    // accepts.
    m_pWorld = e->getworld();
    setDebugDraw(draw.release());
    setVisible(false);
    setKeyboardEnabled(true);
    return true;
}

GB2DebugDrawLayer::~GB2DebugDrawLayer() {
    // The drawer is freed with this layer, so a world that goes on must drop its pointer first.
    if (b2World* w = liveWorld()) w->SetDebugDraw(nullptr);
}

b2World* GB2DebugDrawLayer::liveWorld() const {
    GB2Engine* e = GB2Engine::peekInstance();
    return (m_pWorld && e && e->getworld() == m_pWorld) ? m_pWorld : nullptr;
}

void GB2DebugDrawLayer::setWorld(b2World* world) {
    if (b2World* w = liveWorld()) w->SetDebugDraw(nullptr);
    m_pWorld = world;
    if (b2World* w = liveWorld()) w->SetDebugDraw(m_pDebugDraw.get());
}

void GB2DebugDrawLayer::setDebugDraw(GLESDebugDraw* draw) {
    m_pDebugDraw.reset(draw);
    if (b2World* w = liveWorld()) w->SetDebugDraw(m_pDebugDraw.get());
}

void GB2DebugDrawLayer::keyPressed(engine::KeyCode key) {
    if (key == engine::KeyCode::F3) toggle();
}

void GB2DebugDrawLayer::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    engine::Layer::draw(renderer, transform);
    b2World* world = liveWorld();
    if (!world || !m_pDebugDraw) return;
    m_pDebugDraw->begin(&renderer, transform);
    world->DebugDraw();
    if (GB2Engine* e = GB2Engine::peekInstance(); e && e->getControllers())
        e->getControllers()->Draw(m_pDebugDraw.get());
    m_pDebugDraw->end();
}

}  // namespace gbox2d

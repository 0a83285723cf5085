/*
 * Runs the change from one scene to another as a scene of its own, which retains both until it is
 * destroyed. onEnter tells both scenes that the change has begun and calls startEffect, whose
 * timed action ends in finish; that asks the director to put the incoming scene in place. onExit
 * and cleanup then pass the end on to the outgoing scene. TransitionFade replaces the drawing and
 * counts its own progress, but still relies on the base class timer to finish.
 */
#include "engine/nodes/transition.h"

#include <algorithm>

#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/nodes/layer.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* t = new TransitionScene();
    // Deleting a half-initialised transition is enough to undo it: the destructor releases
    // whichever scenes were already set.
    if (!t->initWithDuration(duration, incoming)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!Scene::init() || !incoming) return false;
    m_duration = duration;
    m_in = incoming;
    m_in->retain();
    m_out = Director::getInstance()->getRunningScene();
    if (!m_out) {
        // Nothing to leave: an empty scene stands for the outgoing one.
        m_out = Scene::create();
        if (!m_out) return false;
    }
    m_out->retain();
    // A scene cannot give way to itself. Both pointers are retained by now, even when they are the
    // same scene, so the destructor's two releases balance.
    return m_in != m_out;
}

TransitionScene::~TransitionScene() {
    if (m_in) m_in->release();
    if (m_out) m_out->release();
}

void TransitionScene::takeOutgoing(Scene* running) {
    if (!running || running == m_out) return;
    // The new scene is retained before the old one is let go. This has to happen before onEnter,
    // which already sends the outgoing scene its first event.
    running->retain();
    m_out->release();
    m_out = running;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    m_out->onExitTransitionDidStart();
    m_in->onEnter();
    startEffect();
}

void TransitionScene::startEffect() {
    runAction(Sequence::create(DelayTime::create(m_duration), CallFunc::create([this] { finish(); })));
}

void TransitionScene::finish() {
    m_in->setVisible(true);
    m_out->setVisible(false);
    Director::getInstance()->replaceSceneKeepingOutgoing(m_in);
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The outgoing scene leaves before the incoming one hears that the transition is over.
    m_out->onExit();
    m_in->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Only the outgoing scene is cleaned up, since the incoming one goes on running.
    m_out->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    Scene::visit(renderer, parentTransform, parentDirty);
    // The scene visited last is drawn over the other.
    if (m_inOnTop) {
        m_out->visit(renderer, parentTransform, parentDirty);
        m_in->visit(renderer, parentTransform, parentDirty);
    } else {
        m_in->visit(renderer, parentTransform, parentDirty);
        m_out->visit(renderer, parentTransform, parentDirty);
    }
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, incoming)) {
        delete t;
        return nullptr;
    }
    t->m_color = color;
    t->autorelease();
    return t;
}

void TransitionFade::startEffect() {
    m_progress = 0.f;
    schedule(
        [this](float dt) {
            // With a duration of 2 s, a tick of 0.5 s adds 0.25. A zero duration jumps straight to
            // 1 instead of dividing by zero.
            m_progress = m_duration > 0.f ? std::min(1.f, m_progress + dt / m_duration) : 1.f;
        },
        0.f, "fade");
    TransitionScene::startEffect();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    // First half: the outgoing scene under a thickening veil; second half: the incoming one as it clears.
    Scene* shown = m_progress < 0.5f ? m_out : m_in;
    shown->visit(renderer, parentTransform, parentDirty);
    // The veil peaks where the scenes swap: progress 0.25 gives 0.5 (alpha 127), 0.5 gives 1
    // (alpha 255) and 0.75 gives 0.5 again.
    const float veil = m_progress < 0.5f ? m_progress * 2.f : (1.f - m_progress) * 2.f;
    const uint8_t a = static_cast<uint8_t>(veil * 255.f);
    const Size s = getContentSize();
    // The colour is premultiplied by the veil's alpha: a channel of 200 at alpha 127 becomes 99.
    const Color4B c{static_cast<uint8_t>(m_color.r * a / 255), static_cast<uint8_t>(m_color.g * a / 255),
                    static_cast<uint8_t>(m_color.b * a / 255), a};
    auto v = [&](float x, float y) {
        Vec2 p = parentTransform.apply(Vec2{x, y});
        return Vertex{p.x, p.y, c, 0.f, 0.f};
    };
    Quad q{v(0, s.height), v(0, 0), v(s.width, s.height), v(s.width, 0)};
    DrawState state;
    state.program = "ShaderPosition_uColor";
    renderer.submitQuads(&q, 1, state);
}

}  // namespace engine

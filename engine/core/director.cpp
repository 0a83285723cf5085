#include "engine/core/director.h"

#include <algorithm>
#include <thread>

#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/core/display_stats.h"
#include "engine/core/gl_view.h"
#include "engine/core/notification_center.h"
#include "engine/core/renderer.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/transition.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/touch_dispatcher.h"

namespace engine {

namespace {
std::unique_ptr<Director>& slot() {
    static std::unique_ptr<Director> s;
    return s;
}
}  // namespace

Director* Director::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new Director());
    return s.get();
}

Director* Director::peekInstance() {
    return slot().get();
}

void Director::destroyInstance() {
    auto& s = slot();
    // What was made before the first frame (a window opened and closed again: its renderer's default
    // shader programs) waits in the pool with or without a director: the end of the run drains it.
    if (!s) {
        ReleasePool::instance().drain();
        return;
    }
    Director* d = s.get();
    d->m_stats.reset();
    if (d->m_runningScene) {
        d->m_runningScene->onExitTransitionDidStart();
        d->m_runningScene->onExit();
        d->m_runningScene->cleanup();
    }
    // Nodes freed below still look the director up to unschedule themselves: keep it reachable.
    if (d->m_nextScene) std::exchange(d->m_nextScene, nullptr)->release();
    if (d->m_deferredScene) std::exchange(d->m_deferredScene, nullptr)->release();
    if (d->m_runningScene) std::exchange(d->m_runningScene, nullptr)->release();
    // The focus ring is a node too.
    d->m_keyboardDispatcher->removeKeyboardDelegate(d->m_keyboardFocus.get());
    d->m_keyboardFocus.reset();
    ReleasePool::instance().drain();
    s.reset();
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_keyboardDispatcher(std::make_unique<KeyboardDispatcher>()),
      m_keyboardFocus(std::make_unique<KeyboardFocus>()) {
    m_keyboardDispatcher->addKeyboardDelegate(m_keyboardFocus.get());
    NotificationCenter::getInstance()->setMainThread(std::this_thread::get_id());
    ActionManager* actions = m_actionManager.get();
    m_scheduler->scheduleUpdate(actions, Scheduler::kSystemPriority,
                                [actions](float dt) { actions->update(dt); });
}

Director::~Director() {
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
}

Size Director::getWinSize() const {
    return m_view ? m_view->getDesignResolutionSize() : Size{1136.f, 640.f};
}
Size Director::getVisibleSize() const {
    return getWinSize();
}
Vec2 Director::getVisibleOrigin() const {
    return {};
}

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(m_runningScene == nullptr, "a scene is already running; use replaceScene");
    replaceScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (isTransitionRunning()) {
        // Taking over now would leave the transition's incoming scene entered and never exited, and
        // the new scene never entered: it waits for the transition to hand over.
        scene->retain();
        if (m_deferredScene) m_deferredScene->release();
        m_deferredScene = scene;
        return;
    }
    queueScene(scene, true);
}

void Director::replaceSceneKeepingOutgoing(Scene* scene) {
    queueScene(scene, false);
}

void Director::queueScene(Scene* scene, bool cleanupOutgoing) {
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
    m_cleanupOutgoing = cleanupOutgoing;
}

bool Director::isTransitionRunning() const {
    return dynamic_cast<TransitionScene*>(m_runningScene) != nullptr;
}

void Director::setNextScene() {
    Scene* incoming = m_nextScene;
    m_nextScene = nullptr;
    const bool outgoingIsTransition = isTransitionRunning();
    const bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming) != nullptr;
    Scene* outgoing = m_runningScene;
    // A transition asked for while another one ran was made with that one as its outgoing scene.
    if (incomingIsTransition && outgoing) {
        auto* transition = static_cast<TransitionScene*>(incoming);
        if (transition->getInScene() == outgoing) {
            // It would bring in the scene that already runs: nothing to change.
            log("scene change to the running scene ignored");
            incoming->release();
            return;
        }
        transition->takeOutgoing(outgoing);
    }
    // A transition takes over the outgoing scene and tells it about leaving itself.
    if (!incomingIsTransition && outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (m_cleanupOutgoing) outgoing->cleanup();
    }
    m_runningScene = incoming;
    // The scene a transition brings in has been entered by the transition already.
    if (!outgoingIsTransition) {
        m_touchDispatcher->cancelAllTouches();
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
    if (outgoing) outgoing->autorelease();
    m_cleanupOutgoing = true;
    // The transition has handed over: the request that waited for it goes at the end of the next tick.
    if (m_deferredScene && !isTransitionRunning()) {
        queueScene(m_deferredScene, true);
        std::exchange(m_deferredScene, nullptr)->release();
    }
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) m_animationInterval = seconds;
}

void Director::startAnimation() {
    m_animating = true;
    m_accumulator = 0.0;
}

void Director::stopAnimation() {
    m_animating = false;
}
void Director::pause() {
    m_paused = true;
}
void Director::resume() {
    m_paused = false;
}

void Director::setDisplayStats(bool on) {
    m_displayStats = on;
    if (!on) m_stats.reset();
}

std::string Director::getDisplayStatsText() const {
    return m_stats ? m_stats->text() : std::string();
}

void Director::tick(float dt) {
    for (int i = 0; i < m_ticksPerTick; ++i) {
        NotificationCenter::getInstance()->dispatchQueued();
        if (!m_paused) m_scheduler->update(dt);
        if (m_nextScene) {
            setNextScene();
            break;
        }
    }
    ++m_totalFrames;
}

void Director::draw() {
    if (m_renderer && m_renderer->drawsFrames()) {
        const Rect viewport =
            m_view ? m_view->getViewport() : Rect{0.f, 0.f, getWinSize().width, getWinSize().height};
        m_renderer->beginFrame(getWinSize(), viewport);
        if (m_runningScene) m_runningScene->visit(*m_renderer, AffineTransform::identity(), false);
        if (m_stats) m_stats->draw(*m_renderer);
        m_renderer->endFrame();
        if (m_stats) m_stats->frameEnded(m_renderer->drawCalls());
    }
    ReleasePool::instance().drain();
}

void Director::drawScene() {
    if (!m_animating) {
        ReleasePool::instance().drain();
        return;
    }
    startFrameStats();
    if (!m_tickGate || m_tickGate()) tick(static_cast<float>(m_animationInterval));
    draw();
}

void Director::startFrameStats() {
    if (!m_displayStats || !m_renderer || !m_renderer->drawsFrames()) return;
    if (!m_stats) m_stats = std::make_unique<DisplayStats>();
    m_stats->frameStarted();
}

int Director::mainLoop(double elapsedSeconds) {
    if (!m_animating) {
        ReleasePool::instance().drain();
        return 0;
    }
    startFrameStats();
    m_accumulator += elapsedSeconds;
    int ticks = 0;
    while (m_accumulator >= m_animationInterval && ticks < kMaxCatchUpTicks) {
        if (m_tickGate && !m_tickGate()) {
            m_accumulator = std::min(m_accumulator, kMaxCatchUpTicks * m_animationInterval);
            break;
        }
        tick(static_cast<float>(m_animationInterval));
        m_accumulator -= m_animationInterval;
        ++ticks;
    }
    if (ticks == kMaxCatchUpTicks) m_accumulator = 0.0;
    draw();
    return ticks;
}

}  // namespace engine

#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class ActionManager;
class DisplayStats;
class GLView;
class KeyboardDispatcher;
class KeyboardFocus;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the frame loop and owns what every node shares: the scheduler, the action manager, the touch
// and keyboard dispatchers, the running scene. Main thread only.
//
// A frame: queued notifications are delivered, the scheduler runs one tick (frame-start updates,
// then actions, then the other updates by priority, then timers), a scene change asked for during the tick
// happens, the scene is drawn (unless the renderer draws no frames: see Renderer::drawsFrames), and
// the release pool is drained. A scene replaced mid-frame keeps running
// until that frame ends.
class Director {
  public:
    static Director* getInstance();
    // The director if one exists, without making one (for destructors).
    static Director* peekInstance();
    // Tears everything down: the running scene, timers, actions, handlers. Tests call this between
    // cases; the next getInstance makes a fresh director.
    static void destroyInstance();

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    KeyboardDispatcher* getKeyboardDispatcher() const { return m_keyboardDispatcher.get(); }
    // The arrows, Tab and Return on the buttons of every screen.
    KeyboardFocus* getKeyboardFocus() const { return m_keyboardFocus.get(); }

    void setOpenGLView(GLView* view) { m_view = view; }
    GLView* getOpenGLView() const { return m_view; }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }

    // The design area in points (what the game lays out against).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Scene changes happen at the end of the current tick (before drawing). A replacement asked for
    // while a transition runs waits until the transition has brought its scene in, and then replaces
    // that scene; of several such requests the last one wins. So every scene that runs was entered,
    // and every scene that goes was exited first.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    // True while a scene change is waiting for the end of the tick or for a transition to end.
    bool hasPendingScene() const { return m_nextScene != nullptr || m_deferredScene != nullptr; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_animating; }
    // Pausing stops time (timers, updates, actions) but keeps drawing.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // Frames per second, the last frame's draw calls and the time of a frame's work in the bottom-left
    // corner of every drawn frame.
    void setDisplayStats(bool on);
    bool isDisplayStats() const { return m_displayStats; }
    // The statistics' text as last shown, "" when off or not yet refreshed.
    std::string getDisplayStatsText() const;
    void setClearColor(const Color4F& c) { m_clearColor = c; }
    const Color4F& getClearColor() const { return m_clearColor; }

    // One frame of one tick (the animation interval).
    void drawScene();
    // Real time has passed: runs as many ticks as fit (at most kMaxCatchUpTicks; the rest is dropped
    // so a stall does not turn into a fast-forward) and draws once. Returns the ticks run.
    int mainLoop(double elapsedSeconds);
    static constexpr int kMaxCatchUpTicks = 5;

    unsigned long getTotalFrames() const { return m_totalFrames; }

    // Fast-forward: every tick the frame loop runs becomes `ticks` ticks of the same interval, run
    // back to back (1, the default, is real time), so something recorded can be played to its end at
    // speed and still tick by tick. A scene change ends that run early; the frame draws once.
    void setTicksPerTick(int ticks) { m_ticksPerTick = ticks < 1 ? 1 : ticks; }
    int getTicksPerTick() const { return m_ticksPerTick; }

    // Holds ticks back until something outside the frame loop is ready for them (the other side of a
    // match played over a network). Asked before every tick: a tick it refuses does not run, and the
    // frame is drawn as it stands, so the screen stays alive. Time that passes meanwhile catches up
    // afterwards by at most kMaxCatchUpTicks. An empty function removes the gate.
    using TickGate = std::function<bool()>;
    void setTickGate(TickGate gate) { m_tickGate = std::move(gate); }
    // From the gate, as it refuses a tick: that tick's time is given up, never caught up (the frame
    // loop falls a tick behind the clock on purpose, to let another one catch up).
    void giveBackTick() { m_accumulator = std::max(0.0, m_accumulator - m_animationInterval); }

  private:
    Director();
    ~Director();
    friend struct std::default_delete<Director>;

    void tick(float dt);
    void draw();
    void startFrameStats();
    void setNextScene();
    void queueScene(Scene* scene, bool cleanupOutgoing);
    bool isTransitionRunning() const;

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeyboardDispatcher> m_keyboardDispatcher;
    std::unique_ptr<KeyboardFocus> m_keyboardFocus;
    GLView* m_view = nullptr;
    Renderer* m_renderer = nullptr;
    Scene* m_runningScene = nullptr;   // retained
    Scene* m_nextScene = nullptr;      // retained
    Scene* m_deferredScene = nullptr;  // retained: asked for while a transition runs
    bool m_cleanupOutgoing = true;
    double m_animationInterval = 1.0 / 60.0;
    double m_accumulator = 0.0;
    bool m_animating = true;
    bool m_paused = false;
    bool m_displayStats = false;
    std::unique_ptr<DisplayStats> m_stats;  // while the statistics are on
    Color4F m_clearColor{0.f, 0.f, 0.f, 1.f};
    unsigned long m_totalFrames = 0;
    int m_ticksPerTick = 1;
    TickGate m_tickGate;

    friend class TransitionScene;
    void replaceSceneKeepingOutgoing(Scene* scene);
};

}  // namespace engine

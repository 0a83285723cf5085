#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Drives everything that happens over time, one tick at a time (main thread only).
//
// Per-frame updates run in priority order (smaller first; equal priorities in the order they were
// added), then timers in the order they were added. A timer of interval i fires on the first tick at
// which at least i seconds have passed since it last fired (or since it was scheduled, after its
// delay); it fires at most once per tick and keeps the remainder, so a 0.05 s timer at 60 ticks per
// second fires every third tick without drifting. Interval 0 fires every tick.
//
// Targets are opaque keys (a node's address). Pausing a target holds its updates and timers; time
// does not pass for them while paused. Anything scheduled or unscheduled from inside a callback takes
// effect from the next tick, except that an unscheduled callback is never called again.
class Scheduler {
  public:
    using Update = std::function<void(float dt)>;
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;
    // The very first update of a tick, ahead of the system's (the actions): for whoever must see the
    // tick before anything moves in it.
    static constexpr int kFrameStartPriority = INT_MIN;
    static constexpr int kSystemPriority = INT_MIN + 1;

    void scheduleUpdate(void* target, int priority, Update update);
    void unscheduleUpdate(void* target);

    // repeat: number of firings after the first (kRepeatForever for no end); delay: before the first.
    void schedule(void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.f);
    void scheduleOnce(void* target, const std::string& key, Callback callback, float delay);
    void unschedule(void* target, const std::string& key);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(void* target, const std::string& key) const;
    // What is scheduled now, of every target: per-frame updates and timers.
    size_t updateCount() const;
    size_t timerCount() const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Speeds up or slows down every callback's dt (1 is real time).
    void setTimeScale(float s) { m_timeScale = s; }
    float getTimeScale() const { return m_timeScale; }

    void update(float dt);

  private:
    struct UpdateEntry {
        void* target;
        int priority;
        std::unique_ptr<Update> fn;  // called where it lies: a tick copies no function
        bool removed = false;
    };
    struct Timer {
        void* target;
        std::string key;
        std::unique_ptr<Callback> fn;
        float interval;
        unsigned repeatsLeft;
        float delay;
        float elapsed = 0.f;
        bool delayDone = false;
        bool removed = false;
    };

    void compact();

    std::vector<UpdateEntry> m_updates;
    std::vector<Timer> m_timers;
    std::vector<void*> m_paused;
    float m_timeScale = 1.f;
    bool m_updating = false;
    bool m_compactDue = false;  // something was marked removed, or added out of order
};

}  // namespace engine

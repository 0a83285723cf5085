#include "engine/core/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Ticks are float fractions of a second; without a little slack 3 x (1/60) would fall short of 0.05.
constexpr float kSlack = 1e-5f;
}  // namespace

void Scheduler::scheduleUpdate(void* target, int priority, Update update) {
    for (UpdateEntry& e : m_updates)
        if (!e.removed && e.target == target) e.removed = m_compactDue = true;
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const UpdateEntry& e) { return p < e.priority; });
    if (m_updating) {
        // Inserting would disturb the running loop; append now, order on the next compaction.
        m_updates.push_back({target, priority, std::make_unique<Update>(std::move(update))});
        m_compactDue = true;
    } else {
        m_updates.insert(pos, {target, priority, std::make_unique<Update>(std::move(update))});
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (UpdateEntry& e : m_updates)
        if (e.target == target) e.removed = m_compactDue = true;
    if (!m_updating) compact();
}

void Scheduler::schedule(void* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay) {
    for (Timer& t : m_timers) {
        if (!t.removed && t.target == target && t.key == key) {
            // Rescheduling a running timer only changes its interval, as callers expect.
            t.interval = interval;
            return;
        }
    }
    Timer t{target, key, std::make_unique<Callback>(std::move(callback)), interval, repeat, delay};
    t.delayDone = delay <= 0.f;  // without a delay the first firing comes one interval from now
    m_timers.push_back(std::move(t));
}

void Scheduler::scheduleOnce(void* target, const std::string& key, Callback callback, float delay) {
    schedule(target, key, std::move(callback), 0.f, 0, delay);
}

void Scheduler::unschedule(void* target, const std::string& key) {
    for (Timer& t : m_timers)
        if (t.target == target && t.key == key) t.removed = m_compactDue = true;
    if (!m_updating) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (Timer& t : m_timers)
        if (t.target == target) t.removed = m_compactDue = true;
    unscheduleUpdate(target);
    std::erase(m_paused, target);
}

void Scheduler::unscheduleAll() {
    for (Timer& t : m_timers) t.removed = true;
    for (UpdateEntry& e : m_updates) e.removed = true;
    m_compactDue = true;
    m_paused.clear();
    if (!m_updating) compact();
}

bool Scheduler::isScheduled(void* target, const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

size_t Scheduler::updateCount() const {
    return std::count_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& u) { return !u.removed; });
}

size_t Scheduler::timerCount() const {
    return std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.removed; });
}

void Scheduler::pauseTarget(void* target) {
    if (!isTargetPaused(target)) m_paused.push_back(target);
}

void Scheduler::resumeTarget(void* target) {
    std::erase(m_paused, target);
}

bool Scheduler::isTargetPaused(void* target) const {
    return std::find(m_paused.begin(), m_paused.end(), target) != m_paused.end();
}

void Scheduler::compact() {
    // Most ticks nothing was added or taken away: the lists stand as they are.
    if (!m_compactDue) return;
    m_compactDue = false;
    std::erase_if(m_updates, [](const UpdateEntry& e) { return e.removed; });
    // Sorting takes a buffer from the heap; most ticks nothing was added and the order stands.
    const auto byPriority = [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority < b.priority;
    };
    if (!std::is_sorted(m_updates.begin(), m_updates.end(), byPriority))
        std::stable_sort(m_updates.begin(), m_updates.end(), byPriority);
    std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    m_updating = true;

    const size_t updateCount = m_updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (m_updates[i].removed || isTargetPaused(m_updates[i].target)) continue;
        // The function stays where it is while it runs, even if it schedules more and the list
        // moves (its entry is only marked if it unschedules itself).
        Update& fn = *m_updates[i].fn;
        fn(dt);
    }

    const size_t timerCount = m_timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* t = &m_timers[i];
        if (t->removed || isTargetPaused(t->target)) continue;
        t->elapsed += dt;
        if (!t->delayDone) {
            if (t->elapsed + kSlack < t->delay) continue;
            t->delayDone = true;
            t->elapsed = std::max(0.f, t->elapsed - t->delay);
        } else if (t->elapsed + kSlack < t->interval) {
            continue;
        } else {
            t->elapsed = t->interval > 0.f ? std::max(0.f, t->elapsed - t->interval) : 0.f;
            // One firing per tick: a slow tick must not turn into a burst of calls.
            if (t->interval > 0.f && t->elapsed > t->interval) t->elapsed = 0.f;
        }
        const float firedDt = t->interval > 0.f ? t->interval : dt;
        const bool last = t->repeatsLeft == 0;
        if (!last && t->repeatsLeft != kRepeatForever) --t->repeatsLeft;
        if (last) t->removed = m_compactDue = true;
        Callback& fn = *t->fn;  // where it lies, also if it schedules more timers and the list moves
        fn(firedDt);
    }

    m_updating = false;
    compact();
}

}  // namespace engine

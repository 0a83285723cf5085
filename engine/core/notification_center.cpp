/*
 * Delivers named notifications to registered handlers, at once on the main thread and through a
 * queue from other threads. `dispatchQueued` later runs the queued ones through the same
 * `deliver`. The mutex guards only the queue, so the observer list belongs to the main thread.
 * Removal during delivery only marks entries, and they are erased when the outermost delivery
 * ends.
 */
#include "engine/core/notification_center.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
std::unique_ptr<NotificationCenter>& instanceSlot() {
    static std::unique_ptr<NotificationCenter> s;
    return s;
}
}  // namespace

NotificationCenter::NotificationCenter() : m_mainThread(std::this_thread::get_id()) {}

NotificationCenter* NotificationCenter::getInstance() {
    auto& s = instanceSlot();
    if (!s) s.reset(new NotificationCenter());
    return s.get();
}

void NotificationCenter::destroyInstance() {
    instanceSlot().reset();
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, Handler handler, Ref* sender) {
    // The sender is not part of the pair. Entries marked removed do not count, so a handler can
    // remove itself and register again during delivery.
    for (const Observer& o : m_observers)
        if (!o.removed && o.target == target && o.name == name) return;  // one registration per pair
    if (target) target->m_observing = true;
    m_observers.push_back({target, name, std::move(handler), sender});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : m_observers)
        if (o.target == target && o.name == name) o.removed = true;
    // Erasing during a delivery would shift the entries that `deliver` is indexing, so the marks
    // wait for its final sweep.
    if (m_delivering == 0) std::erase_if(m_observers, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (Observer& o : m_observers)
        if (o.target == target) o.removed = true;
    if (m_delivering == 0) std::erase_if(m_observers, [](const Observer& o) { return o.removed; });
}

int NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<int>(std::count_if(m_observers.begin(), m_observers.end(),
                                          [&](const Observer& o) { return !o.removed && o.name == name; }));
}

int NotificationCenter::observerCount() const {
    return static_cast<int>(
        std::count_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    if (std::this_thread::get_id() != m_mainThread) {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back({name, RefPtr<Ref>(object)});
        return;
    }
    deliver(name, object);
}

void NotificationCenter::deliver(const std::string& name, Ref* object) {
    ++m_delivering;
    // Observers added while delivering wait for the next post; removed ones are skipped at once.
    const size_t count = m_observers.size();
    // Indexes rather than iterators, because a handler that adds an observer may make the vector
    // reallocate.
    for (size_t i = 0; i < count; ++i) {
        if (m_observers[i].removed || m_observers[i].name != name) continue;
        if (m_observers[i].sender && m_observers[i].sender != object) continue;
        Handler handler = m_observers[i].handler;  // the handler may remove its own entry
        handler(object);
    }
    // Handlers may post again, so deliveries nest; only the outermost one brings the counter to
    // zero and erases.
    if (--m_delivering == 0) std::erase_if(m_observers, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::dispatchQueued() {
    std::vector<Queued> batch;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Swapping the batch out lets handlers run without the lock, so other threads can keep
        // posting; what they add now waits for the next call.
        batch.swap(m_queue);
    }
    for (Queued& q : batch) deliver(q.name, q.object.get());
}

}  // namespace engine

/*
 * Keeps one ordered list of handlers and walks it for each touch event. A beginning touch gets a
 * Touch in m_touches, and a targeted handler that claims it has the id noted in its record; later
 * phases look up both by that id. Handlers may register or remove others from inside a callback,
 * so while m_dispatching is above zero the list is only appended to or flagged. Erasing and
 * sorting wait until the outermost dispatch finishes.
 */
#include "engine/ui/touch_dispatcher.h"

#include <algorithm>

namespace engine {

// Registering a delegate again retires its old record and appends a fresh one, so it moves ahead
// of its equals in priority and loses the touches it had claimed.
void TouchDispatcher::add(Handler h) {
    for (Handler& existing : m_handlers)
        if (!existing.removed && existing.key() == h.key()) existing.removed = true;
    h.order = ++m_order;
    m_handlers.push_back(std::move(h));
    if (m_dispatching == 0) compact();
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows) {
    if (!d) return;
    Handler h;
    h.targeted = d;
    h.priority = priority;
    h.swallows = swallows;
    add(std::move(h));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority) {
    if (!d) return;
    Handler h;
    h.standard = d;
    h.priority = priority;
    add(std::move(h));
}

// Matching is by address, so `d` must be the same interface pointer that was registered; under
// multiple inheritance a pointer to the whole object can differ from it.
void TouchDispatcher::removeDelegate(const void* d) {
    for (Handler& h : m_handlers)
        if (h.key() == d) h.removed = true;
    if (m_dispatching == 0) compact();
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler& h : m_handlers) h.removed = true;
    if (m_dispatching == 0) compact();
}

void TouchDispatcher::setPriority(const void* d, int priority) {
    for (Handler& h : m_handlers)
        if (!h.removed && h.key() == d) h.priority = priority;
    if (m_dispatching == 0) sortHandlers();
}

bool TouchDispatcher::isRegistered(const void* d) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [&](const Handler& h) { return !h.removed && h.key() == d; });
}

void TouchDispatcher::sortHandlers() {
    std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const Handler& a, const Handler& b) {
        const bool at = a.targeted != nullptr, bt = b.targeted != nullptr;
        // With priorities -128 and 0, -128 comes first; if both are 0 with orders 3 and 7, 7 comes
        // first.
        if (at != bt) return at;
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.order > b.order;
    });
}

void TouchDispatcher::compact() {
    std::erase_if(m_handlers, [](const Handler& h) { return h.removed; });
    sortHandlers();
}

void TouchDispatcher::handleTouch(TouchPhase phase, int id, const Vec2& location) {
    if (!m_enabled) return;
    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        // The old touch's end was lost: it is cancelled where it last was, so whoever holds it lets
        // go of what it holds there (and not of whatever lies under the new touch).
        if (auto held = m_touches.find(id); held != m_touches.end())
            handleTouch(TouchPhase::Cancelled, id, held->second->getLocation());
        touch = RefPtr<Touch>(new Touch(id, location));
        touch->release();  // the RefPtr holds the only count
        m_touches[id] = touch;
    } else {
        auto it = m_touches.find(id);
        if (it == m_touches.end()) return;
        // The local reference keeps the touch alive through the callbacks after its map entry is
        // erased below.
        touch = it->second;
        touch->moveTo(location);
        if (phase != TouchPhase::Moved) m_touches.erase(it);
    }

    ++m_dispatching;
    bool swallowed = false;
    // Handlers registered during this touch are not asked about it.
    const unsigned newest = m_order;
    for (size_t i = 0; i < m_handlers.size() && !swallowed; ++i) {
        if (!m_handlers[i].targeted) break;  // targeted handlers come first
        if (m_handlers[i].removed || m_handlers[i].order > newest) continue;
        // Copied out because a callback that registers a handler can reallocate m_handlers; the
        // record is reached by index again afterwards.
        TargetedTouchDelegate* d = m_handlers[i].targeted;
        const bool swallows = m_handlers[i].swallows;
        if (phase == TouchPhase::Began) {
            if (d->touchBegan(touch.get())) {
                // A handler that removed itself inside touchBegan gets no claim, yet its answer
                // still swallows the touch.
                if (!m_handlers[i].removed) m_handlers[i].claimed.push_back(id);
                swallowed = swallows;
            }
            continue;
        }
        auto& claimed = m_handlers[i].claimed;
        auto c = std::find(claimed.begin(), claimed.end(), id);
        if (c == claimed.end()) continue;
        // Erased before the callback, which could grow the list and leave `c` dangling.
        if (phase != TouchPhase::Moved) claimed.erase(c);
        switch (phase) {
            case TouchPhase::Moved:
                d->touchMoved(touch.get());
                break;
            case TouchPhase::Ended:
                d->touchEnded(touch.get());
                break;
            default:
                d->touchCancelled(touch.get());
                break;
        }
        // A swallowing owner ends the walk for moves and ends too, so standard handlers see no
        // phase of a touch it holds.
        swallowed = swallows;
    }

    if (!swallowed) {
        TouchList list{touch.get()};
        for (size_t i = 0; i < m_handlers.size(); ++i) {
            if (!m_handlers[i].standard || m_handlers[i].removed || m_handlers[i].order > newest) continue;
            StandardTouchDelegate* d = m_handlers[i].standard;
            switch (phase) {
                case TouchPhase::Began:
                    d->touchesBegan(list);
                    break;
                case TouchPhase::Moved:
                    d->touchesMoved(list);
                    break;
                case TouchPhase::Ended:
                    d->touchesEnded(list);
                    break;
                case TouchPhase::Cancelled:
                    d->touchesCancelled(list);
                    break;
            }
        }
    }
    // A callback may start a nested dispatch; only the outermost one brings the count to zero, so
    // indices stay valid in every loop still running.
    if (--m_dispatching == 0) compact();
}

// Works from a copy because each handleTouch call erases from m_touches. Passing the last location
// makes the cancelled touch's delta zero.
void TouchDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> live;
    for (auto& [id, t] : m_touches) live.emplace_back(id, t->getLocation());
    for (auto& [id, p] : live) handleTouch(TouchPhase::Cancelled, id, p);
}

void TouchDispatcher::handleWheel(const Vec2& location, float steps) {
    if (!m_enabled || steps == 0.f) return;
    ++m_dispatching;
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        Handler& h = m_handlers[i];
        if (h.removed || !h.targeted) continue;
        if (h.targeted->wheelScrolled(location, steps)) break;
    }
    if (--m_dispatching == 0) compact();
}

// Relies on the list being sorted, so the first match is the one asked first; handlers that do not
// swallow are passed over even if they would claim.
const TargetedTouchDelegate* TouchDispatcher::claimantAt(const Vec2& location) const {
    for (const Handler& h : m_handlers)
        if (!h.removed && h.targeted && h.swallows && h.targeted->claimsTouchAt(location)) return h.targeted;
    return nullptr;
}

}  // namespace engine

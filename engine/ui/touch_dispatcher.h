#pragma once

#include <map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/touch.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands touches to handlers by priority: the smallest priority number is asked first; among equal
// priorities the one registered last is asked first. Targeted handlers are asked before standard
// ones. Handlers added or removed while a touch is being handed out take effect for the next touch;
// a removed handler is not called again, even for the touch in flight.
class TouchDispatcher {
  public:
    // Menus register at this priority unless told otherwise.
    static constexpr int kMenuPriority = -128;

    void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows);
    void addStandardDelegate(StandardTouchDelegate* d, int priority);
    void removeDelegate(const void* d);
    void removeAllDelegates();
    void setPriority(const void* d, int priority);
    bool isRegistered(const void* d) const;

    // Input from the backend (or a test): one finger `id` at `location` in design points.
    void handleTouch(TouchPhase phase, int id, const Vec2& location);
    // Ends every touch in flight (the window lost focus, the scene changed).
    void cancelAllTouches();
    // The mouse wheel over `location`: targeted handlers are asked in touch order until one uses it.
    void handleWheel(const Vec2& location, float steps);
    // The swallowing targeted handler that a touch beginning at `location` would reach first, or
    // nullptr; asks claimsTouchAt, so nothing moves.
    const TargetedTouchDelegate* claimantAt(const Vec2& location) const;

    void setDispatchEvents(bool on) { m_enabled = on; }

  private:
    struct Handler {
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        int priority = 0;
        bool swallows = false;
        unsigned order = 0;        // registration order, later first among equals
        std::vector<int> claimed;  // touch ids this targeted handler owns
        bool removed = false;
        const void* key() const {
            return targeted ? static_cast<const void*>(targeted) : static_cast<const void*>(standard);
        }
    };

    void add(Handler h);
    void sortHandlers();
    void compact();

    std::vector<Handler> m_handlers;
    std::map<int, RefPtr<Touch>> m_touches;
    unsigned m_order = 0;
    int m_dispatching = 0;
    bool m_enabled = true;
};

}  // namespace engine

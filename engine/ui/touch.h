#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

// One finger (or the mouse) in design points, y up.
class Touch : public Ref {
  public:
    Touch(int id, const Vec2& location)
        : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    int getID() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    void moveTo(const Vec2& p) {
        m_previous = m_location;
        m_location = p;
    }

  private:
    int m_id;
    Vec2 m_location, m_previous, m_start;
};

using TouchList = std::vector<Touch*>;

// A handler asked touch by touch. It claims a touch by returning true from touchBegan and then gets
// that touch's moves and end; a swallowing handler hides what it claims from every other handler.
class TargetedTouchDelegate {
  public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
    // Whether a touch beginning at `location` would be claimed, answered without any effect: the
    // keyboard focus asks it to find the buttons a finger could press now. A handler that claims
    // every touch (a pop-up over the window) says so; the default claims nothing.
    virtual bool claimsTouchAt(const Vec2&) const { return false; }
    // The mouse wheel turned by `steps` notches (positive away from the user) over `location`;
    // true when the handler used it, and then no one else is asked.
    virtual bool wheelScrolled(const Vec2&, float) { return false; }
};

// A handler given every touch not swallowed by a targeted handler, several at a time.
class StandardTouchDelegate {
  public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchList&) {}
    virtual void touchesMoved(const TouchList&) {}
    virtual void touchesEnded(const TouchList&) {}
    virtual void touchesCancelled(const TouchList&) {}
};

}  // namespace engine

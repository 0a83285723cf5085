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

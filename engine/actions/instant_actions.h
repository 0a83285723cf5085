#pragma once

#include <functional>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Calls a function once. Wrap member calls in a lambda capturing the object.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;

  private:
    std::function<void()> m_fn;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(float t) override;
};

// Removes the target from its parent (with cleanup) when reached.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    void update(float t) override;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    void update(float t) override;

  private:
    Vec2 m_position;
};

}  // namespace engine

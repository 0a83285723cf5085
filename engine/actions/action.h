#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps running actions once per tick;
// an action is done when `isDone` says so and is then stopped and released.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by `dt` seconds of the tick.
    virtual void step(float dt) = 0;
    // Applies progress `t` in [0, 1] (eases may pass values slightly outside).
    virtual void update(float t) = 0;

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

  protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return m_duration; }

  protected:
    float m_duration = 0.f;
};

// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

  private:
    bool m_done = false;
};

// Spreads `update(t)` over its duration. Time accumulates from the first step, so an action of d
// seconds finishes on the tick at which d seconds have passed.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }

  protected:
    bool initWithDuration(float d);

    float m_elapsed = 0.f;
};

}  // namespace engine

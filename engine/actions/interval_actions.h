#pragma once

#include <vector>

#include "engine/actions/action.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float d);
    void update(float) override {}
};

// Runs its actions one after the other. An action whose time has come within a tick is started
// and, if its time is also over, finished in the same tick, so instant actions fire exactly when
// the time before them has passed.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::vector<FiniteTimeAction*> m_actions;  // retained
    size_t m_current = 0;
    float m_currentStart = 0.f;  // the durations of the actions before the current one, added in order
    bool m_currentStarted = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<bool> m_finished;
};

// Runs an action `times` times back to back.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    FiniteTimeAction* m_inner = nullptr;  // retained
    unsigned m_times = 1;
    unsigned m_done = 0;
};

// Runs an action again and again until stopped; time left over at the end of one round goes into
// the next.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float) override {}

  private:
    ActionInterval* m_inner = nullptr;  // retained
};

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 m_delta;
    Vec2 m_start;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float d, const Vec2& position);
    void startWithTarget(Node* target) override;

  private:
    Vec2 m_end;
};

class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float d, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 m_delta, m_start;
    float m_height = 0.f;
    int m_jumps = 1;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float m_endX = 1.f, m_endY = 1.f;
    float m_startX = 1.f, m_startY = 1.f;
    float m_deltaX = 0.f, m_deltaY = 0.f;
};

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float d, float s);
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
};

class RotateTo : public ActionInterval {
  public:
    // Turns the short way round to `degrees`.
    static RotateTo* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float m_end = 0.f, m_start = 0.f, m_delta = 0.f;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float m_delta = 0.f, m_start = 0.f;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float d);
    void startWithTarget(Node* target) override;
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float d);
};

// Toggles visibility `blinks` times over the duration and restores the original visibility.
class Blink : public ActionInterval {
  public:
    static Blink* create(float d, int blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    int m_times = 1;
    bool m_originalVisible = true;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B m_to, m_from;
};

}  // namespace engine

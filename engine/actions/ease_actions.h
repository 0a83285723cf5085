#pragma once

#include "engine/actions/action.h"

namespace engine {

// Reshapes the progress of an inner action. Each ease lasts as long as its inner action.
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    bool initWithAction(ActionInterval* inner);
    virtual float ease(float t) const = 0;

    ActionInterval* m_inner = nullptr;  // retained
};

// t^rate: slow start.
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* inner, float rate);

  protected:
    float ease(float t) const override;
    float m_rate = 2.f;
};

// t^(1/rate): slow end.
class EaseOut : public EaseIn {
  public:
    static EaseOut* create(ActionInterval* inner, float rate);

  protected:
    float ease(float t) const override;
};

// Slow start and slow end.
class EaseInOut : public EaseIn {
  public:
    static EaseInOut* create(ActionInterval* inner, float rate);

  protected:
    float ease(float t) const override;
};

class EaseSineIn : public ActionEase {
  public:
    static EaseSineIn* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
  public:
    static EaseSineOut* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

// Overshoots a little past the end and settles back.
class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

}  // namespace engine

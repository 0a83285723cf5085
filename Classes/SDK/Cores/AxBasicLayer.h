#pragma once

#include "engine/nodes/layer.h"

// A plain layer that claims and swallows every touch at its priority while it is on stage.
class AxBasicLayer : public engine::Layer {
  public:
    explicit AxBasicLayer(int touchPriority = 0) : m_nTouchPriority(touchPriority) {}
    ~AxBasicLayer() override;
    static AxBasicLayer* create(int touchPriority);

    bool init() override;
    // Registers with the priority it has now (subclasses may set it in their own init).
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    bool claimsTouchAt(const engine::Vec2&) const override { return true; }

    int getLayerTouchPriority() const { return m_nTouchPriority; }

  protected:
    void setLayerTouchPriority(int priority) { m_nTouchPriority = priority; }

    int m_nTouchPriority;
};

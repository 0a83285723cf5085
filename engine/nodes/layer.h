#pragma once

#include "engine/nodes/node.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/touch.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

// A full-screen node that can take touches and keys. Its handlers are registered while it is on
// stage: enabling touches on a layer that is not running takes effect when it enters, and leaving
// the stage unregisters them, so a layer that went away is never called.
class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public KeypadDelegate,
              public KeyboardDelegate {
  public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool on);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    // Registers this layer with the touch dispatcher; subclasses override to choose priority or mode.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setKeyboardEnabled(bool on);

    void onEnter() override;
    void onExit() override;

    // Default targeted handler claims nothing.
    bool touchBegan(Touch*) override { return false; }

  public:
    Layer() = default;

  protected:
    void unregisterTouch();
    void reRegisterTouch();

    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
    bool m_keyboardEnabled = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
  public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  public:
    LayerColor() = default;
};

}  // namespace engine

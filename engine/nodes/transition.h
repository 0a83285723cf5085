#pragma once

#include "engine/nodes/scene.h"

namespace engine {

// A scene that stands in while one scene gives way to another. Order of events: the outgoing
// scene hears onExitTransitionDidStart and the incoming one onEnter when the transition starts; when
// it ends the outgoing scene hears onExit and the incoming one onEnterTransitionDidFinish, and the
// incoming scene becomes the running one.
class TransitionScene : public Scene {
  public:
    TransitionScene() = default;
    static TransitionScene* create(float duration, Scene* incoming);
    bool initWithDuration(float duration, Scene* incoming);
    ~TransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    // Called when the effect is over.
    void finish();

    Scene* getInScene() const { return m_in; }
    Scene* getOutScene() const { return m_out; }
    // The director gives the transition the scene actually running when it starts, which differs
    // from the one at creation when the transition waited for another to end.
    void takeOutgoing(Scene* running);

  protected:
    // Starts the effect; the base class has none and just waits for the duration.
    virtual void startEffect();
    float m_duration = 0.f;
    Scene* m_in = nullptr;   // retained
    Scene* m_out = nullptr;  // retained
    bool m_inOnTop = true;
};

// Fades the outgoing scene out to a colour, then the incoming one in.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::black());
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

  protected:
    void startEffect() override;

  private:
    Color3B m_color;
    float m_progress = 0.f;  // 0..1 over the whole transition
};

}  // namespace engine

#pragma once

#include "SDK/Cores/AxModalLayer.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/owner_callback.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

// The base of the reward pop-ups: a modal layer at priority -129, black at 200 of 255, that reports
// to its opener through one (target, handler) pair. A panel that reports a choice calls the handler
// with itself at most once, however often the player or the platform asks (a second call would
// reach an opener that has already removed the panel).
class AxRewardPanel : public AxModalLayer {
  public:
    static constexpr int kPriority = -129;

    bool init() override;
    // Builds the panel on its first entrance (a panel put back on stage is not built again).
    void onEnter() override;
    void setCallBack(engine::Ref* target, engine::SEL_MenuHandler handler);
    bool hasReported() const { return m_bReported; }

  protected:
    AxRewardPanel() : AxModalLayer(kPriority) {}
    // Calls the opener's handler with the panel, the first time only. False when it had already run.
    bool reportToOwner();
    // Calls it every time (the task board reports each claim).
    void callOwner();
    // Adds `child` to `parent` centred on the window (the panel covers the window).
    static engine::Sprite* addCentred(engine::Node* parent, engine::Sprite* child);

    // Makes the panel's nodes; run once by `buildOnce`.
    virtual void build() {}
    void buildOnce();

  private:
    bool m_bBuilt = false;
    engine::OwnerCallback m_callback;
    bool m_bReported = false;
};

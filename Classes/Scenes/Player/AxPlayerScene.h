#pragma once

#include "engine/nodes/layer.h"

namespace engine {
class Scene;
}
class AxEquipLayer;
class AxRoleLayer;

// The role and equipment scene: role selection first, the shop over it after "next". The back key
// takes away the top pop-up, then the shop, then leaves for the home screen.
class AxPlayerScene : public engine::Layer {
  public:
    static constexpr int kShopTag = 1000;
    static constexpr int kShopZ = 1000;

    static engine::Scene* createScene();
    static AxPlayerScene* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    void addRoleLayer();
    void addEquipLayer();
    void cbClickRoleLayerNext(engine::Ref* sender);
    void cbClickEquipLayerClose(engine::Ref* sender);

    AxRoleLayer* getRoleLayer() const { return m_pRoleLayer; }
    AxEquipLayer* getEquipLayer() const { return m_pEquipLayer; }

  private:
    AxRoleLayer* m_pRoleLayer = nullptr;    // a child
    AxEquipLayer* m_pEquipLayer = nullptr;  // a child while the shop is open
};

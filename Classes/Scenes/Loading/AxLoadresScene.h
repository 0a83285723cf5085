#pragma once

#include <string>
#include <vector>

#include "Scenes/AxLoadingType.h"
#include "engine/nodes/layer.h"

namespace engine {
class LabelTTF;
class ProgressTimer;
class Scene;
}  // namespace engine

// The full loading screen between the game's screens: it empties the sprite-frame cache, loads the
// sheets of the destination one per step (so the bar is drawn between loads), shows the percentage
// and a changing tip, and then replaces itself with the destination scene.
class AxLoadresScene : public engine::Layer {
  public:
    static engine::Scene* createScene(AxLoadingType type);
    static AxLoadresScene* create(AxLoadingType type);
    AxLoadresScene() = default;
    using engine::Layer::init;
    bool init(AxLoadingType type);

    // One unit of work: sounds, the purge, or one sheet; the last call changes the scene.
    void step();
    // Replaces the running scene with the destination of types Role and Match.
    void changeScene();

    AxLoadingType getType() const { return m_eType; }
    const std::vector<std::string>& getSheets() const { return m_sheets; }
    std::string getPercentText() const;
    float getPercentage() const;
    std::string getTipText() const;
    bool isNativeAdShown() const { return m_bNativeAdShown; }

    static constexpr float kStepInterval = 0.05f;
    // With a native advertisement on screen the destination waits this long so it can be seen.
    static constexpr float kAdLinger = 1.5f;

  private:
    void showLoadTiops();
    void showProgress();

    AxLoadingType m_eType = AxLoadingType::AppStart;
    std::vector<std::string> m_sheets;
    int m_nPhase = 1;  // 0: sounds next, 1: cache purge next, 2: sheets
    int m_nStepsDone = 0;
    size_t m_nNextSheet = 0;
    int m_nTotalSteps = 0;
    engine::LabelTTF* m_pPercentLabel = nullptr;  // children
    engine::ProgressTimer* m_pProgressBar = nullptr;
    engine::LabelTTF* m_pTipLabel = nullptr;
    bool m_bNativeAdShown = false;
    float m_fTextY = 0.f;
};

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SDK/Cores/AxPlatformBridge.h"
#include "Scenes/AxSceneRouter.h"
#include "engine/base/geometry.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "tests/support/game_harness.h"
#include "tests/support/log_capture.h"

namespace engine {
class Node;
class Layer;
}  // namespace engine

class AxGameScene;

namespace hud_tests {

// What the platform is asked, and what it answers: each offer is there or not as the test says.
struct PlatformScript {
    bool videoAd = false;
    bool nativeAd = false;
    bool interstitial = false;
    bool giftAd = false;
    std::vector<std::string> calls;  // "submitScore 1234", "showInterstitial 1 7", ...
    int count(const std::string& prefix) const;
};

class ScriptedBridge : public AxPlatformBridge {
  public:
    explicit ScriptedBridge(PlatformScript* script) : m_script(script) {}
    void hideBanner() override;
    void showBanner(int placement, int position) override;
    bool isExistVideoAd(int placement) override;
    bool isExistNativeAd(int placement, int kind) override;
    void hideNativeAd() override;
    void showNativeAd(float x, float y, float width, float height, int placement) override;
    bool isExistGiftAd(int placement) override;
    void submitScore(int score) override;
    bool isExistInterstitial(int placement) override;
    void showInterstitial(bool flag, int phase, int placement, int extra) override;

  private:
    PlatformScript* m_script;
};

// The whole game booted headless in a fresh data folder, with the match's sprite sheets loaded,
// a scripted platform, and the scene router's requests recorded (the scenes they open are the
// defaults unless a test installs others). Every test fails on a picture or file not found.
class HudFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the platform answer as `script` says from now on (a new bridge instance).
    // The router's own destinations from now on: the loading screens and what follows them.
    void followRoutes();
    void usePlatform();
    void step(int frames = 1) { m_game->step(frames); }
    void seconds(float s) { step(static_cast<int>(s * 60.f + 0.5f)); }
    // A tap (touch down and up) at a point of the design area, or on the centre of a node.
    void tap(const engine::Vec2& point, int id = 1);
    void tap(const engine::Node* node, int id = 1);
    void backKey();
    void key(engine::KeyCode code);
    // A scene holding one plain layer as the owner of pop-ups; it becomes the running scene.
    engine::Layer* runOwnerScene();
    engine::Size winSize() const;

    // A new match scene (with or without the tutorial) running in place of whatever ran.
    AxGameScene* startMatch(bool tutorial = false);
    AxGameScene* runningMatch() const;
    // From the match's start to its first serve: the round banner.
    void playUntilServe();
    // Points scored straight through the match's point handlers, each followed by its 2 s pause.
    void winPoints(AxGameScene* match, int points, bool player1 = true);
    // Five points and the round's end: the flag and the next round's banner.
    void winRound(AxGameScene* match, bool player1 = true);

    std::vector<AxSceneRouter::Destination> m_routes;
    PlatformScript m_platform;
    testing_support::LogCapture m_log;
    std::unique_ptr<testing_support::GameHarness> m_game;
};

// The centre of a node in the design area.
engine::Vec2 centreOf(const engine::Node* node);

}  // namespace hud_tests

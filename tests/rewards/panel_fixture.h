#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Scenes/Rewards/AxPanelSampleLayer.h"
#include "engine/ui/menu_item.h"
#include "tests/data/data_fixture.h"
#include "tests/support/game_harness.h"
#include "tests/support/log_capture.h"

namespace engine {
class Node;
}

namespace rewards_tests {

// Hears a panel's report the way an opener does, counting the calls.
class RecordingOwner : public engine::Ref {
  public:
    RecordingOwner() = default;
    void onPanel(engine::Ref* panel) {
        ++calls;
        if (react) react(panel);
    }
    int calls = 0;
    std::function<void(engine::Ref*)> react;
};

// The whole game booted headless with the fake platform and a fixed clock, showing the panel
// sample scene (the panels' sheets loaded). Every test fails on a picture that could not be found.
class PanelFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void step(int frames = 1) { m_harness->step(frames); }
    void seconds(float s) { step(static_cast<int>(s * 60.f + 0.5f)); }
    // Presses and releases at the centre of a menu item (or any node), as a finger would.
    void tap(const engine::Node* node);
    void tapAt(const engine::Vec2& p);
    void pressBack();
    // Adds `panel` over the sample scene, reporting to `m_owner`.
    template <class Panel>
    Panel* show(Panel* panel) {
        panel->setCallBack(m_owner.get(), menu_selector(RecordingOwner::onPanel));
        m_sample->addChild(panel, AxPanelSampleLayer::kPanelZOrder);
        step();
        return panel;
    }
    std::string dataDir() const { return m_harness->dataDir(); }
    int goldOnDisk() const;
    // Another program takes the save's write lock while it lives, so no payment can be saved.
    using SaveLock = data_tests::SaveLock;
    std::string savePath() const;
    // How often the sound effect `file` was started.
    int effectsPlayed(const std::string& file) const;

    testing_support::LogCapture m_log;
    std::unique_ptr<testing_support::GameHarness> m_harness;
    AxPanelSampleLayer* m_sample = nullptr;
    engine::RefPtr<RecordingOwner> m_owner;
};

// The world position of a node's centre.
engine::Vec2 centreOf(const engine::Node* node);

}  // namespace rewards_tests

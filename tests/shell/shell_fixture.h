#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/geometry.h"
#include "engine/nodes/node.h"
#include "engine/nodes/transition.h"
#include "tests/support/game_harness.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace shell_test {

// The whole game booted headless on a fresh save (or a given data folder), with the clock fixed and
// every log line captured. A test
// fails on a log line of a frame, image or file not found unless it says it expects one.
class ShellFixture : public ::testing::Test {
  protected:
    static constexpr std::time_t kNoon = 1767268800;  // 2026-01-01 12:00:00 UTC

    void SetUp() override;
    void TearDown() override;

    // Boots the game; by default waits for the home screen after the start loading.
    void boot(const testing_support::GameHarness::Options& options = {}, bool fakePlatform = false);
    void bootToHome(bool fakePlatform = false);
    void reboot();

    void step(int frames = 1);
    // Steps until `done` holds (true) or `limit` frames have run (false).
    bool stepUntil(const std::function<bool()>& done, int limit = 600);

    engine::Node* runningScene() const;
    // The first node of type T in the running scene (through a running transition's two scenes too,
    // the one it leaves first).
    template <class T>
    T* find() const {
        T* found = nullptr;
        visit([&](engine::Node* n) {
            if (!found) found = dynamic_cast<T*>(n);
        });
        return found;
    }
    // Steps until screen T is on and no transition runs (true) or `limit` frames have run (false).
    template <class T>
    bool settledOn(int limit = 600) {
        return stepUntil([this] { return find<T>() && !find<engine::TransitionScene>(); }, limit);
    }
    // The visible node named `name` that is drawn on top of any others of that name.
    engine::Node* named(const std::string& name) const;
    bool onScreen(const std::string& name) const { return named(name) != nullptr; }
    void visit(const std::function<void(engine::Node*)>& fn) const;

    // A tap (press and release) at the centre of `node` as the screen shows it; then one frame.
    void tap(engine::Node* node);
    void tapNamed(const std::string& name);
    void tapAt(const engine::Vec2& point);
    void pressBack();

    // Lines the run logged that contain `text`.
    int logged(const std::string& text) const { return m_log.count(text); }
    // Before booting: this test asks for something missing on purpose.
    void expectMissingAssets() { m_missingExpected = true; }

    testing_support::LogCapture m_log;
    std::unique_ptr<testing_support::GameHarness> m_game;
    testing_support::TempDir m_save;  // the data folder, kept across reboots
    std::string m_dataDir = m_save.str();

  private:
    bool m_missingExpected = false;
    int m_touchId = 1;
};

}  // namespace shell_test

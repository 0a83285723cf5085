#include <gtest/gtest.h>

#include "SDK/Cores/AxGameUtils.h"
#include "tests/uikit/uikit_fixture.h"

namespace {

class Screenshot : public testing_support::EngineFixture {
  protected:
    testing_support::LogCapture m_log;
};

// Headless renderers cannot read pixels back, so the names show in the save's log line; the
// numbering is what the game decides.
TEST_F(Screenshot, NumbersShotsFromTheCounterAndSkipsWhenNoSceneRuns) {
    AxGameUtils::ScreenSnapshot();  // no scene yet: nothing, not even a number taken
    EXPECT_FALSE(m_log.contains("screenshot"));
    director()->runWithScene(engine::Scene::create());
    step();
    AxGameUtils::ScreenSnapshot();
    AxGameUtils::ScreenSnapshot();
    const std::string writable = m_dir.str();
    EXPECT_TRUE(m_log.contains(writable + "screenshot00.png"));
    EXPECT_TRUE(m_log.contains(writable + "screenshot01.png"));
}

}  // namespace

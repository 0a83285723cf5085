// The draw calls of every screen, as the headless renderer counts them with the window's batching:
// each screen draws from a few texture pages (the sheets it draws together share one, the digit
// strips are frames of them), so a menu screen takes at most 15 calls and a match frame 10.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_renderer.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_tour.h"

namespace shell_test {
namespace {

constexpr size_t kMenuGoal = 15, kMatchGoal = 10;

class DrawCallsTest : public ShellFixture {};

TEST_F(DrawCallsTest, EveryScreenTakesNoMoreThanItsGoal) {
    std::srand(1);
    boot();
    auto& renderer = static_cast<engine::HeadlessRenderer&>(m_game->backend().renderer());
    renderer.setCounting(true);
    // Each screen's busiest frame against its goal, with the pictures it drew from when over.
    auto look = [&](const testing_support::TourStop& stop) {
        size_t most = 0;
        std::vector<unsigned> busiest;
        for (int i = 0; i < stop.frames; ++i) {
            step();
            if (renderer.drawCalls() > most) {
                most = renderer.drawCalls();
                busiest = renderer.drawnTextures();
            }
        }
        EXPECT_LE(most, stop.match ? kMatchGoal : kMenuGoal)
            << stop.screen << " draws from " << testing_support::drawnTextureNames(busiest);
    };
    std::string why;
    const bool toured = testing_support::tourScreens([this] { step(); }, look, why);
    EXPECT_TRUE(toured) << why;
}

}  // namespace
}  // namespace shell_test

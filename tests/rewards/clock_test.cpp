// The game's clock: fixed, it moves with the frames only, so the wheel and the gift box draw the
// same prizes for the same moment and input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "SDK/Cores/AxClock.h"
#include "Scenes/Rewards/AxGameTurntableLayer.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "tests/rewards/panel_fixture.h"

namespace rewards_tests {
namespace {

using Clock = PanelFixture;

TEST_F(Clock, AFixedClockMovesWithTheFramesOnly) {
    AxClock::fix(AxClock::kSeededStart);
    EXPECT_EQ(AxClock::now(), AxClock::kSeededStart);
    step(90);
    EXPECT_EQ(AxClock::nowMilliseconds(), static_cast<int64_t>(AxClock::kSeededStart) * 1000 + 1500);
    EXPECT_EQ(AxClock::now(), AxClock::kSeededStart + 1);
    const std::tm local = AxClock::localNow();
    EXPECT_EQ(local.tm_year + 1900, 2026);

    AxClock::release();
    EXPECT_FALSE(AxClock::isFixed());
    EXPECT_LE(std::abs(AxClock::now() - std::time(nullptr)), 1) << "released, it is the system clock";
}

TEST_F(Clock, TheSameMomentDrawsTheSamePrizes) {
    int results[2], kinds[2], amounts[2];
    for (int run = 0; run < 2; ++run) {
        AxClock::fix(AxClock::kSeededStart + 12345);
        AxGameTurntableLayer* wheel = show(AxGameTurntableLayer::create());
        AxClock::fix(AxClock::kSeededStart + 12345);
        wheel->onClickGo(nullptr);
        results[run] = wheel->result;
        AxGiftBoxLayer* box = show(AxGiftBoxLayer::create());
        AxClock::fix(AxClock::kSeededStart + 777);
        box->showGift(0);
        kinds[run] = box->kind;
        amounts[run] = box->amount;
        wheel->removeFromParentAndCleanup(true);
        box->removeFromParentAndCleanup(true);
        std::srand(static_cast<unsigned>(run + 99));  // whatever happened to the generator in between
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(kinds[0], kinds[1]);
    EXPECT_EQ(amounts[0], amounts[1]);
}

}  // namespace
}  // namespace rewards_tests

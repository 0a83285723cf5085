// The whole-game bot on a fresh save with the platform saying yes: two matches through the menus,
// by presses on the screens alone. It must reach the shop and buy and wear what it can afford, play
// both matches to their results, claim a task, and take the offers on its way.
#include <utility>
#include <vector>

#include "Data/AxPublicData.h"
#include "Data/TxEquipType.h"
#include "Scenes/AxGameBot.h"
#include "Scenes/Home/AxHomeScene.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

class GameBotTest : public ShellFixture {};

TEST_F(GameBotTest, TwoMatchesThroughTheMenusBuyWearPlayAndClaim) {
    AxGameBot bot(2, 5);
    boot({}, /*fakePlatform=*/true);
    AxPublicData* data = AxPublicData::instance();
    std::vector<std::pair<int, int>> lockedAtStart;
    for (int type = 0; type < kWearableTypeCount; ++type)
        for (int index = 0; index < 12; ++index)
            if (data->isLock(type, index)) lockedAtStart.emplace_back(type, index);

    ASSERT_TRUE(stepUntil([&] { return bot.finished(); }, 60 * 60 * 30)) << "the bot never finished";
    EXPECT_EQ(bot.matchesPlayed(), 2);
    EXPECT_EQ(logged("game bot: on the home screen"), 1);

    // Something locked at the start was bought, and the last one bought is worn.
    EXPECT_GE(bot.itemsBought(), 1);
    int bought = 0, worn = 0;
    for (const auto& [type, index] : lockedAtStart) {
        if (data->isLock(type, index)) continue;
        ++bought;
        if (data->getCheckedEquip(true, type) == index) ++worn;
    }
    EXPECT_GE(bought, bot.itemsBought());  // a gift box may give an item too
    EXPECT_GE(worn, 1);
    EXPECT_EQ(logged("payment committed (purchase)"), bot.itemsBought());

    // Both matches reached the result; after the first the bot went back through the menus.
    EXPECT_EQ(logged("game bot: match 2 ended"), 1);
    EXPECT_EQ(logged("game bot: result: back"), 1);
    EXPECT_EQ(logged("payment committed (match coins)"), 2);

    // A task claimed from the board, paid once per claim.
    EXPECT_GE(bot.tasksClaimed(), 1);
    EXPECT_EQ(logged("payment committed (task reward)"), bot.tasksClaimed());
    // The home screen's video offer, taken and paid.
    EXPECT_EQ(logged("payment committed (video reward)"), 1);
    EXPECT_GE(logged("game bot: open the gift box"), 1);
}

}  // namespace
}  // namespace shell_test

// The settings store is reached through one table of keys only.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Data/AxSettingsKeys.h"
#include "tests/data/data_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(SettingsKeys, EveryKeyIsNamedOnce) {
    std::set<std::string> seen;
    for (const char* name : settings::allKeyNames()) EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_TRUE(seen.count("turntableTimes"));
    EXPECT_TRUE(seen.count("loseballcount"));
}

// A screen that called the store with a key string of its own would bypass the table's spelling
// and default: nothing in the game but the table talks to the store.
TEST(SettingsKeys, NoGameCodeReadsTheStoreDirectly) {
    const fs::path classes = fs::path(SHUTTLEDUEL_SOURCE_DIR) / "Classes";
    for (const auto& entry : fs::recursive_directory_iterator(classes)) {
        const fs::path& p = entry.path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        if (p.filename() == "AxSettingsKeys.cpp") continue;
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("UserDefault"), std::string::npos)
            << p << " uses the settings store directly";
    }
}

TEST(SettingsKeys, TurntableWaitGrowsWithTheSpins) {
    const int waits[] = {180, 300, 480, 600, 900, 1200, 1200};
    for (int count = 0; count < 7; ++count) EXPECT_EQ(settings::turntableWaitDefault(count), waits[count]);
}

TEST(SettingsKeys, TaskCountersFollowTheTaskTypes) {
    EXPECT_STREQ(settings::kTaskCounters[0]->name, "unlockrolecount");
    EXPECT_EQ(settings::kTaskCounters[1]->fallback, 5);
    EXPECT_STREQ(settings::kTaskCounters[9]->name, "loseballcount");
}

// A settings file edited by hand or damaged can hold any number: each counter is held in its range
// where it is read (the store keeps the mended value), with one line, and a value in range is read
// as it is.
using SettingsRanges = data_tests::DataFixture;

TEST_F(SettingsRanges, ACounterOutOfRangeIsHeldInRangeWhereItIsRead) {
    const struct {
        const settings::Key<int>& key;
        int stored;
        int read;
    } cases[] = {
        {settings::kUnlock1, -1, 0},       // would lock character 0: no match could start
        {settings::kUnlock2, INT_MAX, 9},  // a star sprite per opponent on the role screen
        {settings::kUnlock2, -7, 0},       // no skill type
        {settings::kTurntableTimes, 999999, 1200},
        {settings::kPlayVideoCount, 40, 3},
        {settings::kVideoRewardCoin, 5000, 100},  // the result layer shows only coins paid
        {settings::kUnlockRoleCount, 0, 1},
        {settings::kCoinsCount, -5, 0},
        {settings::kLastScore, INT_MIN, 0},
        {settings::kScore, INT_MAX, 1000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key.name) + " " + std::to_string(c.stored));
        settings::set(c.key, c.stored);
        m_log.clear();
        EXPECT_EQ(settings::get(c.key), c.read);
        EXPECT_EQ(m_log.count(std::string("settings: \"") + c.key.name + "\" is " + std::to_string(c.stored)),
                  1);
        EXPECT_EQ(settings::get(c.key), c.read);
        EXPECT_EQ(m_log.lines().size(), 1u) << "the mended value is read without a second line";
    }
    m_log.clear();
    for (const int inRange : {0, 5, 9}) {
        settings::set(settings::kUnlock2, inRange);
        EXPECT_EQ(settings::get(settings::kUnlock2), inRange);
    }
    EXPECT_EQ(settings::added(settings::kLastScore, 0), 0);
    EXPECT_TRUE(m_log.lines().empty());
}

}  // namespace

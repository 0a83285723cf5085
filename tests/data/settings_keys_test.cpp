// The settings store is reached through one table of keys only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Data/AxSettingsKeys.h"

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

}  // namespace

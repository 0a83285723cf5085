// The computer's level on the role screen: stepping through the levels, keeping the choice in the
// settings across a restart, and a stored level out of range brought into range with a line.
#include <string>

#include "Data/AxSettingsKeys.h"
#include "Match/AxMatchSetup.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Player/AxLevelChooser.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Player/AxRoleLayer.h"
#include "engine/nodes/label_bmfont.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/saved_settings.h"

namespace shell_test {
namespace {

// Leads to the role screen by the home screen's start button and reads the level as the player
// sees it, from the chooser's label.
class LevelChooserTest : public ShellFixture {
  protected:
    void openRole() {
        bootToHome();
        tapNamed("start");
        ASSERT_TRUE(settledOn<AxPlayerScene>(120));
        ASSERT_NE(chooser(), nullptr);
    }
    // Looked up anew on each call, because a restart or a change of scene replaces the layers and
    // an older pointer would dangle. Null when there is no role layer or when that layer has no
    // chooser.
    AxLevelChooser* chooser() const {
        AxRoleLayer* role = find<AxRoleLayer>();
        return role ? role->getLevelChooser() : nullptr;
    }
    // Needs the role screen with its chooser up, since the pointer is used unchecked.
    std::string shown() const { return chooser()->getLabel()->getString(); }
};

// The choice is checked in three places: the label, the stored setting and the setup of the next
// match. After the restart the label and the setup must still agree.
TEST_F(LevelChooserTest, StepsThroughTheLevelsAndKeepsTheChoiceAcrossARestart) {
    openRole();
    EXPECT_EQ(shown(), "NORMAL") << "a fresh save plays at normal";
    struct Step {
        const char* arrow;
        const char* shows;
        AxLevel level;
    };
    // Starting from NORMAL, the five taps cross both ends: harder from HARD wraps to EASY, and
    // easier from EASY wraps back to HARD. The order matters, as each step starts where the one
    // before it stopped. The last one leaves EASY, which is not the default, so the check after
    // the restart cannot pass on a forgotten setting.
    for (const Step& s :
         {Step{"level_harder", "HARD", AxLevel::Hard}, Step{"level_harder", "EASY", AxLevel::Easy},
          Step{"level_easier", "HARD", AxLevel::Hard}, Step{"level_easier", "NORMAL", AxLevel::Normal},
          Step{"level_easier", "EASY", AxLevel::Easy}}) {
        SCOPED_TRACE(s.shows);
        tapNamed(s.arrow);
        EXPECT_EQ(shown(), s.shows);
        EXPECT_EQ(settings::get(settings::kDifficulty), static_cast<int>(s.level));
        // The next match against the computer plays at it.
        EXPECT_EQ(AxMatchSetup::next().levelNow(), s.level);
    }
    reboot();
    ASSERT_TRUE(settledOn<AxHomeScene>());
    tapNamed("start");
    ASSERT_TRUE(settledOn<AxPlayerScene>(120));
    EXPECT_EQ(shown(), "EASY");
    EXPECT_EQ(AxMatchSetup::next().levelNow(), AxLevel::Easy);
}

// Two players on one court have no computer to choose a level for.
TEST_F(LevelChooserTest, TwoPlayersHaveNoLevelToChoose) {
    bootToHome();
    tapNamed("two_players");
    ASSERT_TRUE(settledOn<AxPlayerScene>(120));
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_FALSE(onScreen("level_harder"));
}

// `stored` is the raw number written into the settings, `shows` the label expected once it has
// been read and brought into range.
struct StoredCase {
    const char* name;
    int stored;
    const char* shows;
};

class StoredLevel : public LevelChooserTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLevel, OutOfRangeIsBroughtIntoRangeWithALine) {
    const StoredCase& c = GetParam();
    // Written before the game boots, so the value is met by the ordinary reading of the settings
    // and does not pass through the chooser.
    testing_support::writeSavedSettings(m_dataDir, std::string(testing_support::kTutorialDone) +
                                                       "<entry key=\"difficulty\" type=\"int\">" +
                                                       std::to_string(c.stored) + "</entry>");
    openRole();
    EXPECT_EQ(shown(), c.shows);
    // A value outside goes to the nearer end: 7 becomes 2 and shows HARD, -3 becomes 0 and shows
    // EASY. The line must appear exactly once for those, and not at all for the valid 2.
    const bool outside = c.stored < 0 || c.stored > 2;
    EXPECT_EQ(logged("settings: \"difficulty\" is " + std::to_string(c.stored) + ", outside 0 to 2"),
              outside ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(LevelChooser, StoredLevel,
                         ::testing::Values(StoredCase{"hard", 2, "HARD"}, StoredCase{"tooHigh", 7, "HARD"},
                                           StoredCase{"negative", -3, "EASY"}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // no spaces or punctuation such as dashes.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace shell_test

/*
 * Checks the list of sprite sheets a match asks for and the record kept of which skill sheets were
 * loaded. The first test compares only names and their order; the second loads through
 * loadMatchSheets and reads the outcome from the AxPublicData singleton.
 */
#include <string>
#include <vector>

#include "Data/AxPublicData.h"
#include "Match/AxMatchResources.h"
#include "tests/match/match_fixture.h"

namespace {

using testing_support::MatchTest;

TEST_F(MatchTest, TheMatchSheetsAreBothSkillSheetsThenTheCourtsInLoadOrder) {
    struct Case {
        int player, opponent;
        std::vector<std::string> skills;
    };
    const Case cases[] = {
        {3, 5, {"skillanims/skillanim3", "skillanims/skillanim5"}},
        {4, 4, {"skillanims/skillanim4"}},  // one sheet serves both
    };
    // The eleven court sheets follow the skill sheets whoever plays, so players 3 and 5 give
    // thirteen names and 4 against 4 gives twelve.
    const std::vector<std::string> court{"halo0",
                                         "halo1",
                                         "common/en_common",
                                         "gamelayer/gamepause",
                                         "gamelayer/gamelayer",
                                         "gamelayer/smallanims",
                                         "gamelayer/bodyitems",
                                         "gamelayer/roleitems",
                                         "tasklayer/tasklayer",
                                         "turntablelayer/turntablelayer",
                                         "turntablelayer/equipitems"};
    for (const Case& c : cases) {
        std::vector<std::string> expected = c.skills;
        expected.insert(expected.end(), court.begin(), court.end());
        EXPECT_EQ(matchSheetNames(c.player, c.opponent), expected);
    }
}

TEST_F(MatchTest, LoadingTheSheetsNotesWhichSkillSheetsAreIn) {
    AxPublicData* data = AxPublicData::instance();
    // Slot 5 chooses the skill sheet and false means the opponent, so the 6 put here must come
    // back as aiSkillSheet.
    data->setCheckedEquip(false, 5, 6);
    loadMatchSheets();
    EXPECT_EQ(data->aiSkillSheet, 6);
    EXPECT_EQ(data->playerSkillSheet, data->getCheckedEquip(true, 5));
}

}  // namespace

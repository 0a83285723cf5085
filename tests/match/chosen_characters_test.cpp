// Matches the program plays on its own can be given both characters (the balance report plays every
// pairing this way); without a choice player 1 keeps the worn character.
#include <gtest/gtest.h>

#include "Scenes/AxLaunchOptions.h"
#include "tests/match/match_run.h"

namespace {

struct CharacterCase {
    int player1, player2;  // asked for; -1: none
    int expected1;         // player 1 on the court (-1: not checked)
    int expected2;
};

TEST(ChosenCharacters, EveryMatchOfTheRunPutsTheChosenCharactersOnTheCourt) {
    const CharacterCase cases[] = {
        {2, 7, 2, 7}, {9, 9, 9, 9}, {-1, 4, 0, 4},  // a fresh save wears the first character
    };
    for (const CharacterCase& c : cases) {
        AxLaunchOptions options;
        options.autoplay = true;
        options.matches = 2;
        options.seed = 5;
        options.player1Character = c.player1;
        options.player2Character = c.player2;
        match_test::MatchRun run(options);
        ASSERT_TRUE(run.harness().launched());
        ASSERT_TRUE(run.playToTheEnd(80000)) << c.player1 << "," << c.player2;
        ASSERT_EQ(run.runner().results().size(), 2u);
        for (const AxMatchSummary& match : run.runner().results()) {
            EXPECT_EQ(match.player1Character, c.expected1) << c.player1 << "," << c.player2;
            EXPECT_EQ(match.player2Character, c.expected2) << c.player1 << "," << c.player2;
        }
    }
}

}  // namespace

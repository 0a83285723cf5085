// Matches the program plays on its own can be given both characters (the balance report plays every
// pairing this way); without a choice player 1 keeps the worn character.
#include <cstdio>

#include <gtest/gtest.h>

#include "Match/AxMatchRunner.h"
#include "Scenes/AxLaunchOptions.h"
#include "tests/support/game_harness.h"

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
        std::FILE* lines = std::tmpfile();
        ASSERT_NE(lines, nullptr);
        {
            AxMatchRunner runner(options, lines);
            testing_support::GameHarness game;
            ASSERT_TRUE(game.launched());
            for (int frame = 0; frame < 80000 && !runner.finished(); ++frame) game.step();
            ASSERT_TRUE(runner.finished()) << c.player1 << "," << c.player2;
            ASSERT_EQ(runner.results().size(), 2u);
            for (const AxMatchSummary& match : runner.results()) {
                EXPECT_EQ(match.player1Character, c.expected1) << c.player1 << "," << c.player2;
                EXPECT_EQ(match.player2Character, c.expected2) << c.player1 << "," << c.player2;
            }
        }
        std::fclose(lines);
    }
}

}  // namespace

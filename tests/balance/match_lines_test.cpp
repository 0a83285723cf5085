// The balance report reads the lines the program prints per match; a misread line would silently
// shift the table.
#include <sstream>

#include <gtest/gtest.h>

#include "tools/balance/match_lines.h"

namespace {

using balance::parseMatchLine;

TEST(MatchLines, ReadsTheProgramsMatchLines) {
    const auto m = parseMatchLine(
        "match 3: monkey (2) against amazon (7), player 2 wins, points 5-2 3-5 4-5, rallies 29, ticks 31000, "
        "super hits 6");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->player1, 2);
    EXPECT_EQ(m->player2, 7);
    EXPECT_EQ(m->name1, "monkey");
    EXPECT_EQ(m->name2, "amazon");
    EXPECT_FALSE(m->player1Won);
    EXPECT_EQ(m->points1, 12);
    EXPECT_EQ(m->points2, 12);
    EXPECT_EQ(m->rallies, 29);
    EXPECT_EQ(m->ticks, 31000);
    EXPECT_EQ(m->superHits, 6);

    const auto older = parseMatchLine(
        "match 1: fist (0) against ice (9), player 1 wins, points 5-0 5-1, rallies 11, "
        "ticks 9000");
    ASSERT_TRUE(older);
    EXPECT_TRUE(older->player1Won);
    EXPECT_EQ(older->superHits, 0);
}

TEST(MatchLines, OtherAndDamagedLinesAreNotMatches) {
    const char* lines[] = {
        "",
        "3 matches played, player 1 won 3, language en",
        "shuttleduel: 37107 frames on the headless backend",
        "match 1: fist (0) against ice (12), player 1 wins, points 5-0 5-1, rallies 11, ticks 9000",
        "match 1: fist (0) against ice (9), player 3 wins, points 5-0 5-1, rallies 11, ticks 9000",
        "match 1: fist (0) against ice (9), player 1 wins, points, rallies 11, ticks 9000",
        "match 1: fist (0) against ice (9), player 1 wins, points 5-0 5-1, rallies 11",
        ("match 1: fist (0) against ice (9), player 1 wins, points 5-0 5-1, "
         "rallies 2, ticks 9000, super hits 5"),
        "match 1: fist (0) against ice (9), player 1 wins, points 5-0 5-1",
    };
    for (const char* line : lines) EXPECT_FALSE(parseMatchLine(line)) << line;
}

// Every character plays every other on both sides, so a side's own advantage must not show up as a
// character's strength: here player 1 wins 3 points of 4 whoever plays, and every strength is even.
TEST(MatchLines, StrengthCountsBothSidesAndCancelsTheSidesAdvantage) {
    std::ostringstream lines;
    for (int a = 0; a < balance::kCharacters; ++a)
        for (int b = 0; b < balance::kCharacters; ++b)
            lines << "match 1: c" << a << " (" << a << ") against c" << b << " (" << b
                  << "), player 1 wins, points 5-1 5-2, rallies 13, ticks 6000, super hits 1\n";
    lines << "10 matches played, player 1 won 10, language en\n";
    // One character beats the computer's side harder: it is the strongest.
    lines << "match 2: c4 (4) against c0 (0), player 1 wins, points 5-0 5-0, rallies 10, ticks 5000\n";
    std::istringstream in(lines.str());
    const balance::Table table = balance::readTable(in);
    EXPECT_EQ(table.lines, 101);
    EXPECT_EQ(table.ignored, 1);
    EXPECT_EQ(table.pairs[4][0].matches, 2);
    EXPECT_EQ(table.pairs[4][0].points1, 20);
    EXPECT_EQ(table.names[4], "c4");
    for (int c = 0; c < balance::kCharacters; ++c) {
        if (c == 4 || c == 0) continue;
        EXPECT_DOUBLE_EQ(table.strength(c), 0.5) << c;
    }
    EXPECT_GT(table.strength(4), 0.5);
    EXPECT_LT(table.strength(0), 0.5);
    EXPECT_DOUBLE_EQ(table.pairs[2][3].secondsPerPoint(), 6000.0 / 13 / 60);
    EXPECT_DOUBLE_EQ(table.pairs[2][3].superHitShare(), 1.0 / 13);
}

}  // namespace

#pragma once

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace balance {

constexpr int kCharacters = 10;

// One line the program prints per match it plays on its own:
//   match 3: monkey (2) against amazon (7), player 1 wins, points 5-2 3-5 5-4, rallies 24, ticks 25120,
//   super hits 2
struct MatchLine {
    int player1 = 0, player2 = 0;  // characters
    std::string name1, name2;
    bool player1Won = false;
    int points1 = 0, points2 = 0;  // over all rounds
    int rallies = 0;
    long ticks = 0;
    int superHits = 0;  // points decided by a super shot
};

// The match of a line, or nothing for any other line (the summary, log lines, a damaged line).
std::optional<MatchLine> parseMatchLine(const std::string& line);

// Everything played between one pair, player 1's character first.
struct PairTotals {
    int matches = 0, player1Wins = 0;
    int points1 = 0, points2 = 0;
    int rallies = 0;
    long ticks = 0;
    int superHits = 0;

    double player1WinRate() const { return matches ? double(player1Wins) / matches : 0.0; }
    double player1PointShare() const {
        return points1 + points2 ? double(points1) / (points1 + points2) : 0.0;
    }
    // A point from one serve to the next, the 2 s pause after it included.
    double secondsPerPoint() const { return rallies ? double(ticks) / rallies / 60.0 : 0.0; }
    double superHitShare() const { return rallies ? double(superHits) / rallies : 0.0; }
};

struct Table {
    std::array<std::array<PairTotals, kCharacters>, kCharacters> pairs{};  // [player 1][player 2]
    std::array<std::string, kCharacters> names{};                          // as the lines give them
    int lines = 0;                                                         // match lines read
    int ignored = 0;                                                       // other lines
    void add(const MatchLine& m);
    // A character's share of the points it played, on either side, over every pairing: each plays
    // every other as player 1 and as player 2, so the sides' own advantage cancels out.
    double strength(int character) const;
    // Player 1's share of all points of the table.
    double player1PointShare() const;
};

Table readTable(std::istream& in);

}  // namespace balance

/*
 * Turns text lines about matches into totals per ordered pairing, and derives shares from them.
 * readTable passes each line to the parser, adds accepted matches to the table and counts the rest
 * as ignored. The parser checks character numbers and counts before anything is added, which
 * Table::add depends on because it indexes arrays without checking.
 */
#include "tools/balance/match_lines.h"

#include <cstdio>

namespace balance {

namespace {

bool isCharacter(int c) {
    return c >= 0 && c < kCharacters;
}

}  // namespace

std::optional<MatchLine> parseMatchLine(const std::string& line) {
    MatchLine m;
    int number = 0, winner = 0, used = 0;
    char name1[32] = "", name2[32] = "";
    // sscanf's result does not tell whether the text after the last number matched; used stays 0
    // unless ", points" was reached. The width 31 leaves room for the terminator, and a name
    // cannot contain spaces.
    if (std::sscanf(line.c_str(), "match %d: %31s (%d) against %31s (%d), player %d wins, points%n", &number,
                    name1, &m.player1, name2, &m.player2, &winner, &used) != 6 ||
        used == 0)
        return std::nullopt;
    m.name1 = name1;
    m.name2 = name2;
    if (!isCharacter(m.player1) || !isCharacter(m.player2) || (winner != 1 && winner != 2))
        return std::nullopt;
    m.player1Won = winner == 1;
    const char* p = line.c_str() + used;
    int a = 0, b = 0, n = 0, rounds = 0;
    // Reads one round per pass and stops at the comma after the last: " 11-7 9-11" adds up to 20
    // and 18 over two rounds.
    while (std::sscanf(p, " %d-%d%n", &a, &b, &n) == 2) {
        if (a < 0 || b < 0) return std::nullopt;
        m.points1 += a;
        m.points2 += b;
        p += n;
        ++rounds;
    }
    if (rounds == 0) return std::nullopt;
    // Cleared because it still holds the length of the last round read.
    n = 0;
    if (std::sscanf(p, ", rallies %d, ticks %ld%n", &m.rallies, &m.ticks, &n) != 2 || n == 0)
        return std::nullopt;
    p += n;
    // Older programs print no super hits: none are counted then.
    if (std::sscanf(p, ", super hits %d", &m.superHits) != 1) m.superHits = 0;
    if (m.rallies < 0 || m.ticks < 0 || m.superHits < 0 || m.superHits > m.rallies) return std::nullopt;
    return m;
}

void Table::add(const MatchLine& m) {
    // The first name seen for a character is kept, even if later lines use another.
    if (names[m.player1].empty()) names[m.player1] = m.name1;
    if (names[m.player2].empty()) names[m.player2] = m.name2;
    PairTotals& t = pairs[m.player1][m.player2];
    ++t.matches;
    t.player1Wins += m.player1Won ? 1 : 0;
    t.points1 += m.points1;
    t.points2 += m.points2;
    t.rallies += m.rallies;
    t.ticks += m.ticks;
    t.superHits += m.superHits;
}

// Combines the character's row and column. A match against itself counts from both sides: 11-9
// adds 40 points played and 20 won, pulling the result towards one half. With no points played it
// returns 0.
double Table::strength(int character) const {
    int played = 0, won = 0;
    for (int other = 0; other < kCharacters; ++other) {
        const PairTotals& asPlayer1 = pairs[character][other];
        const PairTotals& asPlayer2 = pairs[other][character];
        played += asPlayer1.points1 + asPlayer1.points2 + asPlayer2.points1 + asPlayer2.points2;
        won += asPlayer1.points1 + asPlayer2.points2;
    }
    return played ? double(won) / played : 0.0;
}

// Pools the points before taking the share, so pairings with more points weigh more than in an
// average of the pairings' shares.
double Table::player1PointShare() const {
    PairTotals all;
    for (const auto& row : pairs)
        for (const PairTotals& p : row) {
            all.points1 += p.points1;
            all.points2 += p.points2;
        }
    return all.player1PointShare();
}

Table readTable(std::istream& in) {
    Table table;
    std::string line;
    while (std::getline(in, line)) {
        if (const std::optional<MatchLine> m = parseMatchLine(line)) {
            table.add(*m);
            ++table.lines;
        } else {
            ++table.ignored;
        }
    }
    return table;
}

}  // namespace balance

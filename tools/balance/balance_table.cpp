// Reads the match lines of a round robin of autoplay matches and writes the balance table: one CSV row
// per pairing and a heat map of player 1's share of the points, with each character's strength beside
// it.
//
//   balance_table MATCH_LINES CSV PNG
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/assetgen/image.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/text.h"
#include "tools/balance/match_lines.h"

namespace {

using assetgen::Rgba;
using balance::kCharacters;

// Falls back to the character's number when no match line supplied a name, so labels and CSV
// fields are not blank.
std::string nameOf(const balance::Table& t, int c) {
    return t.names[c].empty() ? std::to_string(c) : t.names[c];
}

// Pairings are ordered: a against b and b against a get separate rows, because the two sides are
// played by different kinds of player. Opening the stream replaces an existing file.
bool writeCsv(const balance::Table& t, const std::string& path) {
    std::ofstream out(path);
    if (!out) return false;
    out << "player1,player1_name,player2,player2_name,matches,player1_wins,player1_win_rate,"
           "points_player1,points_player2,player1_point_share,seconds_per_point,super_hit_points,super_hit_"
           "share\n";
    // Names read from match lines are at most 31 bytes each, so a row fits easily; snprintf would
    // cut a longer one rather than overrun.
    char row[512];
    for (int a = 0; a < kCharacters; ++a)
        for (int b = 0; b < kCharacters; ++b) {
            const balance::PairTotals& p = t.pairs[a][b];
            // Pairings that were never played are left out instead of appearing as rows of zero
            // rates.
            if (p.matches == 0) continue;
            std::snprintf(row, sizeof row, "%d,%s,%d,%s,%d,%d,%.3f,%d,%d,%.3f,%.2f,%d,%.3f\n", a,
                          nameOf(t, a).c_str(), b, nameOf(t, b).c_str(), p.matches, p.player1Wins,
                          p.player1WinRate(), p.points1, p.points2, p.player1PointShare(),
                          p.secondsPerPoint(), p.superHits, p.superHitShare());
            out << row;
        }
    return static_cast<bool>(out);
}

// Cream at `even`, towards green for more, towards red for less, full at `even` +- `span`.
Rgba shareColour(double share, double even, double span) {
    const Rgba lose = Rgba::hex(0xd7303a), middle = Rgba::hex(0xfff6e2), win = Rgba::hex(0x2e9d4f);
    // With even 0.5 and span 0.15, a share of 0.575 gives 0.5, half way to green, while 0.35 and
    // anything lower give -1, full red. span must not be 0.
    const double t = std::clamp((share - even) / span, -1.0, 1.0);
    return t < 0 ? middle.mix(lose, -t) : middle.mix(win, t);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Rounds to a whole percent, so 0.537 reads "54%"; close shares can look equal here while the CSV
// keeps three decimals.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100.0 * share);
    return text;
}

// Lays out fixed-size cells with player 1 as rows and player 2 as columns, then a separate
// strength column and a legend. Positions derive from the constants below, so the picture grows
// with kCharacters.
bool writeHeatMap(const balance::Table& t, const std::string& path) {
    constexpr int kCell = 76, kLeft = 130, kTop = 170, kGap = 24, kBottom = 130;
    constexpr double kSpan = 0.15;  // a share this far from the middle gets the full colour
    // For n characters the picture is 250 + 76n pixels wide and 300 + 76n high, margins, strength
    // column and legend included.
    const int width = kLeft + kCharacters * kCell + kGap + kCell + 20;
    const int height = kTop + kCharacters * kCell + kBottom;
    assetgen::Image image(width, height);
    assetgen::Canvas canvas(image);
    cairo_t* cr = canvas;
    fillRect(cr, 0, 0, width, height, assetgen::pal::white);

    assetgen::TextStyle title;
    title.font = assetgen::Font::Bold;
    title.size = 22;
    title.fill = assetgen::pal::ink;
    assetgen::TextStyle label = title;
    label.size = 16;
    assetgen::TextStyle small = label;
    small.font = assetgen::Font::Regular;
    small.size = 13;

    int matches = 0, player1Wins = 0;
    for (const auto& row : t.pairs)
        for (const balance::PairTotals& p : row) {
            matches += p.matches;
            player1Wins += p.player1Wins;
        }
    // Cells are coloured around the table's own average rather than 50%, so a general advantage of
    // one side does not tint the whole map. If player 1 takes 55% overall, a 55% cell is cream and
    // a 70% cell fully green.
    const double even = t.player1PointShare();
    assetgen::drawText(cr, "Balance: player 1's share of the points, per pairing", width / 2.0, 30, title,
                       width - 40);
    assetgen::drawText(cr,
                       std::to_string(matches) + " autoplay matches; player 1 (rows, the bot) won " +
                           std::to_string(player1Wins) + " and " + percent(even) +
                           " of all points against player 2 (columns, the computer)",
                       width / 2.0, 64, small, width - 40);
    assetgen::drawText(cr, "player 2", kLeft + kCharacters * kCell / 2.0, 108, label);
    assetgen::drawText(cr, "strength", kLeft + kCharacters * kCell + kGap + kCell / 2.0, 108, label);

    for (int c = 0; c < kCharacters; ++c) {
        const std::string name = nameOf(t, c);
        // Column names shrink to the cell width, while the row names below keep their size in the
        // left margin.
        assetgen::drawText(cr, name, kLeft + c * kCell + kCell / 2.0, kTop - 24, small, kCell - 6);
        assetgen::drawTextLeft(cr, name, 14, kTop + c * kCell + kCell / 2.0, label);
    }
    for (int a = 0; a < kCharacters; ++a) {
        for (int b = 0; b < kCharacters; ++b) {
            const balance::PairTotals& p = t.pairs[a][b];
            const double x = kLeft + b * kCell, y = kTop + a * kCell;
            // Grey marks a pairing with no matches, to keep it apart from a real share of 0%,
            // which would be full red. Insetting the rectangle by a pixel on each side leaves
            // white grid lines between cells.
            if (p.matches == 0) {
                fillRect(cr, x + 1, y + 1, kCell - 2, kCell - 2, Rgba::hex(0xdddddd));
                continue;
            }
            fillRect(cr, x + 1, y + 1, kCell - 2, kCell - 2, shareColour(p.player1PointShare(), even, kSpan));
            assetgen::drawText(cr, percent(p.player1PointShare()), x + kCell / 2.0, y + 20, label);
            assetgen::drawText(cr, "won " + std::to_string(p.player1Wins) + "/" + std::to_string(p.matches),
                               x + kCell / 2.0, y + 42, small, kCell - 6);
            assetgen::drawText(cr, "S " + percent(p.superHitShare()), x + kCell / 2.0, y + 60, small);
        }
        const double strength = t.strength(a);
        const double x = kLeft + kCharacters * kCell + kGap, y = kTop + a * kCell;
        // Strength is coloured around 0.5, not the table average, because it combines the
        // character's results from both sides.
        fillRect(cr, x + 1, y + 1, kCell - 2, kCell - 2, shareColour(strength, 0.5, kSpan));
        assetgen::drawText(cr, percent(strength), x + kCell / 2.0, y + kCell / 2.0, label);
    }
    // The legend starts 30 pixels below the grid and its three lines are 24 apart, so the last is
    // centred 78 below, inside the bottom margin of 130.
    const double legendY = kTop + kCharacters * kCell + 30;
    const std::string lines[] = {
        "cell: player 1's share of the pairing's points; won: matches player 1 won; S: points decided by a "
        "super hit.",
        "cell colour: cream at player 1's share of the whole table (" + percent(even) +
            "), green above, red below (full at 15 points more or less).",
        "strength: the character's share of the points it played as player 1 and as player 2 (cream at 50%).",
    };
    // The count must match the lines array above.
    for (int i = 0; i < 3; ++i) assetgen::drawTextLeft(cr, lines[i], 14, legendY + 24 * i, small);
    return image.save(path);
}

}  // namespace

// Exits with 2 for wrong usage, 1 when reading or writing fails, and 0 on success. The CSV is
// written before the picture, so it remains if the picture fails.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: balance_table MATCH_LINES CSV PNG\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "balance_table: cannot read %s\n", argv[1]);
        return 1;
    }
    const balance::Table table = balance::readTable(in);
    // Stops before any output is opened, so a file without usable lines does not replace earlier
    // results with an empty table.
    if (table.lines == 0) {
        std::fprintf(stderr, "balance_table: no match lines in %s\n", argv[1]);
        return 1;
    }
    if (!writeCsv(table, argv[2])) {
        std::fprintf(stderr, "balance_table: cannot write %s\n", argv[2]);
        return 1;
    }
    if (!writeHeatMap(table, argv[3])) {
        std::fprintf(stderr, "balance_table: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("balance_table: %d matches -> %s, %s\n", table.lines, argv[2], argv[3]);
    return 0;
}

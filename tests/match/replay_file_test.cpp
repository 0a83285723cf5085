// The replay file: what is written is read back whole, and anything else is refused with one line
// saying why, never half-read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Match/AxReplayFile.h"
#include "engine/platform/atomic_file.h"
#include "tests/support/temp_dir.h"

namespace {

AxReplay sampleReplay() {
    AxReplay r;
    r.seed = 4242;
    r.outfit1 = {1, 2, 3, 4, 0, 7};
    r.outfit2 = {5, 6, 7, 8, 1, 9};
    r.startScore = 1234;
    r.seats[1] = AxSeatKind::Person;
    r.level = AxLevel::Hard;
    r.inputs = {{10, 1, {kSeatSwing, kSeatSwing}},
                {12, 2, {kSeatLeft, kSeatLeft}},
                {12, 1, {kSeatLeft, 0}},
                {30, 2, {kSeatLeft, kSeatSkill}},
                {31, 1, {0, kSeatAuto}}};
    r.firstTrailTick = 1;
    for (std::uint64_t i = 0; i < 37; ++i) r.trail.push_back(0x9e3779b97f4a7c15ull * (i + 1));
    r.endTick = 37;
    r.endHash = 0xfedcba9876543210ull;
    return r;
}

// The lines of the sample with one line replaced (or added at the end when `line` is npos), sealed
// with a matching checksum so the checks behind it are reached.
std::string withLine(std::size_t line, const std::string& replacement) {
    std::string text = formatReplay(sampleReplay());
    text.erase(text.rfind("check "));
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = text.find('\n', pos);
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    if (line == std::string::npos)
        lines.push_back(replacement);
    else
        lines.at(line) = replacement;
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return sealReplay(out);
}

TEST(ReplayFile, WhatIsWrittenIsReadBackWhole) {
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "match.replay").string();
    const AxReplay written = sampleReplay();
    std::string error;
    ASSERT_TRUE(writeReplayFile(path, written, error)) << error;
    const std::optional<AxReplay> read = readReplayFile(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, written);
    // A match without input or trail is still a replay.
    AxReplay bare;
    bare.seed = 1;
    const std::optional<AxReplay> back = parseReplay(formatReplay(bare), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, bare);
}

TEST(ReplayFile, StartsWithAHeaderLineNamingItsVersion) {
    const std::string text = formatReplay(sampleReplay());
    EXPECT_EQ(text.substr(0, text.find('\n')), "shuttleduel-replay 2");
}

TEST(ReplayFile, RefusesOtherFilesAndOtherVersionsWithOneLine) {
    std::string text = formatReplay(sampleReplay());
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    std::string otherVersion = text;
    otherVersion.replace(0, text.find('\n'), "shuttleduel-replay 3");
    // What the program wrote before both sides' inputs were kept.
    const std::string versionOne = sealReplay(
        "shuttleduel-replay 1\nseed 5\nplayer1 0 0 0 0 0 0\nplayer2 0 0 0 0 0 0\nscore 0\nend 9 00\n");
    std::string olderVersion = text;
    olderVersion.replace(0, text.find('\n'), "shuttleduel-replay 0");
    const Case cases[] = {
        {"empty", "", "not a ShuttleDuel replay"},
        {"another file", "<?xml version=\"1.0\"?>\n", "not a ShuttleDuel replay"},
        {"no version", "shuttleduel-replay\nseed 1\n", "not a ShuttleDuel replay"},
        {"another version", otherVersion, "version 3 replay; this program plays version 2"},
        {"version 1", versionOne, "version 1 replay; this program plays version 2"},
        {"an older version", olderVersion, "version 0 replay; this program plays version 2"},
        {"cut short", text.substr(0, text.size() / 2), "damaged"},
        {"checksum line cut", text.substr(0, text.size() - 5), "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(parseReplay(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ReplayFile, AnyChangedByteIsSeenAsDamage) {
    const std::string text = formatReplay(sampleReplay());
    const std::size_t header = text.find('\n') + 1;
    const std::size_t check = text.rfind("check ");
    // Every byte between the header and the checksum, each changed on its own.
    for (std::size_t i = header; i < check; ++i) {
        std::string damaged = text;
        damaged[i] = damaged[i] == '7' ? '8' : '7';
        std::string error;
        EXPECT_FALSE(parseReplay(damaged, error)) << "byte " << i;
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    }
}

// Sealed files whose contents are still wrong: each is refused naming the line.
TEST(ReplayFile, RefusesSealedFilesWithImpossibleContents) {
    struct Case {
        std::size_t line;  // 0-based; npos adds a line at the end
        const char* text;
        const char* says;
    };
    // Lines of the sample: 0 header, 1 rules, 2 seats, 3 level, 4 seed, 5 player1, 6 player2, 7 score,
    // 8..12 inputs, 13..15 trail, 16 end.
    const Case cases[] = {
        {1, "rules 999", "it was played under match rules 999; this program plays match rules 4"},
        // Made under older rules (before the match drew from its own generator, before its bananas
        // were its own bodies): refused by name, never played to a "differs at tick N".
        {1, "rules 2", "it was played under match rules 2; this program plays match rules 4"},
        {1, "rules 1", "it was played under match rules 1; this program plays match rules 4"},
        {1, "rules 3", "it was played under match rules 3; this program plays match rules 4"},
        {1, "rules x", "line 2 has no rules version"},
        {2, "seats person", "line 3 is not a pair of seats"},
        {2, "seats person martian", "line 3 is not a pair of seats"},
        {2, "seats computer person", "line 3 is not a pair of seats"},  // the computer plays the right side
        {2, "seats person computer", "it has inputs for the computer's side"},
        {3, "level impossible", "line 4 is not a level"},
        {4, "seed -3", "line 5 has no seed"},
        {4, "seed 12 13", "line 5 has no seed"},
        {5, "player1 1 2 3 4 0", "line 6 is not an outfit"},
        {5, "player1 1 2 3 4 0 10", "line 6 is not an outfit"},  // there are ten characters
        {6, "player2 1 2 x 4 0 3", "line 7 is not an outfit"},
        {7, "score -1", "line 8 has no score"},
        // A carried score the match's points would push past the top of an int.
        {7, "score 2147483000", "line 8 has no score"},
        {8, "input 10 3 8 8", "line 9 is not an input"},  // no side 3
        {8, "input 10 1 64 0", "line 9 has an unknown button"},
        {8, "input 10 1 8 -1", "line 9 is not an input"},
        {9, "input 9 2 1 1", "line 10 goes back in time"},
        {14, "trail 18 0000000000000001", "line 15 leaves a gap in the trail"},
        {16, "end 11 00ff", "line 17 ends before its last input"},
        // The recorder keeps a hash of every tick, so an end beyond the trail (one that would never
        // come) or before its last tick is damage.
        {16, "end 18446744073709551615 00ff", "line 17 ends later than any match"},
        {16, "end 1000001 00ff", "line 17 ends later than any match"},
        {16, "end 900 00ff", "line 17 does not end where its trail ends"},
        {16, "end 36 00ff", "line 17 does not end where its trail ends"},
        {std::string::npos, "seed 7", "line 18 follows the end line"},
        {std::string::npos, "colour blue", "line 18 follows the end line"},
        {5, "seed 5", "line 6 repeats a field"},
        {16, "input 37 2 16 0", "fields are missing"},  // no end line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parseReplay(withLine(c.line, c.text), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ReplayFile, MissingAndUnwritablePathsAreSaidPlainly) {
    testing_support::TempDir dir;
    std::string error;
    const std::string missing = (dir.path() / "nothing.replay").string();
    EXPECT_FALSE(readReplayFile(missing, error));
    EXPECT_EQ(error, "cannot read " + missing);
    // A device is never read, nor a file larger than any match makes.
    EXPECT_FALSE(readReplayFile("/dev/zero", error));
    EXPECT_EQ(error, "cannot read /dev/zero: it is not a regular file");
    const std::string huge = (dir.path() / "huge.replay").string();
    { std::ofstream(huge) << formatReplay(sampleReplay()); }
    std::filesystem::resize_file(huge, AxReplay::kMaxFileBytes + 1);
    EXPECT_FALSE(readReplayFile(huge, error));
    EXPECT_EQ(error, "cannot read " + huge + ": it is larger than " +
                         std::to_string(AxReplay::kMaxFileBytes) + " bytes");
    const std::string nowhere = (dir.path() / "no" / "such" / "folder.replay").string();
    EXPECT_FALSE(writeReplayFile(nowhere, sampleReplay(), error));
    EXPECT_EQ(error, "cannot write " + nowhere);
    // A refused file names itself.
    const std::string other = (dir.path() / "notes.txt").string();
    ASSERT_TRUE(engine::writeFileAtomically(other, "shopping: milk\n"));
    EXPECT_FALSE(readReplayFile(other, error));
    EXPECT_EQ(error, other + ": it is not a ShuttleDuel replay");
}

}  // namespace

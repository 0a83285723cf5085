// The replay file: what is written is read back whole, and anything else is refused with one line
// saying why, never half-read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Match/AxGameButtonType.h"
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
    r.inputs = {{10, {AxMatchInput::PressAB, ButtonB}},
                {12, {AxMatchInput::ReleaseAB, ButtonB}},
                {12, {AxMatchInput::PressLR, ButtonLeft}},
                {30, {AxMatchInput::Skill, 0}},
                {31, {AxMatchInput::AutoToggle, 0}}};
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
    EXPECT_EQ(text.substr(0, text.find('\n')), "shuttleduel-replay 1");
}

TEST(ReplayFile, RefusesOtherFilesAndOtherVersionsWithOneLine) {
    std::string text = formatReplay(sampleReplay());
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    std::string otherVersion = text;
    otherVersion.replace(0, text.find('\n'), "shuttleduel-replay 2");
    std::string olderVersion = text;
    olderVersion.replace(0, text.find('\n'), "shuttleduel-replay 0");
    const Case cases[] = {
        {"empty", "", "not a ShuttleDuel replay"},
        {"another file", "<?xml version=\"1.0\"?>\n", "not a ShuttleDuel replay"},
        {"no version", "shuttleduel-replay\nseed 1\n", "not a ShuttleDuel replay"},
        {"another version", otherVersion, "version 2 replay; this program plays version 1"},
        {"an older version", olderVersion, "version 0 replay; this program plays version 1"},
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
    // Lines of the sample: 0 header, 1 seed, 2 player1, 3 player2, 4 score, 5..9 inputs, 10..12
    // trail, 13 end.
    const Case cases[] = {
        {1, "seed -3", "line 2 has no seed"},
        {1, "seed 12 13", "line 2 has no seed"},
        {2, "player1 1 2 3 4 0", "line 3 is not an outfit"},
        {2, "player1 1 2 3 4 0 10", "line 3 is not an outfit"},  // there are ten characters
        {3, "player2 1 2 x 4 0 3", "line 4 is not an outfit"},
        {4, "score -1", "line 5 has no score"},
        // A carried score the match's points would push past the top of an int.
        {4, "score 2147483000", "line 5 has no score"},
        {5, "input 10 9 16", "line 6 has an unknown input"},
        {5, "input 10 0 16", "line 6 has an unknown button"},  // a direction press of the jump button
        {5, "input 10 4 32", "line 6 has an unknown button"},
        {6, "input 9 3 32", "line 7 goes back in time"},
        {11, "trail 18 0000000000000001", "line 12 leaves a gap in the trail"},
        {13, "end 11 00ff", "line 14 ends before its last input"},
        // The recorder keeps a hash of every tick, so an end beyond the trail (one that would never
        // come) or before its last tick is damage.
        {13, "end 18446744073709551615 00ff", "line 14 does not end where its trail ends"},
        {13, "end 36 00ff", "line 14 does not end where its trail ends"},
        {std::string::npos, "seed 7", "line 15 follows the end line"},
        {std::string::npos, "colour blue", "line 15 follows the end line"},
        {2, "seed 5", "line 3 repeats a field"},
        {13, "input 37 2 16", "fields are missing"},  // no end line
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

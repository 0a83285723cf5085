/*
 * Checks parseOptions by giving it command lines as lists of words and reading back either the
 * filled options or the error text. Good lines are tested field by field. Refused ones stand in
 * tables of a command line with a part of its message, or with the expected outcome for online
 * play. Since some options exclude each other, the good cases are spread over several command
 * lines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace {

// Builds an argv as main would get it, with the program's name in front. The list is taken by
// value, so the insertion does not touch the tables the tests loop over. No null pointer ends the
// array, so parseOptions must stay within the count.
std::optional<ProgramOptions> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "shuttleduel");
    return parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(ProgramOptions, EveryOptionIsRead) {
    std::string error;
    const auto o = parse({"--headless", "--autoplay", "--frames", "600", "--matches", "2", "--seed", "7",
                          "--data-dir", "/tmp/save", "--lang", "cn", "--window", "1280x800", "--fullscreen",
                          "--fake-platform", "--characters", "2,9"},
                         error);
    ASSERT_TRUE(o) << error;
    // A second command line is needed because --screenshot is refused together with --headless,
    // which the first one uses.
    const auto shot =
        parse({"--screenshot", "shot.png", "--at-frame", "30", "--panel", "wheel", "--stats"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_TRUE(o->headless && o->autoplay && o->fullscreen && o->fakePlatform);
    // The first line did not ask for stats, so this also shows that they are off unless asked for.
    EXPECT_FALSE(o->stats);
    EXPECT_TRUE(shot->stats);
    EXPECT_EQ(o->frames, 600u);
    EXPECT_EQ(o->matches, 2);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->dataDir, "/tmp/save");
    EXPECT_EQ(o->lang, "cn");
    EXPECT_EQ(o->windowWidth, 1280);
    EXPECT_EQ(o->windowHeight, 800);
    EXPECT_EQ(shot->screenshot, "shot.png");
    EXPECT_EQ(shot->atFrame, 30u);
    EXPECT_EQ(shot->panel, "wheel");
    EXPECT_EQ(o->characters, std::make_pair(2, 9));
}

TEST(ProgramOptions, TheComputersLevelIsRead) {
    std::string error;
    // The level is kept as the word that was given, and the match is by exact case: the table of
    // refusals below has "Hard".
    for (const char* level : {"easy", "normal", "hard"}) {
        const auto o = parse({"--headless", "--autoplay", "--difficulty", level}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->difficulty, level);
    }
    const auto none = parse({"--headless", "--autoplay"}, error);
    ASSERT_TRUE(none) << error;
    // An empty level means that none was asked for, which keeps it apart from an explicit normal.
    EXPECT_EQ(none->difficulty, "")
        << "the settings' level in the menus, normal in the program's own matches";
}

TEST(ProgramOptions, ReplayFilesAreRead) {
    std::string error;
    // One match is the number a recording accepts here; with --matches 3 the same option is
    // refused below.
    const auto recording = parse({"--record", "out.replay", "--matches", "1"}, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->record, "out.replay");
    const auto replaying = parse({"--replay", "in.replay", "--headless"}, error);
    ASSERT_TRUE(replaying) << error;
    EXPECT_EQ(replaying->replay, "in.replay");
    EXPECT_TRUE(replaying->record.empty());
}

TEST(ProgramOptions, TheWholeGameBotTakesItsMatchCount) {
    std::string error;
    const auto o = parse({"--autoplay-game", "3", "--fake-platform", "--headless"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->autoplayGame, 3);
    // The whole-game bot has a field of its own and leaves autoplay off, as the two are refused
    // together.
    EXPECT_FALSE(o->autoplay);
    EXPECT_FALSE(o->autoplayKill);
    const auto killed = parse({"--autoplay-game", "1", "--autoplay-kill", "12,0"}, error);
    ASSERT_TRUE(killed) << error;
    // "12,0" is press 12 and 0 ticks. The tick count may be zero, but the press may not: "0,4" is
    // refused below.
    EXPECT_EQ(killed->autoplayKill, std::make_pair(12, 0));
}

TEST(ProgramOptions, DefaultsWithoutArguments) {
    std::string error;
    const auto o = parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->seed);
    EXPECT_EQ(o->windowWidth, 1136);
    EXPECT_EQ(o->windowHeight, 640);
}

TEST(ProgramOptions, BadCommandLinesAreRefusedWithAMessageNamingTheProblem) {
    // Each row is a command line and a piece of the message it must give. Several rows sit just
    // past a limit: characters end at 9, so "3,10" fails, and a count of 0 fails where 1 is the
    // least. "10x10" has the right form but is still refused, so the form alone does not make a
    // window size valid. Rows with two options use values that are good by themselves, so that the
    // combination is what gets refused.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "not a positive number"},
        {{"--frames", "0"}, "not a positive number"},
        {{"--frames", "-5"}, "not a positive number"},
        {{"--seed", "12x"}, "not a number"},
        {{"--lang", "de"}, "en or cn"},
        {{"--window", "1280"}, "a size like"},
        {{"--window", "10x10"}, "a size like"},
        {{"--window", "x800"}, "a size like"},
        {{"--matches", "0"}, "positive number of matches"},
        {{"--data-dir", ""}, "a directory"},
        {{"--record"}, "needs a value"},
        {{"--replay", ""}, "a file"},
        {{"--record", "a.replay", "--replay", "b.replay"}, "cannot be given together"},
        {{"--record", "a.replay", "--matches", "3"}, "writes one match"},
        {{"--panel", "shop"}, "tasks, wheel, giftbox, video or rate"},
        {{"--characters", "3"}, "two characters 0 to 9"},
        {{"--characters", "3,10"}, "two characters 0 to 9"},
        {{"--characters", "-1,2"}, "two characters 0 to 9"},
        {{"--characters", "a,b"}, "two characters 0 to 9"},
        {{"--characters", "1,2,3"}, "two characters 0 to 9"},
        {{"--characters", "1,2", "--replay", "b.replay"}, "cannot be given with --replay"},
        {{"--difficulty"}, "needs a value"},
        {{"--difficulty", "impossible"}, "easy, normal or hard"},
        {{"--difficulty", "Hard"}, "easy, normal or hard"},
        {{"--difficulty", "hard", "--replay", "b.replay"}, "cannot be given with --replay"},
        {{"--autoplay-game", "0"}, "positive number of matches"},
        {{"--autoplay-game"}, "needs a value"},
        {{"--autoplay-game", "2", "--autoplay"}, "plays the whole game"},
        {{"--autoplay-game", "2", "--replay", "b.replay"}, "plays the whole game"},
        {{"--autoplay-kill", "3,4"}, "needs --autoplay-game"},
        {{"--rollback-check", "0"}, "positive number of rollbacks"},
        {{"--rollback-check", "many"}, "positive number of rollbacks"},
        {{"--rollback-check", "5", "--record", "a.replay"}, "plays matches of its own"},
        {{"--rollback-check", "5", "--host", "0"}, "plays matches of its own"},
        {{"--autoplay-game", "2", "--autoplay-kill", "0,4"}, "a press and a number of ticks"},
        {{"--autoplay-game", "2", "--autoplay-kill", "3,-1"}, "a press and a number of ticks"},
        {{"--autoplay-game", "2", "--autoplay-kill", "3"}, "a press and a number of ticks"},
        // Combinations that cannot work: a panel has no match to play or record, and a screenshot
        // needs a window and a tick the run reaches.
        {{"--panel", "wheel", "--autoplay"}, "takes no --autoplay, --record or --replay"},
        {{"--panel", "wheel", "--record", "a.replay"}, "takes no --autoplay, --record or --replay"},
        {{"--panel", "wheel", "--replay", "b.replay"}, "takes no --autoplay, --record or --replay"},
        {{"--screenshot", ""}, "is not a file"},
        {{"--screenshot", "a.png", "--headless"}, "needs a window"},
        {{"--screenshot", "a.png", "--frames", "10", "--at-frame", "11"},
         "--at-frame 11 comes after the last of --frames 10"},
    };
    for (const auto& [args, message] : cases) {
        // A fresh string for each row, so a message left by an earlier row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        // Only part of the text is compared, which leaves the wording around it free to change.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace

namespace {

TEST(ProgramOptions, OnlinePlayTakesAPortOrAnAddressAndPort) {
    // When ok is false the fields after it are not compared. A row that leaves netcode out expects
    // it to be empty.
    struct Case {
        std::vector<const char*> args;
        bool ok;
        bool host;
        const char* address;
        std::uint16_t port;
        const char* netcode = "";
    };
    const Case cases[] = {
        {{"--host", "0"}, true, true, "", 0},
        {{"--host", "0", "--netcode", "lockstep"}, true, true, "", 0, "lockstep"},
        {{"--netcode", "rollback", "--join", "127.0.0.1:40001"}, true, false, "127.0.0.1", 40001, "rollback"},
        {{"--host", "0", "--netcode", "predict"}, false, false, "", 0},
        {{"--netcode", "lockstep"}, false, false, "", 0},
        {{"--host", "40000"}, true, true, "", 40000},
        {{"--host", "127.0.0.1:40001"}, true, true, "127.0.0.1", 40001},
        {{"--join", "127.0.0.1:40001"}, true, false, "127.0.0.1", 40001},
        {{"--join", "localhost:9"}, true, false, "localhost", 9},
        {{"--join", "40001"}, false, false, "", 0},
        {{"--join", "127.0.0.1:0"}, false, false, "", 0},
        {{"--host", "65536"}, false, false, "", 0},
        {{"--host", ":40000"}, false, false, "", 0},
        {{"--host", "port"}, false, false, "", 0},
        {{"--host", "1", "--join", "a:2"}, false, false, "", 0},
        {{"--host", "1", "--replay", "x.replay"}, false, false, "", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = parse(c.args, error);
        // Every row has at least two words, so args[1], the first option's value, can be printed
        // to tell the rows apart.
        EXPECT_EQ(o.has_value(), c.ok) << c.args[1] << ": " << error;
        // Refused rows have no options to read, and a wrong outcome was already reported by the
        // line above.
        if (!o || !c.ok) continue;
        // Asserted because the lines below read through online.
        ASSERT_TRUE(o->online);
        EXPECT_EQ(o->online->host, c.host);
        EXPECT_EQ(o->online->address, c.address);
        EXPECT_EQ(o->online->port, c.port);
        EXPECT_EQ(o->netcode, c.netcode);
    }
}

}  // namespace

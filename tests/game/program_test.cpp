// Runs the built program as a user would and checks what it prints and returns.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/data/data_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

struct Result {
    int code;
    std::string output;
    int signal = 0;  // the signal that ended it
};

Result runProgram(const std::string& args, const std::string& env = "") {
    const std::string command = env + " " SHUTTLEDUEL_PROGRAM " " + args + " 2>&1";
    Result r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The shell reports a program it ran that a signal ended as 128 + the signal.
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    if (r.code > 128) r.signal = r.code - 128;
    return r;
}

TEST(Program, HeadlessRunsTheAskedFramesAndExitsCleanly) {
    testing_support::TempDir save;
    const Result r = runProgram("--headless --frames 120 --seed 3 --data-dir " + save.str());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("120 frames on the headless backend"), std::string::npos) << r.output;
    // The settings of the launch were saved in the given folder.
    EXPECT_TRUE(std::filesystem::exists(save.path() / "UserDefault.xml"));
}

TEST(Program, WithoutADisplayItSaysSoAndRunsHeadless) {
    testing_support::TempDir save;
    const Result r = runProgram("--frames 10 --data-dir " + save.str(),
                                "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find(": running headless"), std::string::npos) << r.output;
}

// Without a display the game runs headless, and a screenshot it was asked for cannot be taken: the run
// says so and fails.
TEST(Program, AScreenshotThatWasNotWrittenExitsNonZero) {
    testing_support::TempDir save;
    const std::string shot = save.str() + "shot.png";
    const Result r = runProgram("--frames 10 --screenshot " + shot + " --at-frame 2 --data-dir " + save.str(),
                                "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("screenshots are not available (" + shot + " not written)"), std::string::npos)
        << r.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
    const Result refused = runProgram("--headless --panel wheel --autoplay --data-dir " + save.str());
    EXPECT_EQ(refused.code, 2) << refused.output;
}

TEST(Program, UnknownOptionsExitWithCode2AndHelpExitsWith0) {
    const Result bad = runProgram("--frames 10 --colour blue");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("unknown option --colour"), std::string::npos);
    EXPECT_NE(bad.output.find("usage: shuttleduel"), std::string::npos);
    const Result help = runProgram("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

// Ordinary play keeps the console to warnings: the game's lines go to the log file in the data folder,
// and to the console as well with --verbose.
TEST(Program, TheConsoleStaysQuietAndTheLogFileKeepsEveryLine) {
    testing_support::TempDir save;
    const Result quiet = runProgram("--headless --frames 60 --data-dir " + save.str());
    EXPECT_EQ(quiet.code, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "shuttleduel: 60 frames on the headless backend\n");
    std::ifstream file(save.path() / "shuttleduel.log");
    const std::string logged((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("registering "), std::string::npos);
    EXPECT_NE(logged.find("backend: headless"), std::string::npos);

    const Result verbose = runProgram("--headless --frames 60 --verbose --data-dir " + save.str());
    EXPECT_NE(verbose.output.find("registering "), std::string::npos);
    EXPECT_NE(verbose.output.find("backend: headless"), std::string::npos);
    const Result help = runProgram("--help");
    EXPECT_EQ(help.output.find("registering"), std::string::npos);
}

// The log of the last run stays beside the new one, so the log of a run that crashed is there to read
// after the next start; a link in the log's place is moved, never written through, and one in the
// lock's place is refused.
TEST(Program, TheLastRunsLogIsKeptAndNoLinkInTheLogsOrTheLocksPlaceIsFollowed) {
    testing_support::TempDir save;
    const std::filesystem::path log = save.path() / "shuttleduel.log";
    ASSERT_EQ(runProgram("--headless --frames 5 --data-dir " + save.str()).code, 0);
    std::ofstream(log, std::ios::app) << "the last line of the crashed run\n";
    ASSERT_EQ(runProgram("--headless --frames 5 --data-dir " + save.str()).code, 0);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(read(save.path() / "shuttleduel.log.old").find("the last line of the crashed run"),
              std::string::npos);
    EXPECT_EQ(read(log).find("the last line of the crashed run"), std::string::npos);
    EXPECT_NE(read(log).find("backend: headless"), std::string::npos);

    const std::filesystem::path victim = save.path() / "notes.txt";
    std::ofstream(victim) << "not a log\n";
    std::filesystem::remove(log);
    std::filesystem::create_symlink(victim, log);
    ASSERT_EQ(runProgram("--headless --frames 5 --data-dir " + save.str()).code, 0);
    EXPECT_EQ(read(victim), "not a log\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(log)));
    EXPECT_NE(read(log).find("backend: headless"), std::string::npos);

    // The lock file takes the holder's process id: through a link it wrote over what the link named.
    const std::filesystem::path lock = save.path() / "shuttleduel.lock";
    std::filesystem::remove(lock);
    std::filesystem::create_symlink(victim, lock);
    const Result locked = runProgram("--headless --frames 5 --data-dir " + save.str());
    EXPECT_EQ(locked.code, 1);
    EXPECT_EQ(locked.output, "shuttleduel: cannot lock the save in " + save.str() + " (" + lock.string() +
                                 ": it is a symbolic link)\n");
    EXPECT_EQ(read(victim), "not a log\n");
}

// Two copies on one save: the second says so in one line and exits 1; the lock goes with the first,
// even when it is killed.
TEST(Program, ASecondCopyOnTheSameSaveExitsWithCode1) {
    testing_support::TempDir save;
    const std::string program = SHUTTLEDUEL_PROGRAM;
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const std::string dir = save.str();
        execl(program.c_str(), program.c_str(), "--headless", "--frames", "2000000000", "--data-dir",
              dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first copy holds the lock once its log file is there.
    for (int i = 0; i < 200 && !std::filesystem::exists(save.path() / "shuttleduel.log"); ++i) usleep(20000);
    const Result second = runProgram("--headless --frames 10 --data-dir " + save.str());
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.output,
              "shuttleduel: another copy of the game is using the save in " + save.str() + "\n");
    const Result third = runProgram("--headless --frames 10 --data-dir " + save.str());
    EXPECT_EQ(third.code, 0) << third.output;
}

// The scratch save folders of the runs that play on a save of their own, in the temporary folder.
std::vector<std::filesystem::path> scratchFolders(const std::filesystem::path& tmp) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(tmp))
        if (entry.path().filename().string().rfind("shuttleduel-", 0) == 0) found.push_back(entry.path());
    return found;
}

// A run killed while it plays on a scratch save leaves its folder behind; the next start removes it,
// and never the folder of a run that is still going.
TEST(Program, AScratchSaveLeftByAKilledRunIsRemovedByTheNextStart) {
    testing_support::TempDir tmp;
    const std::string env = "TMPDIR=" + tmp.path().string();
    auto start = [&] {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("TMPDIR", tmp.path().c_str(), 1);
            execl(SHUTTLEDUEL_PROGRAM, SHUTTLEDUEL_PROGRAM, "--headless", "--autoplay", "--characters", "1,2",
                  "--frames", "2000000000", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200; ++i) {
            const auto folders = scratchFolders(tmp.path());
            if (folders.size() == 1 && std::filesystem::exists(folders[0] / "shuttleduel.log")) break;
            usleep(20000);
        }
        return pid;
    };
    pid_t first = start();
    // Never left running, whatever the test finds.
    auto stop = [&first] {
        if (first > 0) kill(first, SIGKILL), waitpid(first, nullptr, 0);
        first = 0;
    };
    struct Guard {
        decltype(stop)& f;
        ~Guard() { f(); }
    } guard{stop};
    const std::vector<std::filesystem::path> running = scratchFolders(tmp.path());
    ASSERT_EQ(running.size(), 1u);
    // Another start while the first one plays leaves its folder alone (and removes its own at exit).
    const Result other = runProgram("--headless --frames 5", env);
    EXPECT_EQ(other.code, 0) << other.output;
    EXPECT_EQ(scratchFolders(tmp.path()), running);
    stop();
    EXPECT_EQ(scratchFolders(tmp.path()), running);

    testing_support::TempDir save;
    const Result next = runProgram("--headless --frames 5 --data-dir " + save.str(), env);
    EXPECT_EQ(next.code, 0) << next.output;
    EXPECT_TRUE(scratchFolders(tmp.path()).empty());
    std::ifstream log(save.path() / "shuttleduel.log");
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("removed the scratch save " + running[0].string() + " of a run that did not end"),
              std::string::npos)
        << lines;
}

// Only the lines an autoplay run prints for its matches and at its end.
std::string matchLines(const std::string& output) {
    std::string lines;
    for (std::size_t pos = 0; pos < output.size();) {
        std::size_t end = output.find('\n', pos);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(pos, end - pos);
        if (line.rfind("match ", 0) == 0 || line.find("matches played") != std::string::npos)
            lines += line + "\n";
        pos = end + 1;
    }
    return lines;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
    return n;
}

TEST(Program, AutoplayPlaysTheAskedMatchesTheSameWayForOneSeedAndOtherwiseForAnother) {
    auto play = [](const char* seed) {
        testing_support::TempDir save;
        const Result r = runProgram(std::string("--headless --autoplay --matches 3 --seed ") + seed +
                                    " --data-dir " + save.str() + " 2>/dev/null");
        EXPECT_EQ(r.code, 0) << r.output;
        return matchLines(r.output);
    };
    const std::string first = play("1");
    EXPECT_EQ(count(first, "match "), 3u) << first;
    EXPECT_NE(first.find("match 1: "), std::string::npos) << first;
    EXPECT_NE(first.find("3 matches played"), std::string::npos) << first;
    // One line per match: both characters, the winner, the points of every round, rallies and ticks.
    EXPECT_NE(first.find(" against "), std::string::npos) << first;
    EXPECT_NE(first.find(" wins, points "), std::string::npos) << first;
    EXPECT_NE(first.find(", rallies "), std::string::npos) << first;
    EXPECT_NE(first.find(", ticks "), std::string::npos) << first;
    EXPECT_EQ(play("1"), first);
    EXPECT_NE(play("2"), first);
}

// The program's own matches play the computer at the asked level (normal when none is asked); a level
// that is not one is refused with exit code 2 before anything plays.
TEST(Program, TheComputersLevelIsTheOneAskedForAndABadOneExitsWith2) {
    auto play = [](const std::string& level) {
        testing_support::TempDir save;
        const Result r = runProgram("--headless --autoplay --matches 2 --seed 1 --data-dir " + save.str() +
                                    level + " 2>/dev/null");
        EXPECT_EQ(r.code, 0) << r.output;
        return matchLines(r.output);
    };
    const std::string normal = play("");
    EXPECT_EQ(play(" --difficulty normal"), normal);
    EXPECT_NE(play(" --difficulty easy"), normal);
    EXPECT_NE(play(" --difficulty hard"), normal);
    const Result bad = runProgram("--headless --autoplay --difficulty impossible");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("easy, normal or hard"), std::string::npos) << bad.output;
    EXPECT_EQ(bad.output.find("match 1"), std::string::npos) << bad.output;
}

TEST(Program, TheLanguageAskedForIsTheOneTheGameReadsItsTextsIn) {
    for (const char* lang : {"en", "cn"}) {
        SCOPED_TRACE(lang);
        testing_support::TempDir save;
        const Result r = runProgram(std::string("--headless --autoplay --matches 1 --lang ") + lang +
                                    " --data-dir " + save.str() + " 2>/dev/null");
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find(std::string("language ") + lang + "\n"), std::string::npos) << r.output;
    }
}

TEST(Program, ARecordedMatchReplaysAndADamagedOrForeignReplayIsRefused) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "match.replay").string();
    const Result recorded = runProgram("--headless --autoplay --seed 9 --record " + file + " --data-dir " +
                                       (dir.path() / "save").string() + " 2>/dev/null");
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    EXPECT_EQ(count(recorded.output, "match 1: "), 1u) << recorded.output;
    // Played back with a save of its own, the same match comes out.
    const Result replayed = runProgram("--headless --replay " + file + " 2>/dev/null");
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("replay matches"), std::string::npos) << replayed.output;
    EXPECT_EQ(matchLines(replayed.output).substr(0, matchLines(replayed.output).find('\n')),
              matchLines(recorded.output).substr(0, matchLines(recorded.output).find('\n')));

    // Stopped before its end, a replay is neither a match nor a difference, and a recording writes
    // nothing.
    const Result cut = runProgram("--headless --frames 200 --replay " + file + " 2>/dev/null");
    EXPECT_EQ(cut.code, 1);
    EXPECT_NE(cut.output.find("replay stopped at tick "), std::string::npos) << cut.output;
    EXPECT_EQ(cut.output.find("replay matches"), std::string::npos) << cut.output;
    const std::string unfinished = (dir.path() / "unfinished.replay").string();
    const Result early = runProgram("--headless --autoplay --frames 200 --record " + unfinished +
                                    " --data-dir " + (dir.path() / "save").string() + " 2>/dev/null");
    EXPECT_EQ(early.code, 0);
    EXPECT_NE(early.output.find("no replay written: the match did not end"), std::string::npos)
        << early.output;
    EXPECT_FALSE(std::filesystem::exists(unfinished));

    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    std::string damaged = text;
    damaged[damaged.find("input ") + 6] ^= 1;
    std::string newer = text;
    newer.replace(0, newer.find('\n'), "shuttleduel-replay 7");
    const Case cases[] = {
        {"damaged", damaged, "is damaged"},
        {"cut short", text.substr(0, text.size() / 3), "is damaged"},
        {"another version", newer, "version 7 replay"},
        {"not a replay", "PNG\n", "not a ShuttleDuel replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bad = (dir.path() / "bad.replay").string();
        std::ofstream(bad) << c.text;
        const Result r = runProgram("--headless --replay " + bad);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.output.find("shuttleduel: replay refused: " + bad + ": it "), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    const Result missing = runProgram("--headless --replay " + (dir.path() / "none.replay").string());
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
    const Result device = runProgram("--headless --replay /dev/zero");
    EXPECT_EQ(device.code, 2);
    EXPECT_NE(device.output.find("cannot read /dev/zero: it is not a regular file"), std::string::npos)
        << device.output;
}

// With the phone's services answering yes, the gift box pauses the match at its start: the match bot
// opens it and takes the gift, so the run ends instead of waiting for ever.
TEST(Program, AutoplayOnTheFakePlatformAnswersTheGiftBoxAndEndsAndARecordingHasNone) {
    testing_support::TempDir save;
    const Result r = runProgram(
        "--headless --autoplay --fake-platform --matches 2 --seed 1 --frames 60000 "
        "--data-dir " +
        save.str());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("2 matches played"), std::string::npos) << r.output;
    std::ifstream log(save.path() / "shuttleduel.log");
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(count(lines, "autoplay: open the gift box"), 2u) << lines;
    EXPECT_EQ(count(lines, "autoplay: take the gift"), 2u) << lines;

    // A recorded match holds only its inputs: no gift box is offered in it, so its replay (on the
    // fake platform or not) plays the same match.
    testing_support::TempDir recorded;
    const std::string file = recorded.str() + "gift.replay";
    const Result rec = runProgram("--headless --autoplay --fake-platform --seed 2 --record " + file +
                                  " --data-dir " + recorded.str() + "save");
    ASSERT_EQ(rec.code, 0) << rec.output;
    for (const char* platform : {"", "--fake-platform "}) {
        const Result again =
            runProgram(std::string("--headless --frames 100000 ") + platform + "--replay " + file);
        EXPECT_EQ(again.code, 0) << platform << again.output;
        EXPECT_NE(again.output.find("replay matches"), std::string::npos) << platform << again.output;
    }
}

// On a save another program holds, no purchase or claim lands: the whole-game bot counts payments
// made (none), gives up on the action after a few tries instead of pressing it for ever, and ends
// with a line and exit code 1.
TEST(Program, TheWholeGameBotGivesUpOnAnActionThatKeepsFailing) {
    testing_support::TempDir save;
    ASSERT_EQ(runProgram("--headless --frames 300 --data-dir " + save.str()).code, 0);
    ASSERT_TRUE(std::filesystem::exists(save.path() / "badminton.db"));
    const Result r = [&save] {
        data_tests::SaveLock other(save.str() + "badminton.db");
        return runProgram(
            "--headless --autoplay-game 2 --fake-platform --seed 4 --frames 200000 --data-dir " + save.str());
    }();
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("failed 3 times in a row"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("0 items bought, 0 tasks claimed"), std::string::npos) << r.output;
    std::ifstream log(save.path() / "shuttleduel.log");
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(count(lines, "game bot: gave up: "), 1u) << lines;
    EXPECT_LT(count(lines, "\n"), 3000u) << "the log holds what happened, not a flood";
}

// A recording goes only to a regular file or a new name in a folder that exists, never over the save's
// own files by any name or link; anything else is refused before the match, with exit code 2.
TEST(Program, ARecordingNeverReplacesWhatIsNotAReplayOfItsOwn) {
    testing_support::TempDir dir;
    const std::filesystem::path save = dir.path() / "save";
    ASSERT_EQ(runProgram("--headless --frames 60 --data-dir " + save.string()).code, 0);
    const std::filesystem::path db = save / "badminton.db";
    const auto dbSize = std::filesystem::file_size(db);
    std::filesystem::create_hard_link(save / "UserDefault.xml", dir.path() / "settings-link.xml");
    std::filesystem::create_symlink(db, dir.path() / "db.link");
    std::filesystem::create_directory(dir.path() / "folder");
    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {(dir.path() / "no" / "such.replay").string(),
         "its folder " + (dir.path() / "no").string() + " does not exist"},
        {db.string(), "it is one of the save's files"},
        {(save / "badminton.db-journal").string(), "it is one of the save's files"},
        {(dir.path() / "settings-link.xml").string(), "it is one of the save's files"},
        {(dir.path() / "db.link").string(), "it is not a regular file"},
        {(dir.path() / "folder").string(), "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Result r =
            runProgram("--headless --autoplay --seed 2 --record " + c.path + " --data-dir " + save.string());
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_EQ(r.output, "shuttleduel: cannot record to " + c.path + ": " + c.says + "\n");
    }
    EXPECT_EQ(std::filesystem::file_size(db), dbSize);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "db.link"));
    // A new name in the save's folder is a replay like any other.
    const std::string beside = (save / "match.replay").string();
    const Result r = runProgram("--headless --autoplay --seed 2 --record " + beside + " --data-dir " +
                                save.string() + " 2>/dev/null");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(beside));
}

// The whole-game bot plays its matches through the menus and says so; asked to, it kills the
// program by SIGKILL right after the chosen press, so nothing after that press reaches the log.
TEST(Program, TheWholeGameBotPlaysThroughTheMenusAndDiesWhereItIsTold) {
    testing_support::TempDir save;
    const Result played =
        runProgram("--headless --autoplay-game 1 --fake-platform --seed 4 --data-dir " + save.str());
    EXPECT_EQ(played.code, 0) << played.output;
    EXPECT_NE(played.output.find("game bot: 1 matches through the menus"), std::string::npos)
        << played.output;

    testing_support::TempDir killed;
    const Result r = runProgram(
        "--headless --autoplay-game 3 --fake-platform --autoplay-kill 5,0 --data-dir " + killed.str());
    EXPECT_EQ(r.signal, SIGKILL) << r.output;
    std::ifstream log(killed.path() / "shuttleduel.log");
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(count(lines, "game bot: killed 0 ticks after press 5"), 1u) << lines;
    // The home screen's line, five presses and the kill's.
    EXPECT_EQ(count(lines, "game bot: "), 7u) << lines;
}

}  // namespace

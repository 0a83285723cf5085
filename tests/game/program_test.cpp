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

#include "tests/support/temp_dir.h"

namespace {

struct Result {
    int code;
    std::string output;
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

}  // namespace

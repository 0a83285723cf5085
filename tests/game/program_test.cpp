// Runs the built program as a user would and checks what it prints and returns.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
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

}  // namespace

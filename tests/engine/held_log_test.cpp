// Lines held before the log file is known: all of them reach the file, and a program that shows the
// held ones after all (--verbose) gets only those the console did not show already.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HeldLog, TheFileGetsEveryHeldLineAndTheConsoleNoneTwice) {
    engine::setConsoleLevel(engine::LogLevel::Warning);
    engine::holdLogLines();
    testing::internal::CaptureStderr();
    engine::log("an info line before the file");
    engine::logWarning("a warning before the file");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "a warning before the file\n");
    EXPECT_EQ(engine::heldLogLines(), std::vector<std::string>{"an info line before the file"});

    testing_support::TempDir dir;
    const std::string path = dir.str() + "held.log";
    ASSERT_TRUE(engine::setLogFile(path));
    engine::setLogFile("");
    std::ifstream file(path);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "an info line before the file\na warning before the file\n");
    engine::setConsoleLevel(engine::LogLevel::Info);
}

// A failing action retried every frame once wrote two lines a frame until the disk was full: a line
// repeated in a burst reaches the file ten times, then one line counts the rest. A test's sink still
// hears every line.
TEST(LogBursts, ALineRepeatedInABurstIsWrittenTenTimesThenCounted) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "burst.log";
    ASSERT_TRUE(engine::setLogFile(path));
    int heard = 0;
    engine::setLogSink([&heard](const std::string&) { ++heard; });
    engine::setLogToStderr(false);
    for (int i = 0; i < 1000; ++i) {
        // A line kept made is the same line as a formatted one: one burst.
        if (i % 2) {
            engine::logLine("game bot: buy");
        } else {
            engine::log("game bot: %s", "buy");
        }
        engine::logWarning("payment failed (purchase): database is locked");
    }
    engine::log("a line of its own");
    engine::setLogFile("");
    engine::setLogSink({});
    engine::setLogToStderr(true);
    EXPECT_EQ(heard, 2001);

    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    auto count = [&lines](const std::string& text) {
        int n = 0;
        for (const std::string& line : lines) n += line == text;
        return n;
    };
    EXPECT_EQ(count("game bot: buy"), 10);
    EXPECT_EQ(count("payment failed (purchase): database is locked"), 10);
    EXPECT_EQ(count("(990 more in a burst, not written) game bot: buy"), 1);
    EXPECT_EQ(count("(990 more in a burst, not written) payment failed (purchase): "
                    "database is locked"),
              1);
    EXPECT_EQ(count("a line of its own"), 1);
    EXPECT_EQ(lines.size(), 23u);
}

}  // namespace

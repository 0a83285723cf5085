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

}  // namespace

/*
 * Checks the helpers that look up, copy and delete files in the writable folder. Tests plant a
 * source with writeAsset or an existing file with writeWritable, call AxGameUtils, then read the
 * folder back directly, so results do not rest on the helpers under test alone. A second fixture
 * moves the writable folder one level down and tries names that lead out of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SDK/Cores/AxGameUtils.h"
#include "engine/platform/file_utils.h"
#include "tests/uikit/uikit_fixture.h"

namespace fs = std::filesystem;

namespace {

class WritableFiles : public uikit_test::UiKitFixture {
  protected:
    // Asked anew at each call, because EscapingNames changes the path during SetUp.
    std::string writable() const { return engine::FileUtils::getInstance()->getWritablePath(); }
    void writeAsset(const std::string& name, const std::string& data) {
        fs::create_directories((m_assets.path() / name).parent_path());
        // The temporary stream closes at the end of the statement, so the data is in the file
        // before the next call reads it.
        std::ofstream(m_assets.path() / name, std::ios::binary) << data;
    }
    void writeWritable(const std::string& name, const std::string& data) {
        std::ofstream(writable() + name, std::ios::binary) << data;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file; tests that
    // must tell them apart use fs::exists.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(WritableFiles, ExistenceNeedsAFileWithAtLeastOneByte) {
    EXPECT_FALSE(AxGameUtils::isFileExist(nullptr));
    EXPECT_FALSE(AxGameUtils::isFileExist("badminton.db"));
    writeWritable("badminton.db", "");
    EXPECT_FALSE(AxGameUtils::isFileExist("badminton.db")) << "an empty file counts as absent";
    writeWritable("badminton.db", "x");
    EXPECT_TRUE(AxGameUtils::isFileExist("badminton.db"));
    EXPECT_TRUE(m_log.contains(writable() + "badminton.db"));
}

TEST_F(WritableFiles, CopyInstallsTheAssetByteForByteAndReplacesAnOldCopy) {
    // The length is given because the data holds a zero byte, where a plain C string would end.
    // The 20 bytes are 15 characters, that zero, three more bytes and the literal's own
    // terminator.
    const std::string data("SQLite format 3\0\x01\x02\xff", 20);
    writeAsset("badminton.db", data);
    // The old file is longer than the new data, so a copy that did not truncate would leave its
    // tail behind.
    writeWritable("badminton.db", "old and longer than the new one, to see it replaced whole");
    EXPECT_TRUE(AxGameUtils::copyFile("badminton.db"));
    EXPECT_EQ(read(writable() + "badminton.db"), data);
    EXPECT_TRUE(m_log.contains("copyFile: from " + (m_assets.path() / "badminton.db").string() + " to " +
                               writable() + "badminton.db"));
    // No temporary file may be left beside the installed one.
    EXPECT_FALSE(fs::exists(writable() + "badminton.db.tmp"));
}

TEST_F(WritableFiles, CopyToAnotherName) {
    writeAsset("seed/game.db", "abc");
    EXPECT_TRUE(AxGameUtils::copyFile("seed/game.db", "installed.db"));
    EXPECT_EQ(read(writable() + "installed.db"), "abc");
}

// The source is checked before the destination is touched: neither failure may leave even an empty
// file under the new name.
TEST_F(WritableFiles, AMissingOrEmptySourceWritesNothing) {
    EXPECT_FALSE(AxGameUtils::copyFile("nothing.db"));
    writeAsset("empty.db", "");
    EXPECT_FALSE(AxGameUtils::copyFile("empty.db"));
    EXPECT_FALSE(fs::exists(writable() + "nothing.db"));
    EXPECT_FALSE(fs::exists(writable() + "empty.db"));
    EXPECT_FALSE(AxGameUtils::copyFile(nullptr));
}

TEST_F(WritableFiles, AnUnwritableDestinationFailsWithoutLoopingOrCrashing) {
    writeAsset("a.db", "data");
    fs::create_directories(writable() + "taken.db");  // a folder where the file should go
    EXPECT_FALSE(AxGameUtils::copyFile("a.db", "taken.db"));
    // The parent folders are absent here, and copyFile is expected to fail rather than create
    // them.
    EXPECT_FALSE(AxGameUtils::copyFile("a.db", "no/such/folder/a.db"));
    EXPECT_TRUE(m_log.contains("copyFile: could not write"));
}

TEST_F(WritableFiles, DeleteRemovesOnlyWhatExists) {
    writeWritable("old.db", "1");
    EXPECT_TRUE(AxGameUtils::deleteFile("old.db"));
    EXPECT_FALSE(fs::exists(writable() + "old.db"));
    // The file went with the first call, so a second delete reports failure.
    EXPECT_FALSE(AxGameUtils::deleteFile("old.db"));
    EXPECT_FALSE(AxGameUtils::deleteFile(nullptr));
}

// Names are relative to the writable folder; none may reach outside it. The writable folder is
// a subfolder here, so "../victim.db" would land in this test's own temporary folder.
class EscapingNames : public WritableFiles, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        WritableFiles::SetUp();
        // The base SetUp must come first, as it starts the engine. The path ends in a slash
        // because names are appended to it directly.
        engine::FileUtils::getInstance()->setWritablePath(m_dir.str() + "writable/");
    }
    // "@" stands for the victim's absolute path.
    std::string name() const {
        return GetParam() == "@" ? (m_dir.path() / "victim.db").string() : GetParam();
    }
};

TEST_P(EscapingNames, AreRefusedByEveryOperation) {
    const fs::path victim = m_dir.path() / "victim.db";
    std::ofstream(victim) << "precious";
    // A valid source of the same name exists, so a failed copy is down to the destination name.
    // Its different content would also show if the victim were overwritten.
    writeAsset("victim.db", "asset");
    const std::string n = name();
    EXPECT_EQ(AxGameUtils::writablePathFor(n.c_str()), "");
    EXPECT_FALSE(AxGameUtils::isFileExist(n.c_str()));
    EXPECT_FALSE(AxGameUtils::deleteFile(n.c_str()));
    EXPECT_FALSE(AxGameUtils::copyFile("victim.db", n.c_str()));
    EXPECT_EQ(read(victim), "precious");
    EXPECT_TRUE(m_log.contains("refused file name outside the writable folder"));
}

// A leading check for two dots is not enough: sub/../../victim.db climbs out only after entering a
// folder, and sub/.. comes back to the writable folder itself.
INSTANTIATE_TEST_SUITE_P(Names, EscapingNames,
                         ::testing::Values("../victim.db", "sub/../../victim.db", "./../victim.db", "..",
                                           "sub/..", "@"));

TEST_F(WritableFiles, NamesInsideTheFolderAreFine) {
    EXPECT_EQ(AxGameUtils::writablePathFor("badminton.db"), writable() + "badminton.db");
    EXPECT_EQ(AxGameUtils::writablePathFor("saves/slot1.db"), writable() + "saves/slot1.db");
    // Two dots inside a longer name are not a step to the parent folder, so this name is accepted.
    EXPECT_EQ(AxGameUtils::writablePathFor("a..b.db"), writable() + "a..b.db");
    EXPECT_EQ(AxGameUtils::writablePathFor(""), "");
}

}  // namespace

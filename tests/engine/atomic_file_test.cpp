// What the atomic writer really asks of the disk: a power cut after it returns must find the new
// file, so the data is synced before the rename and the folder after it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/user_default.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

std::string readBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One sync as the disk saw it: what was synced, and what the target file held at that moment.
struct Sync {
    std::string what;
    off_t syncedSize;
    std::string targetHeld;
};

class AtomicFileTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_folder = fs::canonical(m_dir.path()).string();
        fileSystemCalls().fsync = [this](int fd) {
            char link[4096];
            const ssize_t n =
                readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
            struct stat st {};
            fstat(fd, &st);
            m_syncs.push_back(
                {n > 0 ? std::string(link, static_cast<size_t>(n)) : "?", st.st_size, readBack(m_target)});
            if (m_failSyncs) {
                errno = EIO;
                return -1;
            }
            return ::fsync(fd);
        };
    }
    void TearDown() override {
        fileSystemCalls().reset();
        EngineFixture::TearDown();
    }

    std::string m_folder;
    std::string m_target;
    std::vector<Sync> m_syncs;
    bool m_failSyncs = false;
};

TEST_F(AtomicFileTest, TheDataIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    m_target = m_folder + "/save.xml";
    std::ofstream(m_target) << "old";
    const std::string data(10000, 'n');
    ASSERT_TRUE(writeFileAtomically(m_target, data));
    ASSERT_EQ(m_syncs.size(), 2u);
    EXPECT_EQ(m_syncs[0].what, m_target + ".tmp");
    EXPECT_EQ(m_syncs[0].syncedSize, static_cast<off_t>(data.size())) << "all of the data, synced";
    EXPECT_EQ(m_syncs[0].targetHeld, "old") << "synced before it replaces the old file";
    EXPECT_EQ(m_syncs[1].what, m_folder) << "the folder, so the rename itself lasts";
    EXPECT_EQ(m_syncs[1].targetHeld, data);
}

TEST_F(AtomicFileTest, AFailedSyncLeavesTheOldFileAndReportsFailure) {
    m_target = m_folder + "/save.xml";
    std::ofstream(m_target) << "old";
    m_failSyncs = true;
    testing_support::LogCapture logs;
    EXPECT_FALSE(writeFileAtomically(m_target, "new"));
    EXPECT_EQ(readBack(m_target), "old");
    EXPECT_FALSE(fs::exists(m_target + ".tmp"));
    EXPECT_TRUE(logs.contains("cannot write"));
}

// What a cut-short write left at the temporary name is replaced, and a link there is never written
// through: a link planted as "<file>.tmp" once had the next write land in the file it named.
TEST_F(AtomicFileTest, TheTemporaryFileIsAlwaysAFileOfItsOwn) {
    m_target = m_folder + "/save.xml";
    const std::string victim = m_folder + "/victim.txt";
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a leftover");
        std::ofstream(victim) << "not yours";
        fs::remove(m_target + ".tmp");
        if (link)
            fs::create_symlink(victim, m_target + ".tmp");
        else
            std::ofstream(m_target + ".tmp") << "half of an old write";
        ASSERT_TRUE(writeFileAtomically(m_target, "new"));
        EXPECT_EQ(readBack(m_target), "new");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_target)));
        EXPECT_EQ(readBack(victim), "not yours");
        EXPECT_FALSE(fs::exists(fs::symlink_status(m_target + ".tmp")));
    }
}

// The settings store reaches the disk through the same writer.
TEST_F(AtomicFileTest, ASettingsFlushSyncsTheFileAndItsFolder) {
    m_target = m_folder + "/" + UserDefault::kFileName;
    UserDefault::getInstance()->setIntegerForKey("unlock1", 4);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    ASSERT_EQ(m_syncs.size(), 2u);
    EXPECT_EQ(m_syncs[0].what, m_target + ".tmp");
    EXPECT_EQ(m_syncs[1].what, m_folder);
    EXPECT_NE(m_syncs[1].targetHeld.find("unlock1"), std::string::npos);
}

}  // namespace

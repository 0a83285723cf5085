#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/save_sync.h"
#include "engine/platform/user_default.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace engine;

class UserDefaultTest : public testing_support::EngineFixture {
  protected:
    std::string filePath() const { return m_dir.str() + UserDefault::kFileName; }
    // Only drops the instance. The next store() call creates a new one and loads the file, so a
    // file or log capture that the load should meet has to be in place before that call.
    void reopen() { UserDefault::destroyInstance(); }
    UserDefault* store() { return UserDefault::getInstance(); }
};

TEST_F(UserDefaultTest, TypedValuesSurviveARestart) {
    store()->setBoolForKey("soundswitch", false);
    store()->setIntegerForKey("lastScore", -2147483647);
    store()->setFloatForKey("bgmusicvolume", 0.3f);
    store()->setDoubleForKey("precise", 0.1234567890123);
    // Markup characters, quotes and non-ASCII text have to come back unchanged from an XML file.
    store()->setStringForKey("name", "<Li & \"Wei\"> 李伟");
    ASSERT_TRUE(store()->flush());
    reopen();
    // The default is the opposite of the stored value, so a lost entry could not pass as a kept
    // one.
    EXPECT_FALSE(store()->getBoolForKey("soundswitch", true));
    EXPECT_EQ(store()->getIntegerForKey("lastScore"), -2147483647);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("bgmusicvolume"), 0.3f);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("precise"), 0.1234567890123);
    EXPECT_EQ(store()->getStringForKey("name"), "<Li & \"Wei\"> 李伟");
    EXPECT_TRUE(store()->getBoolForKey("absent", true));
    EXPECT_EQ(store()->getIntegerForKey("absent", 7), 7);
}

// Each write also tells the save hook (a browser copies the save out then), and only a write does.
TEST_F(UserDefaultTest, NothingIsWrittenUntilAFlushAndUnchangedFlushesWriteNothing) {
    int told = 0;
    setSaveWrittenHook([&told] { ++told; });
    store()->setIntegerForKey("coins", 5);
    EXPECT_FALSE(std::filesystem::exists(filePath()));
    EXPECT_EQ(told, 0);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(told, 1);
    const auto written = std::filesystem::last_write_time(filePath());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(std::filesystem::last_write_time(filePath()), written);
    EXPECT_EQ(told, 1);
    setSaveWrittenHook(nullptr);
}

// A flush syncs only when what would be written differs from what the file holds: changes undone
// before the flush, values set to what they were, and a store read back from its file write nothing.
TEST_F(UserDefaultTest, AFlushSyncsOnlyWhenTheStoredValuesDiffer) {
    store()->setIntegerForKey("coins", 5);
    store()->setBoolForKey("soundswitch", true);
    ASSERT_TRUE(store()->flush());
    int syncs = 0;
    fileSystemCalls().fsync = [&](int fd) {
        ++syncs;
        return ::fsync(fd);
    };
    const struct {
        const char* what;
        std::function<void(UserDefault*)> change;
        bool writes;
    } cases[] = {
        {"the same value again", [](UserDefault* u) { u->setIntegerForKey("coins", 5); }, false},
        {"changed and changed back",
         [](UserDefault* u) {
             u->setIntegerForKey("coins", 6);
             u->setIntegerForKey("coins", 5);
         },
         false},
        {"a new key removed again",
         [](UserDefault* u) {
             u->setStringForKey("name", "Li");
             u->deleteValueForKey("name");
         },
         false},
        {"a key that is not there removed", [](UserDefault* u) { u->deleteValueForKey("absent"); }, false},
        {"a real change", [](UserDefault* u) { u->setIntegerForKey("coins", 7); }, true},
        {"read back from the file and set as stored",
         [this](UserDefault*) {
             reopen();
             store()->setIntegerForKey("coins", 7);
             store()->setBoolForKey("soundswitch", true);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        syncs = 0;
        c.change(store());
        EXPECT_TRUE(store()->flush());
        EXPECT_EQ(syncs > 0, c.writes) << syncs << " syncs";
    }
    fileSystemCalls().reset();
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("coins"), 7);
}

TEST_F(UserDefaultTest, ABrokenFileIsKeptAsideWithOneLineAndDefaultsAreUsed) {
    const std::string cases[] = {
        "",                                                                         // empty
        "<?xml version=\"1.0\"?><userDefaultRoot><entry key=\"a\" type=\"int\">5",  // truncated
        "\x01\x02garbage\xff",                                                      // not text
        "<other/>",                                                                 // some other XML
        // Larger than any the game writes: read, it would fill the memory; left as it is, no setting
        // would ever be saved again.
        "<?xml version=\"1.0\"?><userDefaultRoot>" + std::string(UserDefault::kMaxFileBytes, ' ') +
            "</userDefaultRoot>",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        reopen();
        std::filesystem::remove(filePath() + ".corrupt");
        std::ofstream(filePath(), std::ios::binary) << text;
        testing_support::LogCapture logs;
        EXPECT_EQ(store()->getIntegerForKey("a", 9), 9);
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains(".corrupt"));
        std::ifstream aside(filePath() + ".corrupt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
        // The next flush writes a good file in its place.
        store()->setIntegerForKey("a", 1);
        ASSERT_TRUE(store()->flush());
        reopen();
        EXPECT_EQ(store()->getIntegerForKey("a"), 1);
    }
}

// A second broken file must not replace the copy kept of the first.
TEST_F(UserDefaultTest, EveryBrokenFileIsKeptUnderItsOwnName) {
    const std::string texts[] = {"<broken", "\x01second", "<other/>"};
    for (const std::string& text : texts) {
        reopen();
        std::ofstream(filePath(), std::ios::binary) << text;
        testing_support::LogCapture logs;
        // Called only for its side effect of loading the file, which moves the broken one aside.
        store();
        EXPECT_EQ(logs.lines().size(), 1u);
    }
    // The first copy gets the plain suffix and later ones count up from 1, in the order of the
    // texts above.
    const std::string kept[] = {".corrupt", ".corrupt.1", ".corrupt.2"};
    for (size_t i = 0; i < std::size(kept); ++i) {
        std::ifstream aside(filePath() + kept[i], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), texts[i]) << kept[i];
    }
}

// A file that is there but cannot be read now holds the player's progress: it is neither taken for
// a first launch (and written over with defaults) nor called damaged (and moved away).
TEST_F(UserDefaultTest, AFileThatCannotBeReadNowIsLeftAsItIs) {
    const std::string saved =
        "<?xml version=\"1.0\"?><userDefaultRoot><entry key=\"unlock1\" type=\"int\">6</entry>"
        "</userDefaultRoot>";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;  // makes the file unreadable
        std::function<void(const std::string&)> mend;
    };
    std::vector<Case> cases = {
        {"I/O error",
         [](const std::string&) {
             fileSystemCalls().read = [](int, void*, size_t) -> ssize_t {
                 errno = EIO;
                 return -1;
             };
         },
         [](const std::string&) { fileSystemCalls().reset(); }},
        {"a folder in its place",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         [](const std::string&) {}},
        // Read, a device that never ends would fill the memory; a pipe would wait for ever.
        {"a link to a device",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_symlink("/dev/zero", p);
         },
         [](const std::string&) {}},
        {"a pipe in its place",
         [](const std::string& p) {
             std::filesystem::remove(p);
             mkfifo(p.c_str(), 0644);
         },
         [](const std::string&) {}},
    };
    if (geteuid() != 0)  // permissions do not stop root
        cases.push_back({"no permission", [](const std::string& p) { chmod(p.c_str(), 0); },
                         [](const std::string& p) { chmod(p.c_str(), 0644); }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        std::filesystem::remove_all(filePath());
        std::ofstream(filePath(), std::ios::binary) << saved;
        c.spoil(filePath());
        const auto spoiled = std::filesystem::symlink_status(filePath()).type();
        testing_support::LogCapture logs;
        int told = 0;
        setSaveWrittenHook([&told] { ++told; });
        EXPECT_EQ(store()->getIntegerForKey("unlock1", 0), 0) << "defaults while it cannot be read";
        store()->setIntegerForKey("unlock1", 1);
        EXPECT_FALSE(store()->flush()) << "a flush must not write over it";
        EXPECT_EQ(told, 0) << "nothing written, nothing to copy out";
        setSaveWrittenHook(nullptr);
        UserDefault::destroyInstance();
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains("cannot read"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(filePath() + ".corrupt")));
        EXPECT_EQ(std::filesystem::symlink_status(filePath()).type(), spoiled)
            << "what is there is left alone";
        c.mend(filePath());
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(filePath()))) {
            EXPECT_EQ(store()->getIntegerForKey("unlock1", 0), 6) << "the progress is still there";
        }
    }
    std::filesystem::remove_all(filePath());
}

// Settings kept elsewhere through a link are followed for every read and write: flushed there, kept
// aside there when damaged, and the link keeps naming them.
TEST_F(UserDefaultTest, ASettingsFileThatIsALinkIsFollowedForEveryReadAndWrite) {
    const std::string target = m_dir.str() + "synced/settings.xml";
    std::filesystem::create_directories(m_dir.path() / "synced");
    std::ofstream(target) << "<?xml version=\"1.0\"?><userDefaultRoot><entry key=\"unlock1\" type=\"int\">6"
                             "</entry></userDefaultRoot>";
    reopen();
    std::filesystem::create_symlink(target, filePath());
    EXPECT_EQ(store()->getIntegerForKey("unlock1", 0), 6);
    store()->setIntegerForKey("unlock1", 7);
    ASSERT_TRUE(store()->flush());
    EXPECT_TRUE(std::filesystem::is_symlink(filePath()));
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("unlock1", 0), 7);

    reopen();
    std::ofstream(target, std::ios::trunc) << "<userDefaultRoot><entry";
    testing_support::LogCapture logs;
    EXPECT_EQ(store()->getIntegerForKey("unlock1", 0), 0);
    EXPECT_TRUE(std::filesystem::exists(target + ".corrupt")) << "kept aside beside the file";
    store()->setIntegerForKey("unlock1", 2);
    ASSERT_TRUE(store()->flush());
    EXPECT_TRUE(std::filesystem::is_symlink(filePath()));
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("unlock1", 0), 2);
    std::filesystem::remove(filePath());
}

// Hand-edited or old files can hold numbers no int can: they read as the nearest end of the range.
TEST_F(UserDefaultTest, NumbersBeyondTheIntRangeReadClamped) {
    const struct {
        const char* type;
        const char* text;
        // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit in an int.
        // Fractions are cut towards zero, so -12.7 gives -12, and nan gives 0.
        int expected;
    } cases[] = {
        {"int", "99999999999", 2147483647},
        {"int", "-99999999999", -2147483647 - 1},
        {"double", "1e300", 2147483647},
        {"double", "-1e300", -2147483647 - 1},
        {"double", "nan", 0},
        {"string", "99999999999", 2147483647},
        {"int", "2147483647", 2147483647},
        {"double", "-12.7", -12},
    };
    std::string xml = "<?xml version=\"1.0\"?><userDefaultRoot>";
    for (size_t i = 0; i < std::size(cases); ++i)
        xml += "<entry key=\"k" + std::to_string(i) + "\" type=\"" + cases[i].type + "\">" + cases[i].text +
               "</entry>";
    // Written by hand, since setIntegerForKey takes an int and could not store such numbers.
    std::ofstream(filePath(), std::ios::binary) << xml << "</userDefaultRoot>";
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(store()->getIntegerForKey("k" + std::to_string(i)), cases[i].expected)
            << cases[i].type << " " << cases[i].text;
}

// The integer 3 reads as true and as 3.0, and the text "12" reads as the number 12.
TEST_F(UserDefaultTest, ValuesReadAsAnotherTypeAreConverted) {
    store()->setIntegerForKey("n", 3);
    store()->setStringForKey("s", "12");
    EXPECT_TRUE(store()->getBoolForKey("n"));
    EXPECT_FLOAT_EQ(store()->getFloatForKey("n"), 3.f);
    EXPECT_EQ(store()->getIntegerForKey("s"), 12);
}

// A writer child flushes a counter and a long value in a loop; it is killed at a random moment.
// Whatever moment that was, the file read back must parse and hold one complete generation.
TEST_F(UserDefaultTest, KillingTheWriterMidFlushNeverLeavesABrokenFile) {
    // A fixed seed repeats the same delays on every run, though where in a flush the kill lands
    // still depends on the scheduling.
    std::mt19937 rng(1234);
    const std::string padding(4000, 'x');  // big enough that a write takes more than one syscall
    int lastSeen = -1;
    for (int round = 0; round < 100; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child inherits the parent's instance through fork. Dropping it makes the child
            // load the file and count on from the last generation on disk.
            UserDefault::destroyInstance();
            UserDefault* s = UserDefault::getInstance();
            int n = s->getIntegerForKey("generation", 0);
            // The loop has no way out, so the child never returns into the test runner; only the
            // kill ends it.
            for (;;) {
                ++n;
                s->setIntegerForKey("generation", n);
                s->setStringForKey("padding", padding + std::to_string(n));
                // Ties the entries together: generation 5 must come with check 35 and a padding
                // that ends in 5, so a file mixed from two generations would show.
                s->setIntegerForKey("check", n * 7);
                s->flush();
            }
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(200, 8000)(rng)));
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a flush.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it cannot write while the file is being
        // read, and leaves no zombie behind.
        waitpid(child, &status, 0);

        testing_support::LogCapture logs;
        reopen();
        const int generation = store()->getIntegerForKey("generation", 0);
        EXPECT_EQ(logs.lines().size(), 0u) << "round " << round;
        EXPECT_FALSE(std::filesystem::exists(filePath() + ".corrupt"));
        EXPECT_EQ(store()->getIntegerForKey("check", 0), generation * 7);
        // Generation 0 means that no flush has completed yet. There is no padding to compare then,
        // and the check above holds as 0 equals 0 * 7.
        if (generation > 0) {
            EXPECT_EQ(store()->getStringForKey("padding"), padding + std::to_string(generation));
        }
        EXPECT_GE(generation, lastSeen);  // never goes back to an older file
        lastSeen = generation;
    }
    // Without at least one completed flush in the 100 rounds, the checks above would have proved
    // nothing.
    EXPECT_GT(lastSeen, 0);
}

}  // namespace

// The save file: first install, damaged saves, and old saves that get their task list.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "Data/AxSettingsKeys.h"
#include "tests/data/data_fixture.h"

namespace fs = std::filesystem;

namespace data_tests {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using SaveFile = DataFixture;

TEST_F(SaveFile, FreshInstallCopiesTheSeedAndLoadsItsTasks) {
    ASSERT_FALSE(fs::exists(savePath()));
    AxPublicData* d = data();
    EXPECT_EQ(readFile(savePath()).size(), readFile(seedPath()).size());
    EXPECT_TRUE(d->isExistTable("tasklist"));
    EXPECT_FALSE(fs::exists(m_writable + AxPublicData::kUpgradeSourceName));
    EXPECT_FALSE(m_log.contains("create table failture"));
    EXPECT_EQ(d->getGold(), queryInt(seedPath(), "select gold from config"));
    ASSERT_EQ(d->taskTypeCount, 10);
    for (int t = 0; t < 10; ++t) {
        EXPECT_EQ(d->taskInfos[t].tasktype, t);
        EXPECT_EQ(d->taskInfos[t].taskcount, 10) << "type " << t;
        EXPECT_FALSE(d->taskInfos[t].taskdesc.empty());
    }
    EXPECT_EQ(d->taskInfos[3].tasks[9].taskid, 1309);
    EXPECT_EQ(d->taskInfos[3].tasks[9].taskdest, 50000000);
}

TEST_F(SaveFile, AnExistingSaveIsNeverOverwritten) {
    installSave("update config set gold = 4321");
    EXPECT_EQ(data()->getGold(), 4321);
    EXPECT_FALSE(fs::exists(savePath() + ".corrupt"));
}

// A save that cannot be read is kept aside for inspection and the game starts from the seed copy.
TEST_F(SaveFile, ABadSaveIsKeptAsideAndReplacedByTheSeed) {
    installSave("update config set gold = 4321");
    const std::string good = readFile(savePath());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"zero-length", ""},
        {"garbage", std::string(5000, '\x5a')},
        {"header only", good.substr(0, 60)},
        {"truncated", good.substr(0, good.size() / 3)},
        {"pages overwritten", good.substr(0, 4096) + std::string(good.size() - 4096, '\x7f')},
    };
    // Each bad save gets a name of its own: a second one never replaces the first kept copy.
    auto keptName = [](size_t i) { return std::string(".corrupt") + (i ? "." + std::to_string(i) : ""); };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        restart();
        m_log.clear();
        writeFile(savePath(), c.bytes);
        EXPECT_EQ(data()->getGold(), queryInt(seedPath(), "select gold from config"));
        EXPECT_TRUE(data()->isExistTable("tasklist"));
        EXPECT_EQ(readFile(savePath() + keptName(i)), c.bytes) << "the bad file is kept as it was";
        EXPECT_TRUE(m_log.contains("kept aside as badminton.db" + keptName(i) + ",")) << c.what;
        EXPECT_EQ(queryText(savePath(), "pragma integrity_check"), "ok");
    }
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(readFile(savePath() + keptName(i)), cases[i].bytes) << cases[i].what << " is still kept";
}

// A sound SQLite file of something else is no save: used as one it reads as no gold and no items.
TEST_F(SaveFile, AnSqliteFileOfSomethingElseIsKeptAsideAndReplacedByTheSeed) {
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {
        {"another program's tables",
         "create table notes(id integer, text text); insert into notes values (1, 'x')"},
        {"no tables at all", "pragma user_version = 7"},
    };
    settings::set(settings::kWatchVideoCount, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        m_log.clear();
        fs::remove(savePath() + ".corrupt");
        fs::remove(savePath());
        execSql(savePath(), c.sql);
        const std::string foreign = readFile(savePath());
        EXPECT_EQ(data()->getGold(), queryInt(seedPath(), "select gold from config"));
        EXPECT_FALSE(data()->isLock(kEquipHat, 0) && data()->isLock(kEquipRacket, 0)) << "the seed's items";
        EXPECT_EQ(data()->taskInfos[0].taskcount, 10);
        EXPECT_EQ(readFile(savePath() + ".corrupt"), foreign);
        EXPECT_TRUE(m_log.contains("holds none of the game's tables: kept aside as badminton.db.corrupt"));
        EXPECT_FALSE(m_log.contains("create table failture"));
        EXPECT_EQ(settings::get(settings::kWatchVideoCount), 6) << "no upgrade ran against it";
    }
}

// A row holding a NULL its column forbids breaks the table's rules, not the file: SQLite lets an update
// of another column write such a row back (a fuzzed save did, and the next start set the whole save
// aside). The save is used as it is, gold and all, with one line saying so.
TEST_F(SaveFile, ARowThatBreaksItsTablesRulesDoesNotCostTheSave) {
    installSave("update config set gold = 4321");
    const std::string notNull = "speed REAL NOT NULL,", nullable = "speed REAL,";
    execSql(savePath(), "pragma writable_schema = on; update sqlite_master set sql = replace(sql, '" +
                            notNull + "', '" + nullable + "') where name = 'racket'");
    execSql(savePath(), "update racket set speed = null where ID = 2");
    execSql(savePath(), "pragma writable_schema = on; update sqlite_master set sql = replace(sql, '" +
                            nullable + "', '" + notNull + "') where name = 'racket'");
    ASSERT_EQ(queryText(savePath(), "pragma quick_check"), "NULL value in racket.speed");

    EXPECT_EQ(data()->getGold(), 4321);
    EXPECT_FALSE(fs::exists(savePath() + ".corrupt"));
    EXPECT_TRUE(
        m_log.contains("badminton.db has rows that break their table's rules (NULL value in racket.speed); "
                       "they are read as they are"));
    ASSERT_NE(data()->getEquipInfo(kEquipRacket, 1), nullptr);
    EXPECT_EQ(data()->getEquipInfo(kEquipRacket, 1)->speed, 0.f);
}

// A damaged seed in the assets is never copied: the copy would be set aside at the next start, and at
// every start after, a file more each time. The game runs without its database, saying why, and a
// damaged save of the player's is kept aside once.
TEST_F(SaveFile, ADamagedSeedIsNotInstalledAndNothingPilesUpOverStarts) {
    const std::string good = readFile(seedPath());
    const struct {
        const char* what;
        std::string seed;
        const char* why;
    } cases[] = {
        {"empty", "", "(empty)"},
        {"garbage", std::string(5000, '\x5a'), "(file is not a database)"},
        {"truncated", good.substr(0, good.size() / 3), "is damaged ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useWritableDir(m_dir.str() + c.what + "/");
        writeFile(seedPath(), c.seed);
        writeFile(savePath(), std::string(3000, '\x01'));  // the player's save is damaged too
        for (int start = 0; start < 3; ++start) {
            restart();
            m_log.clear();
            EXPECT_EQ(data()->getGold(), 0);
            EXPECT_TRUE(m_log.contains("the seed database badminton.db in the assets is damaged")) << start;
            EXPECT_TRUE(m_log.contains(c.why)) << start;
        }
        int files = 0;
        for (const auto& entry : fs::directory_iterator(m_writable))
            files += entry.path().filename().string().rfind("badminton.db", 0) == 0;
        EXPECT_EQ(files, 1) << "only the player's damaged save, kept aside once";
        EXPECT_EQ(readFile(savePath() + ".corrupt"), std::string(3000, '\x01'));
    }
}

// A journal left by the bad file must never be played back into the fresh copy. Beside an empty save
// it may hold what the file lost: it goes aside with it, as the kept file's journal. (SQLite itself
// deletes the journal of a file that is no database when the check opens it.)
TEST_F(SaveFile, TheFreshCopyGetsNoJournalOfTheBadSave) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "no database");
        restart();
        for (const char* stale : {".corrupt", ".corrupt-journal"}) fs::remove(savePath() + stale);
        installSave("");
        writeFile(savePath(), empty ? std::string() : std::string(8192, '\x01'));
        writeFile(savePath() + "-journal", "journal bytes");
        EXPECT_EQ(data()->getGold(), queryInt(seedPath(), "select gold from config"));
        EXPECT_FALSE(fs::exists(savePath() + "-journal"));
        EXPECT_EQ(queryText(savePath(), "pragma integrity_check"), "ok");
        if (empty) {
            EXPECT_EQ(readFile(savePath() + ".corrupt-journal"), "journal bytes");
        }
    }
}

// A save kept elsewhere through a link is the save: read and written there, and when it is damaged
// it is kept aside there and the link names the fresh copy, never a plain file in the link's place
// that leaves the old one stale. A link to a device is no save: nothing is moved or opened.
TEST_F(SaveFile, ASaveThatIsALinkIsFollowedForEveryReadAndWrite) {
    const std::string elsewhere = m_dir.str() + "elsewhere/";
    fs::create_directories(elsewhere);
    const std::string target = elsewhere + "my.db";
    installSave("update config set gold = 4321");
    fs::rename(savePath(), target);
    fs::create_symlink(target, savePath());
    restart();
    EXPECT_EQ(data()->getGold(), 4321);
    data()->setGold(77);
    EXPECT_EQ(queryInt(target, "select gold from config"), 77);
    EXPECT_TRUE(fs::is_symlink(savePath()));

    restart();
    writeFile(target, std::string(5000, '\x5a'));
    EXPECT_EQ(data()->getGold(), queryInt(seedPath(), "select gold from config"));
    EXPECT_TRUE(fs::is_symlink(savePath()));
    EXPECT_EQ(readFile(target + ".corrupt"), std::string(5000, '\x5a')) << "kept aside beside the file";
    EXPECT_EQ(queryText(target, "pragma integrity_check"), "ok") << "the link names the fresh copy";

    restart();
    fs::remove(savePath());
    fs::create_symlink("/dev/zero", savePath());
    m_log.clear();
    EXPECT_EQ(data()->getGold(), 0);
    EXPECT_TRUE(m_log.contains("is not a file; the game runs without its database"));
    EXPECT_TRUE(fs::is_symlink(savePath()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(savePath() + ".corrupt")));
    fs::remove(savePath());
}

// A save from before the task list: the table is copied from the seed, and tasks that the save's
// progress already deserves start completed.
class SaveUpgrade : public DataFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveUpgrade, AddsTheTaskListWithDeservedTasksCompleted) {
    useWritableDir(m_dir.str() + GetParam());
    installSave(
        "drop table tasklist; update config set gold = 1200; update hat set lock = 0 where ID <= 3;"
        "update racket set lock = 0 where ID <= 2");
    settings::set(settings::kUnlock1, 3);
    settings::set(settings::kUnlock2, 2);
    settings::set(settings::kLastScore, 15000);
    settings::set(settings::kWatchVideoCount, 7);
    int owned = 0;
    for (const char* table : {"hat", "clothes", "pants", "shoes", "racket"})
        owned += queryInt(savePath(), std::string("select count(*) from ") + table + " where lock = 0");

    AxPublicData* d = data();
    EXPECT_FALSE(m_log.contains("create table failture")) << "the attach and copy worked";
    EXPECT_TRUE(d->isExistTable("tasklist"));
    EXPECT_EQ(queryInt(savePath(), "select count(*) from tasklist"),
              queryInt(seedPath(), "select count(*) from tasklist"));
    EXPECT_FALSE(fs::exists(m_writable + AxPublicData::kUpgradeSourceName));

    const int itemThresholds[10] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 102};
    int ownedCompleted = 0;
    for (int t : itemThresholds) ownedCompleted += owned >= t;
    const struct {
        int type;
        int completed;  // tasks in status 1, from the first position on
        const settings::Key<int>& counter;
        int value;
    } expected[] = {
        {0, 4, settings::kUnlockRoleCount, 4},   {1, ownedCompleted, settings::kUnlockEquipCount, owned},
        {2, 3, settings::kUnlockAiRoleCount, 3}, {3, 2, settings::kScoreCount, 15000},
        {4, 4, settings::kCoinsCount, 1200},     {5, 0, settings::kWatchVideoCount, 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE("type " + std::to_string(e.type));
        EXPECT_EQ(settings::get(e.counter), e.value);
        for (int position = 0; position < 10; ++position) {
            const int want = position < e.completed ? 1 : 0;
            EXPECT_EQ(d->taskInfos[e.type].tasks[position].taskstatus, want) << "position " << position;
            EXPECT_EQ(queryInt(savePath(), "select taskstatus from tasklist where taskid = " +
                                               std::to_string(1000 + 100 * e.type + position)),
                      want);
        }
    }

    // The upgrade happens once: the next start finds the table.
    restart();
    m_log.clear();
    data();
    EXPECT_FALSE(m_log.contains("tasklist"));
    EXPECT_EQ(queryInt(savePath(), "select count(*) from tasklist"),
              queryInt(seedPath(), "select count(*) from tasklist"));
}

// A save the game cannot write to right now (another program holds it): the upgrade cannot commit,
// and runs again at every start; it must change no counter until it lands. Both a save without the
// task list and one whose task list cannot even be looked up go through it.
TEST_F(SaveFile, AnUpgradeThatCannotCommitChangesNoCounter) {
    const struct {
        const char* what;
        const char* sql;
        int videosOnceFree;  // the upgrade of an old save sets the counter to 0 when it lands
    } cases[] = {{"old save", "drop table tasklist", 0}, {"current save", "", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        installSave(c.sql);
        settings::set(settings::kUnlockRoleCount, 3);
        settings::set(settings::kCoinsCount, 800);
        settings::set(settings::kWatchVideoCount, 7);
        settings::set(settings::kWinBallCount, 40);
        const std::string before = readFile(savePath());
        {
            sqlite3* holder = nullptr;
            ASSERT_EQ(sqlite3_open(savePath().c_str(), &holder), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
            data();
            sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        EXPECT_EQ(settings::get(settings::kUnlockRoleCount), 3);
        EXPECT_EQ(settings::get(settings::kCoinsCount), 800);
        EXPECT_EQ(settings::get(settings::kWatchVideoCount), 7);
        EXPECT_EQ(settings::get(settings::kWinBallCount), 40);
        EXPECT_EQ(readFile(savePath()), before) << "the save is left as it was";
        EXPECT_FALSE(fs::exists(savePath() + ".corrupt")) << "a busy save is neither damaged nor foreign";
        EXPECT_FALSE(fs::exists(m_writable + AxPublicData::kUpgradeSourceName));
        EXPECT_EQ(data()->getCompletedTaskCount(), 0);

        // Once the save is free again an old one is upgraded, and only then are the counters set.
        restart();
        EXPECT_TRUE(data()->isExistTable("tasklist"));
        EXPECT_EQ(settings::get(settings::kWatchVideoCount), c.videosOnceFree);
    }
}

// A home folder such as "o'brien" must not break the statement that attaches the seed copy.
INSTANTIATE_TEST_SUITE_P(WritableDirs, SaveUpgrade, ::testing::Values("plain/", "o'brien/save/"));

}  // namespace
}  // namespace data_tests

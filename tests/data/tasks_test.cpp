// Task states: completion by counters, re-evaluation, claiming, and the catalogue's texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Data/TxTaskCatalogue.h"
#include "tests/data/data_fixture.h"

namespace data_tests {
namespace {

using Tasks = DataFixture;

// The status setter of each task type, indexed by type.
using Setter = void (AxPublicData::*)(int, int);
// The order is the contract here: entry n has to be the setter of type n, because the loops below
// use one number both to pick the setter and as its first argument. Entry 4, for instance, is the
// coin setter, which other tests call directly with type 4.
const Setter setters[10] = {
    &AxPublicData::setUnlockCharacter,     &AxPublicData::setUnlockEquipment,
    &AxPublicData::setUnlockAICharacter,   &AxPublicData::setScoreStatus,
    &AxPublicData::setCoinsStatus,         &AxPublicData::setWatchVideoStatus,
    &AxPublicData::setJumpToHitBallStatus, &AxPublicData::setSkillToHitBallStatus,
    &AxPublicData::setWinBallStatus,       &AxPublicData::setLoseBallStatus,
};

// Reads the row through its own SQL query instead of data(), so a test can tell a state that was
// saved from one that merely changed in memory.
int statusOnDisk(const std::string& path, int taskid) {
    return queryInt(path, "select taskstatus from tasklist where taskid = " + std::to_string(taskid));
}

TEST_F(Tasks, OneValueCompletesEveryReachedTaskWithOneEventEach) {
    // Ids in this type run from 1400 by position, so the four reached targets are 1400 to 1403.
    // The value 1000 equals the fourth target, which shows that meeting a target exactly is
    // enough.
    data()->setCoinsStatus(4, 1000);  // targets 50, 200, 500, 1000 reached; 2000 not
    const std::vector<std::pair<std::string, std::string>> events = {{"taskitem_1400", "finish"},
                                                                     {"taskitem_1401", "finish"},
                                                                     {"taskitem_1402", "finish"},
                                                                     {"taskitem_1403", "finish"}};
    // Comparing the whole vector fixes the order and the number of events as well as their
    // content: lowest position first, one per task.
    EXPECT_EQ(m_events, events);
    for (int position = 0; position < 10; ++position) {
        const int want = position < 4 ? 1 : 0;
        EXPECT_EQ(data()->taskInfos[4].tasks[position].taskstatus, want);
        EXPECT_EQ(statusOnDisk(savePath(), 1400 + position), want);
    }
    EXPECT_EQ(data()->getCompletedTaskCount(), 4);

    // The first call's events have to go, or the check for an empty list below would see them
    // instead of what the second call sends.
    m_events.clear();
    data()->setCoinsStatus(4, 1000);
    EXPECT_TRUE(m_events.empty()) << "the same value completes nothing new";
}

TEST_F(Tasks, EveryStatusSetterCompletesItsType) {
    for (int type = 0; type < 10; ++type) {
        // The smallest value that can complete position 0. Position 1 has to stay at 0, so a
        // setter that completed its whole type regardless of the value would fail here.
        const int firstTarget = data()->taskInfos[type].tasks[0].taskdest;
        (data()->*setters[type])(type, firstTarget);
        EXPECT_EQ(data()->taskInfos[type].tasks[0].taskstatus, 1) << type;
        EXPECT_EQ(data()->taskInfos[type].tasks[1].taskstatus, 0) << type;
    }
    // One event per type, ten in all, and the completed count adds up over the types rather than
    // covering the last one set.
    EXPECT_EQ(m_events.size(), 10u);
    EXPECT_EQ(data()->getCompletedTaskCount(), 10);
}

TEST_F(Tasks, FallingBalanceReopensUnclaimedCoinTasks) {
    data()->setCoinsStatus(4, 600);  // 1400, 1401, 1402 completed
    // The braces fill id, target, reward and status in that order. The id picks the row to change,
    // here position 1, and the new status goes to the database as well as to memory.
    data()->setTaskInfo(4, {1401, 200, 10, kTaskClaimed});
    EXPECT_EQ(statusOnDisk(savePath(), 1401), 2);

    // Re-evaluation works in both directions. 30 is below the lowest target of 50, so the
    // completed 1400 and 1402 fall back to 0, while 1401 keeps its 2 although its target of 200 is
    // no longer met.
    data()->setTaskCount(4, 30);
    EXPECT_EQ(data()->taskInfos[4].tasks[0].taskstatus, 0);
    EXPECT_EQ(data()->taskInfos[4].tasks[1].taskstatus, 2) << "claimed stays claimed";
    EXPECT_EQ(data()->taskInfos[4].tasks[2].taskstatus, 0);
    EXPECT_EQ(statusOnDisk(savePath(), 1400), 0);
    EXPECT_EQ(statusOnDisk(savePath(), 1402), 0);

    // 500 meets the targets 50 and 500 again but not 1000, so positions 0 and 2 return to 1,
    // position 1 is still claimed and position 3 stays open.
    data()->setTaskCount(4, 500);
    EXPECT_EQ(data()->taskInfos[4].tasks[0].taskstatus, 1);
    EXPECT_EQ(data()->taskInfos[4].tasks[1].taskstatus, 2);
    EXPECT_EQ(data()->taskInfos[4].tasks[2].taskstatus, 1);
    EXPECT_EQ(data()->taskInfos[4].tasks[3].taskstatus, 0);
    EXPECT_EQ(statusOnDisk(savePath(), 1402), 1);
}

TEST_F(Tasks, ClaimedTasksAreNotCounted) {
    data()->setWinBallStatus(8, 1000000);
    // The count covers tasks at status 1, completed and waiting to be claimed. Claiming all ten
    // below therefore brings it to 0 rather than leaving it at 10.
    EXPECT_EQ(data()->getCompletedTaskCount(), 10);
    for (const TxTaskBaseInfo& task : data()->taskInfos[8].tasks) {
        TxTaskBaseInfo claimed = task;
        claimed.taskstatus = kTaskClaimed;
        data()->setTaskInfo(8, claimed);
    }
    EXPECT_EQ(data()->getCompletedTaskCount(), 0);
    restart();
    EXPECT_EQ(data()->taskInfos[8].tasks[9].taskstatus, 2) << "claims are saved";
}

// A claimed task has paid its reward: completing it again would pay twice.
TEST_F(Tasks, AClaimedTaskIsNeverCompletedOrReopenedAgain) {
    // Larger than the targets of all ten types, yet still within a 32-bit int, whose maximum is
    // 2147483647.
    const int kEverything = 2000000000;
    for (int type = 0; type < 10; ++type) {
        (data()->*setters[type])(type, kEverything);
        for (const TxTaskBaseInfo& task : data()->taskInfos[type].tasks)
            data()->setTaskInfo(type, {task.taskid, task.taskdest, task.taskreward, kTaskClaimed});
    }
    // Completing the tasks during the preparation sent events of its own; from here on a single
    // event means that a claimed task was completed again.
    m_events.clear();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass after a restart, from the saved states
        for (int type = 0; type < 10; ++type) {
            (data()->*setters[type])(type, kEverything);
            // Down to 0 and back up again: the first call would reopen a claimed task if
            // re-evaluation ignored the claim, and the second would then complete it anew. The
            // in-memory and saved states are compared only after both.
            data()->setTaskCount(type, 0);
            data()->setTaskCount(type, kEverything);
            for (const TxTaskBaseInfo& task : data()->taskInfos[type].tasks) {
                EXPECT_EQ(task.taskstatus, kTaskClaimed) << task.taskid;
                EXPECT_EQ(statusOnDisk(savePath(), task.taskid), kTaskClaimed) << task.taskid;
            }
        }
        EXPECT_TRUE(m_events.empty());
        EXPECT_EQ(data()->getCompletedTaskCount(), 0);
        restart();
    }
}

// Without a database nothing can be completed or claimed: no badge, no "finish" events.
TEST_F(Tasks, WithoutADatabaseNoTaskCompletes) {
    // SQLite cannot open a folder as a database file. It has to be in place before this test's
    // first call to data(), so that the calls below work without a database.
    std::filesystem::create_directories(savePath());  // a folder where the file should be
    for (int type = 0; type < 10; ++type) {
        // The value 0 matters: an empty task slot with a target of 0 would count as reached, since
        // 0 is not less than 0. The id 0 given to setTaskInfo below probes the same slots, which
        // an id search could match by mistake.
        data()->setUnlockCharacter(type, 0);
        data()->setCoinsStatus(type, 1000000);
        data()->setTaskCount(type, 1000000);
        data()->setTaskInfo(type, {0, 0, 0, kTaskCompleted});
    }
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(data()->getCompletedTaskCount(), 0);
}

TEST_F(Tasks, SetTaskInfoIgnoresUnknownTasks) {
    data()->setTaskInfo(4, {9999, 0, 0, kTaskClaimed});
    // The id is real but the type is not, so this fails if the task is looked up by id alone. The
    // call before it has the opposite mix, a real type with an id that type does not hold.
    data()->setTaskInfo(42, {1400, 0, 0, kTaskClaimed});
    EXPECT_EQ(data()->taskInfos[4].tasks[0].taskstatus, 0);
    EXPECT_EQ(statusOnDisk(savePath(), 1400), 0);
}

TEST_F(Tasks, ATypeKeepsItsFirstTenRows) {
    installSave(
        "insert into tasklist values (5, 1510, 600, 600, 0); insert into tasklist values (5, 1511, 700, 700, "
        "0)");
    // The save now has twelve rows of type 5. The two added ones are dropped and 1509 remains
    // last, so surplus rows neither overrun the ten places nor push out earlier tasks.
    EXPECT_EQ(data()->taskInfos[5].taskcount, 10);
    EXPECT_EQ(data()->taskInfos[5].tasks[9].taskid, 1509);
}

TEST_F(Tasks, InitTaskInfoInsertsTheDefaultCatalogue) {
    // With its rows gone the type loads as empty, and loading does not refill it; the catalogue
    // comes back through the explicit initTaskInfo call.
    installSave("delete from tasklist where tasktype = 7");
    EXPECT_EQ(data()->taskInfos[7].taskcount, 0);
    data()->initTaskInfo(7);
    EXPECT_EQ(data()->taskInfos[7].taskcount, 10);
    EXPECT_EQ(queryInt(savePath(), "select count(*) from tasklist where tasktype = 7"), 10);
    restart();
    EXPECT_EQ(data()->taskInfos[7].taskcount, 10);
    EXPECT_EQ(data()->taskInfos[7].tasks[4].taskdest, 100);
    // Types run from 0 to 9, so 10 is the first value outside. The total stays at 100, ten types
    // of ten rows, which also shows that the earlier call added no duplicates.
    data()->initTaskInfo(10);  // not a type: nothing
    EXPECT_EQ(queryInt(savePath(), "select count(*) from tasklist"), 100);
}

TEST_F(Tasks, FailedInsertIsLogged) {
    // Called for its effect alone: the database is opened while the table still exists, so the
    // failure logged below comes from the insert and not from loading.
    data();
    execSql(savePath(), "drop table tasklist");
    data()->addTaskInfo(1, 1100, 5, 20, 0);
    EXPECT_TRUE(m_log.contains("insert taskinfo failture, errCode=1, errInfo=no such table: tasklist"));
}

TEST_F(Tasks, FailedTaskQueryLeavesTheTypeEmpty) {
    // The renamed column makes the task query fail when it is prepared, although the rows are
    // still there. The type then has a count of 0, and a value of 100 finds nothing to complete.
    installSave("alter table tasklist rename column taskreward to reward");
    EXPECT_EQ(data()->taskInfos[0].taskcount, 0);
    EXPECT_TRUE(m_log.contains("can't open statement: no such column: taskreward"));
    data()->setUnlockCharacter(0, 100);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(Tasks, SeedHoldsTheDefaultCatalogue) {
    for (int type = 0; type < 10; ++type) {
        for (int position = 0; position < 10; ++position) {
            const TxTaskBaseInfo want = task_catalogue::defaultTask(type, position);
            const TxTaskBaseInfo& got = data()->taskInfos[type].tasks[position];
            EXPECT_EQ(got.taskid, want.taskid);
            EXPECT_EQ(got.taskdest, want.taskdest) << want.taskid;
            EXPECT_EQ(got.taskreward, want.taskreward) << want.taskid;
            EXPECT_EQ(got.taskstatus, 0);
        }
    }
}

TEST(TaskText, TemplatesFilledWithTargetAndReward) {
    // Type 2 writes its target as an ordinal, twice in one sentence, so 1, 2 and 3 take their own
    // endings while 4 and 10 share "th". Types 0 and 9 use the plain number.
    const struct {
        int type, dest, reward;
        const char* text;
    } cases[] = {
        {2, 1, 20, "Unlock the 1st AI-character with the 1st character to get 20 coins"},
        {2, 2, 50, "Unlock the 2nd AI-character with the 2nd character to get 50 coins"},
        {2, 3, 100, "Unlock the 3rd AI-character with the 3rd character to get 100 coins"},
        {2, 4, 200, "Unlock the 4th AI-character with the 4th character to get 200 coins"},
        {2, 10, 1500, "Unlock the 10th AI-character with the 10th character to get 1500 coins"},
        {0, 5, 400, "Unlock 5 character(s) to get 400 coins"},
        {9, 300, 500, "Lose 300 goal(s) to get 500 coins"},
    };
    for (const auto& c : cases) {
        TxTaskInfo type;
        type.tasktype = c.type;
        EXPECT_EQ(task_catalogue::formatTaskText(type, {0, c.dest, c.reward, 0}), c.text);
    }
}

// The seed the assets target builds is the one the game installs: its task rows are the catalogue.
TEST(SeedAsset, BuiltSeedHoldsTheDefaultCatalogue) {
    const std::string seed = std::string(SHUTTLEDUEL_ASSET_DIR) + "/" + AxPublicData::kDatabaseName;
    // A missing asset is a skip and not a failure, so the suite can run without the assets target
    // having been built.
    if (!std::filesystem::exists(seed)) GTEST_SKIP() << "the assets are not built: " << seed;
    EXPECT_EQ(queryInt(seed, "select count(*) from tasklist"), 100);
    for (int type = 0; type < 10; ++type) {
        for (int position = 0; position < 10; ++position) {
            const TxTaskBaseInfo want = task_catalogue::defaultTask(type, position);
            const std::string row = " from tasklist where taskid = " + std::to_string(want.taskid);
            EXPECT_EQ(queryInt(seed, "select tasktype" + row), type) << want.taskid;
            EXPECT_EQ(queryInt(seed, "select taskdest" + row), want.taskdest) << want.taskid;
            EXPECT_EQ(queryInt(seed, "select taskreward" + row), want.taskreward) << want.taskid;
            EXPECT_EQ(queryInt(seed, "select taskstatus" + row), 0) << want.taskid;
        }
    }
}

}  // namespace
}  // namespace data_tests

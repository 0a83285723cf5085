// Payments: what each kind changes on disk, in memory and in the counters, and that a save that
// cannot be written pays nothing at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Data/AxPayment.h"
#include "Data/AxSettingsKeys.h"
#include "engine/platform/save_sync.h"
#include "engine/platform/user_default.h"
#include "tests/data/data_fixture.h"
#include "tests/rewards/rewards_fixture.h"

namespace rewards_tests {
namespace {

using data_tests::queryInt;

using Payments = RewardsDataFixture;

TEST_F(Payments, EveryKindChangesGoldLocksTasksAndCountersTogether) {
    struct Case {
        const char* name;
        std::function<bool()> pay;
        int goldDelta;
        int unlockedType;  // -1: no item
        int videos;
    };
    const Case cases[] = {
        {"wheel 1000 coins", [] { return AxPayment::payWheelPrize(8); }, 1000, -1, 0},
        {"wheel shoes", [] { return AxPayment::payWheelPrize(1); }, 0, kEquipShoes, 0},
        {"wheel racket", [] { return AxPayment::payWheelPrize(9); }, 0, kEquipRacket, 0},
        {"gift box coins", [] { return AxPayment::payGiftBoxPrize(3, 0, 77); }, 77, -1, 0},
        {"gift box hat",
         [] {
             // The table is built before the first restartFresh, so the lookup sits inside the
             // lambda: it runs when the case pays and finds the first locked hat of that case's
             // own save.
             return AxPayment::payGiftBoxPrize(9, AxPublicData::instance()->getLockEquipment(kEquipHat), 0);
         },
         0, kEquipHat, 0},
        {"video", [] { return AxPayment::payVideoCoins(); }, 100, -1, 1},
        {"rating", [] { return AxPayment::payRateCoins(); }, 1000, -1, 0},
        {"match coins", [] { return AxPayment::payResultCoins(80); }, 80, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected texts below, "6" for unlocked equipment and "1" for videos, hold only from
        // a store without those counters. Each case therefore starts from the seed, and the order
        // of the table does not matter.
        restartFresh();
        const int gold = data()->getGold();
        // Read before paying, because the payment unlocks this very item and a later lookup would
        // name the next locked one. Cases without an item pass -1, which must not reach
        // getLockEquipment.
        const int firstLocked = c.unlockedType >= 0 ? data()->getLockEquipment(c.unlockedType) : 0;
        ASSERT_TRUE(c.pay());
        // The query goes to the save itself, so a balance changed in memory alone would fail here.
        // With the seed's 300, the wheel's 1000 coins must leave 1300 in the config table.
        EXPECT_EQ(goldOnDisk(), gold + c.goldDelta);
        if (c.goldDelta) {
            EXPECT_EQ(settings::get(settings::kCoinsCount), gold + c.goldDelta);
            // The seed's balance already passes the first coin targets: the income completes them.
            EXPECT_EQ(statusOnDisk(1400), kTaskCompleted);
        } else {
            EXPECT_FALSE(settingsOnDisk().count("coinscount")) << "no gold moved, no balance stored";
        }
        if (c.unlockedType >= 0) {
            // A lock of 0 means unlocked and 1 means locked, so this reads the row that was the
            // first locked one before the payment.
            EXPECT_EQ(lockOnDisk(c.unlockedType, firstLocked), 0);
            EXPECT_EQ(settingsOnDisk()["unlockequipcount"], "6") << "absent reads 5, one more unlocked";
            EXPECT_EQ(statusOnDisk(1100), kTaskCompleted) << "6 passes the first target, 5";
            EXPECT_EQ(statusOnDisk(1101), kTaskOpen);
        }
        if (c.videos) {
            EXPECT_EQ(settingsOnDisk()["watchvideocount"], "1");
            EXPECT_EQ(statusOnDisk(1500), kTaskCompleted);
        }
    }
}

TEST_F(Payments, AClaimPaysItsRewardOnceAndTheNewBalanceCompletesCoinTasks) {
    // Type 0 counts unlocked characters. A count of 2 reaches the targets of 1000 and 1001 but not
    // that of 1002, which stays open for the refusal below.
    data()->setUnlockCharacter(0, 2);  // 1000 (reward 20) and 1001 (reward 50) completed
    const int gold = data()->getGold();
    // Drops what the set-up may have reported, so that the last event checked below must come from
    // the claim.
    m_events.clear();
    ASSERT_TRUE(AxPayment::claimTask(0, 1001));
    EXPECT_EQ(goldOnDisk(), gold + 50);
    EXPECT_EQ(statusOnDisk(1001), kTaskClaimed);
    // The same task is checked twice: by its id in the save and by its place in memory, where 1001
    // is the second task of type 0. A claim has to change both.
    EXPECT_EQ(data()->taskInfos[0].tasks[1].taskstatus, kTaskClaimed);
    EXPECT_EQ(settingsOnDisk()["coinscount"], std::to_string(gold + 50));
    EXPECT_EQ(data()->taskInfos[4].tasks[1].taskstatus, kTaskCompleted) << "350 passes 200";
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back(), std::make_pair(std::string("taskitem_1001"), std::string("getrewards")));

    m_events.clear();
    // The three refusals cover a task already paid, one whose target is not reached and an id
    // outside the list. Gold and events are checked once after all three, so none of them may
    // leave a trace.
    EXPECT_FALSE(AxPayment::claimTask(0, 1001)) << "a claimed task pays no second time";
    EXPECT_FALSE(AxPayment::claimTask(0, 1002)) << "an open task pays nothing";
    EXPECT_FALSE(AxPayment::claimTask(0, 4242)) << "an unknown id pays nothing";
    EXPECT_EQ(goldOnDisk(), gold + 50);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(Payments, APurchaseTakesThePriceAndReopensCoinTasksAboveTheBalance) {
    data()->setCoinsStatus(4, 300);  // 1400 (50) and 1401 (200) completed by the seed's 300
    const int hat = data()->getLockEquipment(kEquipHat) - 1;
    // A paid purchase has the save copied out where that is needed (a browser); a refused one not.
    int told = 0;
    engine::setSaveWrittenHook([&told] { ++told; });
    ASSERT_TRUE(AxPayment::buyItem(kEquipHat, hat, 120));
    EXPECT_GE(told, 1);
    told = 0;
    EXPECT_EQ(goldOnDisk(), 180);
    EXPECT_EQ(lockOnDisk(kEquipHat, hat + 1), 0);
    EXPECT_EQ(statusOnDisk(1400), kTaskCompleted);
    EXPECT_EQ(statusOnDisk(1401), kTaskOpen) << "180 is below 200 again";
    EXPECT_EQ(settingsOnDisk()["coinscount"], "180");
    EXPECT_EQ(settingsOnDisk()["unlockequipcount"], "6");

    EXPECT_FALSE(AxPayment::buyItem(kEquipHat, hat, 10)) << "an owned item is not sold again";
    const int next = data()->getLockEquipment(kEquipHat) - 1;
    EXPECT_FALSE(AxPayment::buyItem(kEquipHat, next, 181)) << "short of gold";
    EXPECT_EQ(goldOnDisk(), 180);
    EXPECT_EQ(lockOnDisk(kEquipHat, next + 1), 1);
    EXPECT_EQ(told, 0);
    engine::setSaveWrittenHook(nullptr);
}

TEST_F(Payments, NothingToPayAnswersWithoutTouchingTheSave) {
    const int gold = data()->getGold();
    // True here means that nothing failed, not that something was paid. The caller can thus tell
    // an empty prize from the false that a prize which could not be given returns below.
    EXPECT_TRUE(AxPayment::payWheelPrize(0)) << "segment 0 is a spin that pays nothing";
    EXPECT_TRUE(AxPayment::payGiftBoxPrize(0, 0, 0));
    EXPECT_TRUE(AxPayment::payGiftBoxPrize(1, 0, 5)) << "a round win is the match's to pay";
    EXPECT_EQ(goldOnDisk(), gold);
    EXPECT_FALSE(settingsOnDisk().count("coinscount"));

    // With every shoe unlocked, segment 1 has no item left to give. The restart makes the game
    // read the changed save instead of going on with what it had loaded.
    data_tests::execSql(savePath(), "update shoes set lock = 0");
    restart();
    // 99 is a marker: finding 0 afterwards proves that the failed payment wrote the output itself
    // instead of leaving the caller's old value in place.
    int itemId = 99;
    EXPECT_FALSE(AxPayment::payWheelPrize(1, &itemId)) << "no shoes left to unlock";
    EXPECT_EQ(itemId, 0);
    EXPECT_TRUE(m_log.contains("nothing to unlock"));
}

TEST_F(Payments, AFullBalanceStaysAtTheTopInsteadOfWrapping) {
    // This first call creates the save from the seed, so the update below finds a config table to
    // change.
    data();
    data_tests::execSql(savePath(), "update config set gold = 2147483000");
    restart();
    // The 1000 coins would give 2147484000, which is 353 above the largest 32-bit int. The sum has
    // to stop at 2147483647, as wrapping would turn a rich player's balance negative.
    ASSERT_TRUE(AxPayment::payRateCoins());
    EXPECT_EQ(goldOnDisk(), 2147483647);
}

TEST_F(Payments, CountersThatCannotBeFlushedStayPendingForTheNextFlush) {
    data();
    // A directory under the temporary file's name keeps the store from writing there, whatever
    // user runs the test. The save is a different file and stays writable, which splits one
    // payment into a part that lands and a part that cannot.
    const std::string blocker = m_writable + engine::UserDefault::kFileName + ".tmp";
    std::filesystem::create_directory(blocker);  // the settings file cannot be replaced now
    const int gold = goldOnDisk();
    // The answer follows the save, not the counters. Answering false after the gold was stored
    // would invite a second payment for the same video.
    EXPECT_TRUE(AxPayment::payVideoCoins()) << "the gold and the tasks are saved";
    EXPECT_EQ(goldOnDisk(), gold + AxPayment::kVideoCoins);
    EXPECT_TRUE(m_log.contains("stay pending"));
    // The counter already reads 1 in the running game while the file has no such key. This gap is
    // what pending means here, and a later flush must close it.
    EXPECT_EQ(settings::get(settings::kWatchVideoCount), 1);
    EXPECT_FALSE(settingsOnDisk().count("watchvideocount"));
    std::filesystem::remove(blocker);
    // No further payment is made before this flush, so the 1 found on disk afterwards is the value
    // kept from the failed attempt.
    ASSERT_TRUE(settings::flush());
    EXPECT_EQ(settingsOnDisk()["watchvideocount"], "1");
}

// A balance below 0 (a save edited by hand) blocks no income: every kind pays onto 0, and only a
// price the balance does not reach is refused, with a line that says so.
TEST_F(Payments, ABalanceBelowZeroTakesIncomeAndRefusesOnlyPrices) {
    const std::pair<const char*, std::function<bool()>> incomes[] = {
        {"claim", [] { return AxPayment::claimTask(0, 1000); }},  // reward 20
        {"wheel", [] { return AxPayment::payWheelPrize(2); }},    // 100
        {"gift", [] { return AxPayment::payGiftBoxPrize(4, 0, 120); }},
        {"video", [] { return AxPayment::payVideoCoins(); }},
        {"rating", [] { return AxPayment::payRateCoins(); }},
        {"match", [] { return AxPayment::payResultCoins(90); }},
    };
    const int paid[] = {20, 100, 120, 100, 1000, 90};
    int i = 0;
    for (const auto& [name, pay] : incomes) {
        SCOPED_TRACE(name);
        restartFresh();
        installSave("update config set gold = -500");
        data()->setUnlockCharacter(0, 1);
        EXPECT_TRUE(m_log.contains("below 0"));
        EXPECT_EQ(data()->getGold(), 0);
        ASSERT_TRUE(pay());
        EXPECT_EQ(goldOnDisk(), paid[i++]);
        EXPECT_EQ(settings::get(settings::kCoinsCount), goldOnDisk());
    }

    restartFresh();
    installSave("update config set gold = -500");
    m_log.clear();
    EXPECT_FALSE(AxPayment::buyItem(kEquipPants, 5, 10));
    EXPECT_EQ(m_log.count("payment refused (purchase): the price 10 is more than the gold 0"), 1);
    EXPECT_EQ(goldOnDisk(), -500) << "a refused payment writes nothing";
    EXPECT_FALSE(AxPayment::claimTask(0, 1009));
    EXPECT_EQ(m_log.count("payment refused (task reward): task 1009"), 1);
    EXPECT_FALSE(AxPayment::buyItem(kEquipHat, 0, 0));
    EXPECT_EQ(m_log.count("payment refused (purchase): item 1 of hat is not locked"), 1);
}

// The config row holds the gold: without it every update changes nothing. A payment that changed no
// row is no payment, and a save that lacks the row gets it back at start from the settings' copy of
// the balance (or 0 without one).
TEST_F(Payments, APaymentThatChangedNoRowFailsAndAMissingConfigRowComesBack) {
    for (const char* lost : {"delete from config", "drop table config"}) {
        for (const bool hasCopy : {true, false}) {
            SCOPED_TRACE(std::string(lost) + (hasCopy ? ", with the settings' copy" : ", without a copy"));
            restartFresh();
            installSave(lost);
            if (hasCopy) settings::set(settings::kCoinsCount, 1234);
            m_log.clear();
            data();
            const int gold = hasCopy ? 1234 : 0;
            EXPECT_EQ(queryInt(savePath(), "select count(*) from config"), 1);
            EXPECT_EQ(goldOnDisk(), gold);
            EXPECT_EQ(m_log.count("had no config row: it is back, with gold " + std::to_string(gold)), 1);
            ASSERT_TRUE(AxPayment::payResultCoins(80));
            EXPECT_EQ(goldOnDisk(), gold + 80);
        }
    }

    // The row goes while the game runs (another program, a save edited under it).
    data_tests::execSql(savePath(), "delete from config");
    m_log.clear();
    EXPECT_FALSE(AxPayment::payRateCoins());
    EXPECT_EQ(m_log.count("payment failed (rating reward)"), 1);
    EXPECT_TRUE(m_log.contains("the save has no config row"));
    EXPECT_FALSE(m_log.contains("payment committed"));
    EXPECT_EQ(settings::get(settings::kCoinsCount), 80) << "the counter follows only a payment made";
    data_tests::execSql(savePath(), "delete from hat where ID = 5");
    EXPECT_FALSE(AxPayment::payGiftBoxPrize(9, 5, 0)) << "no item row to unlock";
    EXPECT_TRUE(m_log.contains("the save has no item row"));
}

// A gold of NULL or text reads as 0, and the next payment would write over it (and over the
// settings' copy): the save is kept as it was first, and the settings' copy becomes the gold.
TEST_F(Payments, AGoldThatIsNoNumberIsKeptAsideAndTakenFromTheSettings) {
    // The column's own rules forbid a NULL and make a number of "1200": a table without them, as an
    // older or hand-made save may have.
    const std::string loose =
        "drop table config; create table config (gold, hat, clothes, pants, shoes, racket, hero); ";
    const struct {
        const char* name;
        const char* gold;
        bool hasCopy;
    } cases[] = {{"NULL", "NULL", true}, {"text", "'lots'", true}, {"text, no copy", "'lots'", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartFresh();
        installSave(loose + "insert into config values (" + c.gold + ", 0, 0, 0, 0, 0, 0)");
        if (c.hasCopy) settings::set(settings::kCoinsCount, 4321);
        const int gold = c.hasCopy ? 4321 : 0;
        m_log.clear();
        data();
        EXPECT_EQ(m_log.count("holds a gold that is no number"), 1);
        EXPECT_EQ(goldOnDisk(), gold);
        const std::string kept = savePath() + ".corrupt";
        ASSERT_TRUE(std::filesystem::exists(kept));
        EXPECT_EQ(data_tests::queryText(kept, "select quote(gold) from config"), c.gold)
            << "the copy holds the save as it was";
        ASSERT_TRUE(AxPayment::payResultCoins(10));
        EXPECT_EQ(goldOnDisk(), gold + 10);
        std::filesystem::remove(kept);
    }
}

// A backup or a sync tool that holds the save for a moment makes a payment wait, not fail.
TEST_F(Payments, ABriefLockByAnotherProgramWaitsAndPays) {
    data();
    const int gold = goldOnDisk();
    auto other = std::make_unique<data_tests::SaveLock>(savePath());
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        other.reset();
    });
    const bool paid = AxPayment::payRateCoins();
    release.join();
    EXPECT_TRUE(paid);
    EXPECT_EQ(goldOnDisk(), gold + AxPayment::kRateCoins);
}

// Every kind of payment, against a save that cannot be written: each fails whole.
const std::pair<const char*, std::function<bool()>> kEveryKind[] = {
    {"claim", [] { return AxPayment::claimTask(0, 1000); }},
    {"wheel coins", [] { return AxPayment::payWheelPrize(2); }},
    {"wheel item", [] { return AxPayment::payWheelPrize(3); }},
    {"gift coins", [] { return AxPayment::payGiftBoxPrize(4, 0, 120); }},
    {"gift item",
     [] {
         // The array is set up before any test runs, when there is no save to ask. Inside the
         // lambda the lookup waits until the payment is tried.
         return AxPayment::payGiftBoxPrize(10, AxPublicData::instance()->getLockEquipment(kEquipRacket), 0);
     }},
    {"video", [] { return AxPayment::payVideoCoins(); }},
    {"rating", [] { return AxPayment::payRateCoins(); }},
    {"match", [] { return AxPayment::payResultCoins(90); }},
    {"purchase", [] { return AxPayment::buyItem(kEquipPants, 5, 10); }},
};

// Runs every kind against the save as it is now and reports the first thing that moved ("" when
// none did). The task states in memory, the counters and the database must all stay put.
std::string everyKindFailsWhole(const std::string& save, const std::string& why,
                                testing_support::LogCapture& log,
                                std::vector<std::pair<std::string, std::string>>& events) {
    AxPublicData* d = AxPublicData::instance();
    // Without a completed task the claim would be refused for that reason, and the run would say
    // nothing about a save that cannot be written.
    d->setUnlockCharacter(0, 1);  // in memory a claimable task (its save may fail: it is not the test)
    events.clear();
    for (const auto& [name, pay] : kEveryKind) {
        // Taken anew for each kind, so a difference found below belongs to the kind just tried and
        // the returned text names the right one.
        const TasksSnapshot before = TasksSnapshot::of(d);
        const int gold = queryInt(save, "select gold from config");
        // Unlocking turns a lock from 1 to 0, so an item handed out from one of these tables
        // lowers the sum by one, whichever row it was.
        const int locked =
            queryInt(save, "select sum(lock) from hat") + queryInt(save, "select sum(lock) from shoes") +
            queryInt(save, "select sum(lock) from pants") + queryInt(save, "select sum(lock) from racket");
        const int claimed = queryInt(save, "select count(*) from tasklist where taskstatus = 2");
        // Cleared for each kind, because the two counts at the end of the loop expect exactly one
        // failure line and one mention of the reason per payment.
        log.clear();
        if (pay()) return std::string(name) + ": answered paid";
        if (queryInt(save, "select gold from config") != gold) return std::string(name) + ": gold moved";
        if (queryInt(save, "select sum(lock) from hat") + queryInt(save, "select sum(lock) from shoes") +
                queryInt(save, "select sum(lock) from pants") +
                queryInt(save, "select sum(lock) from racket") !=
            locked)
            return std::string(name) + ": a lock moved";
        if (queryInt(save, "select count(*) from tasklist where taskstatus = 2") != claimed)
            return std::string(name) + ": a task was claimed";
        if (!(TasksSnapshot::of(d) == before)) return std::string(name) + ": tasks in memory moved";
        // The settings store is asked, not its file. The mere presence of a key counts as a move,
        // so the caller must start from a store without these three counters.
        for (const auto* key :
             {&settings::kCoinsCount, &settings::kWatchVideoCount, &settings::kUnlockEquipCount})
            if (engine::UserDefault::getInstance()->hasKey(key->name))
                return std::string(name) + ": counter " + key->name + " moved";
        if (!events.empty()) return std::string(name) + ": an event was reported";
        if (log.count("payment failed") != 1) return std::string(name) + ": not one clear log line";
        if (log.count(why) != 1) return std::string(name) + ": the log line does not say \"" + why + "\"";
    }
    return "";
}

TEST_F(Payments, ASaveLockedByAnotherProgramPaysNothing) {
    data();
    std::string moved;
    {
        // The helper queries the save while this lock is held, so its comparisons rely on a lock
        // that stops writers but lets readers in. The inner block releases it before the last
        // payment.
        data_tests::SaveLock other(savePath());
        moved = everyKindFailsWhole(savePath(), "database is locked", m_log, m_events);
    }
    EXPECT_EQ(moved, "");
    EXPECT_TRUE(AxPayment::payRateCoins()) << "once the lock is gone, payments land again";
}

TEST_F(Payments, AReadOnlySavePaysNothing) {
    data();
    restart();
    // The superuser writes through permissions: the check runs as an ordinary user then.
    std::filesystem::permissions(m_dir.path(), std::filesystem::perms(0755));
    // Mode 0444 leaves the files readable, which the helper's queries need, but takes away
    // writing. With 0755 on the directory another user can enter it but cannot create a journal
    // beside the save.
    for (const auto& f : std::filesystem::directory_iterator(m_dir.path()))
        std::filesystem::permissions(f.path(), std::filesystem::perms(0444));
    // The check runs in a child process, so giving up the superuser's rights does not affect the
    // tests that follow. The exit code carries the result: 0 when nothing moved, 1 when something
    // did, 3 when the user could not be changed.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
            const std::string moved = everyKindFailsWhole(savePath(), "readonly", m_log, m_events);
            if (!moved.empty()) std::fprintf(stderr, "%s\n", moved.c_str());
            _exit(moved.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rewards_tests

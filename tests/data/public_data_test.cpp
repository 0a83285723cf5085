// Queries and changes of the game database: what the game reads and what lands on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "Data/AxPayment.h"
#include "Data/AxSettingsKeys.h"
#include "engine/core/application.h"
#include "tests/data/data_fixture.h"

namespace data_tests {
namespace {

using PublicData = DataFixture;

// Follows each change twice: through a separate read of the file while the game is running, then
// through the game's own getters after a restart.
TEST_F(PublicData, ChangesAreOnDiskWhenTheCallReturns) {
    data()->setGold(999);
    data()->unLock(kEquipShoes, 3);
    data()->setCheckedEquip(true, kEquipShoes, 3);
    data()->setCheckedEquip(true, kEquipHero, 2);
    // Read behind the game's back while its connection is still open.
    EXPECT_EQ(queryInt(savePath(), "select gold from config"), 999);
    // The game counts items from 0 and the tables count IDs from 1, so shoes 3 are the row with ID
    // 4.
    EXPECT_EQ(queryInt(savePath(), "select lock from shoes where ID = 4"), 0);
    // A selection is stored as the 0-based index itself, so 2 stays 2 here, unlike the row IDs of
    // the item tables.
    EXPECT_EQ(queryInt(savePath(), "select hero from config"), 2);

    restart();
    EXPECT_EQ(data()->getGold(), 999);
    EXPECT_FALSE(data()->isLock(kEquipShoes, 3));
    EXPECT_EQ(data()->getCheckedEquip(true, kEquipShoes), 3);
    EXPECT_EQ(data()->getCheckedEquip(true, kEquipHero), 2);
    EXPECT_TRUE(m_log.contains("sql:update config set gold = 999"));
    EXPECT_TRUE(m_log.contains("sql:update shoes set lock = 0 where ID = 4"));
}

TEST_F(PublicData, CountsAndFirstLockedItem) {
    installSave("update hat set lock = 0 where ID <= 3; update racket set lock = 0");
    // The total comes from the seed, so the expectations still hold when hats are added to it.
    const int hats = queryInt(seedPath(), "select count(*) from hat");
    EXPECT_EQ(data()->equipCount(kEquipHat), hats);
    EXPECT_EQ(data()->getUnlockEquipCount(kEquipHat), 3);
    EXPECT_EQ(data()->getLockEquipCount(kEquipHat), hats - 3);
    // IDs 1 to 3 are unlocked, so the first locked hat has ID 4, which is index 3 in the isLock()
    // calls below. A caller must subtract 1 before using this result as an index.
    EXPECT_EQ(data()->getLockEquipment(kEquipHat), 4) << "the 1-based ID, not the index";
    // 0 is free to mean that nothing is locked because IDs start at 1; a database that is not open
    // gives -1 instead.
    EXPECT_EQ(data()->getLockEquipment(kEquipRacket), 0) << "nothing locked";
    EXPECT_TRUE(data()->isLock(kEquipHat, 3));
    EXPECT_FALSE(data()->isLock(kEquipHat, 2));
}

// A minimal application, so the game can ask the engine for the device language.
class LanguageApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Chinese reads the cname column and English reads ename; French stands for a language without a
// column of its own, which falls back to ename.
TEST_F(PublicData, ItemDataInTheDeviceLanguage) {
    const struct {
        const char* language;
        const char* column;
    } cases[] = {{"zh", "cname"}, {"en", "ename"}, {"fr", "ename"}};
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so the application of one language is destroyed before
        // the next is created.
        LanguageApp app;
        app.setLanguageOverride(c.language);
        // Index 1 is the row with ID 2, which the expected values below are read from.
        const TxEquipInfo* info = data()->getEquipInfo(kEquipHat, 1);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name,
                  queryText(savePath(), std::string("select ") + c.column + " from hat where ID = 2"))
            << c.language;
        EXPECT_TRUE(info->lock);
        EXPECT_EQ(info->price, queryInt(savePath(), "select price from hat where ID = 2"));
        EXPECT_FLOAT_EQ(info->power, std::stof(queryText(savePath(), "select power from hat where ID = 2")));
        EXPECT_FLOAT_EQ(info->speed, std::stof(queryText(savePath(), "select speed from hat where ID = 2")));
        EXPECT_FLOAT_EQ(info->handing,
                        std::stof(queryText(savePath(), "select handing from hat where ID = 2")));
    }
    EXPECT_EQ(data()->getEquipInfo(kEquipHat, 999), nullptr) << "an item that does not exist has no record";
}

// The player's totals are plain sums over the five worn items, except that speed is multiplied by
// 0.18: a summed speed of 10 would give 1.8. The hero adds nothing to them.
TEST_F(PublicData, OutfitTotalsScaleSpeed) {
    installSave("update config set hat = 2, clothes = 1, pants = 0, shoes = 4, racket = 3");
    // Lets SQLite add one column over the five tables, as a check independent of the game's own
    // adding. Each ID is the selected index plus 1: hat 2 is ID 3, pants 0 are ID 1.
    auto sum = [&](const char* column) {
        return std::stof(queryText(
            savePath(), std::string("select (select ") + column + " from hat where ID = 3) + (select " +
                            column + " from clothes where ID = 2) + (select " + column +
                            " from pants where ID = 1) + (select " + column +
                            " from shoes where ID = 5) + (select " + column + " from racket where ID = 4)"));
    };
    const TxPlayerProperty* p = data()->getPlayerProperty(true);
    EXPECT_NEAR(p->speed, sum("speed") * 0.18f, 1e-4);
    EXPECT_NEAR(p->power, sum("power"), 1e-4);
    EXPECT_NEAR(p->handing, sum("handing"), 1e-4);
}

// With the unlock setting at 9 the opponent is character 9, and its items are drawn from a narrow
// range at the top: 20 to 22 for wearables, 8 or 9 for the racket.
TEST_F(PublicData, OpponentForTheLastCharacterWearsTheCappedTopItems) {
    settings::set(settings::kUnlock2, 9);
    std::set<int> wearables, rackets;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // Fixed seeds make the draws repeatable with a given C library, and 200 of them give each
        // allowed value ample chance to turn up.
        std::srand(seed);
        data()->randomEquip();
        const int* outfit = data()->getPlayerEquipment(false);
        EXPECT_EQ(outfit[kEquipHero], 9);
        for (int type = kEquipHat; type <= kEquipShoes; ++type) wearables.insert(outfit[type]);
        rackets.insert(outfit[kEquipRacket]);
        EXPECT_EQ(data()->getCheckedEquip(false, kEquipRacket), outfit[kEquipRacket]);
    }
    // Equality of the sets checks both directions: no draw falls outside the range, and each value
    // in it is drawn at least once.
    EXPECT_EQ(wearables, (std::set<int>{20, 21, 22}));
    EXPECT_EQ(rackets, (std::set<int>{8, 9}));
}

TEST_F(PublicData, OpponentOutfitStaysInMemory) {
    data()->setCheckedEquip(false, kEquipHat, 7);
    EXPECT_EQ(data()->getCheckedEquip(false, kEquipHat), 7);
    // The config table holds the player's outfit, so an opponent's hat written there would change
    // what the player wears.
    EXPECT_EQ(queryInt(savePath(), "select hat from config"), 0);
}

TEST_F(PublicData, CharacterSexAndMemoryValues) {
    // Odd characters from 0 to 9 are men; an index on either side of that range answers false.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(data()->isMan(c), c % 2 == 1) << c;
    EXPECT_FALSE(data()->isMan(10));
    EXPECT_FALSE(data()->isMan(-1));
    EXPECT_FALSE(data()->rallyEnded);
    EXPECT_FALSE(data()->hitInProgress);
    EXPECT_EQ(data()->getBackGroundIndex(), 0);
}

TEST_F(PublicData, CarriedScoreStartsFromTheSettings) {
    // Set before the first data() call, so the value is in place when the game data is created; a
    // later setScore() replaces it.
    settings::set(settings::kScore, 120);
    EXPECT_EQ(data()->getScore(), 120);
    data()->setScore(300);
    EXPECT_EQ(data()->getScore(), 300);
}

TEST_F(PublicData, TableNamesAreValuesNotSql) {
    EXPECT_TRUE(data()->isExistTable("config"));
    EXPECT_FALSE(data()->isExistTable("nothere"));
    // Pasted between quotes in a statement, this text would close the literal and add a condition
    // that holds for every row. Passed as a value it is just a name that no table has.
    EXPECT_FALSE(data()->isExistTable("x' or '1'='1"));
}

// An item query that fails used to close the connection, losing every later change of the run.
TEST_F(PublicData, FailedItemQueryLosesNothingElse) {
    // Renaming the table makes a statement on hat fail to prepare while the file and the other
    // tables stay usable.
    installSave("alter table hat rename to hat_old");
    EXPECT_EQ(data()->getEquipInfo(kEquipHat, 0), nullptr);
    EXPECT_TRUE(m_log.contains("can't open statement: no such table: hat"));

    data()->setGold(777);
    EXPECT_EQ(queryInt(savePath(), "select gold from config"), 777);
    EXPECT_NE(data()->getEquipInfo(kEquipClothes, 0), nullptr);
    data()->setCoinsStatus(4, 777);
    // Task IDs are 1000 + 100 * type + position, so 1402 is the third task of type 4, and 777
    // coins are enough to complete it.
    EXPECT_EQ(queryInt(savePath(), "select taskstatus from tasklist where taskid = 1402"), 1);
    // The outfit totals skip the item that has no record.
    const TxPlayerProperty* p = data()->getPlayerProperty(true);
    EXPECT_GT(p->power, 0.f);
}

// Without a database every query answers its fallback and nothing crashes.
TEST_F(PublicData, WithoutADatabaseQueriesAnswerTheirFallbacks) {
    std::filesystem::create_directories(savePath());  // a folder where the file should be
    settings::set(settings::kWatchVideoCount, 12);
    settings::set(settings::kCoinsCount, 800);
    AxPublicData* d = data();
    EXPECT_TRUE(m_log.contains("is not a file; the game runs without its database"));
    EXPECT_TRUE(d->isLock(kEquipHat, 0)) << "every item is locked";
    EXPECT_EQ(d->getGold(), 0);
    EXPECT_EQ(d->equipCount(kEquipHat), 0);
    EXPECT_EQ(d->getUnlockEquipCount(kEquipHat), 0);
    EXPECT_EQ(d->getLockEquipCount(kEquipHat), 0);
    EXPECT_EQ(d->getLockEquipment(kEquipHat), -1);
    EXPECT_EQ(d->getCheckedEquip(true, kEquipHero), 0);
    EXPECT_EQ(d->getEquipInfo(kEquipHat, 0), nullptr);
    EXPECT_FALSE(d->isExistTable("config"));
    d->setGold(10);
    d->unLock(kEquipHat, 1);
    EXPECT_EQ(d->taskTypeCount, 10);
    for (int t = 0; t < 10; ++t) EXPECT_EQ(d->taskInfos[t].taskcount, 0) << "no tasks without a database";
    EXPECT_EQ(d->getCompletedTaskCount(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(savePath())) << "the folder is left alone";
    // No table can be missing from a database that is not open: the counters are not reset.
    EXPECT_EQ(settings::get(settings::kWatchVideoCount), 12);
    EXPECT_EQ(settings::get(settings::kCoinsCount), 800);
    EXPECT_FALSE(m_log.contains("create table failture"));
}

// A balance beyond the int range must not wrap round to a debt (3,000,000,000 read as -1,294,967,296),
// and a balance below 0 reads as none (a price may be stored as it is).
TEST_F(PublicData, NumbersBeyondTheIntRangeAreClampedNotWrapped) {
    const struct {
        const char* stored;
        int gold;
    } cases[] = {
        {"3000000000", 2147483647}, {"-3000000000", -2147483647 - 1}, {"9223372036854775807", 2147483647},
        {"1e300", 2147483647},      {"2147483647", 2147483647},       {"1200", 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        restart();
        installSave(std::string("update config set gold = ") + c.stored +
                    "; update hat set price = " + c.stored + " where ID = 1");
        EXPECT_EQ(data()->getGold(), std::max(c.gold, 0));
        ASSERT_NE(data()->getEquipInfo(kEquipHat, 0), nullptr);
        EXPECT_EQ(data()->getEquipInfo(kEquipHat, 0)->price, c.gold);
    }
}

// A damaged settings file or save can hold the ends of the int range where counts and selections
// belong: what the game adds to them stops at the end instead of wrapping round, and a selection no
// item can have reads as no item.
TEST_F(PublicData, CountsAndSelectionsAtTheEndsOfTheIntRangeStayThere) {
    installSave("update config set hat = 2147483647, clothes = -2147483648");
    settings::set(settings::kWatchVideoCount, 2147483647);
    settings::set(settings::kUnlockEquipCount, 2147483647);
    settings::set(settings::kUnlock2, 2147483647);
    AxPublicData* d = data();
    EXPECT_EQ(d->getEquipInfo(kEquipHat, d->getCheckedEquip(true, kEquipHat)), nullptr);
    EXPECT_EQ(d->getEquipInfo(kEquipClothes, d->getCheckedEquip(true, kEquipClothes)), nullptr);
    EXPECT_TRUE(d->isLock(kEquipHat, 2147483647));
    d->getPlayerProperty(true);

    ASSERT_TRUE(AxPayment::payVideoCoins());
    EXPECT_EQ(settings::get(settings::kWatchVideoCount), 2147483647);
    ASSERT_TRUE(AxPayment::buyItem(kEquipHat, d->getLockEquipment(kEquipHat) - 1, 0));
    EXPECT_EQ(settings::get(settings::kUnlockEquipCount), 2147483647);
    EXPECT_FALSE(AxPayment::buyItem(kEquipHat, 2147483647, 0));
    EXPECT_EQ(settings::added(settings::kUnlockEquipCount, -2147483647 - 1), -1);

    // The opponent to beat is held to the last character: it wears the top items, capped.
    d->randomEquip();
    EXPECT_EQ(d->getCheckedEquip(false, kEquipHero), kCharacterCount - 1);
    for (int type = kEquipHat; type <= kEquipShoes; ++type) {
        EXPECT_GE(d->getCheckedEquip(false, type), 20);
        EXPECT_LE(d->getCheckedEquip(false, type), 22);
    }
}

// Every commit must be synced to the disk (a kill cannot show it, a power cut would).
TEST_F(PublicData, TheGamesConnectionSyncsEveryCommit) {
    // An unchanged copy of the seed, there so that the database has a file to open.
    installSave("");
    AxGameDatabase db;
    ASSERT_TRUE(db.open(savePath()));
    int synchronous = -1;
    std::string journal;
    // This setting belongs to a connection, not to the file, so it has to be asked through
    // AxGameDatabase; a separate SQLite connection would report its own.
    db.query("PRAGMA synchronous", {}, [&](const AxGameDatabase::Row& row) { synchronous = row.getInt(0); });
    db.query("PRAGMA journal_mode", {}, [&](const AxGameDatabase::Row& row) { journal = row.getText(0); });
    EXPECT_EQ(synchronous, 2) << "FULL";
    EXPECT_EQ(journal, "delete") << "a rollback journal, removed at each commit";
}

}  // namespace
}  // namespace data_tests

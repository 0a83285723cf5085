// The save file of AxPublicData: installing the seed copy, setting a damaged file aside, and giving
// an old save the task list it lacks.
#include <filesystem>
#include <system_error>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Data/TxTaskCatalogue.h"
#include "engine/base/int_range.h"
#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/file_utils.h"

namespace fs = std::filesystem;

namespace {

engine::FileUtils* files() {
    return engine::FileUtils::getInstance();
}

// Copies the seed database of the assets to `destination` (atomically: a crash leaves no half copy).
// A damaged seed is not copied: the copy would be found damaged and set aside at the next start, and
// again at every start after, a file more each time. Without it the game runs as without a seed.
bool installSeed(const std::string& destination) {
    const std::string seed = files()->fullPathForFilename(AxPublicData::kDatabaseName);
    if (seed.empty() || seed == destination) {
        engine::logWarning("the seed database %s is missing from the assets", AxPublicData::kDatabaseName);
        return false;
    }
    std::string why;
    std::error_code ec;
    if (fs::file_size(seed, ec) == 0) why = "empty";
    if (!why.empty() || AxGameDatabase::isDamaged(seed, why)) {
        engine::logWarning(
            "the seed database %s in the assets is damaged (%s); the game runs without its database",
            AxPublicData::kDatabaseName, why.c_str());
        return false;
    }
    if (!files()->copyFile(seed, destination)) {
        engine::logWarning("cannot copy the seed database to %s", destination.c_str());
        return false;
    }
    return true;
}

// Keeps a bad save under a name of its own, so an earlier kept copy is never replaced, and returns
// that name ("" when it could not be moved). A rollback journal left beside it belongs to that file,
// not to the fresh copy: it moves along, as the journal of the kept file.
std::string keepAside(const std::string& path) {
    // A save kept elsewhere through a link has its journal beside it, not beside the link.
    const std::string file = engine::followLinks(path);
    const std::string kept = engine::keepDamagedCopy(path);
    std::error_code ec;
    if (!kept.empty() && fs::exists(file + "-journal", ec))
        fs::rename(file + "-journal", kept + "-journal", ec);
    return kept;
}

// Sets a save the game cannot use aside and installs the seed in its place. A save that cannot be
// moved stays where it is and is not written over.
bool replaceBadSave(const std::string& path, const std::string& what) {
    const std::string kept = keepAside(path);
    if (kept.empty()) return false;
    engine::logWarning("%s %s: kept aside as %s, starting from the seed copy", AxPublicData::kDatabaseName,
                       what.c_str(), fs::path(kept).filename().c_str());
    return installSeed(path);
}

// The thresholds an old save is measured against when it gets its task list, per task type 0 to 4.
const int kUpgradeThresholds[5][kTasksPerType] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {5, 10, 20, 30, 40, 50, 60, 70, 80, 102},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {1000, 10000, 100000, 500000, 1000000, 1500000, 2000000, 3000000, 6000000, 10000000},
    {50, 200, 500, 1000, 2000, 5000, 10000, 15000, 20000, 30000},
};

}  // namespace

void AxPublicData::copyFile() {
    const std::string path = databasePath();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_regular_file(status)) {
        if (fs::file_size(path, ec) > 0) return;  // an existing copy is never overwritten
        replaceBadSave(path, "is empty");
        return;
    }
    if (fs::exists(status)) {
        engine::logWarning("%s is not a file; the game runs without its database", path.c_str());
        return;
    }
    installSeed(path);
}

void AxPublicData::openDatabase() {
    const std::string path = databasePath();
    std::string why;
    std::error_code ec;
    // A folder or a device in its place (copyFile said so): SQLite would read it and write its
    // journal beside it.
    if (const fs::file_status status = fs::status(path, ec);
        fs::exists(status) && !fs::is_regular_file(status))
        return;
    // Progress cannot be read back from a damaged file; keep it for inspection rather than lose it.
    if (fs::is_regular_file(path, ec) && AxGameDatabase::isDamaged(path, why))
        replaceBadSave(path, "is damaged (" + why + ")");
    if (!m_db.open(path) || !isForeignDatabase()) return;
    // A sound SQLite file of something else: used as the save, it would read as no gold and no items,
    // and the upgrade would reset the counters against it.
    m_db.close();
    if (replaceBadSave(path, "holds none of the game's tables")) m_db.open(path);
}

void AxPublicData::repairConfig() {
    if (!m_db.isOpen()) return;
    // Without the table every read of the gold fails and every payment with it: it comes back as
    // the seed has it, and its row below.
    if (!isExistTable("config") &&
        m_db.execute("create table config (gold INTEGER NOT NULL, hat INTEGER NOT NULL, clothes INTEGER NOT "
                     "NULL, pants INTEGER NOT NULL, shoes INTEGER NOT NULL, racket INTEGER NOT NULL, hero "
                     "INTEGER NOT NULL)"))
        engine::logWarning("%s had no config table: it is back", kDatabaseName);
    int rows = 0;
    std::string type;
    long long stored = 0;
    if (!m_db.query(
            "select typeof(gold), gold from config", {},
            [&](const AxGameDatabase::Row& row) {
                if (rows++ > 0) return;
                type = row.getText(0);
                stored = row.getInt(1);
            },
            AxGameDatabase::kLogFailure))
        return;
    // The settings keep the balance after every payment ("coinscount"): the one other record of it.
    const bool hasCopy = settings::has(settings::kCoinsCount);
    const int copy = hasCopy ? settings::get(settings::kCoinsCount) : 0;
    const char* source = hasCopy ? "the settings' copy of the gold" : "no copy of the gold was kept";
    if (rows == 0) {
        // Every payment would update no row and store nothing.
        if (m_db.execute("insert into config (gold, hat, clothes, pants, shoes, racket, hero) "
                         "values (?, 0, 0, 0, 0, 0, 0)",
                         {copy}))
            engine::logWarning("%s had no config row: it is back, with gold %d (%s)", kDatabaseName, copy,
                               source);
        return;
    }
    if (type == "integer" || type == "real") {
        if (stored < 0)
            engine::logWarning("%s holds gold %lld, below 0: it reads as 0", kDatabaseName, stored);
        return;
    }
    // A gold of NULL or text reads as 0, and the next payment would write over whatever it was:
    // the file as it is goes aside first, then the balance comes from the settings.
    const std::string kept = engine::copyDamagedFile(databasePath());
    if (kept.empty()) {
        engine::logWarning(
            "%s holds a gold that is no number (%s) and no copy of it can be kept; "
            "the game runs without its database",
            kDatabaseName, type.c_str());
        m_db.close();
        return;
    }
    if (m_db.execute("update config set gold = ?", {copy}))
        engine::logWarning(
            "%s holds a gold that is no number (%s): a copy is kept as %s, and the gold is "
            "now %d (%s)",
            kDatabaseName, type.c_str(), fs::path(kept).filename().c_str(), copy, source);
}

bool AxPublicData::isForeignDatabase() {
    int gameTables = -1;  // stays so unless the count is really read
    m_db.query(
        "select count(*) from sqlite_master where type='table' and name in (?, ?, ?, ?, ?, ?)",
        {"config", equipName[kEquipHat], equipName[kEquipClothes], equipName[kEquipPants],
         equipName[kEquipShoes], equipName[kEquipRacket]},
        [&](const AxGameDatabase::Row& row) { gameTables = row.getInt(0); }, AxGameDatabase::kQuiet);
    // A file that cannot be asked right now (locked by another program) is not called foreign.
    return gameTables == 0;
}

void AxPublicData::upgradeSaveWithoutTaskList() {
    const std::string source = files()->getWritablePath() + kUpgradeSourceName;
    installSeed(source);
    // The file name is a bound value: a writable directory such as "/home/o'brien/" still attaches.
    if (!m_db.executeQuietly("attach database ? as SourceDB", {source}))
        engine::logWarning("create table failture, errCode:%d, errInfo:%s\n", m_db.errorCode(),
                           m_db.errorMessage().c_str());

    // The new table and the states it starts with land together: a crash in between leaves the save
    // without a task list, and the next start upgrades it again. The counters follow only a commit: a
    // save that cannot take the table (read-only, locked) is upgraded again at every start, and each
    // time would reset them.
    bool saved = m_db.executeQuietly("begin immediate");
    if (saved && !m_db.executeQuietly("create table tasklist as select * from SourceDB.tasklist")) {
        engine::logWarning("create table failture, errCode:%d, errInfo:%s\n", m_db.errorCode(),
                           m_db.errorMessage().c_str());
        saved = false;
    }

    const int unlock1 = settings::get(settings::kUnlock1);
    const int unlock2 = settings::get(settings::kUnlock2);
    int ownedItems = 0;
    for (int type = kEquipHat; type <= kEquipRacket; ++type) ownedItems += getUnlockEquipCount(type);
    const int nextCharacter = engine::clampToInt(static_cast<long long>(unlock1) + 1);
    const int values[5] = {
        nextCharacter,
        ownedItems,
        unlock1 > unlock2 ? unlock1 : nextCharacter,
        settings::get(settings::kLastScore),
        getGold(),
    };
    if (saved) {
        for (int type = 0; type < 5; ++type) markDeservedTasks(type, values[type]);
        saved = m_db.executeQuietly("commit");
    }
    if (!saved) {
        engine::logWarning(
            "cannot add the task list to %s (errCode:%d, errInfo:%s); the counters are left as they are",
            kDatabaseName, m_db.errorCode(), m_db.errorMessage().c_str());
        m_db.executeQuietly("rollback");
    }
    m_db.executeQuietly("detach database SourceDB");
    files()->removeFile(source);
    if (!saved) return;

    for (int type = 0; type < 5; ++type) settings::set(*settings::kTaskCounters[type], values[type]);
    for (int type = 5; type < settings::kTaskTypeCount; ++type)
        settings::set(*settings::kTaskCounters[type], 0);
    settings::flush();
}

void AxPublicData::markDeservedTasks(int tasktype, int value) {
    for (int position = 0; position < kTasksPerType; ++position) {
        if (kUpgradeThresholds[tasktype][position] > value) return;
        saveTaskStatus(tasktype, task_catalogue::taskId(tasktype, position), kTaskCompleted);
    }
}

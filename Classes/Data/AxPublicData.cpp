/*
 * Holds one shared object that reads and writes the player's save and keeps the opponent's outfit
 * in memory. Gold, locks and the player's worn items are looked up in the database on each call,
 * so a value just written by a payment is what the next read returns. Callers pass item indices
 * from 0, and `equipId` turns them into database IDs at the query. Item records and summed stats
 * come back as pointers to buffers inside the object, which the next call of the same method
 * overwrites.
 */
#include "Data/AxPublicData.h"

#include <algorithm>
#include <cstdlib>

#include "Data/AxSettingsKeys.h"
#include "Data/TxTaskCatalogue.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/platform/file_utils.h"

namespace {

constexpr int kOpponentItemCap = 22;  // the highest item index an opponent wears (hat to shoes)
constexpr float kSpeedScale = 0.18f;

bool deviceIsChinese() {
    engine::Application* app = engine::Application::getInstance();
    return app && app->getCurrentLanguage() == engine::LanguageType::Chinese;
}

// The name goes into statement text because SQLite cannot bind a table or column name. There is no
// range check here, so callers test `type` first.
std::string table(int type) {
    return equipName[type];
}

}  // namespace

AxPublicData* AxPublicData::m_pInstance = nullptr;

AxPublicData* AxPublicData::instance() {
    if (!m_pInstance) {
        m_pInstance = new AxPublicData();
    }
    return m_pInstance;
}

// Timers are unscheduled before the release so that the scheduler holds no callback into a freed
// object.
void AxPublicData::releaseInstance() {
    if (!m_pInstance) return;
    if (engine::Director* director = engine::Director::peekInstance())
        director->getScheduler()->unscheduleAllForTarget(m_pInstance);
    AxPublicData* data = m_pInstance;
    m_pInstance = nullptr;
    data->release();
}

// The order matters: the connection is opened without a create flag, so `copyFile` goes before
// `openDatabase`, and the task lists are read last, after any upgrade.
AxPublicData::AxPublicData() {
    for (int i = 0; i < kCharacterCount; ++i) m_bIsManTable[i] = (i % 2) == 1;
    randomEquip();
    copyFile();
    openDatabase();
    repairConfig();
    // Without a connection there is nothing to upgrade, and the upgrade would reset the counters.
    if (m_db.isOpen() && !isExistTable("tasklist")) upgradeSaveWithoutTaskList();
    taskTypeCount = settings::kTaskTypeCount;
    for (int t = 0; t < taskTypeCount; ++t) {
        taskInfos[t].tasktype = t;
        taskInfos[t].taskdesc = task_catalogue::textTemplate(t);
        getTaskInfo(t);
    }
    m_nScore = settings::get(settings::kScore);
}

AxPublicData::~AxPublicData() {
    m_db.close();
}

std::string AxPublicData::databasePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kDatabaseName;
}

bool AxPublicData::isExistTable(const std::string& name) {
    if (!m_db.isOpen()) return false;
    bool exists = false;
    m_db.query(
        "select count(type) from sqlite_master where type='table' and name = ?", {name},
        [&](const AxGameDatabase::Row& row) { exists = row.getInt(0) != 0; }, AxGameDatabase::kQuiet);
    return exists;
}

// Answers 0 for no row, a NULL and a failed query alike. A caller that must tell them apart asks
// the database afterwards, as a payment does with `transactionFailed` after reading the gold.
int AxPublicData::firstInt(const std::string& sql, int log) {
    int value = 0;
    bool first = true;
    m_db.query(
        sql, {},
        [&](const AxGameDatabase::Row& row) {
            if (first) value = row.getInt(0);
            first = false;
        },
        log);
    return value;
}

int AxPublicData::getGold() {
    // Below 0 is no balance a player can have (a save edited by hand): it reads as none at all, so
    // income lands on 0 and nothing is sold on credit. `repairConfig` says so once at start.
    return std::max(0, firstInt("select gold from config;"));
}

// Returns nothing: a payment checks `changedRows` right after, so no other changing statement may
// follow the update in here. The same holds for `unLock`.
void AxPublicData::setGold(int gold) {
    m_db.execute("update config set gold = ?", {gold});
}

// Any doubt answers locked. For a purchase of an item with no row, `unLock` then changes 0 rows
// and the payment fails without taking the price.
bool AxPublicData::isLock(int type, int index) {
    if (!m_db.isOpen() || !isWearableType(type)) return true;
    bool locked = true;
    if (!m_db.query("select lock from " + table(type) + " where ID = ?;", {equipId(index)},
                    [&](const AxGameDatabase::Row& row) { locked = row.getInt(0) != 0; }))
        return true;
    return locked;
}

void AxPublicData::unLock(int type, int index) {
    if (!isWearableType(type)) return;
    m_db.execute("update " + table(type) + " set lock = 0 where ID = ?", {equipId(index)});
}

int AxPublicData::equipCount(int type) {
    return isWearableType(type) ? firstInt("select count(*) from " + table(type) + ";") : 0;
}

int AxPublicData::getUnlockEquipCount(int type) {
    return isWearableType(type) ? firstInt("select count(*) from " + table(type) + " where lock = 0;") : 0;
}

int AxPublicData::getLockEquipCount(int type) {
    return isWearableType(type) ? firstInt("select count(*) from " + table(type) + " where lock = 1;") : 0;
}

// Gives a database ID, not an index. 0 means nothing is locked or the read failed, -1 no
// connection; the wheel treats both as no prize.
int AxPublicData::getLockEquipment(int type) {
    if (!m_db.isOpen()) return -1;
    if (!isWearableType(type)) return 0;
    return firstInt("select ID from " + table(type) + " where lock = 1;", AxGameDatabase::kLogFailure);
}

// A match outfit hides the saved one, so a change made through `setCheckedEquip` meanwhile is
// stored but not returned until the outfit is cleared.
int AxPublicData::getCheckedEquip(bool player, int type) {
    if (type < 0 || type >= kEquipTypeCount) return 0;
    if (!player) return m_aiEquipment[type];
    if (m_matchOutfit) return (*m_matchOutfit)[type];
    return firstInt("select " + table(type) + " from config;", AxGameDatabase::kLogFailure);
}

void AxPublicData::setCheckedEquip(bool player, int type, int value) {
    if (type < 0 || type >= kEquipTypeCount) return;
    if (!player) {
        m_aiEquipment[type] = value;
        return;
    }
    m_db.execute("update config set " + table(type) + " = ?", {value});
}

void AxPublicData::wearForMatches(const std::optional<std::array<int, kEquipTypeCount>>& outfit) {
    m_matchOutfit = outfit;
}

int* AxPublicData::getPlayerEquipment(bool player) {
    return player ? m_playerEquipment : m_aiEquipment;
}

void AxPublicData::randomEquip() {
    const int opponent = settings::get(settings::kUnlock2);
    m_aiEquipment[kEquipHero] = opponent;
    const int half = opponent / 2;
    for (int type = kEquipHat; type <= kEquipShoes; ++type) {
        // `half` comes from the settings file, which may hold any number.
        const long long index = half * 5LL + std::rand() % 5;
        m_aiEquipment[type] = static_cast<int>(std::min<long long>(index, kOpponentItemCap));
    }
    m_aiEquipment[kEquipRacket] = half * 2 + std::rand() % 2;
}

bool AxPublicData::isMan(int character) const {
    return character >= 0 && character < kCharacterCount && m_bIsManTable[character];
}

// Null means no record; the buffer may then still hold the previous item.
TxEquipInfo* AxPublicData::getEquipInfo(int type, int index) {
    if (!m_db.isOpen() || !isWearableType(type)) return nullptr;
    const char* nameColumn = deviceIsChinese() ? "cname" : "ename";
    bool found = false;
    // A statement that fails here (a damaged or foreign table) answers "no record" for this item only:
    // the connection stays open so purchases, rewards and task changes are still saved.
    const bool ok = m_db.query(
        std::string("select power,speed,handing,price,lock,") + nameColumn + " from " + table(type) +
            " where ID = ?;",
        {equipId(index)},
        [&](const AxGameDatabase::Row& row) {
            if (found) return;
            found = true;
            m_equipInfo.power = static_cast<float>(row.getDouble(0));
            m_equipInfo.speed = static_cast<float>(row.getDouble(1));
            m_equipInfo.handing = static_cast<float>(row.getDouble(2));
            m_equipInfo.price = row.getInt(3);
            m_equipInfo.lock = row.getInt(4) != 0;
            m_equipInfo.name = row.getText(5);
        },
        AxGameDatabase::kLogFailure | AxGameDatabase::kLogStatement);
    return ok && found ? &m_equipInfo : nullptr;
}

// An item without a record adds nothing. Only speed is scaled, after summing: a total of 50
// becomes 9.
TxPlayerProperty* AxPublicData::getPlayerProperty(bool player) {
    m_playerProperty = {};
    for (int type = kEquipHat; type <= kEquipRacket; ++type) {
        const int index = getCheckedEquip(player, type);
        if (const TxEquipInfo* info = getEquipInfo(type, index)) {
            m_playerProperty.speed += info->speed;
            m_playerProperty.power += info->power;
            m_playerProperty.handing += info->handing;
        }
    }
    m_playerProperty.speed *= kSpeedScale;
    return &m_playerProperty;
}

// The settings file through the settings store. Whatever the file held, every key of the game reads
// (a damaged file is kept aside and the defaults answer), a change flushes, and what was read and
// changed reads back the same after a restart, with nothing more kept aside. Then the game's readers
// of those numbers run on them: an old save is upgraded from the counters, the opponent is dressed
// from "unlock2", and the payments move the counters they keep.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxGameCenter.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"

namespace {

struct Reading {
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    bool operator==(const Reading&) const = default;
};

Reading readEveryKey() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    Reading r;
    for (const char* key : settings::allKeyNames()) {
        r.strings[key] = store->getStringForKey(key, "none");
        r.ints[key] = store->getIntegerForKey(key, -7);
        store->getBoolForKey(key, true);
        store->getFloatForKey(key, 0.5f);
        store->getDoubleForKey(key, 0.25);
    }
    return r;
}

// An old save (no task list) upgraded from the counters of the file, then dressed and paid.
void runTheReaders() {
    AxPublicData::releaseInstance();
    AxGameCenter::releaseInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string save = files->getWritablePath() + AxPublicData::kDatabaseName;
    files->copyFile(files->fullPathForFilename(AxPublicData::kDatabaseName), save);
    sqlite3* db = nullptr;
    if (sqlite3_open(save.c_str(), &db) == SQLITE_OK)
        sqlite3_exec(db, "drop table tasklist", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    AxPublicData* data = AxPublicData::instance();
    fuzz::checkThat(data->isExistTable("tasklist"), "an old save gets its task list");
    data->randomEquip();
    data->getPlayerProperty(false);
    AxPayment::payVideoCoins();
    AxPayment::buyItem(0, data->getLockEquipment(0) - 1, 0);
    AxPublicData::releaseInstance();
    AxGameCenter::releaseInstance();
}

int asideCount() {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(fuzz::saveFolder(), ec))
        if (e.path().filename().string().find(".corrupt") != std::string::npos) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    fuzz::writeFile(fuzz::saveFolder() + engine::UserDefault::kFileName, data, size);
    readEveryKey();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("coinscount", 1234);
    store->setStringForKey("fuzz note", "<&\"'>");
    fuzz::checkThat(store->flush(), "a change is flushed");
    const Reading before = readEveryKey();
    const int aside = asideCount();

    engine::UserDefault::destroyInstance();
    const Reading after = readEveryKey();
    fuzz::checkThat(after == before, "every key reads the same after a restart");
    fuzz::checkThat(engine::UserDefault::getInstance()->getStringForKey("fuzz note") == "<&\"'>",
                    "a string written reads back");
    fuzz::checkThat(asideCount() == aside, "a file the store wrote is not kept aside as damaged");
    engine::UserDefault::destroyInstance();

    fuzz::writeFile(fuzz::saveFolder() + engine::UserDefault::kFileName, data, size);
    runTheReaders();
    engine::UserDefault::destroyInstance();
    return 0;
}

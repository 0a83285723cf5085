// The settings file through the settings store. Whatever the file held, every key of the game reads
// (a damaged file is kept aside and the defaults answer), a change flushes, and what was read and
// changed reads back the same after a restart, with nothing more kept aside.
#include <filesystem>
#include <map>
#include <string>

#include "Data/AxSettingsKeys.h"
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
    return 0;
}

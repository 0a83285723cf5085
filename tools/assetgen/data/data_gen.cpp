/*
 * Produces the game's data files: it builds the seed database, then checks and copies the string
 * tables and body shapes. The steps are independent, so a failure in one does not stop the rest,
 * and a single run can report several problems. The result is true if they all succeeded.
 */
#include "data_gen.h"

#include <string>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/property_list.h"
#include "plist_checks.h"
#include "seed_database.h"

namespace fs = std::filesystem;

namespace {

using Check = bool (*)(const engine::Value&, std::string&);

// Property lists are copied byte for byte (their comments explain the values), but only after the
// engine's own reader has read them and the check has accepted what it read.
bool checkAndCopyPlist(const fs::path& from, const fs::path& to, Check check) {
    std::string text;
    if (!engine::readWholeFile(from.string(), text)) {
        engine::log("assetgen: cannot read %s", from.c_str());
        return false;
    }
    engine::Value root;
    std::string error;
    if (!engine::plist::parse(text, root, &error)) {
        engine::log("assetgen: %s is not a property list: %s", from.c_str(), error.c_str());
        return false;
    }
    // The check fills error with its reason, which is logged with the file name.
    if (!check(root, error)) {
        engine::log("assetgen: %s: %s", from.c_str(), error.c_str());
        return false;
    }
    std::error_code ec;
    // The error code is not examined, because a directory that could not be created makes the
    // write below fail and get logged.
    fs::create_directories(to.parent_path(), ec);
    if (!engine::writeFileAtomically(to.string(), text)) {
        engine::log("assetgen: cannot write %s", to.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool generateData(const fs::path& srcDir, const fs::path& outDir) {
    bool ok = buildSeedDatabase(srcDir / "db", outDir / "badminton.db");
    for (const char* name : {"en_strings.xml", "cn_strings.xml"}) {
        // The call stands left of && so that it still runs when ok is already false; the other way
        // round, short-circuiting would skip the file.
        ok = checkAndCopyPlist(srcDir / "strings" / name, outDir / "fonts" / name, checkStringsFile) && ok;
    }
    ok = checkAndCopyPlist(srcDir / "physics" / "HeroPhysics.plist", outDir / "HeroPhysics.plist",
                           checkShapeFile) &&
         ok;
    if (ok) engine::log("assetgen: seed database, strings and body shapes written");
    return ok;
}

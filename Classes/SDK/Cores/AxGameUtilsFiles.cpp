/*
 * Checks, copies and deletes files in the writable folder by names relative to it. Every path into
 * that folder comes from writablePathFor, which tests the name first and answers an empty string
 * for a refused one; its callers stop on that. Nothing is remembered between calls, so each one
 * looks at the disk afresh.
 */
#include <cstdio>
#include <filesystem>

#include "SDK/Cores/AxGameUtils.h"
#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/file_utils.h"

namespace {

// A name stays inside the writable folder when it is relative and has no ".." part; "data/a.db"
// is fine, "../a.db", "/tmp/a.db" and "a/../../b" are not.
bool staysInside(const std::string& name) {
    if (name.empty()) return false;
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path) {
        // Whole parts are compared, so "..a" passes, while "a/../b" is refused even though it
        // would end up inside the folder.
        if (part == "..") return false;
    }
    return true;
}

engine::FileUtils& files() {
    return *engine::FileUtils::getInstance();
}

}  // namespace

std::string AxGameUtils::writablePathFor(const char* name) {
    if (!name) return "";
    if (!staysInside(name)) {
        engine::logWarning("refused file name outside the writable folder: %s", name);
        return "";
    }
    return files().getWritablePath() + name;
}

bool AxGameUtils::isFileExist(const char* name) {
    const std::string path = writablePathFor(name);
    if (path.empty()) return false;
    engine::log("%s", path.c_str());
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // A file of zero bytes is what an interrupted install leaves: it counts as absent.
    const bool hasData = std::fgetc(file) != EOF;
    std::fclose(file);
    return hasData;
}

bool AxGameUtils::copyFile(const char* name) {
    return copyFile(name, name);
}

bool AxGameUtils::copyFile(const char* source, const char* destination) {
    if (!source) return false;
    const std::string to = writablePathFor(destination);
    if (to.empty()) return false;
    const std::string from = files().fullPathForFilename(source);
    engine::log("copyFile: from %s to %s", from.c_str(), to.c_str());
    std::string data;
    // Tested left to right: the file is read only once a path was found, and empty data stops
    // here, before it could replace an existing destination.
    if (from.empty() || !files().getContents(from, data) || data.empty()) {
        engine::log("copyFile: nothing to copy from %s", source);
        return false;
    }
    if (!engine::writeFileAtomically(to, data)) {
        engine::logWarning("copyFile: could not write %s", to.c_str());
        return false;
    }
    return true;
}

bool AxGameUtils::deleteFile(const char* name) {
    // A refused name also ends here, since isFileExist answers false for it. A file of zero bytes
    // counts as absent and stays on disk.
    if (!isFileExist(name)) return false;
    return files().removeFile(writablePathFor(name));
}

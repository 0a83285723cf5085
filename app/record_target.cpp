/*
 * Judges a replay's target in two stages, stopping at the first objection. What already exists at
 * the path is judged by file type and identity; then the folder and the bare name are checked,
 * which is all a new file has.
 */
#include "app/record_target.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// True when `info` is the same file as one in `folder`.
bool isFileIn(const struct stat& info, const std::string& folder) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        struct stat other {};
        // Device and inode together identify a file, so a hard link under another name matches
        // too.
        if (::lstat(entry.path().c_str(), &other) == 0 && other.st_dev == info.st_dev &&
            other.st_ino == info.st_ino)
            return true;
    }
    return false;
}

}  // namespace

std::string recordTargetProblem(const std::string& path, const std::string& dataDir,
                                const std::vector<std::string>& saveNames) {
    const fs::path target(path);
    struct stat info {};
    // lstat does not follow a link, so a symbolic link is refused as not regular.
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return "it is not a regular file";
        if (isFileIn(info, dataDir)) return "it is one of the save's files";
    } else if (errno != ENOENT) {
        return std::strerror(errno);
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "its folder " + folder.string() + " does not exist";
    if (fs::equivalent(folder, dataDir, ec)) {
        const std::string name = target.filename().string();
        // Matches by prefix: "save.db" in the list refuses "save.db-journal" but not "my-save.db".
        for (const std::string& own : saveNames)
            if (name.rfind(own, 0) == 0) return "it is one of the save's files";
    }
    return "";
}

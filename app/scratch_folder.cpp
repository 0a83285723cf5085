/*
 * Makes a locked temporary folder for one run and sweeps away those that earlier runs left. A
 * folder is created under one prefix, locked, then renamed to the other, and the sweep considers
 * only the second. Holding the lock is thus what marks a folder as in use, which needs the same
 * lock name in make() and removeStale().
 */
#include "app/scratch_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "shuttleduel-replay-";
// The name a folder has while its lock is taken, before it is a scratch folder.
constexpr const char* kMakingPrefix = "shuttleduel-making-";

fs::path temporaryFolder() {
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : dir;
}

}  // namespace

// The path stays empty unless make() succeeded. Members are destroyed after this body, so a lock
// not yet taken by the caller is still held during the removal.
ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!m_path.empty()) fs::remove_all(m_path, ec);
}

bool ScratchFolder::make() {
    std::string pattern = (temporaryFolder() / (std::string(kMakingPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return false;
    std::string error;
    m_lock = engine::FolderLock::acquire(pattern, m_lockName, error);
    // Only the prefix changes, so shuttleduel-making-Ab12Cd becomes shuttleduel-replay-Ab12Cd. The
    // parent stays the same, which keeps the rename within one file system.
    const std::string named =
        (fs::path(pattern).parent_path() /
         (kPrefix + fs::path(pattern).filename().string().substr(std::strlen(kMakingPrefix))))
            .string();
    std::error_code ec;
    if (m_lock) fs::rename(pattern, named, ec);
    if (!m_lock || ec) {
        m_lock.reset();
        fs::remove_all(pattern, ec);
        return false;
    }
    m_path = named;
    return true;
}

int ScratchFolder::removeStale(const std::string& lockName) {
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(temporaryFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        // Only a real folder of this user's: never a link, never someone else's.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
            continue;
        std::string error;
        // Held until the end of this pass, so the folder stays locked while its contents are
        // removed.
        const std::unique_ptr<engine::FolderLock> lock =
            engine::FolderLock::acquire(entry.path().string(), lockName, error);
        if (!lock) continue;  // a run that is still going
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
        if (removeError) {
            engine::logWarning("cannot remove the scratch save %s: %s", entry.path().c_str(),
                               removeError.message().c_str());
        } else {
            engine::log("removed the scratch save %s of a run that did not end", entry.path().c_str());
            ++removed;
        }
    }
    return removed;
}

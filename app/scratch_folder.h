#pragma once

#include <memory>
#include <string>

#include "engine/backend/folder_lock.h"

// A save folder of its own for a replay or for matches of chosen characters, so the matches dress
// the players without touching the player's progress and worn outfit. It lives in the temporary
// folder ($TMPDIR, else /tmp), locked for as long as the program runs, and is removed at exit; one
// left behind by a run that was killed or crashed is removed by the next start.
class ScratchFolder {
  public:
    // `lockName` is the save's lock file: the folder is locked through it before it is named, so a
    // folder of that name whose lock is free is one nobody uses.
    explicit ScratchFolder(std::string lockName) : m_lockName(std::move(lockName)) {}
    ~ScratchFolder();

    bool make();
    const std::string& path() const { return m_path; }
    // The lock on the folder, for the program to hold as the lock of its save.
    std::unique_ptr<engine::FolderLock> takeLock() { return std::move(m_lock); }

    // Removes the scratch folders of this user whose lock nobody holds; returns how many.
    static int removeStale(const std::string& lockName);

  private:
    std::string m_lockName;
    std::string m_path;
    std::unique_ptr<engine::FolderLock> m_lock;
};

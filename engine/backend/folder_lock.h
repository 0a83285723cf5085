#pragma once

#include <memory>
#include <string>

namespace engine {

// An exclusive lock on a folder, held through a lock file in it, so that two programs never write
// the same save. The operating system releases it when the holder closes it, exits or dies, so a
// crashed run never leaves the folder locked.
class FolderLock {
  public:
    // The lock on `folder` through the file `name` in it, or nullptr when another process holds it
    // (`error` says so) or the file cannot be made (`error` says why).
    static std::unique_ptr<FolderLock> acquire(const std::string& folder, const std::string& name,
                                               std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Why acquire failed: the folder was taken by another process.
    static constexpr const char* kHeldElsewhere = "held by another process";

  private:
    explicit FolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace engine

#include "engine/backend/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& folder, const std::string& name,
                                                std::string& error) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    // The holder writes its process id into the file: through a link it would write over whatever
    // the link names.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = path + ": " + (errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? kHeldElsewhere : path + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // The holder's process id, for a person looking at the folder.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) < 0) {
        // The lock is what matters; the note is a courtesy.
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

}  // namespace engine

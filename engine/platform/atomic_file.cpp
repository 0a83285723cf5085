#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"

namespace engine {

void FileSystemCalls::reset() {
    read = [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); };
    fsync = [](int fd) { return ::fsync(fd); };
}

FileSystemCalls& fileSystemCalls() {
    static FileSystemCalls calls = [] {
        FileSystemCalls c;
        c.reset();
        return c;
    }();
    return calls;
}

FileRead readFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    std::string data;
    char buffer[16384];
    for (;;) {
        const ssize_t n = fileSystemCalls().read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            errno = error;
            return FileRead::Failed;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return FileRead::Read;
}

bool readWholeFile(const std::string& path, std::string& out) {
    return readFile(path, out) == FileRead::Read;
}

namespace {

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void syncFolderOf(const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fileSystemCalls().fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view data) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logWarning("cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data) && fileSystemCalls().fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        logWarning("cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

namespace {

std::string freeDamagedName(const std::string& path) {
    std::error_code ec;
    std::string kept = path + ".corrupt";
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(kept, ec)); ++n)
        kept = path + ".corrupt." + std::to_string(n);
    return kept;
}

}  // namespace

std::string copyDamagedFile(const std::string& path) {
    std::string data;
    if (!readWholeFile(path, data)) {
        logWarning("cannot keep a copy of %s: %s", path.c_str(), std::strerror(errno));
        return "";
    }
    const std::string kept = freeDamagedName(path);
    return writeFileAtomically(kept, data) ? kept : "";
}

std::string keepDamagedCopy(const std::string& path) {
    std::error_code ec;
    const std::string kept = freeDamagedName(path);
    std::filesystem::rename(path, kept, ec);
    if (ec) {
        logWarning("cannot keep %s aside: %s", path.c_str(), ec.message().c_str());
        return "";
    }
    return kept;
}

}  // namespace engine

/*
 * Reads whole files up to a size limit and replaces files in one step, so that a reader opening
 * the path finds the old content or the new. A write goes to a temporary file beside the target,
 * is flushed and closed, then renamed over it, and last the folder is flushed. Links are followed
 * first, so the link stays and the file it names is replaced. The temporary name is fixed for each
 * target, so writes to one file must not overlap. The functions for damaged files build on these
 * steps.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"

namespace engine {

void FileSystemCalls::reset() {
    read = [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); };
    fsync = [](int fd) { return ::fsync(fd); };
}

// The table is filled with the system calls on first use. It is one shared object, so a replaced
// entry holds for the whole program until reset().
FileSystemCalls& fileSystemCalls() {
    static FileSystemCalls calls = [] {
        FileSystemCalls c;
        c.reset();
        return c;
    }();
    return calls;
}

FileRead readFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    // Not blocking: opening a pipe would otherwise wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    // close() may change errno, which describeFileRead later turns into words for Failed, so it is
    // put back.
    auto closeWith = [fd](FileRead result) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return result;
    };
    struct stat info {};
    // Asking the open descriptor, not the path, describes the very file that will be read.
    if (::fstat(fd, &info) != 0) return closeWith(FileRead::Failed);
    if (!S_ISREG(info.st_mode)) return closeWith(FileRead::NotAFile);
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return closeWith(FileRead::TooLarge);
    std::string data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = fileSystemCalls().read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return closeWith(FileRead::Failed);
        }
        // A file that grows while it is read is held to the same bound.
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) return closeWith(FileRead::TooLarge);
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // `out` is assigned only here, so a read that does not succeed leaves it as it was.
    out = std::move(data);
    return FileRead::Read;
}

// For Failed the text comes from errno, so call this before anything else can change it.
std::string describeFileRead(FileRead result, std::size_t maxBytes) {
    switch (result) {
        case FileRead::Read:
            return "it was read";
        case FileRead::Missing:
            return "there is no such file";
        case FileRead::Failed:
            return std::strerror(errno);
        case FileRead::NotAFile:
            return "it is not a regular file";
        case FileRead::TooLarge:
            return "it is larger than " + std::to_string(maxBytes) + " bytes";
    }
    return "";
}

bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    // Missing and Failed give false without a log line, leaving it to the caller to report them.
    const FileRead result = readFile(path, out, maxBytes);
    if (result == FileRead::NotAFile || result == FileRead::TooLarge)
        logWarning("not read %s: %s", path.c_str(), describeFileRead(result, maxBytes).c_str());
    return result == FileRead::Read;
}

namespace {

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    // write() may take only part of the data: if it takes 4 of 10 bytes, p moves on by 4 and 6 are
    // left.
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

// The new name is an entry in the folder, so the folder needs its own fsync for a rename to last
// through a power cut. The result is ignored, as the file is already in place.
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

std::string followLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at(path);
    // As many links as the system itself follows in one path before it gives up.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        // A path that does not exist is not a link either and comes back as it is, so new files
        // can be written.
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at.string();
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) return at.string();
        // A relative target counts from the link's own folder: /a/b/link naming ../c becomes
        // /a/b/../c.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return "";
}

bool writeFileAtomically(const std::string& path, std::string_view data) {
    const std::string file = followLinks(path);
    if (file.empty()) {
        logWarning("cannot write %s: its links lead round in a loop", path.c_str());
        return false;
    }
    // It lies in the target's folder because rename() cannot move a file between file systems.
    const std::string tmp = file + ".tmp";
    // What a write cut short left there, or anything else of that name (a link above all), goes:
    // the data goes to a file of its own, never through a link.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        logWarning("cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = writeAll(fd, data) && fileSystemCalls().fsync(fd) == 0;
    // close() stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
        logWarning("cannot write %s: %s", file.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolderOf(file);
    return true;
}

namespace {

// Tries save.corrupt, then save.corrupt.1, save.corrupt.2 and so on for a file named save.
// Checking without following links makes a dangling link count as a taken name.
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
    const std::string file = followLinks(path);
    const std::string kept = freeDamagedName(file.empty() ? path : file);
    // The original stays where it is, unlike in keepDamagedCopy, which moves it.
    return writeFileAtomically(kept, data) ? kept : "";
}

std::string keepDamagedCopy(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string file = followLinks(path);
    // A device or a folder a link names is no copy of anything, and not the game's to move.
    if (file.empty() || !fs::is_regular_file(fs::symlink_status(file, ec))) {
        logWarning("cannot keep %s aside: it is not a regular file", path.c_str());
        return "";
    }
    const std::string kept = freeDamagedName(file);
    // After this nothing is left under the file's old name; a link that led there remains and
    // points at nothing.
    fs::rename(file, kept, ec);
    if (ec) {
        logWarning("cannot keep %s aside: %s", path.c_str(), ec.message().c_str());
        return "";
    }
    return kept;
}

}  // namespace engine

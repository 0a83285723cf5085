#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What reading a whole file found.
enum class FileRead {
    Read,      // the whole file is in `out`
    Missing,   // there is no file at the path
    Failed,    // a file is there but cannot be read now (no permission, an I/O error)
    NotAFile,  // something other than a regular file is there: a folder, a device, a pipe, a socket
    TooLarge,  // the file holds more than the reader takes
};

// The most any loader reads of one file, unless it asks for less: far above any asset, save or
// setting the game writes, and far below what a device or a runaway file could hand over.
inline constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;
// The deepest nesting the document readers (property lists, JSON) take: deeper than any file of the
// game (frame lists and shape files nest four to six levels), and refused before a recursion that
// reads or copies it runs out of stack.
inline constexpr int kMaxDocumentDepth = 64;

// Reads a whole regular file of at most `maxBytes` into `out`; a link is followed to what it names.
// Nothing else is read, and opening never waits (a pipe with no writer is refused at once). On
// `Failed`, errno tells why.
FileRead readFile(const std::string& path, std::string& out, std::size_t maxBytes = kMaxFileBytes);
// Why a read came out as it did, for a log line: "it is not a regular file", "it is larger than
// 4194304 bytes", the system's words.
std::string describeFileRead(FileRead result, std::size_t maxBytes = kMaxFileBytes);
// The same read, true only when the file was read; a file refused for its kind or its size is
// logged so.
bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes = kMaxFileBytes);

// The file `path` names once the symbolic links it ends in are followed (the last may name a file
// that is not there yet); "" for links that lead round in a loop. Writers and the keeper of damaged
// copies follow a link the way a reader does, so a save or a setting kept elsewhere through a link
// is read, replaced and kept aside there, and the link keeps naming it.
std::string followLinks(const std::string& path);

// Replaces `path` (the file it links to, if it is a link) with `data` so that a crash at any moment
// leaves either the old file or the new one: the data goes to "<file>.tmp", is synced, renamed over
// the file, and the folder is synced.
bool writeFileAtomically(const std::string& path, std::string_view data);

// Moves a damaged file (the one `path` links to, if it is a link) out of the way, to the first free
// name of "<file>.corrupt", "<file>.corrupt.1", ..., so no earlier kept copy is ever replaced. Only a
// regular file is moved. Returns the name it now has, "" (and a log line) when it was not moved.
std::string keepDamagedCopy(const std::string& path);
// The same, but a copy: the file stays where it is, to be mended in place, and the copy under the
// first free of those names holds it as it was. "" (and a log line) when no copy could be written.
std::string copyDamagedFile(const std::string& path);

// The two system calls the reader and the writer rely on to get data off and onto the disk. Tests
// swap them to see every sync, or to make a read fail as a bad disk would; `reset` puts the real
// ones back.
struct FileSystemCalls {
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
    std::function<int(int fd)> fsync;

    void reset();
};
FileSystemCalls& fileSystemCalls();

}  // namespace engine

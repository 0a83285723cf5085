#pragma once

#include <string>
#include <string_view>

namespace engine {

// Reads a whole file into `out`. False when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out);

// Replaces `path` with `data` so that a crash at any moment leaves either the old file or the new
// one: the data goes to "<path>.tmp", is synced, renamed over `path`, and the folder is synced.
bool writeFileAtomically(const std::string& path, std::string_view data);

}  // namespace engine

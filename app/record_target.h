#pragma once

#include <string>
#include <vector>

// Whether a replay may be written to `path` before the match is played: only to a regular file or a
// new name in a folder that exists, and never over one of the save's own files in `dataDir` (the
// names in `saveNames`, and every name that begins with one: journals, temporary and kept copies),
// whatever name or link leads there. "" when it may; else why not, for a line.
std::string recordTargetProblem(const std::string& path, const std::string& dataDir,
                                const std::vector<std::string>& saveNames);

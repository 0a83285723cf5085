#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The asset manifest: assets/manifest/*.txt, one name the game asks for per line
// ("frame <sheet> <name>", "file <path>", "sound <path>", "table <name> <rows>", "stringkey <key>",
// "shape <name>", "charmap <sheet> <frame> <glyphW> <glyphH> <first>"), '#' starting a comment.
namespace manifest {

struct Entry {
    std::string kind;
    std::vector<std::string> args;
    std::string where;  // "file.txt:line", for failure messages
};

struct Manifest {
    std::vector<Entry> entries;
    std::vector<std::string> errors;  // malformed lines, unknown kinds, unreadable files

    std::vector<const Entry*> of(const std::string& kind) const;
};

// Parses one manifest text; `source` names it in messages.
void parse(const std::string& text, const std::string& source, Manifest& into);
// Reads every *.txt of the folder, in name order.
Manifest loadFolder(const std::filesystem::path& folder);

}  // namespace manifest

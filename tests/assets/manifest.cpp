/*
 * Turns manifest text into checked entries and error messages. The folder loader gathers the .txt
 * paths, sorts them and feeds each file's text to the line parser, which appends to one shared
 * result, so a bad line or file is recorded and the rest still load.
 */
#include "manifest.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace manifest {
namespace {

// Number of arguments each kind takes.
const std::map<std::string, size_t>& arity() {
    static const std::map<std::string, size_t> kinds = {
        {"frame", 2}, {"file", 1}, {"sound", 1}, {"table", 2}, {"stringkey", 1}, {"shape", 1}, {"charmap", 5},
    };
    return kinds;
}

}  // namespace

// The pointers lead into `entries`, so they hold only while this manifest lives and its entries
// are left unchanged.
std::vector<const Entry*> Manifest::of(const std::string& kind) const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

void parse(const std::string& text, const std::string& source, Manifest& into) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string where = source + ":" + std::to_string(number);
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        Entry e{{}, {}, where};
        // A line with no words left once its comment is cut is skipped, but it was already
        // counted, so reported numbers match the file.
        if (!(words >> e.kind)) continue;
        for (std::string w; words >> w;) e.args.push_back(w);
        auto it = arity().find(e.kind);
        if (it == arity().end()) {
            into.errors.push_back(where + ": unknown kind \"" + e.kind + "\"");
        } else if (e.args.size() != it->second) {
            into.errors.push_back(where + ": \"" + e.kind + "\" takes " + std::to_string(it->second) +
                                  " arguments");
        } else {
            into.entries.push_back(std::move(e));
        }
    }
}

Manifest loadFolder(const std::filesystem::path& folder) {
    Manifest m;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(folder, ec))
        if (f.path().extension() == ".txt") files.push_back(f.path());
    if (ec) m.errors.push_back(folder.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream text;
        text << in.rdbuf();
        // An empty file sets the fail state of `text`, not of `in`, so only a file that did not
        // open is reported here.
        if (!in) {
            m.errors.push_back(f.string() + ": cannot read");
            continue;
        }
        parse(text.str(), f.filename().string(), m);
    }
    return m;
}

}  // namespace manifest

// Every picture the game code names, against the built assets: a frame or image name misspelt in
// Classes/ otherwise shows only as a blank sprite, on a screen no test may happen to open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/property_list.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = SHUTTLEDUEL_ASSET_DIR;
const fs::path kClasses = fs::path(SHUTTLEDUEL_SOURCE_DIR) / "Classes";

// Names the game writes rather than reads.
const std::set<std::string> kWrittenNames = {"screenshot%02d.png"};

struct Literal {
    std::string text;
    std::string where;  // "file:line"
};

// The source without its comments (string literals kept, line breaks kept for line numbers).
std::string withoutComments(const std::string& src) {
    std::string out;
    enum { Code, Line, Block, String, Char } state = Code;
    for (size_t i = 0; i < src.size(); ++i) {
        const char c = src[i], next = i + 1 < src.size() ? src[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && next == '/') {
                    state = Line;
                    ++i;
                    continue;
                }
                if (c == '/' && next == '*') {
                    state = Block;
                    ++i;
                    continue;
                }
                if (c == '"') state = String;
                if (c == '\'') state = Char;
                out += c;
                break;
            case Line:
                if (c == '\n') {
                    state = Code;
                    out += c;
                }
                break;
            case Block:
                if (c == '*' && next == '/') {
                    state = Code;
                    ++i;
                } else if (c == '\n') {
                    out += c;
                }
                break;
            case String:
            case Char:
                out += c;
                if (c == '\\' && next) {
                    out += next;
                    ++i;
                } else if ((state == String && c == '"') || (state == Char && c == '\'')) {
                    state = Code;
                }
                break;
        }
    }
    return out;
}

std::vector<fs::path> sourceFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(kClasses)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string where(const fs::path& file, const std::string& code, size_t offset) {
    const auto line = std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(offset), '\n') + 1;
    return fs::relative(file, SHUTTLEDUEL_SOURCE_DIR).string() + ":" + std::to_string(line);
}

// One match of a pattern in the code: its groups (0 the whole match) and where it is.
struct Found {
    std::vector<std::string> groups;
    std::string where;
};

// Every match of `pattern` in the code of Classes/, comments left out.
std::vector<Found> findInClasses(const std::regex& pattern) {
    std::vector<Found> found;
    for (const fs::path& file : sourceFiles()) {
        const std::string code = withoutComments(readFile(file));
        for (auto it = std::sregex_iterator(code.begin(), code.end(), pattern); it != std::sregex_iterator();
             ++it) {
            Found f;
            for (const auto& group : *it) f.groups.push_back(group.str());
            f.where = where(file, code, static_cast<size_t>(it->position()));
            found.push_back(std::move(f));
        }
    }
    return found;
}

// What the built assets can show: every frame of every sprite sheet, every image file.
const std::set<std::string>& knownPictures() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (ext == ".png") out.insert(fs::relative(e.path(), kAssets).generic_string());
            if (ext != ".plist") continue;
            engine::Value root;
            if (!engine::plist::load(e.path().string(), root) || root.getType() != engine::Value::Type::Map)
                continue;
            const auto& top = root.asValueMap();
            auto frames = top.find("frames");
            if (frames == top.end() || frames->second.getType() != engine::Value::Type::Map) continue;
            for (const auto& [name, frame] : frames->second.asValueMap()) out.insert(name);
        }
        return out;
    }();
    return names;
}

// A printf-style name as a pattern: "%04d" is four digits, "%d" any number, "%s" anything.
std::regex namePattern(const std::string& format) {
    static const std::regex conversion("%(0?)(\\d*)([dusi])");
    std::string out;
    // The text from `last` up to `end`, matched as it stands.
    auto literally = [&](size_t last, size_t end) {
        for (size_t i = last; i < end; ++i) {
            if (std::string("\\^$.|?*+()[]{}").find(format[i]) != std::string::npos) out += '\\';
            out += format[i];
        }
    };
    size_t last = 0;
    for (auto it = std::sregex_iterator(format.begin(), format.end(), conversion);
         it != std::sregex_iterator(); ++it) {
        literally(last, static_cast<size_t>(it->position()));
        const std::string width = (*it)[2];
        if ((*it)[3] == "s")
            out += ".+";
        else
            out += width.empty() ? "\\d+" : "\\d{" + width + "}";
        last = static_cast<size_t>(it->position() + it->length());
    }
    literally(last, format.size());
    return std::regex(out);
}

bool anyPictureMatches(const std::regex& pattern) {
    const auto& known = knownPictures();
    return std::any_of(known.begin(), known.end(),
                       [&](const std::string& n) { return std::regex_match(n, pattern); });
}

TEST(CodeNames, EveryPictureNamedInTheCodeIsInTheBuiltAssets) {
    ASSERT_FALSE(knownPictures().empty()) << "no assets at " << kAssets;
    // A literal ends on its line; the regex engine recurses once per character it takes, so a class
    // that crossed lines would run down the stack on a long file.
    const auto literals = findInClasses(std::regex("\"([^\"\\\\\n]*\\.png)\""));
    std::set<std::string> checked;
    for (const Found& f : literals) {
        const std::string& name = f.groups[1];
        const std::string& at = f.where;
        // Pieces joined to a name elsewhere (".png", "_clicked.png", "%s%02u.png"), and log lines.
        if (name.empty() || name[0] == '.' || name[0] == '_' || name[0] == '%') continue;
        if (name.find(' ') != std::string::npos) continue;
        if (kWrittenNames.count(name)) continue;
        checked.insert(name);
        if (name.find('%') == std::string::npos) {
            EXPECT_TRUE(knownPictures().count(name)) << at << ": no frame or image \"" << name << "\"";
        } else {
            EXPECT_TRUE(anyPictureMatches(namePattern(name))) << at << ": nothing matches \"" << name << "\"";
        }
    }
    // The scan sees the names it must: a plain frame and a numbered family.
    for (const char* sure : {"shuttlecock2.png", "head%04d.png", "BallNet000%d.png"})
        EXPECT_TRUE(checked.count(sure)) << "the scan missed \"" << sure << "\"";
}

TEST(CodeNames, EveryFrameOfTheAnimationsNamedInTheCodeIsInTheBuiltAssets) {
    // Animations play the frames prefix + two-digit index + ".png". The ways the code names them:
    // groups give the prefix, the first index (none: 0) and the frame count.
    struct Form {
        const char* pattern;
        int prefix, first, count;
    };
    const Form forms[] = {
        {"(?:axObjectAnimate|createAnimate)\\(\\s*\"([^\"]+)\"\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)", 1, 2, 3},
        {"\\bframes\\(\\s*\"([^\"]+)\"\\s*,\\s*(\\d+)", 1, 0, 2},
        // Table rows of a prefix and its frame count, as the halos are listed.
        {"\"([A-Za-z_]+\\d\\d)\"\\s*,\\s*(\\d+)\\s*\\}", 1, 0, 2},
    };
    std::set<std::string> checked;
    for (const Form& form : forms) {
        const auto calls = findInClasses(std::regex(form.pattern));
        EXPECT_FALSE(calls.empty()) << "the scan found nothing like " << form.pattern;
        for (const Found& f : calls) {
            const std::string& prefix = f.groups[form.prefix];
            const int first = form.first ? std::stoi(f.groups[form.first]) : 0;
            const int count = std::stoi(f.groups[form.count]);
            checked.insert(prefix);
            for (int i = first; i < first + count; ++i) {
                char name[128];
                std::snprintf(name, sizeof name, "%s%02d.png", prefix.c_str(), i);
                EXPECT_TRUE(knownPictures().count(name)) << f.where << ": no frame \"" << name << "\"";
            }
        }
    }
    for (const char* sure : {"tomb00", "effect09", "halo01"})
        EXPECT_TRUE(checked.count(sure)) << "the scan missed the animation \"" << sure << "\"";
}

}  // namespace

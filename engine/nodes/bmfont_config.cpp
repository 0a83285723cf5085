/*
 * Turns the text of a font file into lookup tables and keeps each parsed result by file name. load
 * reads the file and hands its text to parse, which splits each line into a tag and key=value
 * pairs through pairsOf, then converts values with num and codePoint. Unknown tags and keys are
 * ignored, and bad numbers become 0, so only a missing common line, page 0 or glyph set fails a
 * font. The cache has no lock.
 */
#include "engine/nodes/bmfont_config.h"

#include <sstream>

#include "engine/base/log.h"
#include "engine/nodes/asset_folder.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {

// A function-local static is built on first use, so it is ready however early a font is loaded.
std::map<std::string, std::shared_ptr<const BMFontConfig>>& cache() {
    static std::map<std::string, std::shared_ptr<const BMFontConfig>> c;
    return c;
}

// key=value pairs of one line; quoted values keep their spaces.
std::map<std::string, std::string> pairsOf(const std::string& line) {
    // For `x=5 face="My Font"`, the first pass stores x as 5 and stops at the space; the second
    // stores face as My Font, without quotes. A repeated key keeps its last value.
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        const size_t space = line.find(' ', i);
        // A space before the next '=' means a bare word with no value. It is skipped, so `stray
        // x=5` yields the key x and not `stray x`.
        if (space != std::string::npos && space < eq) {
            i = space;
            continue;
        }
        const std::string key = line.substr(i, eq - i);
        size_t j = eq + 1;
        std::string value;
        if (j < line.size() && line[j] == '"') {
            // Without a closing quote the value runs to the end of the line, and the loop then
            // ends.
            const size_t close = line.find('"', j + 1);
            value = line.substr(j + 1, close == std::string::npos ? std::string::npos : close - j - 1);
            j = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t end = line.find(' ', j);
            value = line.substr(j, end == std::string::npos ? std::string::npos : end - j);
            j = end == std::string::npos ? line.size() : end;
        }
        out[key] = value;
        i = j;
    }
    return out;
}

float num(const std::map<std::string, std::string>& m, const char* key) {
    auto it = m.find(key);
    if (it == m.end()) return 0.f;
    // stof throws on text with no leading number and on values out of range; both read as 0, like
    // a missing key.
    try {
        return std::stof(it->second);
    } catch (...) {
        return 0.f;
    }
}

// A character code of the file: false for a number that is no Unicode code point (negative, too
// large, not finite), whose line is then skipped.
bool codePoint(const std::map<std::string, std::string>& m, const char* key, char32_t& out) {
    const float v = num(m, key);
    // Written as a negated range test so NaN, which fails every comparison, is refused too. The
    // upper limit is exact in a float.
    if (!(v >= 0.f && v <= 0x10FFFF)) return false;
    out = static_cast<char32_t>(v);
    return true;
}

}  // namespace

bool BMFontConfig::parse(const std::string& text, const std::string& fntDir, BMFontConfig& out,
                         std::string& error) {
    out = BMFontConfig{};
    bool common = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the '\r' of a CRLF file, which would otherwise end up in the line's last
        // value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t sp = line.find(' ');
        const std::string tag = line.substr(0, sp);
        const auto kv = pairsOf(sp == std::string::npos ? "" : line.substr(sp + 1));
        if (tag == "common") {
            out.lineHeight = num(kv, "lineHeight");
            out.base = num(kv, "base");
            common = true;
        } else if (tag == "page") {
            auto it = kv.find("file");
            // A page line without an id counts as page 0, because num gives 0 for a missing key.
            if (it != kv.end() && num(kv, "id") == 0.f) out.pageFile = fntDir + it->second;
        } else if (tag == "char") {
            Glyph g;
            g.rect = Rect{num(kv, "x"), num(kv, "y"), num(kv, "width"), num(kv, "height")};
            g.xOffset = num(kv, "xoffset");
            g.yOffset = num(kv, "yoffset");
            g.xAdvance = num(kv, "xadvance");
            if (char32_t id = 0; codePoint(kv, "id", id)) out.glyphs[id] = g;
        } else if (tag == "kerning") {
            char32_t first = 0, second = 0;
            if (codePoint(kv, "first", first) && codePoint(kv, "second", second))
                out.kerning[{first, second}] = num(kv, "amount");
        }
    }
    if (!common)
        error = "no common line";
    else if (out.pageFile.empty())
        error = "no page 0";
    else if (out.glyphs.empty())
        error = "no glyphs";
    // The result rests on `error` alone, so callers must pass it in empty.
    return error.empty();
}

std::shared_ptr<const BMFontConfig> BMFontConfig::load(const std::string& fntFile) {
    auto it = cache().find(fntFile);
    if (it != cache().end()) return it->second;
    std::string text;
    if (!FileUtils::getInstance()->getContents(fntFile, text)) {
        logWarning("LabelBMFont: cannot read font \"%s\"", fntFile.c_str());
        return nullptr;
    }
    auto config = std::make_shared<BMFontConfig>();
    std::string error;
    if (!parse(text, folderOf(fntFile), *config, error)) {
        logWarning("LabelBMFont: font \"%s\" is malformed: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    // Stored only after a successful parse; a failed load is tried again on the next call.
    cache()[fntFile] = config;
    return config;
}

void BMFontConfig::purgeCache() {
    // Configs still held by a caller survive, since the cache drops only its own shared
    // references.
    cache().clear();
}

}  // namespace engine

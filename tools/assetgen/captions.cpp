/*
 * Reads tab-separated captions into a map and serves lookups by key and language. Malformed lines
 * and missing keys are logged and clear m_complete, which is not set back, so complete() is
 * meaningful once the lookups are done. Loading must finish before threads call get, because the
 * map itself has no lock.
 */
#include "tools/assetgen/captions.h"

#include <fstream>
#include <mutex>

#include "engine/base/log.h"

namespace assetgen {

const char* langPrefix(Lang lang) {
    return lang == Lang::En ? "en_" : "cn_";
}
Font captionFont(Lang lang) {
    return lang == Lang::En ? Font::Bold : Font::Chinese;
}

bool Captions::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        engine::log("assetgen: cannot read captions %s", file.c_str());
        m_complete = false;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        size_t a = line.find('\t');
        // With fewer than two tabs b ends up npos and the line is skipped.
        size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) {
            engine::log("assetgen: %s:%d: expected key, English and Chinese separated by tabs", file.c_str(),
                        number);
            m_complete = false;
            continue;
        }
        // A repeated key replaces the earlier entry.
        m_texts[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    }
    return true;
}

std::string Captions::get(const std::string& key, Lang lang) const {
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        // Keeps log calls from concurrent lookups apart.
        static std::mutex lock;
        std::lock_guard<std::mutex> guard(lock);
        engine::log("assetgen: no caption for %s", key.c_str());
        m_complete = false;
        return "";
    }
    return lang == Lang::En ? it->second.first : it->second.second;
}

}  // namespace assetgen

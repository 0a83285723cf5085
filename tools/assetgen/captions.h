#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <string>

#include "tools/assetgen/text.h"

namespace assetgen {

enum class Lang { En, Cn };

// File prefix of a language ("en_", "cn_") and the font its captions are drawn in.
const char* langPrefix(Lang lang);
Font captionFont(Lang lang);

// The texts baked into pictures, per language, from assets/src/art/captions.txt
// (lines "key<TAB>English<TAB>Chinese", '#' comments).
class Captions {
  public:
    bool load(const std::filesystem::path& file);
    // The caption; a missing key logs once, marks the set as incomplete and gives "".
    std::string get(const std::string& key, Lang lang) const;
    bool complete() const { return m_complete; }

  private:
    std::map<std::string, std::pair<std::string, std::string>> m_texts;
    mutable std::atomic<bool> m_complete = true;
};

}  // namespace assetgen

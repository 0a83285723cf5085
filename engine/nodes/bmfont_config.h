#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace engine {

// What an AngelCode text font file (.fnt) says: line height, baseline, the glyphs' places in the
// page image and their offsets and advances, kerning pairs. One page is supported.
struct BMFontConfig {
    struct Glyph {
        Rect rect;  // in the page image, pixels from its top-left corner
        float xOffset = 0.f, yOffset = 0.f, xAdvance = 0.f;
    };
    float lineHeight = 0.f;
    float base = 0.f;
    std::string pageFile;  // resolved against the font file's folder
    std::map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kerning;

    // Parses the text form. False (and `error`) when the file has no common line, page or glyphs.
    static bool parse(const std::string& text, const std::string& fntDir, BMFontConfig& out,
                      std::string& error);
    // Loaded once per file and kept; nullptr and a log line when missing or malformed.
    static std::shared_ptr<const BMFontConfig> load(const std::string& fntFile);
    static void purgeCache();
};

}  // namespace engine

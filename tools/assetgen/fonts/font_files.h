#pragma once

#include <filesystem>

namespace assetgen {

// Copies the game's TrueType fonts from the system's font packages into outDir/fonts/.
bool copyFonts(const std::filesystem::path& outDir);

// Renders the bitmap font "readyFont/readyfont.fnt" (text descriptor plus one page image) from
// DejaVu Sans Bold; the match's round banner writes with it.
bool writeReadyFont(const std::filesystem::path& outDir, const std::filesystem::path& previewDir);

}  // namespace assetgen

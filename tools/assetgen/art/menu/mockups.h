#pragma once

#include <filesystem>

#include "tools/assetgen/art/sheets.h"

namespace assetgen::menu {

// Lays the menu art out as the screens place it (home, loading, dialogs, reward panels) on
// 1136 x 640 previews, so sizes and spacing can be judged together. Previews only.
bool writeMenuMockups(const ArtSet& art, const std::filesystem::path& previewDir);

}  // namespace assetgen::menu

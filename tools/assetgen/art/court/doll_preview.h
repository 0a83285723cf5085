#pragma once

#include <filesystem>

#include "tools/assetgen/art/sheets.h"

namespace assetgen::court {

// Puts the paper dolls together from the drawn parts as the game does (anchors, pose offsets,
// rotations, parents and z-orders) on the court with the net and a shuttlecock: every hero
// standing, one hero in every pose, and a match scene. Preview only ("court_doll_preview.png").
bool writeDollPreview(const ArtSet& art, const std::filesystem::path& previewDir);

}  // namespace assetgen::court

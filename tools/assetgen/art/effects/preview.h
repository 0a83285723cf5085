#pragma once

#include <filesystem>

#include "tools/assetgen/art/sheets.h"

namespace assetgen::effects {

// For looking at the effects: a strip per animated family at full size (frame by frame on a dark
// court-coloured ground, the floor marked) and a match screen laid out from the HUD pictures at
// the places the match puts them. Never part of the game's assets.
bool writeEffectsPreview(const ArtSet& art, const std::filesystem::path& previewDir);

}  // namespace assetgen::effects

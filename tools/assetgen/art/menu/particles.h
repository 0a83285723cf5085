#pragma once

#include <filesystem>

namespace assetgen::menu {

// Writes the turntable's prize sparkles, "turntablelayer/particle_texture.plist" (a particle
// list the engine's particle system reads; its texture is a picture of rewardArt).
bool writeTurntableParticles(const std::filesystem::path& outDir);

}  // namespace assetgen::menu

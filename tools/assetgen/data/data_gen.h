#pragma once

#include <filesystem>

// Builds the seed database "badminton.db" from the SQL under srcDir/db, checks and copies the two
// strings files (srcDir/strings -> outDir/fonts) and the body-shape file (srcDir/physics ->
// outDir/HeroPhysics.plist). srcDir is the repository's assets/src, outDir the build's asset folder.
// Returns false (after logging why) when a source is missing or malformed.
bool generateData(const std::filesystem::path& srcDir, const std::filesystem::path& outDir);

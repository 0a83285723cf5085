#pragma once

#include <filesystem>

// Runs every "*.sql" file of sqlDir, in file-name order, into a fresh SQLite database and moves it
// to dbPath only when all of them succeeded, so a failed build never leaves a half-filled seed.
bool buildSeedDatabase(const std::filesystem::path& sqlDir, const std::filesystem::path& dbPath);

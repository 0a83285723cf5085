#pragma once

#include <filesystem>
#include <vector>

#include "tools/assetgen/sheet.h"

namespace assetgen {

// One picture shown on a contact sheet, with the caption printed under it.
struct ContactItem {
    std::string caption;
    const Image* image;
};
struct ContactGroup {
    std::string title;
    std::vector<ContactItem> items;
};

// Lays the pictures out on a grid, each scaled to fit its cell, its caption below, one titled
// block per group. For looking at the art; never part of the game's assets.
bool writeContactSheet(const std::vector<ContactGroup>& groups, const std::filesystem::path& file,
                       int cell = 170);

}  // namespace assetgen

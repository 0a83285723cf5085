#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

// One named picture of a sprite sheet. A `whole` frame is stored untrimmed, with its edge pixels
// repeated once round it: a char map's cells stay on their grid, and filtering at its edges reads what
// it read when the picture was a file of its own (clamped to the edge).
struct Frame {
    std::string name;
    Image image;
    bool whole = false;
};

// A sprite sheet: "dir/name" gives dir/name.plist under the asset folder, and the texture page its
// frames are packed on: dir/name.png, or `page`.png when it shares a page with other sheets.
struct Sheet {
    std::string name;
    std::vector<Frame> frames;
    std::string page = {};
};

// A picture written as its own file ("dir/file.png" under the asset folder).
struct StandaloneImage {
    std::string path;
    Image image;
};

// Packs the frames into one atlas and writes the texture and its frame list. Frames are stored
// unrotated and trimmed to their visible part and a transparent pixel round it (offset and original
// size in the list), one pixel apart. False (with a log line) when they do not fit 2048 x 2048 or a
// write fails.
bool writeSheet(const Sheet& sheet, const std::filesystem::path& assetDir);
// The same for sheets that share the texture `page` ("dir/name", written as dir/name.png): the
// frames of all of them packed together, and a frame list per sheet naming that page.
bool writePage(const std::string& page, const std::vector<const Sheet*>& sheets,
               const std::filesystem::path& assetDir);

}  // namespace assetgen

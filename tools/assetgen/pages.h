#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/art/sheets.h"

namespace assetgen {

// A texture page and the sheets packed on it.
struct Page {
    std::string name;  // "dir/name": dir/name.png under the asset folder
    std::vector<const Sheet*> sheets;
};

// What a screen draws together should come from one texture, for the renderer draws each run of one
// texture in one call. So sheets drawn on the same screens share a page (each keeps its frame list,
// so the names the screens load and the order they load them in stay as they were), and the
// stand-alone pictures drawn among a sheet's frames (digit strips, bars, lights) join that sheet as
// whole frames named by the file they were; the sheets both the menus and the match draw among
// their own are copied for the match. Call once every art group is drawn: adds those frames and
// copies,
// notes which sheets share which page, and gives every page to write (most sheets alone on theirs)
// and the paths of the pictures no longer written as files. False (with a log line) when a sheet or
// picture it names is not drawn.
bool groupIntoPages(const std::vector<ArtSet*>& sets, std::vector<Page>& pages,
                    std::set<std::string>& joined);

}  // namespace assetgen

/*
 * Builds the frame lists of three picture sheets: the characters, the shop's item icons and the
 * pieces the preview wears. Each sheet function walks its indices from zero, asks the figure or
 * outfit code for a drawing and appends it under a name made by indexed. The mock-up tool finds
 * the frames by these exact names, so a changed prefix or padding must change there too.
 */
#include <cstdio>

#include "tools/assetgen/art/figure.h"
#include "tools/assetgen/art/shop/outfit.h"
#include "tools/assetgen/art/shop/shop_sheets.h"

namespace assetgen::shop {

using outfit::Part;

// Pads index with zeros to at least digits places, so indexed("skill_icon", 3, 2) gives
// skill_icon03.png. A longer number is not cut, but the whole name is limited to 63 characters by
// the buffer.
std::string indexed(const char* prefix, int index, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%0*d.png", prefix, digits, index);
    return buf;
}

Sheet roleItemsSheet() {
    Sheet sheet{"rolelayer/roleitems", {}};
    for (int c = 0; c < figure::kCharacters; ++c) {
        // "body00%02d.png" on the role screen and "body%04d.png" in the preview and the unlock
        // animation are the same name, so one picture serves all three
        sheet.frames.push_back({indexed("body", c), figure::bodyPicture(c)});
        sheet.frames.push_back({indexed("profile", c), figure::profilePicture(c)});
        sheet.frames.push_back({indexed("skill_icon", c, 2), figure::skillIcon(c, 64)});
    }
    return sheet;
}

Sheet equipItemsSheet() {
    static const struct {
        Part part;
        const char* prefix;
    } kinds[] = {
        {Part::Hat, "hat"}, {Part::Clothes, "clothes"}, {Part::Pants, "pants"}, {Part::Shoes, "shoes"}};
    Sheet sheet{"equiplayer/equipitems", {}};
    for (const auto& k : kinds)
        for (int i = 0; i < outfit::kWearables; ++i)
            sheet.frames.push_back({indexed(k.prefix, i), outfit::itemIcon(k.part, i, 84)});
    for (int i = 0; i < outfit::kRackets; ++i) {
        sheet.frames.push_back({indexed("racket", i), outfit::racketPicture(i)});
        sheet.frames.push_back({indexed("r", i), outfit::racketIcon(i, 84)});
    }
    return sheet;
}

Sheet showItemsSheet() {
    static const struct {
        Part part;
        const char* prefix;
    } kinds[] = {{Part::Hat, "h"}, {Part::Clothes, "c"}, {Part::Pants, "p"}, {Part::Shoes, "s"}};
    Sheet sheet{"equiplayer/showitems", {}};
    for (const auto& k : kinds)
        for (int i = 0; i < outfit::kWearables; ++i)
            sheet.frames.push_back({indexed(k.prefix, i), outfit::previewPart(k.part, i)});
    return sheet;
}

}  // namespace assetgen::shop

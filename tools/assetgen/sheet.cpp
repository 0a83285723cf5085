/*
 * Turns a list of named pictures into one atlas texture and a property list that says where each
 * lies. Every picture is measured for its visible box, the boxes are packed, and the boxed pixels
 * are copied into the atlas. The frame list is then built from the same boxes and places. The
 * frames, kept boxes, sizes and places all share one index, so their order must not change between
 * the steps.
 */
#include "tools/assetgen/sheet.h"

#include <set>

#include "engine/base/log.h"
#include "engine/platform/property_list.h"
#include "tools/assetgen/packer.h"
#include "tools/assetgen/trim.h"

namespace assetgen {
namespace {

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}
std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

TrimBox visibleBoxOf(const Image& image) {
    // Drawing still pending in cairo must reach the pixel memory before it is read directly.
    cairo_surface_flush(image.surface());
    return visibleBox(cairo_image_surface_get_data(image.surface()),
                      static_cast<size_t>(cairo_image_surface_get_stride(image.surface())), image.width(),
                      image.height());
}

}  // namespace

bool writeSheet(const Sheet& sheet, const std::filesystem::path& assetDir) {
    std::set<std::string> seen;
    std::vector<PackSize> sizes;
    std::vector<TrimBox> kept;
    for (const Frame& f : sheet.frames) {
        // Names are keys in the frame list, so a second frame of the same name would overwrite the
        // first.
        if (!seen.insert(f.name).second) {
            engine::log("assetgen: sheet %s names %s twice", sheet.name.c_str(), f.name.c_str());
            return false;
        }
        kept.push_back(visibleBoxOf(f.image));
        sizes.push_back({kept.back().w, kept.back().h});
    }
    // The 1 is the gap in pixels; the side limit is the default 2048, which the message below
    // repeats.
    PackResult pack = packRects(sizes, 1);
    if (!pack.ok) {
        engine::log("assetgen: the frames of %s do not fit one 2048 x 2048 atlas", sheet.name.c_str());
        return false;
    }
    Image atlas(pack.width, pack.height);
    {
        Canvas c(atlas);
        for (size_t i = 0; i < sheet.frames.size(); ++i) {
            const TrimBox& k = kept[i];
            const PackPlace& at = pack.places[i];
            // The picture is shifted so that its kept corner lands on the packed place: with k.x 5
            // and at.x 12 it starts at 7, and its column 5 falls on 12. The rectangle limits the
            // copy to the kept part, so trimmed margins do not spill over neighbours.
            cairo_set_source_surface(c, sheet.frames[i].image.surface(), at.x - k.x, at.y - k.y);
            cairo_rectangle(c, at.x, at.y, k.w, k.h);
            cairo_fill(c);
        }
    }
    std::filesystem::path base = assetDir / sheet.name;
    // The list names the texture without its folder, as both files are written side by side:
    // "ui/icons" gives "icons.png".
    std::string textureName = base.filename().string() + ".png";

    engine::ValueMap frames;
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const Frame& f = sheet.frames[i];
        const int w = f.image.width(), h = f.image.height();
        const TrimBox& k = kept[i];
        // the kept part's centre from the picture's centre, y up; whole pixels by the box's parity
        const int offsetX = (2 * k.x + k.w - w) / 2, offsetY = (h - 2 * k.y - k.h) / 2;
        engine::ValueMap entry;
        entry["frame"] = rectText(pack.places[i].x, pack.places[i].y, k.w, k.h);
        entry["offset"] = "{" + std::to_string(offsetX) + "," + std::to_string(offsetY) + "}";
        entry["rotated"] = false;
        entry["sourceColorRect"] = rectText(k.x, k.y, k.w, k.h);
        entry["sourceSize"] = sizeText(w, h);
        frames[f.name] = engine::Value(std::move(entry));
    }
    engine::ValueMap metadata;
    metadata["format"] = 2;
    metadata["size"] = sizeText(pack.width, pack.height);
    metadata["textureFileName"] = textureName;
    metadata["realTextureFileName"] = textureName;
    engine::ValueMap root;
    root["frames"] = engine::Value(std::move(frames));
    root["metadata"] = engine::Value(std::move(metadata));

    // The texture is written first, so a failure of the list leaves a new PNG without its matching
    // list.
    if (!atlas.save(base.string() + ".png")) return false;
    if (!engine::plist::save(engine::Value(std::move(root)), base.string() + ".plist")) {
        engine::log("assetgen: cannot write %s.plist", base.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen

#include "tools/assetgen/sheet.h"

#include <set>

#include "engine/base/log.h"
#include "engine/platform/property_list.h"
#include "tools/assetgen/packer.h"

namespace assetgen {
namespace {

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}
std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

}  // namespace

bool writeSheet(const Sheet& sheet, const std::filesystem::path& assetDir) {
    std::set<std::string> seen;
    std::vector<PackSize> sizes;
    for (const Frame& f : sheet.frames) {
        if (!seen.insert(f.name).second) {
            engine::log("assetgen: sheet %s names %s twice", sheet.name.c_str(), f.name.c_str());
            return false;
        }
        sizes.push_back({f.image.width(), f.image.height()});
    }
    PackResult pack = packRects(sizes);
    if (!pack.ok) {
        engine::log("assetgen: the frames of %s do not fit one 2048 x 2048 atlas", sheet.name.c_str());
        return false;
    }
    Image atlas(pack.width, pack.height);
    {
        Canvas c(atlas);
        for (size_t i = 0; i < sheet.frames.size(); ++i) {
            cairo_set_source_surface(c, sheet.frames[i].image.surface(), pack.places[i].x, pack.places[i].y);
            cairo_paint(c);
        }
    }
    std::filesystem::path base = assetDir / sheet.name;
    std::string textureName = base.filename().string() + ".png";

    engine::ValueMap frames;
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const Frame& f = sheet.frames[i];
        int w = f.image.width(), h = f.image.height();
        engine::ValueMap entry;
        entry["frame"] = rectText(pack.places[i].x, pack.places[i].y, w, h);
        entry["offset"] = std::string("{0,0}");
        entry["rotated"] = false;
        entry["sourceColorRect"] = rectText(0, 0, w, h);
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

    if (!atlas.save(base.string() + ".png")) return false;
    if (!engine::plist::save(engine::Value(std::move(root)), base.string() + ".plist")) {
        engine::log("assetgen: cannot write %s.plist", base.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen

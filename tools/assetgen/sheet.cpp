/*
 * Packs the pictures of one or more sprite sheets into a single PNG page and writes a property
 * list per sheet saying where each picture lies on it. Control runs in one pass: collect frames
 * and their boxes, pack the boxes, draw the atlas, save it, then write the lists. Three sequences
 * share one index throughout: the collected frames, the sizes given to the packer and the places
 * it returns.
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
    // Cairo may still hold pending drawing, so the surface is flushed before its pixel memory is
    // read directly.
    cairo_surface_flush(image.surface());
    return visibleBox(cairo_image_surface_get_data(image.surface()),
                      static_cast<size_t>(cairo_image_surface_get_stride(image.surface())), image.width(),
                      image.height());
}

}  // namespace

// A sheet alone is a page of one that bears its own name, so its list refers to the texture by
// bare file name.
bool writeSheet(const Sheet& sheet, const std::filesystem::path& assetDir) {
    return writePage(sheet.name, {&sheet}, assetDir);
}

// Sheet::page is not read here; the caller decides which sheets belong together and passes the
// matching page name.
bool writePage(const std::string& page, const std::vector<const Sheet*>& sheets,
               const std::filesystem::path& assetDir) {
    struct Placed {
        const Frame* frame;
        TrimBox kept;  // the part of the picture stored
        int ring;      // 1: stored with its edge repeated round it
    };
    std::vector<Placed> placed;
    std::vector<PackSize> sizes;
    for (const Sheet* sheet : sheets) {
        // Names need to be unique only within a sheet, because each sheet gets its own list keyed
        // by frame name.
        std::set<std::string> seen;
        for (const Frame& f : sheet->frames) {
            if (!seen.insert(f.name).second) {
                engine::log("assetgen: sheet %s names %s twice", sheet->name.c_str(), f.name.c_str());
                return false;
            }
            const TrimBox kept =
                f.whole ? TrimBox{0, 0, f.image.width(), f.image.height()} : visibleBoxOf(f.image);
            placed.push_back({&f, kept, f.whole ? 1 : 0});
            // The ring adds a pixel on every side: a whole 10 x 10 picture asks the packer for 12
            // x 12.
            sizes.push_back({kept.w + 2 * placed.back().ring, kept.h + 2 * placed.back().ring});
        }
    }
    PackResult pack = packRects(sizes, 1);
    if (!pack.ok) {
        engine::log("assetgen: the frames of %s do not fit one 2048 x 2048 atlas", page.c_str());
        return false;
    }
    Image atlas(pack.width, pack.height);
    {
        Canvas c(atlas);
        for (size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            const int x = pack.places[i].x + p.ring, y = pack.places[i].y + p.ring;
            // Shifting the source by the kept box's corner lands that corner on (x, y); the
            // rectangle below then cuts off whatever was trimmed.
            cairo_set_source_surface(c, p.frame->image.surface(), x - p.kept.x, y - p.kept.y);
            // the ring, where there is one, repeats the picture's edge pixels
            cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
            cairo_rectangle(c, x - p.ring, y - p.ring, p.kept.w + 2 * p.ring, p.kept.h + 2 * p.ring);
            cairo_fill(c);
        }
    }
    const std::filesystem::path pageFile = assetDir / (page + ".png");
    // The page is saved before any list, so a failure here writes no list naming it.
    if (!atlas.save(pageFile)) return false;

    // Runs on across sheets, not restarting for each, and so must visit sheets and frames in the
    // order they were collected.
    size_t next = 0;
    for (const Sheet* sheet : sheets) {
        // With page "ui/common", sheet "ui/menu" names "common.png" while sheet "hud/top" names
        // "ui/common.png".
        const std::filesystem::path base = assetDir / sheet->name;
        // Beside the list the file's own name finds it; a page elsewhere is found from the asset folder.
        const std::string textureName =
            pageFile.parent_path() == base.parent_path() ? pageFile.filename().string() : page + ".png";
        engine::ValueMap frames;
        for (size_t n = 0; n < sheet->frames.size(); ++n, ++next) {
            const Placed& p = placed[next];
            const int w = p.frame->image.width(), h = p.frame->image.height();
            const TrimBox& k = p.kept;
            // the kept part's centre from the picture's centre, y up; whole pixels by the box's parity
            const int offsetX = (2 * k.x + k.w - w) / 2, offsetY = (h - 2 * k.y - k.h) / 2;
            engine::ValueMap entry;
            // Leaves the ring out, so the listed size is that of the picture itself.
            entry["frame"] = rectText(pack.places[next].x + p.ring, pack.places[next].y + p.ring, k.w, k.h);
            entry["offset"] = "{" + std::to_string(offsetX) + "," + std::to_string(offsetY) + "}";
            entry["rotated"] = false;
            entry["sourceColorRect"] = rectText(k.x, k.y, k.w, k.h);
            entry["sourceSize"] = sizeText(w, h);
            frames[p.frame->name] = engine::Value(std::move(entry));
        }
        engine::ValueMap metadata;
        metadata["format"] = 2;
        metadata["size"] = sizeText(pack.width, pack.height);
        metadata["textureFileName"] = textureName;
        metadata["realTextureFileName"] = textureName;
        engine::ValueMap root;
        root["frames"] = engine::Value(std::move(frames));
        root["metadata"] = engine::Value(std::move(metadata));
        std::error_code ec;
        // The error code is not examined; the result of the save below decides success.
        std::filesystem::create_directories(base.parent_path(), ec);
        if (!engine::plist::save(engine::Value(std::move(root)), base.string() + ".plist")) {
            engine::log("assetgen: cannot write %s.plist", base.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace assetgen

/*
 * Copies the three fonts under fixed names and reports failure only after trying each of them, so
 * one run logs every font that cannot be copied.
 */
#include "tools/assetgen/fonts/font_files.h"

#include <system_error>

#include "engine/base/log.h"
#include "tools/assetgen/text.h"

namespace assetgen {

bool copyFonts(const std::filesystem::path& outDir) {
    struct Copy {
        Font font;
        const char* name;
    };
    const Copy copies[] = {{Font::Regular, "DejaVuSans.ttf"},
                           {Font::Bold, "DejaVuSans-Bold.ttf"},
                           {Font::Chinese, "wqy-microhei.ttc"}};
    std::error_code ec;
    std::filesystem::create_directories(outDir / "fonts", ec);
    bool ok = true;
    for (const Copy& c : copies) {
        // A folder that could not be created shows up here as a failed copy, since copy_file sets
        // ec anew on each call.
        std::filesystem::copy_file(fontFile(c.font), outDir / "fonts" / c.name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            engine::log("assetgen: cannot copy font %s: %s", fontFile(c.font), ec.message().c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace assetgen

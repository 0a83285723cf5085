// An image file through the decoder the window's renderer loads textures with (SDL_image, then
// premultiplied RGBA): it decodes to exactly width x height pixels or fails with a log line.
#include <vector>

#include "engine/backend/sdl/gl_texture_store.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    const std::string path = fuzz::writeInput("picture.png", data, size);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!engine::loadImagePremultiplied(path, rgba, width, height)) return 0;
    fuzz::checkThat(width > 0 && height > 0, "a decoded image has pixels");
    fuzz::checkThat(rgba.size() == size_t(width) * size_t(height) * 4,
                    "a decoded image has width x height pixels");
    return 0;
}

/*
 * Wraps cairo surfaces and contexts: an Image owns its pixels, and a Canvas draws onto them and
 * frees only its own context.
 */
#include "tools/assetgen/image.h"

#include <cstdint>
#include <system_error>

#include "engine/base/log.h"

namespace assetgen {

Image::Image(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

bool Image::save(const std::filesystem::path& path) const {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    cairo_surface_flush(m_surface.get());
    cairo_status_t status = cairo_surface_write_to_png(m_surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::log("assetgen: cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

Image Image::clone() const {
    // A new surface starts fully transparent, so painting the source over it gives the same
    // pixels.
    Image copy(m_width, m_height);
    cairo_t* cr = cairo_create(copy.surface());
    cairo_set_source_surface(cr, m_surface.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

int Image::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    cairo_surface_flush(m_surface.get());
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    int stride = cairo_image_surface_get_stride(m_surface.get());
    // Rows are stride bytes apart, while x counts whole pixels because it is added after the cast.
    // ARGB32 keeps alpha in the top byte of the 32-bit value: 0x80400000 >> 24 is 128.
    const auto* pixel = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
    return static_cast<int>(*pixel >> 24);
}

Canvas::Canvas(Image& image) : m_cr(cairo_create(image.surface())) {
    cairo_set_antialias(m_cr.get(), CAIRO_ANTIALIAS_BEST);
}

}  // namespace assetgen

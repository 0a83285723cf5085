#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace assetgen {

// An RGBA picture owned by one cairo image surface.
class Image {
  public:
    Image(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    cairo_surface_t* surface() const { return m_surface.get(); }

    // Writes a PNG, creating the parent folders; false (and a log line) on failure.
    bool save(const std::filesystem::path& path) const;

    // A separate copy of the pixels (one picture placed in several sheets).
    Image clone() const;

    // Alpha of one pixel (0..255), for checks and trimming.
    int alphaAt(int x, int y) const;

  private:
    struct SurfaceFree {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    int m_width;
    int m_height;
    std::unique_ptr<cairo_surface_t, SurfaceFree> m_surface;
};

// A drawing context on an image, released with the canvas.
class Canvas {
  public:
    explicit Canvas(Image& image);
    cairo_t* cr() const { return m_cr.get(); }
    operator cairo_t*() const { return m_cr.get(); }

  private:
    struct ContextFree {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };
    std::unique_ptr<cairo_t, ContextFree> m_cr;
};

}  // namespace assetgen

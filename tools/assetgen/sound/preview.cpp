/*
 * Draws decoded sounds as PNG pictures with cairo. Both public functions give writeSurface a size
 * and a callback; it paints the background, runs the callback and saves the result. The callback
 * uses drawItem, which mixes a sound down once and hands the same mono samples to the waveform and
 * the spectrogram. Title and waveform go through the cairo context, but the spectrogram writes
 * into the surface's memory, so it must flush first and mark the surface dirty afterwards.
 */
#include "preview.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

namespace snd {

namespace {

struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using Context = std::unique_ptr<cairo_t, ContextCloser>;

struct Box {
    int x, y, w, h;
};

void drawWave(cairo_t* cr, const std::vector<float>& mono, Box b) {
    const double mid = b.y + b.h / 2.0;
    cairo_set_source_rgb(cr, 0.16, 0.2, 0.28);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.35, 0.85, 0.55);
    // With fewer samples than columns this is 1 and neighbouring columns repeat a sample: 450
    // samples over 900 columns give from = 0, 0, 1, 1.
    const size_t perColumn = std::max<size_t>(1, mono.size() / b.w);
    for (int x = 0; x < b.w; ++x) {
        const size_t from = x * mono.size() / b.w;
        // True only for empty input, since x stays below b.w; the box then keeps just its
        // background and red lines.
        if (from >= mono.size()) break;
        const size_t to = std::min(mono.size(), from + perColumn);
        // Starting at 0 ties the bar to the centre line, and the 1-pixel minimum height below
        // keeps silence visible.
        float lo = 0, hi = 0;
        for (size_t i = from; i < to; ++i) lo = std::min(lo, mono[i]), hi = std::max(hi, mono[i]);
        cairo_rectangle(cr, b.x + x, mid - hi * b.h / 2.0, 1, std::max(1.0, (hi - lo) * b.h / 2.0));
    }
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 0.3, 0.3, 0.6);
    cairo_rectangle(cr, b.x, b.y, b.w, 1);
    cairo_rectangle(cr, b.x, b.y + b.h - 1, b.w, 1);
    cairo_fill(cr);
}

// Written straight into the pixels (one cairo fill per pixel would be slow). Levels are shown
// against the loudest partial of this sound, over a 70 dB range, from 50 Hz to Nyquist.
void drawSpectrogram(cairo_surface_t* surface, const std::vector<float>& mono, int rate, Box b) {
    constexpr int kSize = 1024;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double nyquist = rate / 2.0, lowest = 50.0;
    std::vector<size_t> binOfRow(b.h);
    for (int y = 0; y < b.h; ++y) {
        // Row 0 lies near Nyquist, the last row near 50 Hz. At a rate of 44100 the middle of the
        // box is sqrt(50 * 22050), about 1050 Hz, which falls in bin 24.
        const double hz = lowest * std::pow(nyquist / lowest, 1.0 - (y + 0.5) / b.h);
        binOfRow[y] = std::min<size_t>(kSize / 2 - 1, static_cast<size_t>(hz * kSize / rate));
    }
    std::vector<std::vector<float>> columns(b.w, std::vector<float>(kSize / 2, 0.0f));
    float loudest = 1e-9f;
    // A sound shorter than one window leaves the columns at zero, drawn in the darkest colour.
    // Scaling by size minus kSize makes the last window end inside the buffer.
    for (int x = 0; x < b.w && mono.size() >= kSize; ++x) {
        const size_t at = static_cast<size_t>(x) * (mono.size() - kSize) / b.w;
        columns[x] = magnitudeSpectrum(&mono[at], kSize);
        for (float m : columns[x]) loudest = std::max(loudest, m);
    }
    const auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255); };
    for (int x = 0; x < b.w; ++x) {
        for (int y = 0; y < b.h; ++y) {
            // Needs the final loudest, hence the separate pass above. The 1e-9 keeps the logarithm
            // finite for an empty bin. At -35 dB k is 0.5, giving red 255, green 63, blue 70.
            const double db = 20 * std::log10(columns[x][binOfRow[y]] / loudest + 1e-9);
            const double k = std::clamp((db + 70) / 70, 0.0, 1.0);
            const uint32_t pixel =
                channel(2 * k) << 16 | channel(k * k) << 8 | channel(0.35 * (1 - k) + 0.2 * k);
            reinterpret_cast<uint32_t*>(data + (b.y + y) * stride)[b.x + x] = pixel;
        }
    }
    cairo_surface_mark_dirty(surface);
}

// Title line, waveform and spectrogram of one sound inside the box.
void drawItem(cairo_surface_t* surface, cairo_t* cr, const PreviewItem& item, Box b, double fontSize) {
    const int titleHeight = static_cast<int>(fontSize * 1.6);
    // The single picture, 356 high at font size 15, gets 24 pixels of title, 149 of waveform, a
    // gap of 2 and 181 of spectrogram.
    const int waveHeight = (b.h - titleHeight) * 45 / 100;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, fontSize);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    char line[256];
    std::snprintf(line, sizeof line, "%s   %.2f s   peak %.2f   rms %.3f   centroid %.0f Hz   %d ch",
                  item.title.c_str(), item.stats.seconds, item.stats.peak, item.stats.rms,
                  item.stats.centroidHz, item.pcm->channels);
    cairo_move_to(cr, b.x + 4, b.y + fontSize * 1.2);
    cairo_show_text(cr, line);
    const std::vector<float> mono = mixDown(*item.pcm);
    drawWave(cr, mono, {b.x, b.y + titleHeight, b.w, waveHeight});
    drawSpectrogram(surface, mono, item.pcm->rate,
                    {b.x, b.y + titleHeight + waveHeight + 2, b.w, b.h - titleHeight - waveHeight - 2});
}

bool writeSurface(int width, int height, const std::filesystem::path& png,
                  const std::function<void(cairo_surface_t*, cairo_t*)>& draw) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0.93, 0.94, 0.96);
    cairo_paint(cr.get());
    draw(surface.get(), cr.get());
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), png.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool writePreview(const PreviewItem& item, const std::filesystem::path& png) {
    return writeSurface(900, 360, png, [&](cairo_surface_t* s, cairo_t* cr) {
        drawItem(s, cr, item, {0, 0, 900, 356}, 15);
    });
}

bool writePreviewSheet(const std::vector<PreviewItem>& items, const std::filesystem::path& png) {
    constexpr int kCellW = 700, kCellH = 130, kGap = 10;
    // Rounds up: five items take three rows and a sheet 430 pixels high. An empty list gives a
    // 10-pixel strip of background.
    const int rows = static_cast<int>((items.size() + 1) / 2);
    return writeSurface(
        2 * kCellW + 3 * kGap, rows * (kCellH + kGap) + kGap, png, [&](cairo_surface_t* s, cairo_t* cr) {
            for (size_t i = 0; i < items.size(); ++i) {
                const int col = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
                drawItem(s, cr, items[i],
                         {kGap + col * (kCellW + kGap), kGap + row * (kCellH + kGap), kCellW, kCellH}, 12);
            }
        });
}

}  // namespace snd

#include "preview.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace snd {

namespace {

struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

constexpr int kWidth = 900, kWaveTop = 34, kWaveHeight = 150, kSpecTop = 194, kSpecHeight = 160;
constexpr int kHeight = kSpecTop + kSpecHeight + 8;

void drawWave(cairo_t* cr, const std::vector<float>& mono) {
    const double mid = kWaveTop + kWaveHeight / 2.0;
    cairo_set_source_rgb(cr, 0.16, 0.2, 0.28);
    cairo_rectangle(cr, 0, kWaveTop, kWidth, kWaveHeight);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.35, 0.85, 0.55);
    const size_t perColumn = std::max<size_t>(1, mono.size() / kWidth);
    for (int x = 0; x < kWidth; ++x) {
        const size_t from = x * mono.size() / kWidth;
        if (from >= mono.size()) break;
        const size_t to = std::min(mono.size(), from + perColumn);
        float lo = 0, hi = 0;
        for (size_t i = from; i < to; ++i) lo = std::min(lo, mono[i]), hi = std::max(hi, mono[i]);
        cairo_rectangle(cr, x, mid - hi * kWaveHeight / 2, 1, std::max(1.0, (hi - lo) * kWaveHeight / 2.0));
    }
    cairo_fill(cr);
    // Full-scale lines: anything touching them would be clipping.
    cairo_set_source_rgba(cr, 1, 0.3, 0.3, 0.6);
    cairo_rectangle(cr, 0, kWaveTop, kWidth, 1);
    cairo_rectangle(cr, 0, kWaveTop + kWaveHeight - 1, kWidth, 1);
    cairo_fill(cr);
}

// Spectrogram with a logarithmic frequency axis from 50 Hz to the Nyquist frequency, written
// straight into the pixels (one cairo fill per pixel would be slow).
void drawSpectrogram(cairo_surface_t* surface, const std::vector<float>& mono, int rate) {
    constexpr int kSize = 1024;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double nyquist = rate / 2.0, lowest = 50.0;
    std::vector<size_t> binOfRow(kSpecHeight);
    for (int y = 0; y < kSpecHeight; ++y) {
        const double hz = lowest * std::pow(nyquist / lowest, 1.0 - (y + 0.5) / kSpecHeight);
        binOfRow[y] = std::min<size_t>(kSize / 2 - 1, static_cast<size_t>(hz * kSize / rate));
    }
    for (int x = 0; x < kWidth; ++x) {
        std::vector<float> mag(kSize / 2, 0.0f);
        if (mono.size() >= kSize) {
            const size_t at = static_cast<size_t>(x) * (mono.size() - kSize) / kWidth;
            mag = magnitudeSpectrum(&mono[at], kSize);
        }
        for (int y = 0; y < kSpecHeight; ++y) {
            const double db = 20 * std::log10(mag[binOfRow[y]] + 1e-9) - 20;  // ~0 dB: a loud partial
            const double k = std::clamp((db + 60) / 60, 0.0, 1.0);
            const auto channel = [](double v) {
                return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255);
            };
            const uint32_t pixel =
                channel(2 * k) << 16 | channel(k * k) << 8 | channel(0.35 * (1 - k) + 0.2 * k);
            reinterpret_cast<uint32_t*>(data + (kSpecTop + y) * stride)[x] = pixel;
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace

bool writePreview(const Pcm& pcm, const SoundStats& stats, const std::string& title,
                  const std::filesystem::path& png) {
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0.93, 0.94, 0.96);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr.get(), 15);
    cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.15);
    char line[256];
    std::snprintf(line, sizeof line, "%s   %.2f s   peak %.2f   rms %.3f   centroid %.0f Hz   %d ch",
                  title.c_str(), stats.seconds, stats.peak, stats.rms, stats.centroidHz, pcm.channels);
    cairo_move_to(cr.get(), 8, 22);
    cairo_show_text(cr.get(), line);
    const std::vector<float> mono = mixDown(pcm);
    drawWave(cr.get(), mono);
    drawSpectrogram(surface.get(), mono, pcm.rate);
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), png.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace snd

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "analysis.h"
#include "codec.h"

namespace snd {

// A decoded sound to draw, with its name and measurements.
struct PreviewItem {
    std::string title;
    const Pcm* pcm;
    SoundStats stats;
};

// For a person to judge the sounds; never part of the game's assets. A single sound: its name and
// measurements, the waveform (min/max per column, red lines at full scale) and a spectrogram
// (logarithmic in frequency) below it.
bool writePreview(const PreviewItem& item, const std::filesystem::path& png);
// Many sounds in smaller rows on one sheet, two columns, for comparing them at a glance.
bool writePreviewSheet(const std::vector<PreviewItem>& items, const std::filesystem::path& png);

}  // namespace snd

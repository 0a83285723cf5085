#pragma once

#include <filesystem>
#include <string>

#include "analysis.h"
#include "codec.h"

namespace snd {

// Draws a decoded sound for a person to judge: its name and measurements, the waveform
// (min/max per column) and a spectrogram below it. Never part of the game's assets.
bool writePreview(const Pcm& pcm, const SoundStats& stats, const std::string& title,
                  const std::filesystem::path& png);

}  // namespace snd

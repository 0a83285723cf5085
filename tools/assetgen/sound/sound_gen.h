#pragma once

#include <filesystem>

// Synthesises every sound effect (Ogg Vorbis) and both music loops (MP3) of the game into
// outDir/sound/, decodes each file again to check it is not silent, and draws waveform and
// spectrogram previews into outDir/../assets-preview/. srcDir is the repository's assets/src.
// Returns false (after logging which file failed) when any file could not be written.
bool generateSounds(const std::filesystem::path& srcDir, const std::filesystem::path& outDir);

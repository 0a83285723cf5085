#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace snd {

// Decoded audio: interleaved floats of nominal range -1..1.
struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<float> data;
    double seconds() const {
        return rate > 0 && channels > 0 ? static_cast<double>(data.size()) / channels / rate : 0.0;
    }
};

// Encoders. `interleaved` holds `channels` channels at `rate`; quality in libvorbis terms (0..1)
// and the MP3 bit rate in kbit/s. False (and a reason in error) when the file cannot be written.
bool writeOggVorbis(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels,
                    int rate, float quality, std::string& error);
bool writeMp3(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels,
              int rate, int kbps, std::string& error);

// Decoders (vorbisfile, mpg123); false with a reason when the file is missing or not that format.
bool readOggVorbis(const std::filesystem::path& file, Pcm& out, std::string& error);
bool readMp3(const std::filesystem::path& file, Pcm& out, std::string& error);
// Picks the decoder from the extension (".ogg" or ".mp3").
bool readSound(const std::filesystem::path& file, Pcm& out, std::string& error);

}  // namespace snd

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Small readers that tell whether a built asset file is what its name promises.
namespace probes {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width x height x 4
};

// Decodes a whole PNG file; false with a reason when it is missing or broken.
bool readPng(const std::filesystem::path& file, Picture& out, std::string& why);

// True when the rectangle lies inside the picture and shows something: some visible pixels that
// are not all one flat colour. Otherwise false with a reason.
bool showsArt(const Picture& pic, int x, int y, int w, int h, std::string& why);

// Parses a frame rectangle "{{x,y},{w,h}}".
bool parseRect(const std::string& text, int& x, int& y, int& w, int& h);

// The first bytes of the file, or fewer when it is shorter.
std::string head(const std::filesystem::path& file, size_t bytes);

bool isTrueTypeFont(const std::filesystem::path& file);
bool isOggVorbis(const std::filesystem::path& file);
bool isMp3(const std::filesystem::path& file);

// A text bitmap-font descriptor: its page image exists next to it and every glyph lies inside it.
bool checkBitmapFont(const std::filesystem::path& file, std::string& why);

}  // namespace probes

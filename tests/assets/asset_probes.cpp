/*
 * Checks built asset files by content, so a wrong or damaged file fails whatever its extension
 * says. Images are decoded in full through libpng into packed RGBA, while sound and font files are
 * judged by their leading bytes alone. The font descriptor check builds on the image reader,
 * comparing the decoded page with the sizes the text declares. The checks that take a why string
 * fill it on failure and leave it alone on success.
 */
#include "asset_probes.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace probes {

bool readPng(const std::filesystem::path& file, Picture& out, std::string& why) {
    png_image image;
    // The simplified libpng API needs a zeroed struct with its version set before the first read.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        why = file.string() + ": not a readable PNG (" + image.message + ")";
        return false;
    }
    // The format must be chosen before PNG_IMAGE_SIZE, which depends on it: a 2 x 3 picture takes
    // 2 * 3 * 4 = 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // Row stride 0 means tightly packed rows, the layout showsArt indexes. On failure here, out
    // already holds the new size.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        why = file.string() + ": broken PNG data (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    return true;
}

bool showsArt(const Picture& pic, int x, int y, int w, int h, std::string& why) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > pic.width || y + h > pic.height) {
        why = "rectangle lies outside the " + std::to_string(pic.width) + " x " + std::to_string(pic.height) +
              " texture";
        return false;
    }
    bool visible = false, varied = false;
    const uint8_t* first = nullptr;
    for (int yy = y; yy < y + h && !(visible && varied); ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            // The cast makes the multiplication run in size_t rather than int.
            const uint8_t* p = &pic.rgba[(static_cast<size_t>(yy) * pic.width + xx) * 4];
            if (p[3] > 0) visible = true;
            // The first pixel is the reference for all the others, alpha included, so one opaque
            // dot on a clear background counts as varied.
            if (!first)
                first = p;
            else if (std::memcmp(first, p, 4) != 0)
                varied = true;
        }
    if (!visible)
        why = "fully transparent";
    else if (!varied)
        why = "one flat colour";
    return visible && varied;
}

bool parseRect(const std::string& text, int& x, int& y, int& w, int& h) {
    return std::sscanf(text.c_str(), " {{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4;
}

std::string head(const std::filesystem::path& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string s(bytes, '\0');
    in.read(s.data(), static_cast<std::streamsize>(bytes));
    // A missing file reads 0 bytes and gives an empty string, which the signature checks below
    // reject.
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

bool isTrueTypeFont(const std::filesystem::path& file) {
    std::string h = head(file, 4);
    // The explicit length 4 is needed because the signature contains zero bytes, which would end a
    // plain C string.
    return h == std::string("\0\1\0\0", 4) || h == "true" || h == "OTTO" || h == "ttcf";
}

bool isOggVorbis(const std::filesystem::path& file) {
    std::string h = head(file, 64);
    // The first Ogg page starts with its header, so the codec name comes a little later and is
    // searched for.
    return h.size() == 64 && h.compare(0, 4, "OggS") == 0 && h.find("vorbis") != std::string::npos;
}

bool isMp3(const std::filesystem::path& file) {
    std::string h = head(file, 3);
    if (h.size() < 3) return false;
    if (h == "ID3") return true;
    auto b0 = static_cast<unsigned char>(h[0]), b1 = static_cast<unsigned char>(h[1]);
    // Without a tag, a frame must open with eleven set bits: 0xff 0xfb passes, since 0xfb & 0xe0
    // is 0xe0.
    return b0 == 0xff && (b1 & 0xe0) == 0xe0;
}

namespace {

// "key=value key2="quoted value"" pairs of one descriptor line.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    // Skips the tag word, so "char id=65 x=2" gives id and x only; a line without a space gives an
    // empty map.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            // A quoted value runs to its closing quote and may hold spaces; an unclosed one ends
            // the parsing, keeping the pairs found so far.
            end = line.find('"', eq + 2);
            if (end == std::string::npos) break;
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = line.find(' ', eq + 1);
            value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

}  // namespace

bool checkBitmapFont(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = file.string() + ": missing";
        return false;
    }
    int scaleW = 0, scaleH = 0, chars = 0;
    std::string page;
    std::string line;
    std::vector<std::map<std::string, std::string>> glyphs;
    while (std::getline(in, line)) {
        auto f = fields(line);
        if (line.rfind("common ", 0) == 0) {
            // A missing key reads as an empty string and so as 0, which the check after the loop
            // rejects.
            scaleW = std::atoi(f["scaleW"].c_str());
            scaleH = std::atoi(f["scaleH"].c_str());
        } else if (line.rfind("page ", 0) == 0) {
            page = f["file"];
        } else if (line.rfind("char ", 0) == 0) {
            // The space in the "char " tag keeps a "chars" line from being taken for a glyph.
            glyphs.push_back(f);
            ++chars;
        }
    }
    if (scaleW <= 0 || scaleH <= 0 || page.empty() || chars == 0) {
        why = file.string() + ": no common line, page or glyphs";
        return false;
    }
    Picture pic;
    if (!readPng(file.parent_path() / page, pic, why)) return false;
    if (pic.width != scaleW || pic.height != scaleH) {
        why = file.string() + ": page size differs from scaleW x scaleH";
        return false;
    }
    for (auto& g : glyphs) {
        int x = std::atoi(g["x"].c_str()), y = std::atoi(g["y"].c_str());
        int w = std::atoi(g["width"].c_str()), h = std::atoi(g["height"].c_str());
        // Touching the edge is allowed: with scaleW 256, x 250 and width 6 pass, width 7 fails.
        if (x < 0 || y < 0 || x + w > scaleW || y + h > scaleH) {
            why = file.string() + ": glyph " + g["id"] + " lies outside its page";
            return false;
        }
    }
    return true;
}

}  // namespace probes

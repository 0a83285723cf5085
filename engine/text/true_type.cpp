/*
 * Turns UTF-8 text into a bitmap of white glyphs, or into just its size, with SDL_ttf. `render`
 * and `measure` share `layOut`, so a measured size and a drawn one come from the same steps: the
 * font name becomes a path, the cache gives an open font, the text becomes glyphs that carry their
 * own font and advance, `layout` breaks them into lines, and `blitRun` draws them. The font cache
 * and the set of messages already logged are statics that outlive each call and have no lock, so
 * calls must not overlap between threads.
 */
#include "engine/text/true_type.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/text/utf8.h"

namespace engine::text {

namespace {

constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
constexpr const char* kFallbackFont = "fonts/wqy-microhei.ttc";
// Where Debian's font packages put the same files, for runs whose assets lack them.
constexpr const char* kSystemDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The largest texture side a GL ES 2 device is sure to take.
constexpr int kMaxSide = 4096;

std::set<std::string>& loggedOnce() {
    static std::set<std::string> s;
    return s;
}

// Text is laid out again and again, so a lasting problem is reported once per key. Keys carry a
// prefix such as "asset:" or "open:", which keeps two different messages about one file from
// silencing each other.
void logOnce(const std::string& key, const std::string& line) {
    if (loggedOnce().insert(key).second) log("%s", line.c_str());
}

// `suffix` must be in lower case, since only the characters of `s` are lowered: "Arial.TTF" ends
// with ".ttf". The cast to unsigned char is needed because tolower is undefined for negative
// values, which bytes above 127 can be.
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

// The asset wins over the system copy. "" means neither exists, and `FontCache::get` turns that
// into a null font.
std::string findAsset(const char* asset, const char* system) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(asset);
    if (!path.empty()) return path;
    if (FileUtils::getInstance()->isFileExist(system)) {
        logOnce(std::string("asset:") + asset,
                std::string("font: \"") + asset + "\" is not among the assets; using " + system);
        return system;
    }
    logOnce(std::string("missing:") + asset, std::string("font: cannot find \"") + asset + "\"");
    return "";
}

// Owns the open fonts, one per path and pixel size. The pointers it hands out, including those
// inside glyphs, are valid only until `closeAll`.
class FontCache {
  public:
    ~FontCache() {
        // At exit SDL_ttf may have been shut down already; its fonts went with it.
        if (TTF_WasInit()) closeAll();
    }

    TTF_Font* get(const std::string& path, int size) {
        if (path.empty()) return nullptr;
        // SDL_ttf is started by the first font asked for. A failed start is not remembered, so the
        // next call tries again.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logOnce("init", std::string("font: cannot start SDL_ttf: ") + TTF_GetError());
            return nullptr;
        }
        auto key = std::make_pair(path, size);
        auto it = m_fonts.find(key);
        if (it != m_fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, 0);
        if (!font) logOnce("open:" + path, "font: cannot open \"" + path + "\": " + TTF_GetError());
        if (font) TTF_SetFontKerning(font, 0);  // layout adds glyph advances; keep drawing the same
        // A null from a failed open is stored too, so the file is not tried again for every label;
        // only `closeAll` clears that memory.
        m_fonts[key] = font;
        return font;
    }

    void closeAll() {
        for (auto& [key, font] : m_fonts)
            if (font) TTF_CloseFont(font);
        m_fonts.clear();
    }

  private:
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
};

FontCache& fonts() {
    static FontCache cache;
    return cache;
}

struct Glyph {
    char32_t cp;
    TTF_Font* font;
    int advance;
};

struct Line {
    std::vector<Glyph> glyphs;
    int width = 0;
};

// One broad range stands for CJK: it also takes in Hangul and the full-width forms, while
// ideographs from U+20000 up are outside it and wrap as letters do.
bool isCjk(char32_t cp) {
    return cp >= 0x2E80 && cp <= 0xFFEF;
}

// A glyph without metrics counts as zero wide, so it takes no room in its line.
int advanceOf(TTF_Font* font, char32_t cp) {
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return 0;
    return advance;
}

void finishLine(std::vector<Line>& lines, Line& line) {
    // Spaces at the end of a wrapped line take no room.
    while (!line.glyphs.empty() && line.glyphs.back().cp == U' ') {
        line.width -= line.glyphs.back().advance;
        line.glyphs.pop_back();
    }
    lines.push_back(std::move(line));
    // Moving empties the glyphs but leaves `width` as it was, so the line must be reset before it
    // is filled again.
    line = Line{};
}

// Fills lines greedily and goes back to the last break place when a glyph does not fit. With
// advances of 10 and a width of 50, "aaa bbb" reaches 50 at the first "b"; the second would make
// 60, so the line is cut at index 4, that "b" moves down, and the lines are "aaa" and "bbb", 30
// wide each once the space is trimmed.
std::vector<Line> layout(const std::vector<Glyph>& glyphs, int wrapWidth) {
    std::vector<Line> lines;
    Line line;
    // Index in line.glyphs after which the line may break (the glyph after a space or around CJK).
    size_t breakAt = 0;
    for (const Glyph& g : glyphs) {
        if (g.cp == U'\n') {
            finishLine(lines, line);
            breakAt = 0;
            continue;
        }
        // A space never starts a new line; it hangs past the edge and is trimmed if the line ends
        // there. An empty line takes its first glyph however wide, so a box narrower than one
        // glyph still makes progress.
        if (wrapWidth > 0 && !line.glyphs.empty() && line.width + g.advance > wrapWidth && g.cp != U' ') {
            Line rest;
            // With no break place (0) the word is split right here, and with one at the very end
            // nothing has to move; in both cases `rest` stays empty and `g` opens the next line.
            if (breakAt > 0 && breakAt < line.glyphs.size()) {
                rest.glyphs.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt),
                                   line.glyphs.end());
                line.glyphs.resize(breakAt);
                for (const Glyph& r : rest.glyphs) {
                    rest.width += r.advance;
                    line.width -= r.advance;
                }
            }
            finishLine(lines, line);
            line = std::move(rest);
            breakAt = 0;
        }
        if (isCjk(g.cp) && !line.glyphs.empty()) breakAt = line.glyphs.size();
        line.glyphs.push_back(g);
        line.width += g.advance;
        if (g.cp == U' ' || isCjk(g.cp)) breakAt = line.glyphs.size();
    }
    // The last line is added even when empty, so an empty text gives one line; `layOut` sets its
    // height to 0 by looking at the glyphs instead.
    finishLine(lines, line);
    return lines;
}

// Draws one run of glyphs of the same font at (x, y) (top of the line) into the bitmap.
void blitRun(const std::vector<Glyph>& run, int x, int y, int ascent, Bitmap& out) {
    if (run.empty()) return;
    std::string utf8;
    for (const Glyph& g : run) appendUtf8(utf8, g.cp);
    TTF_Font* font = run.front().font;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    SDL_Surface* argb = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        // `ascent` belongs to the primary font. Shifting by the difference puts both fonts on one
        // baseline: with 20 for the primary and 24 for the fallback, the run starts 4 rows higher.
        const int top = y + ascent - TTF_FontAscent(font);
        SDL_LockSurface(argb);
        for (int row = 0; row < argb->h; ++row) {
            const int oy = top + row;
            if (oy < 0 || oy >= out.height) continue;
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) +
                                                              row * argb->pitch);
            for (int col = 0; col < argb->w; ++col) {
                const int ox = x + col;
                if (ox < 0 || ox >= out.width) continue;
                const uint8_t a = static_cast<uint8_t>(src[col] >> 24);
                uint8_t* d = &out.rgba[(static_cast<size_t>(oy) * out.width + ox) * 4];
                // Surfaces of neighbouring runs can overlap, and the larger alpha keeps one from
                // wiping out the other. White premultiplied by alpha is the alpha itself, hence
                // the same value in all four channels.
                const uint8_t v = std::max(d[3], a);
                d[0] = d[1] = d[2] = d[3] = v;
            }
        }
        SDL_UnlockSurface(argb);
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
}

}  // namespace

std::string resolveFontPath(const std::string& fontName) {
    const bool isFile =
        endsWith(fontName, ".ttf") || endsWith(fontName, ".ttc") || endsWith(fontName, ".otf");
    if (isFile) {
        std::string path = FileUtils::getInstance()->fullPathForFilename(fontName);
        if (!path.empty()) return path;
        logOnce("font:" + fontName, "font: cannot find \"" + fontName + "\"; using the default font");
    }
    return findAsset(kDefaultFont, kSystemDefaultFont);
}

namespace {

// Lays `utf8` out; with `drawGlyphs`, also draws it into `out.rgba` (else only the size is set).
bool layOut(const std::string& utf8, const Style& style, Bitmap& out, bool drawGlyphs) {
    out = Bitmap{};
    // The rounded size is also the cache key, so 11.6 and 12.4 share the font opened at 12.
    const int size = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    TTF_Font* primary = fonts().get(resolveFontPath(style.fontName), size);
    if (!primary) return false;
    TTF_Font* fallback = nullptr;
    bool fallbackLooked = false;

    std::vector<Glyph> glyphs;
    for (char32_t cp : decodeUtf8(utf8)) {
        // Dropping the carriage return makes "\r\n" a single line break.
        if (cp == U'\r') continue;
        if (cp == U'\t') cp = U' ';
        TTF_Font* font = primary;
        if (cp != U'\n' && !TTF_GlyphIsProvided32(primary, static_cast<Uint32>(cp))) {
            // The fallback is looked up at the first glyph the primary lacks, and once per call
            // even if that fails. A glyph neither font has stays with the primary.
            if (!fallbackLooked) {
                fallback = fonts().get(findAsset(kFallbackFont, kSystemFallbackFont), size);
                fallbackLooked = true;
            }
            if (fallback && TTF_GlyphIsProvided32(fallback, static_cast<Uint32>(cp))) font = fallback;
        }
        glyphs.push_back({cp, font, cp == U'\n' ? 0 : advanceOf(font, cp)});
    }

    const int boxW = static_cast<int>(std::ceil(style.dimensions.width));
    const int boxH = static_cast<int>(std::ceil(style.dimensions.height));
    std::vector<Line> lines = layout(glyphs, boxW);
    const int lineSkip = TTF_FontLineSkip(primary);
    const int ascent = TTF_FontAscent(primary);
    int textW = 0;
    for (const Line& l : lines) textW = std::max(textW, l.width);
    const int textH = glyphs.empty() ? 0 : lineSkip * static_cast<int>(lines.size());

    // A given box side wins over the text's own size, even when smaller; `blitRun` then clips what
    // falls outside.
    out.width = boxW > 0 ? boxW : textW;
    out.height = boxH > 0 ? boxH : textH;
    if (out.width > kMaxSide || out.height > kMaxSide) {
        // Bigger than any texture can be: keep the top-left part rather than fail the label.
        log("font: a text of %dx%d is cut to %d a side", out.width, out.height, kMaxSide);
        out.width = std::min(out.width, kMaxSide);
        out.height = std::min(out.height, kMaxSide);
    }
    if (out.width <= 0 || out.height <= 0) {
        out.width = std::max(out.width, 0);
        out.height = std::max(out.height, 0);
        return true;
    }
    if (!drawGlyphs) return true;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);

    int y = 0;
    // Text taller than the box gives a negative start: 50 rows in a box of 30 begin at -10 when
    // centred, losing 10 rows at each end.
    if (style.vAlign == TextVAlignment::Center) y = (out.height - textH) / 2;
    if (style.vAlign == TextVAlignment::Bottom) y = out.height - textH;
    for (const Line& l : lines) {
        int x = 0;
        if (style.hAlign == TextHAlignment::Center) x = (out.width - l.width) / 2;
        if (style.hAlign == TextHAlignment::Right) x = out.width - l.width;
        std::vector<Glyph> run;
        int runX = x;
        for (const Glyph& g : l.glyphs) {
            // One SDL_ttf call draws with one font, so a line is cut into runs wherever the font
            // changes.
            if (!run.empty() && run.front().font != g.font) {
                blitRun(run, runX, y, ascent, out);
                run.clear();
            }
            if (run.empty()) runX = x;
            run.push_back(g);
            x += g.advance;
        }
        blitRun(run, runX, y, ascent, out);
        y += lineSkip;
    }
    return true;
}

}  // namespace

bool render(const std::string& utf8, const Style& style, Bitmap& out) {
    return layOut(utf8, style, out, true);
}

bool measure(const std::string& utf8, const Style& style, Size& out) {
    Bitmap sized;
    if (!layOut(utf8, style, sized, false)) return false;
    out = {static_cast<float>(sized.width), static_cast<float>(sized.height)};
    return true;
}

void closeFonts() {
    fonts().closeAll();
}

}  // namespace engine::text

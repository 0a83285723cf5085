/*
 * Lays out UTF-8 text with a bitmap font in two passes. The first walks the characters with a pen,
 * applies kerning and splits the text into lines. The second, once the line widths and total
 * height are known, aligns the lines and emits quads. init must have loaded the font before any
 * setter runs, since they lead to rebuild.
 */
#include "engine/nodes/label_bmfont.h"

#include <algorithm>
#include <vector>

#include "engine/nodes/texture_cache.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// One line during layout. The glyph pointers refer into the loaded font, and pen positions count
// from the line's own left edge, before alignment.
struct PlacedLine {
    std::vector<std::pair<const BMFontConfig::Glyph*, float>> glyphs;  // glyph and pen x
    float width = 0.f;
};

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    return createAutoreleased<LabelBMFont>(text, fntFile, width, alignment);
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile, float width,
                       TextHAlignment alignment) {
    m_config = BMFontConfig::load(fntFile);
    if (!m_config) return false;
    Texture2D* page = TextureCache::getInstance()->addImage(m_config->pageFile);
    if (!page) return false;
    setTexture(page);
    m_anchorPoint = {0.5f, 0.5f};
    m_cascadeOpacity = true;
    m_text = text;
    m_width = width;
    m_alignment = alignment;
    rebuild();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    rebuild();
}

void LabelBMFont::setWidth(float width) {
    m_width = width;
    rebuild();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    m_alignment = alignment;
    rebuild();
}

void LabelBMFont::rebuild() {
    m_quads.clear();
    std::vector<PlacedLine> lines(1);
    char32_t previous = 0;
    float pen = 0.f;
    size_t lastSpace = 0;  // glyph index in the line after the last space; 0: none
    for (char32_t cp : text::decodeUtf8(m_text)) {
        if (cp == U'\n') {
            lines.back().width = pen;
            lines.emplace_back();
            pen = 0.f;
            previous = 0;
            lastSpace = 0;
            continue;
        }
        auto g = m_config->glyphs.find(cp);
        // A missing character leaves previous alone, so kerning applies between the glyphs on
        // either side of it.
        if (g == m_config->glyphs.end()) continue;
        auto k = m_config->kerning.find({previous, cp});
        if (k != m_config->kerning.end()) pen += k->second;
        PlacedLine& line = lines.back();
        // Only a line with an earlier space can wrap, so a word wider than the label stays whole
        // and overflows. Spaces themselves never start a new line.
        if (m_width > 0.f && cp != U' ' && lastSpace > 0 && pen + g->second.xAdvance > m_width) {
            // Move the word being written to a new line. Right after a space the word is only the
            // glyph about to be placed, at the pen.
            PlacedLine next;
            // With width 50 and advances of 10, "abc def" wraps at "e": "d" sits at 40, so the
            // shift is 40, "d" moves to 0 on the new line and "e" follows at 10. The first line's
            // width of 40 includes its trailing space.
            const float shift = lastSpace < line.glyphs.size() ? line.glyphs[lastSpace].second : pen;
            for (size_t i = lastSpace; i < line.glyphs.size(); ++i)
                next.glyphs.push_back({line.glyphs[i].first, line.glyphs[i].second - shift});
            line.glyphs.resize(lastSpace);
            line.width = shift;
            pen -= shift;
            lines.push_back(std::move(next));
            lastSpace = 0;
        }
        // lines.back() is looked up again because the push above may have reallocated the vector
        // and left the line reference dangling.
        lines.back().glyphs.push_back({&g->second, pen});
        pen += g->second.xAdvance;
        if (cp == U' ') lastSpace = lines.back().glyphs.size();
        previous = cp;
    }
    lines.back().width = pen;

    float widest = 0.f;
    for (const PlacedLine& l : lines) widest = std::max(widest, l.width);
    const float boxWidth = m_width > 0.f ? m_width : widest;
    const float height = m_config->lineHeight * static_cast<float>(lines.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        float x0 = 0.f;
        if (m_alignment == TextHAlignment::Center) x0 = (boxWidth - lines[row].width) / 2.f;
        if (m_alignment == TextHAlignment::Right) x0 = boxWidth - lines[row].width;
        // Heights count up from the bottom: two lines of 20 have their tops at 40 and 20.
        const float lineTop = height - m_config->lineHeight * static_cast<float>(row);
        for (const auto& [glyph, x] : lines[row].glyphs) {
            // A glyph without an area, as a space may be, has already advanced the pen and needs
            // no quad.
            if (glyph->rect.size.width <= 0.f || glyph->rect.size.height <= 0.f) continue;
            const float top = lineTop - glyph->yOffset;
            addGlyph(glyph->rect, Rect{x0 + x + glyph->xOffset, top - glyph->rect.size.height,
                                       glyph->rect.size.width, glyph->rect.size.height});
        }
    }
    // Empty text still yields one empty line above, so its height is set to zero here.
    setContentSize(Size{boxWidth, m_text.empty() ? 0.f : height});
}

}  // namespace engine

/*
 * Lays out text as one quad per character from a grid of equal cells in a texture. init checks the
 * cell size, loads the image and stores the grid before the first rebuild, which divides by the
 * cell size and reads the texture. Later text changes run rebuild again from scratch.
 */
#include "engine/nodes/label_atlas.h"

#include "engine/base/log.h"
#include "engine/nodes/texture_cache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    return createAutoreleased<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startChar) {
    if (itemWidth <= 0 || itemHeight <= 0) {
        logWarning("LabelAtlas: glyphs of %dx%d for \"%s\" make no sense", itemWidth, itemHeight,
                   charMapFile.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) return false;
    setTexture(texture);
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    m_anchorPoint = {0.f, 0.f};
    m_text = text;
    rebuild();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    rebuild();
}

void LabelAtlas::rebuild() {
    m_quads.clear();
    const int columns = m_texture->getPixelsWide() / m_itemWidth;
    const int rows = m_texture->getPixelsHigh() / m_itemHeight;
    const float w = static_cast<float>(m_itemWidth), h = static_cast<float>(m_itemHeight);
    for (size_t i = 0; i < m_text.size(); ++i) {
        // Going through unsigned char keeps bytes above 127 from turning negative. The text is
        // read byte by byte, so a multi-byte UTF-8 character takes several cells.
        const int index = static_cast<unsigned char>(m_text[i]) - m_startChar;
        // Testing columns here protects the modulo and division below when the image is narrower
        // than one cell.
        if (index < 0 || columns <= 0 || index >= columns * rows) continue;
        // With 10 columns, index 12 is column 2 of row 1.
        const Rect cell{static_cast<float>(index % columns) * w, static_cast<float>(index / columns) * h, w,
                        h};
        // The position comes from i, not from the number of quads, so a skipped character still
        // leaves its gap.
        addGlyph(cell, Rect{static_cast<float>(i) * w, 0.f, w, h});
    }
    setContentSize(Size{w * static_cast<float>(m_text.size()), h});
}

}  // namespace engine

/*
 * Lays a text out on a grid of equal cells. Both init paths check their source and pass a texture
 * region to initWithRegion, which stores it and calls rebuild; setString runs rebuild again when
 * the text differs. The text is read byte by byte, so a character of several UTF-8 bytes takes
 * several cells.
 */
#include "engine/nodes/label_atlas.h"

#include "engine/base/log.h"
#include "engine/nodes/texture_cache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    return createAutoreleased<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

LabelAtlas* LabelAtlas::createWithSpriteFrame(const std::string& text, SpriteFrame* charMap, int itemWidth,
                                              int itemHeight, int startChar) {
    return createAutoreleased<LabelAtlas>(text, charMap, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startChar) {
    // Refusing sizes of zero or less here also protects rebuild, which divides by both.
    if (!glyphSizeMakesSense(itemWidth, itemHeight, charMapFile)) return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) return false;
    const Rect whole{0.f, 0.f, static_cast<float>(texture->getPixelsWide()),
                     static_cast<float>(texture->getPixelsHigh())};
    initWithRegion(text, texture, whole, itemWidth, itemHeight, startChar);
    return true;
}

bool LabelAtlas::init(const std::string& text, SpriteFrame* charMap, int itemWidth, int itemHeight,
                      int startChar) {
    if (!charMap || !charMap->getTexture()) {
        logWarning("LabelAtlas: no char map frame");
        return false;
    }
    if (!glyphSizeMakesSense(itemWidth, itemHeight, "a char map frame")) return false;
    const Rect& rect = charMap->getRect();
    const Size& original = charMap->getOriginalSize();
    // A trimmed frame would break the column count: a strip 160 pixels wide cut to 150 gives 9
    // columns of 16 instead of 10, and later rows would be read from the wrong cells.
    if (charMap->isRotated() || original.width != rect.size.width || original.height != rect.size.height) {
        logWarning("LabelAtlas: a char map frame must be stored whole, not rotated or trimmed");
        return false;
    }
    initWithRegion(text, charMap->getTexture(), rect, itemWidth, itemHeight, startChar);
    return true;
}

bool LabelAtlas::glyphSizeMakesSense(int itemWidth, int itemHeight, const std::string& what) {
    if (itemWidth > 0 && itemHeight > 0) return true;
    logWarning("LabelAtlas: glyphs of %dx%d for \"%s\" make no sense", itemWidth, itemHeight, what.c_str());
    return false;
}

void LabelAtlas::initWithRegion(const std::string& text, Texture2D* texture, const Rect& region,
                                int itemWidth, int itemHeight, int startChar) {
    // The texture and the grid fields come before rebuild, which reads them all and, through
    // addGlyph, the texture's size.
    setTexture(texture);
    m_region = region;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    m_anchorPoint = {0.f, 0.f};
    m_text = text;
    rebuild();
}

void LabelAtlas::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    rebuild();
}

void LabelAtlas::rebuild() {
    m_quads.clear();
    // Whole cells count and a remainder is ignored: a region 100 pixels wide with cells of 16 has
    // 6 columns.
    const int columns = static_cast<int>(m_region.size.width) / m_itemWidth;
    const int rows = static_cast<int>(m_region.size.height) / m_itemHeight;
    const float w = static_cast<float>(m_itemWidth), h = static_cast<float>(m_itemHeight);
    for (size_t i = 0; i < m_text.size(); ++i) {
        // The cast keeps bytes above 127 positive where char is signed. With startChar 48, '7'
        // (55) gives index 7; in a map of 4 columns that is column 3 of row 1.
        const int index = static_cast<unsigned char>(m_text[i]) - m_startChar;
        // Testing columns before the cell is computed avoids a division by zero when the region is
        // narrower than a cell. A skipped character still uses up its i, which leaves the gap in
        // the text.
        if (index < 0 || columns <= 0 || index >= columns * rows) continue;
        const Rect cell{m_region.origin.x + static_cast<float>(index % columns) * w,
                        m_region.origin.y + static_cast<float>(index / columns) * h, w, h};
        addGlyph(cell, Rect{static_cast<float>(i) * w, 0.f, w, h});
    }
    // The width counts skipped characters too, so it depends on the length of the text and not on
    // what the map holds.
    setContentSize(Size{w * static_cast<float>(m_text.size()), h});
}

}  // namespace engine

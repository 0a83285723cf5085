#pragma once

#include <string>

#include "engine/nodes/atlas_node.h"
#include "engine/nodes/sprite_frame.h"

namespace engine {

// A text of fixed-size glyphs cut from one image ("char map"): glyph i of the image, counted left
// to right and then down in cells of itemWidth x itemHeight, is the character startChar + i.
// Each character takes one cell; characters outside the map leave an empty cell.
// The map is a whole image file, or a sprite frame: a map packed into a sheet with other pictures,
// so the label draws from the same texture as the sprites around it. Such a frame must be stored
// whole (not trimmed, not rotated), or its cells would not be where the grid says.
class LabelAtlas : public AtlasNode {
  public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    static LabelAtlas* createWithSpriteFrame(const std::string& text, SpriteFrame* charMap, int itemWidth,
                                             int itemHeight, int startChar);
    using AtlasNode::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              int startChar);
    bool init(const std::string& text, SpriteFrame* charMap, int itemWidth, int itemHeight, int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    LabelAtlas() = default;

  private:
    static bool glyphSizeMakesSense(int itemWidth, int itemHeight, const std::string& what);
    // Takes the map from `region` (pixels, top-left origin) of `texture`.
    void initWithRegion(const std::string& text, Texture2D* texture, const Rect& region, int itemWidth,
                        int itemHeight, int startChar);
    void rebuild();

    std::string m_text;
    Rect m_region;
    int m_itemWidth = 0, m_itemHeight = 0;
    int m_startChar = 0;
};

}  // namespace engine

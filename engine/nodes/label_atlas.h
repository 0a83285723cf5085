#pragma once

#include <string>

#include "engine/nodes/atlas_node.h"

namespace engine {

// A text of fixed-size glyphs cut from one image ("char map"): glyph i of the image, counted left
// to right and then down in cells of itemWidth x itemHeight, is the character startChar + i.
// Each character takes one cell; characters outside the map leave an empty cell.
class LabelAtlas : public AtlasNode {
  public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    using AtlasNode::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    LabelAtlas() = default;

  private:
    void rebuild();

    std::string m_text;
    int m_itemWidth = 0, m_itemHeight = 0;
    int m_startChar = 0;
};

}  // namespace engine

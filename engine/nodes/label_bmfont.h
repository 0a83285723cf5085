#pragma once

#include <memory>
#include <string>

#include "engine/nodes/atlas_node.h"
#include "engine/nodes/bmfont_config.h"
#include "engine/nodes/text_alignment.h"

namespace engine {

// A text drawn from a bitmap font (an AngelCode text .fnt and its page image). UTF-8; characters
// the font lacks are skipped. Lines break at "\n" and, with a width, between words; each line is
// aligned within the label's width. The label is as tall as its lines.
class LabelBMFont : public AtlasNode {
  public:
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.f,
                               TextHAlignment alignment = TextHAlignment::Left);
    using AtlasNode::init;
    bool init(const std::string& text, const std::string& fntFile, float width, TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setWidth(float width);
    void setAlignment(TextHAlignment alignment);

    LabelBMFont() = default;

  private:
    void rebuild();

    std::shared_ptr<const BMFontConfig> m_config;
    std::string m_text;
    float m_width = 0.f;
    TextHAlignment m_alignment = TextHAlignment::Left;
};

}  // namespace engine

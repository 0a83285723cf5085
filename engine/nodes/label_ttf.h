#pragma once

#include <memory>
#include <string>

#include "engine/nodes/label_pages.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/text_alignment.h"
#include "engine/text/true_type.h"

namespace engine {

// A text drawn with a TrueType font (UTF-8, Chinese included through the fallback font). The text
// is rasterised white and tinted by the label's colour, and drawn from a page of LabelPages that
// other labels share (so labels batch together). Without dimensions the label is as big as
// its text; with a width the text wraps at it; with both the text is aligned inside that box.
// An empty font name or "Helvetica" means the default font.
class LabelTTF : public Sprite {
  public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign,
                            TextVAlignment vAlign = TextVAlignment::Top);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    LabelTTF() = default;

  private:
    text::Style style() const;
    void rebuild();
    void drawGlyphs();
    // A setting takes its new value and the text is drawn again; the same value changes nothing.
    template <class T>
    void change(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        rebuild();
    }

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12.f;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    bool m_glyphsPending = false;  // the text changed since its picture was drawn
    std::shared_ptr<const LabelPicture> m_picture;
};

}  // namespace engine

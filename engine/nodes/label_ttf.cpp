/*
 * Splits the work of a text label in two: rebuild() measures the text and marks the glyphs as
 * pending, and the next draw fetches the picture from LabelPages. The setters go through change(),
 * so several settings altered between two draws are each measured but share one fetch. Measuring
 * and drawing both take their settings from style(), which keeps them in agreement.
 */
#include "engine/nodes/label_ttf.h"

#include "engine/text/true_type.h"

namespace engine {

LabelTTF* LabelTTF::create() {
    return createAutoreleased<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size{}, TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleased<LabelTTF>(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

bool LabelTTF::init() {
    return init("", "", 12.f, Size{}, TextHAlignment::Left, TextVAlignment::Top);
}

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize,
                    const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Sprite::init()) return false;
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    // All settings have to be stored by now, since rebuild measures with them.
    rebuild();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    change(m_text, text);
}

void LabelTTF::setFontName(const std::string& name) {
    change(m_fontName, name);
}

void LabelTTF::setFontSize(float size) {
    change(m_fontSize, size);
}

void LabelTTF::setDimensions(const Size& dimensions) {
    change(m_dimensions, dimensions);
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
    change(m_hAlign, a);
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
    change(m_vAlign, a);
}

text::Style LabelTTF::style() const {
    text::Style style;
    style.fontName = m_fontName;
    style.fontSize = m_fontSize;
    style.dimensions = m_dimensions;
    style.hAlign = m_hAlign;
    style.vAlign = m_vAlign;
    return style;
}

void LabelTTF::rebuild() {
    // The size now (layouts and touches need it); the glyphs when the label is first drawn, so text
    // that changes every tick, or is never shown (a headless run), is not drawn for nothing.
    Size size;
    // Text that cannot be measured gets a size of zero rather than keeping the old one.
    if (!text::measure(m_text, style(), size)) size = Size{};
    // Only the sprite's texture is dropped; m_picture keeps the old picture alive until the next
    // draw, so a text changed and changed back in between is not rasterised again.
    setTexture(nullptr);
    setTextureRect(Rect{Vec2{}, size}, false, size);
    m_glyphsPending = true;
}

void LabelTTF::drawGlyphs() {
    // Cleared whatever the outcome, so a text that yields no picture is not tried again every
    // frame but waits for the next change.
    m_glyphsPending = false;
    // The new picture first: a text shown again finds its old one still there.
    std::shared_ptr<const LabelPicture> picture = LabelPages::getInstance()->picture(m_text, style());
    m_picture = std::move(picture);
    // The rect is the picture's place within its texture, and its size replaces the measured one.
    // Without a picture both are empty.
    const Rect rect = m_picture ? m_picture->getRect() : Rect{};
    setTexture(m_picture ? m_picture->getTexture() : nullptr);
    setTextureRect(rect, false, rect.size);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& transform) {
    // This has to come before the sprite draws, because rebuild left it without a texture.
    if (m_glyphsPending) drawGlyphs();
    Sprite::draw(renderer, transform);
}

}  // namespace engine

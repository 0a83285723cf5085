/*
 * Draws a one-line text box and edits its text from the keyboard. Activating it makes it the
 * keyboard dispatcher's text input; textEntered then adds characters and textKeyPressed handles
 * the editing keys, until endEditing gives the input up. m_text holds UTF-8; an edit decodes it to
 * code points, changes those and encodes them again, and refresh rebuilds the visible label and
 * the caret. m_editing picks the border colour and keeps beginEditing and endEditing from running
 * twice in a row.
 */
#include "engine/ui/text_field.h"

#include <vector>

#include "engine/core/director.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label_ttf.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

constexpr float kPadding = 12.f;
constexpr float kBorder = 2.f;
constexpr float kBlinkSeconds = 0.5f;
const Color4F kFill{0.08f, 0.1f, 0.16f, 0.85f};
const Color4F kBorderIdle{0.62f, 0.66f, 0.74f, 1.f};
const Color4F kBorderEditing{1.f, 0.86f, 0.2f, 1.f};
const Color3B kTextColour{255, 255, 255};
const Color3B kPlaceholderColour{140, 146, 160};

using Text = std::vector<char32_t>;

Text decode(const std::string& s) {
    return text::decodeUtf8(s);
}

std::string encode(const Text& s) {
    std::string out;
    for (char32_t c : s) text::appendUtf8(out, c);
    return out;
}

KeyboardDispatcher* keyboard() {
    Director* director = Director::peekInstance();
    return director ? director->getKeyboardDispatcher() : nullptr;
}

}  // namespace

TextField* TextField::create(const Size& size, float fontSize) {
    return createAutoreleased<TextField>(size, fontSize);
}

bool TextField::init(const Size& size, float fontSize) {
    if (!MenuItem::init()) return false;
    setContentSize(size);
    m_fontSize = fontSize;
    m_box = DrawNode::create();
    addChild(m_box, 0);
    m_label = LabelTTF::create("", "", fontSize);
    if (!m_label) return false;
    // The label hangs from its left edge, so refresh can place the caret by adding the label's
    // width to the padding.
    m_label->setAnchorPoint({0.f, 0.5f});
    m_label->setPosition(kPadding, size.height / 2.f);
    addChild(m_label, 1);
    m_caret = DrawNode::create();
    m_caret->setVisible(false);
    addChild(m_caret, 2);
    drawBox();
    refresh();
    return true;
}

TextField::~TextField() {
    // Withdraws this field alone: another one may have become the text input since.
    if (KeyboardDispatcher* k = keyboard(); k && k->textInput() == this) k->setTextInput(nullptr);
}

bool TextField::allows(char32_t c) const {
    if (m_allowed.empty()) return c >= 0x20 && c != 0x7F && c != 0xFFFD;
    // The range test comes before the cast because the cast keeps just the low byte: U+0141 would
    // become 0x41 and pass as 'A'.
    return c < 0x80 && m_allowed.find(static_cast<char>(c)) != std::string::npos;
}

void TextField::setText(const std::string& utf8) {
    m_text.clear();
    textEntered(utf8);
    refresh();
}

void TextField::setPlaceholder(const std::string& utf8) {
    m_placeholder = utf8;
    refresh();
}

void TextField::setMaxLength(size_t characters) {
    m_maxLength = characters;
    setText(m_text);
}

void TextField::beginEditing() {
    if (m_editing || !isEnabled()) return;
    KeyboardDispatcher* k = keyboard();
    if (!k) return;
    m_editing = true;
    k->setTextInput(this);
    m_caret->setVisible(true);
    schedule([this](float) { m_caret->setVisible(!m_caret->isVisible()); }, kBlinkSeconds, "caret");
    drawBox();
}

void TextField::endEditing() {
    if (!m_editing) return;
    m_editing = false;
    if (KeyboardDispatcher* k = keyboard(); k && k->textInput() == this) k->setTextInput(nullptr);
    unschedule("caret");
    m_caret->setVisible(false);
    drawBox();
}

void TextField::activate() {
    if (!isEnabled()) return;
    beginEditing();
    MenuItem::activate();
}

void TextField::onExit() {
    endEditing();
    MenuItem::onExit();
}

void TextField::textEntered(const std::string& utf8) {
    Text text = decode(m_text);
    for (char32_t c : decode(utf8)) {
        // The limit counts code points, not bytes, and 0 means no limit. With limit 3, text "ab"
        // and m_allowed empty, entering a tab, c and d skips the tab, adds c and drops d.
        if (m_maxLength > 0 && text.size() >= m_maxLength) break;
        if (allows(c)) text.push_back(c);
    }
    m_text = encode(text);
    refresh();
}

void TextField::textKeyPressed(KeyCode key) {
    switch (key) {
        case KeyCode::Backspace: {
            Text text = decode(m_text);
            // Takes off a whole code point, so the UTF-8 is never cut inside one; an accent stored
            // as its own code point goes alone.
            if (!text.empty()) text.pop_back();
            m_text = encode(text);
            refresh();
            break;
        }
        case KeyCode::Enter: {
            // Editing ends before the submit handler runs, so a handler that calls beginEditing
            // can start a new edit.
            endEditing();
            // The handler may take the field off the stage: it stays alive until the handler is done.
            RefPtr<TextField> self(this);
            if (m_submit) m_submit(m_text);
            break;
        }
        case KeyCode::Back:
        case KeyCode::Tab:
        case KeyCode::BackTab:
            // Leaves the text as typed and does not call m_submit.
            endEditing();
            break;
        default:
            break;
    }
}

void TextField::refresh() {
    if (!m_label) return;
    const Size size = getContentSize();
    const float room = size.width - 2.f * kPadding;
    const bool empty = m_text.empty();
    // The end of a text wider than the box is what shows: that is where typing happens.
    Text shown = decode(empty ? m_placeholder : m_text);
    m_label->setString(encode(shown));
    // Drops one code point at a time from the front and measures again, ending with an empty label
    // at worst. A box 200 wide leaves room for 176.
    while (!shown.empty() && m_label->getContentSize().width > room) {
        shown.erase(shown.begin());
        m_label->setString(encode(shown));
    }
    m_label->setColor(empty ? kPlaceholderColour : kTextColour);
    // An empty field puts the caret at 14, in front of the placeholder; text 50 wide puts it at
    // 64.
    const float x = kPadding + (empty ? 0.f : m_label->getContentSize().width) + 2.f;
    const float h = m_fontSize * 0.6f;
    m_caret->clear();
    m_caret->drawSegment({x, size.height / 2.f - h}, {x, size.height / 2.f + h}, 1.5f, kBorderEditing);
}

void TextField::drawBox() {
    const Size s = getContentSize();
    const Vec2 corners[] = {{0.f, 0.f}, {s.width, 0.f}, {s.width, s.height}, {0.f, s.height}};
    m_box->clear();
    m_box->drawPolygon(corners, 4, kFill, kBorder, m_editing ? kBorderEditing : kBorderIdle);
}

}  // namespace engine

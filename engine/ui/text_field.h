#pragma once

#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/menu_item.h"

namespace engine {

class DrawNode;
class LabelTTF;

// A one-line box to type text into. It is a menu item, so a touch (or the keyboard focus's Return)
// on it starts editing; while editing it holds the keyboard (KeyboardDispatcher::setTextInput): the
// typed characters the filter allows go in at the end, up to the maximum length, Backspace takes the
// last one out, a blinking caret shows where the next one goes, Return submits (editing ends, then
// the submit handler runs) and Escape (the back key) or Tab only ends editing. Leaving the stage
// ends editing too. Lengths count characters (UTF-8 code points), not bytes.
class TextField : public MenuItem, public TextInputDelegate {
  public:
    using SubmitHandler = std::function<void(const std::string& text)>;

    // A box of `size` design points with text of `fontSize` points in the default font.
    static TextField* create(const Size& size, float fontSize);
    using MenuItem::init;
    bool init(const Size& size, float fontSize);
    ~TextField() override;

    void setText(const std::string& utf8);  // cut to the maximum length and the filter
    const std::string& getText() const { return m_text; }
    // Shown greyed while the box is empty.
    void setPlaceholder(const std::string& utf8);
    // At most `characters` characters (0: no limit).
    void setMaxLength(size_t characters);
    // Only these characters are taken (ASCII); empty: any printable character.
    void setAllowedCharacters(const std::string& allowed) { m_allowed = allowed; }
    bool allows(char32_t c) const;
    void setSubmitHandler(SubmitHandler handler) { m_submit = std::move(handler); }

    bool isEditing() const { return m_editing; }
    void beginEditing();
    void endEditing();

    // A touch on the box starts editing (and calls the item's handler, if one was given).
    void activate() override;
    void onExit() override;

    void textEntered(const std::string& utf8) override;
    void textKeyPressed(KeyCode key) override;

    TextField() = default;

  private:
    void refresh();
    void drawBox();

    std::string m_text;
    std::string m_placeholder;
    std::string m_allowed;
    size_t m_maxLength = 0;
    SubmitHandler m_submit;
    bool m_editing = false;
    float m_fontSize = 24.f;
    DrawNode* m_box = nullptr;     // children
    LabelTTF* m_label = nullptr;
    DrawNode* m_caret = nullptr;
};

}  // namespace engine

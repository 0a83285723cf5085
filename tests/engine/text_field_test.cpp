// The one-line text box: focus by a touch or the keyboard focus, typing through the headless
// backend's text input, the filter, the maximum length, Backspace, Return, Escape.
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/menu.h"
#include "engine/ui/text_field.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::KeyCode;

// The filter cases rely on what is missing here: adding a space, '!', '/' or ';' would change the
// text they expect to be kept.
constexpr const char* kAddressCharacters =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.:-[]";

// A screen with the field at (300, 300) and a button "other" at (300, 100) that counts its presses,
// and a back-key listener: what Escape reaches while the field is edited shows here.
class TextFieldTest : public testing_support::EngineFixture, public engine::KeypadDelegate {
  protected:
    // The menu sits at the origin so that a child's position is also the point a test taps. The
    // field is added before the button, and the Tab test expects the focus to reach them in that
    // order.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(0.f, 0.f);
        m_field = engine::TextField::create({400.f, 60.f}, 28.f);
        ASSERT_NE(m_field, nullptr);
        m_field->setPosition(300.f, 300.f);
        m_field->setSubmitHandler([this](const std::string& text) { m_submitted.push_back(text); });
        menu->addChild(m_field);
        engine::MenuItem* other = engine::MenuItem::create([this](engine::Ref*) { ++m_otherPressed; });
        other->setContentSize({100.f, 60.f});
        other->setPosition(300.f, 100.f);
        menu->addChild(other);
        scene->addChild(menu);
        director()->runWithScene(scene);
        director()->getKeyboardDispatcher()->addKeypadDelegate(this);
        step();
    }
    // The fixture itself is the registered listener, so it takes itself off while the director can
    // still be reached, before the base class tears down.
    void TearDown() override {
        director()->getKeyboardDispatcher()->removeKeypadDelegate(this);
        EngineFixture::TearDown();
    }
    void keyBackClicked() override { ++m_backs; }

    void tap(const engine::Vec2& at) {
        m_backend.injectTouch(engine::TouchPhase::Began, 0, at);
        m_backend.injectTouch(engine::TouchPhase::Ended, 0, at);
        pump();
    }
    void type(const std::string& text) {
        m_backend.injectText(text);
        pump();
    }
    // Press and release are both injected before the one pump, so no frame runs between them.
    void key(KeyCode k) {
        m_backend.injectKey(k, true);
        m_backend.injectKey(k, false);
        pump();
    }
    // Delivers the injected input, then runs a frame, so an expectation after tap(), type() or
    // key() sees the state once that frame is over.
    void pump() {
        m_backend.pumpEvents();
        step();
    }

    engine::HeadlessBackend m_backend;
    // Not retained here: the menu it is added to keeps it alive, so it must not be used once it
    // has been removed.
    engine::TextField* m_field = nullptr;
    // One entry for each submit, an empty text included.
    std::vector<std::string> m_submitted;
    int m_otherPressed = 0;
    int m_backs = 0;
};

TEST_F(TextFieldTest, TypingNeedsFocusAndReturnSubmitsWhatWasTyped) {
    type("lost");
    EXPECT_EQ(m_field->getText(), "") << "text typed before the field is touched goes nowhere";
    tap({300.f, 300.f});
    ASSERT_TRUE(m_field->isEditing());
    type("127.0.0");
    type(".1:4");
    key(KeyCode::Backspace);
    type("5000");
    EXPECT_EQ(m_field->getText(), "127.0.0.1:5000");
    key(KeyCode::Enter);
    EXPECT_EQ(m_submitted, std::vector<std::string>{"127.0.0.1:5000"});
    EXPECT_FALSE(m_field->isEditing()) << "Return ends editing";
    type("x");
    EXPECT_EQ(m_field->getText(), "127.0.0.1:5000");
}

TEST_F(TextFieldTest, WhileEditingKeysReachTheFieldAloneAndEscapeOnlyLeavesIt) {
    tap({300.f, 300.f});
    // Letters typed also arrive as keys: a screen must not act on them (nor the focus move).
    key(KeyCode::Down);
    // Had Down moved the focus to the button, this Enter would press it. Instead it submits the
    // field's empty text, which is the one submission counted below.
    key(KeyCode::Enter);
    EXPECT_EQ(m_otherPressed, 0);
    EXPECT_EQ(m_submitted.size(), 1u);
    // Enter ended the editing, so the field has to be tapped again before Escape can be tried on
    // it.
    tap({300.f, 300.f});
    key(KeyCode::Back);
    EXPECT_FALSE(m_field->isEditing());
    EXPECT_EQ(m_backs, 0) << "the first Escape leaves the field, not the screen";
    key(KeyCode::Back);
    EXPECT_EQ(m_backs, 1);
    EXPECT_EQ(m_submitted.size(), 1u) << "Escape submits nothing";
}

TEST_F(TextFieldTest, TheKeyboardFocusReachesTheFieldAndReturnStartsEditing) {
    key(KeyCode::Tab);
    ASSERT_EQ(director()->getKeyboardFocus()->focused(), m_field);
    key(KeyCode::Enter);
    ASSERT_TRUE(m_field->isEditing());
    type("abc");
    // This Tab only ends the editing; the next one brings the focus to the button, which Enter
    // then presses. The text stays although it was never submitted.
    key(KeyCode::Tab);
    EXPECT_FALSE(m_field->isEditing()) << "Tab leaves the field";
    key(KeyCode::Tab);
    key(KeyCode::Enter);
    EXPECT_EQ(m_otherPressed, 1) << "after leaving, the keys move the focus and press buttons again";
    EXPECT_EQ(m_field->getText(), "abc");
}

TEST_F(TextFieldTest, TheFilterAndTheMaximumLengthHoldForTypingAndForSetText) {
    m_field->setAllowedCharacters(kAddressCharacters);
    m_field->setMaxLength(12);
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The last input is split into two literals because a hex escape takes in every hex digit
    // after it, and 'a' and 'b' are hex digits.
    const Case cases[] = {
        {"192.168.1.10", "192.168.1.10"},
        {"host name!/x", "hostnamex"},                 // space, '!' and '/' are not part of an address
        {"[::1]:65535", "[::1]:65535"},
        {"a.very.long.host.example", "a.very.long."},  // cut at 12 characters
        {"h\xc3\xa9llo\n\t;", "hllo"},                 // nothing outside the allowed set, UTF-8 or not
        {"\xff\xfe" "ab", "ab"},                       // malformed bytes are refused, not passed on
    };
    for (const Case& c : cases) {
        m_field->setText("");
        tap({300.f, 300.f});
        type(c.typed);
        EXPECT_EQ(m_field->getText(), c.kept) << "typed '" << c.typed << "'";
        // Ends editing, so setText is tried on a field that is not being edited and the next
        // round's tap starts afresh.
        key(KeyCode::Back);
        m_field->setText(c.typed);
        EXPECT_EQ(m_field->getText(), c.kept) << "set '" << c.typed << "'";
    }
}

TEST_F(TextFieldTest, LengthsCountCharactersAndBackspaceTakesAWholeOne) {
    m_field->setMaxLength(3);
    tap({300.f, 300.f});
    type("\xe4\xbd\xa0\xe5\xa5\xbd!?");  // two Chinese characters, then two more that fit one
    EXPECT_EQ(m_field->getText(), "\xe4\xbd\xa0\xe5\xa5\xbd!");
    // The text is three characters in seven bytes: the first Backspace takes '!', the second all
    // three bytes of the second character.
    key(KeyCode::Backspace);
    key(KeyCode::Backspace);
    EXPECT_EQ(m_field->getText(), "\xe4\xbd\xa0");
    key(KeyCode::Backspace);
    key(KeyCode::Backspace);
    EXPECT_EQ(m_field->getText(), "") << "Backspace on an empty field does nothing";
}

TEST_F(TextFieldTest, AFieldLeavingTheStageLetsGoOfTheKeyboard) {
    tap({300.f, 300.f});
    ASSERT_EQ(director()->getKeyboardDispatcher()->textInput(), m_field);
    // The field is still being edited when it goes. The dispatcher must drop it at once, with no
    // frame in between, or it would keep a pointer to a node its parent no longer holds.
    m_field->removeFromParentAndCleanup(true);
    EXPECT_EQ(director()->getKeyboardDispatcher()->textInput(), nullptr);
    key(KeyCode::Back);
    EXPECT_EQ(m_backs, 1) << "the screen hears its keys again";
}

}  // namespace

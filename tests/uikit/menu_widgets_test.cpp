/*
 * Checks menu items, the factory helpers that build them and the radio menu, mostly by sending
 * touches to items on a scene. MenuWidgets registers the picture frames and owns a ClickRecorder,
 * whose list of senders shows which items were activated and in what order. RadioMenu extends that
 * fixture with three items in a row and helpers that translate between item numbers, touch points
 * and recorded senders. Its table test plays one finger per case and compares both the activations
 * and the final selection.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxMenuItemScale.h"
#include "SDK/Cores/AxRadioMenu.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/ui/menu.h"
#include "tests/uikit/click_recorder.h"
#include "tests/uikit/uikit_fixture.h"

namespace {

using engine::Vec2;
using uikit_test::ClickRecorder;

class MenuWidgets : public uikit_test::UiKitFixture {
  protected:
    void SetUp() override {
        UiKitFixture::SetUp();
        // All frames are 100 by 50, which is where the centre (50, 25) in later checks comes from.
        // They are registered before any factory runs, since a factory returns null when its
        // picture is missing.
        for (const char* name : {"a.png", "a_on.png", "a_off.png", "icon.png", "icon_on.png"})
            addFrame(name, 100, 50);
        // The fixture owns the reference that comes from new and gives it back in TearDown. The
        // recorder therefore outlives every tap made by a test body.
        m_recorder = new ClickRecorder();
    }
    void TearDown() override {
        m_recorder->release();
        UiKitFixture::TearDown();
    }
    engine::Menu* placedMenu() {
        engine::Menu* menu = engine::Menu::create();
        // With the menu at the origin, an item's position is also the scene point to touch.
        menu->setPosition(0.f, 0.f);
        scene()->addChild(menu);
        return menu;
    }
    engine::SEL_MenuHandler click() const { return menu_selector(ClickRecorder::onClick); }
    ClickRecorder* m_recorder = nullptr;
};

// --- AxMenuItemScale

TEST_F(MenuWidgets, AScaleItemShowsItsImageAtThePressScaleOnlyWhileTheFingerIsDown) {
    engine::Menu* menu = placedMenu();
    // The last argument picks the direction of the press effect: true shrinks the image to 0.9,
    // false grows it to 1.1. The item keeps its size while its inner image is scaled.
    AxMenuItemScale* shrinking =
        AxGameUtils::createMenuItemScale("a.png", m_recorder, click(), menu, 1.f, true);
    AxMenuItemScale* growing =
        AxGameUtils::createMenuItemScale("a_on.png", m_recorder, click(), menu, 1.f, false);
    ASSERT_TRUE(shrinking && growing);
    shrinking->setPosition(100, 100);
    growing->setPosition(300, 100);
    EXPECT_EQ(shrinking->getContentSize(), (engine::Size{100, 50}));
    EXPECT_EQ(shrinking->getImage()->getPosition(), (Vec2{50, 25}));

    touchBegin(1, {100, 100});
    EXPECT_FLOAT_EQ(shrinking->getImage()->getScale(), 0.9f);
    touchEnd(1, {100, 100});
    EXPECT_FLOAT_EQ(shrinking->getImage()->getScale(), 1.f);
    // The recorder stores the sender, so this proves which item was activated and that it happened
    // once.
    EXPECT_EQ(m_recorder->clicks, (std::vector<engine::Ref*>{shrinking}));

    touchBegin(2, {300, 100});
    EXPECT_FLOAT_EQ(growing->getImage()->getScale(), 1.1f);
    // A cancel must undo the press effect just as an end does, or the image would stay enlarged.
    touchCancel(2, {300, 100});
    EXPECT_FLOAT_EQ(growing->getImage()->getScale(), 1.f);
    EXPECT_EQ(m_recorder->clicks.size(), 1u) << "a cancelled touch activates nothing";
}

TEST_F(MenuWidgets, AScaleItemNeedsAnImage) {
    // The failed assert is logged and does not stop the program here, so create() goes on to
    // return null and callers have to check for it.
    EXPECT_EQ(AxMenuItemScale::create(nullptr, true), nullptr);
    EXPECT_TRUE(m_log.contains("Assert failed: The MenuItem BackGround don't be null"));
}

// --- the factories

TEST_F(MenuWidgets, SpriteFactoriesAddTheirItemToTheMenuWithTheScaleAsked) {
    engine::Menu* menu = placedMenu();
    // Picture names come in the order normal, pressed, disabled. The shorter overloads leave names
    // off the end, and the matching image is then null.
    auto* three =
        AxGameUtils::createMenuItemSprite("a.png", "a_on.png", "a_off.png", m_recorder, click(), menu, 0.5f);
    auto* two = AxGameUtils::createMenuItemSprite("a.png", "a_on.png", m_recorder, click(), menu, 2.f);
    auto* one = AxGameUtils::createMenuItemSprite("a.png", m_recorder, click(), menu, 1.f);
    ASSERT_TRUE(three && two && one);
    // The factories add the item to the menu themselves, so a caller must not add it again.
    EXPECT_EQ(menu->getChildrenCount(), 3u);
    for (engine::Node* item : {static_cast<engine::Node*>(three), static_cast<engine::Node*>(two),
                               static_cast<engine::Node*>(one)}) {
        EXPECT_EQ(item->getParent(), menu);
        EXPECT_EQ(item->getZOrder(), 0);
    }
    EXPECT_FLOAT_EQ(three->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(two->getScale(), 2.f);
    EXPECT_NE(three->getDisabledImage(), nullptr);
    EXPECT_NE(two->getSelectedImage(), nullptr);
    EXPECT_EQ(one->getSelectedImage(), nullptr);
    // Pressing shows the pressed image.
    two->setPosition(400, 300);
    touchBegin(1, {400, 300});
    EXPECT_TRUE(two->getSelectedImage()->isVisible());
    EXPECT_FALSE(two->getNormalImage()->isVisible());
    touchEnd(1, {400, 300});
    EXPECT_EQ(m_recorder->clicks, (std::vector<engine::Ref*>{two}));
    // A missing normal image gives no item and adds nothing.
    EXPECT_EQ(AxGameUtils::createMenuItemSprite("none.png", m_recorder, click(), menu, 1.f), nullptr);
    // The count is unchanged after the failed call, so no half-built item was left in the menu.
    EXPECT_EQ(menu->getChildrenCount(), 3u);
}

TEST_F(MenuWidgets, ComposedItemsCentreEachIconOnItsBackground) {
    engine::Menu* menu = placedMenu();
    addFrame("small.png", 20, 10);
    // Names alternate between background and icon: normal pair first, pressed pair second. The
    // icon is 20 by 10 on purpose: a position worked out from the icon's own size would be (10,
    // 5), not the background's centre (50, 25).
    auto* item = AxGameUtils::createMenuItemSprite("a.png", "small.png", "a_on.png", "small.png", m_recorder,
                                                   click(), menu);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    for (engine::Node* background : {item->getNormalImage(), item->getSelectedImage()}) {
        ASSERT_EQ(background->getChildrenCount(), 1u);
        EXPECT_EQ(background->getChildren()[0]->getPosition(), (Vec2{50, 25}));
    }
}

TEST_F(MenuWidgets, TogglesSwitchOnEachPressThenCallTheHandler) {
    engine::Menu* menu = placedMenu();
    // The final flag chooses the starting state: true gives index 0, false gives index 1.
    auto* onFirst =
        AxGameUtils::createMenuItemToggle("a.png", "a_on.png", m_recorder, click(), menu, 1.f, true);
    auto* onSecond =
        AxGameUtils::createMenuItemToggle("a.png", "a_on.png", m_recorder, click(), menu, 1.f, false);
    auto* composed = AxGameUtils::createMenuItemToggle("a.png", "icon.png", "a_on.png", "icon_on.png",
                                                       m_recorder, click(), menu);
    ASSERT_TRUE(onFirst && onSecond && composed);
    EXPECT_EQ(onFirst->getSelectedIndex(), 0u);
    EXPECT_EQ(onSecond->getSelectedIndex(), 1u);
    EXPECT_EQ(composed->getSelectedIndex(), 1u) << "the four-name toggle starts on its second state";
    onFirst->setPosition(200, 200);
    // The handler sees the new state.
    unsigned seen = 99;
    // The callback runs in addition to the recorder's handler and does not replace it, which is
    // why two taps still give two recorded clicks at the end. It reads 1 on the first tap, so the
    // switch from 0 has already happened when it is called.
    onFirst->setCallback([&](engine::Ref*) { seen = onFirst->getSelectedIndex(); });
    tap({200, 200});
    EXPECT_EQ(onFirst->getSelectedIndex(), 1u);
    EXPECT_EQ(seen, 1u);
    // With two states, the second tap wraps the index back to 0.
    tap({200, 200});
    EXPECT_EQ(onFirst->getSelectedIndex(), 0u);
    EXPECT_EQ(m_recorder->clicks.size(), 2u);
}

// --- AxRadioMenu

class RadioMenu : public MenuWidgets {
  protected:
    void SetUp() override {
        MenuWidgets::SetUp();
        // The items are made with a null menu, so the factory leaves them without a parent and the
        // radio menu can take them. Their centres are at x 100, 300 and 500; being 100 wide, they
        // leave gaps between them.
        for (int i = 0; i < 3; ++i) {
            m_items.push_back(
                AxGameUtils::createMenuItemSprite("a.png", "a_on.png", m_recorder, click(), nullptr, 1.f));
            m_items.back()->setPosition(100.f + 200.f * i, 100.f);
        }
        m_radio = AxRadioMenu::createWithArray({m_items.begin(), m_items.end()});
        m_radio->setPosition(0.f, 0.f);
        scene()->addChild(m_radio);
    }
    // Returns a set, not one number, so a test can see when no item or more than one is selected.
    // Numbers start at 1, matching setSelectedByIndex().
    std::set<int> selected() const {
        std::set<int> out;
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i]->isSelected()) out.insert(static_cast<int>(i) + 1);
        return out;
    }
    // Translates recorded senders into item numbers in click order. Repeats are kept, so an item
    // activated twice would show up twice.
    std::vector<int> activated() const {
        std::vector<int> out;
        for (engine::Ref* r : m_recorder->clicks)
            for (size_t i = 0; i < m_items.size(); ++i)
                if (r == m_items[i]) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    // Where item n sits; 0 is empty space.
    static Vec2 at(int n) { return n == 0 ? Vec2{700, 500} : Vec2{100.f + 200.f * (n - 1), 100.f}; }

    std::vector<engine::MenuItem*> m_items;
    AxRadioMenu* m_radio = nullptr;
};

TEST_F(RadioMenu, StartsWithItsFirstItemSelected) {
    EXPECT_EQ(selected(), (std::set<int>{1}));
    EXPECT_EQ(AxRadioMenu::create()->getChildrenCount(), 0u);
}

TEST_F(RadioMenu, TheVariadicAndSingleItemFormsMakeTheSameMenu) {
    auto* a = AxGameUtils::createMenuItemSprite("a.png", m_recorder, click(), nullptr, 1.f);
    auto* b = AxGameUtils::createMenuItemSprite("a.png", m_recorder, click(), nullptr, 1.f);
    // The null at the end closes the variable argument list. Leaving it out would make the call
    // read past its arguments.
    AxRadioMenu* two = AxRadioMenu::create(a, b, nullptr);
    EXPECT_EQ(two->getChildrenCount(), 2u);
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(b->isSelected());
    auto* c = AxGameUtils::createMenuItemSprite("a.png", m_recorder, click(), nullptr, 1.f);
    // A lone item is selected at once too, as the first item is in the other forms.
    EXPECT_TRUE(AxRadioMenu::createWithItem(c)->getChildrenCount() == 1u && c->isSelected());
}

struct RadioCase {
    const char* what;
    int pressOn;                 // item number, 0 for empty space
    // Uses item numbers, with 0 for empty space. An empty list means the finger lifts or is
    // cancelled straight after the press.
    std::vector<int> slideOver;  // where the finger moves before the end
    int releaseOn;
    bool cancel;
    std::vector<int> activated;
    std::set<int> selected;
};

class RadioMenuTable : public RadioMenu, public ::testing::WithParamInterface<RadioCase> {};

// Plays one finger through begin, moves and then an end or a cancel, starting from the menu's
// initial state with item 1 selected. Activation and selection are compared separately because
// they can differ.
TEST_P(RadioMenuTable, FollowsItsStateTable) {
    const RadioCase& c = GetParam();
    touchBegin(1, at(c.pressOn));
    for (int n : c.slideOver) touchMove(1, at(n));
    if (c.cancel) {
        touchCancel(1, at(c.releaseOn));
    } else {
        touchEnd(1, at(c.releaseOn));
    }
    EXPECT_EQ(activated(), c.activated) << c.what;
    EXPECT_EQ(selected(), c.selected) << c.what;
    // A touch that follows the proper order must not reach the menu's out-of-order branches, which
    // OutOfOrderCallsOnlyLog enters deliberately.
    EXPECT_FALSE(m_log.contains("invalid state")) << c.what;
}

// The pressed item decides what is activated. Pressing 3 and lifting over empty space still
// activates and selects 3, and sliding from 2 over 3 and back to 2 leaves no trace of 3. A cancel
// after pressing 3 activates nothing, yet 3 stays selected and item 1 is not restored. A press on
// empty space leaves item 1 as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadioMenuTable,
    ::testing::Values(RadioCase{"press and release on one item", 2, {}, 2, false, {2}, {2}},
                      RadioCase{"press and release on the selected item", 1, {}, 1, false, {1}, {1}},
                      RadioCase{"slide off and release over empty space", 3, {0}, 0, false, {3}, {3}},
                      RadioCase{"slide away and back", 2, {0, 3, 2}, 2, false, {2}, {2}},
                      // The pressed item activates; the item under the finger is then the only one left
                      // selected, and it was never selected, so none is.
                      RadioCase{"slide onto another item and release there", 2, {3}, 3, false, {2}, {}},
                      RadioCase{"press on empty space", 0, {}, 0, false, {}, {1}},
                      RadioCase{"cancelled after the press", 3, {}, 3, true, {}, {3}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(RadioMenu, SetSelectedByIndexCountsFromOneAndRefusesWhatIsOutOfRange) {
    // With three items the valid range is 1 to 3, so 0 and 4 sit just outside each end. A refused
    // index leaves the earlier selection in place.
    for (int bad : {0, -1, 4}) {
        m_radio->setSelectedByIndex(bad);
        EXPECT_EQ(selected(), (std::set<int>{1})) << bad;
    }
    // One message per refused call. The odd spacing is part of the logged text and has to match
    // exactly.
    EXPECT_EQ(m_log.count("index > =0 and index <count"), 3);
    m_radio->setSelectedByIndex(3);
    EXPECT_EQ(selected(), (std::set<int>{3}));
    EXPECT_TRUE(m_recorder->clicks.empty()) << "selecting by index calls no handler";
}

TEST_F(RadioMenu, OutOfOrderCallsOnlyLog) {
    // The touch is made by hand and passed straight to the menu, so cancel and end arrive with no
    // begin before them. It lies on item 2, so a menu that acted on it would change the selection.
    engine::Touch touch(9, at(2));
    m_radio->touchCancelled(&touch);
    EXPECT_TRUE(m_log.contains("[Menu ccTouchCancelled] -- invalid state"));
    EXPECT_EQ(selected(), (std::set<int>{1}));
    m_radio->touchEnded(&touch);
    EXPECT_TRUE(m_log.contains("[Menu ccTouchEnded] -- invalid state"));
}

TEST_F(RadioMenu, AHiddenOrDisabledMenuTakesNoTouch) {
    m_radio->setEnabled(false);
    tap(at(2));
    // Enabling the menu again first means the second tap is blocked by the hidden scene alone.
    m_radio->setEnabled(true);
    scene()->setVisible(false);
    tap(at(2));
    EXPECT_TRUE(activated().empty());
    EXPECT_EQ(selected(), (std::set<int>{1}));
}

TEST_F(RadioMenu, AHandlerThatRemovesTheMenuIsSafe) {
    // The menu leaves the scene while it is still handling the lift that called this handler. It
    // must stay alive until that call returns.
    m_items[1]->setCallback([this](engine::Ref*) { m_radio->removeFromParent(); });
    tap(at(2));
    // The parent is read before step(), because step() empties the release pool and may free the
    // menu.
    EXPECT_EQ(m_radio->getParent(), nullptr);
    step();
}

}  // namespace

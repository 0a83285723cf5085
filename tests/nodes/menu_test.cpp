/*
 * Checks how menus and their items react to touches: which item is activated, which touches are
 * claimed, and how priority, visibility and removal change that. A test builds items, puts them in
 * a menu on the running scene and sends touches through the fixture. Handlers note the pressed
 * items, while a delegate registered behind the menu counts the touches that get past it. Results
 * are read straight after a touch, with no frame in between, so handling has to finish inside the
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"
#include "tests/nodes/nodes_fixture.h"

namespace nodes_test {
namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::TouchPhase;

// A handler target the way screens are: a member function called with the pressed item.
struct Screen : engine::Ref {
    std::vector<std::string> pressed;
    // The cast relies on this handler being given only to menu items, which are nodes. Keeping the
    // names in order shows both who was pressed and how often.
    void onPress(engine::Ref* sender) { pressed.push_back(static_cast<engine::Node*>(sender)->getName()); }
};

// Something under the menu that takes every touch it is offered.
struct Below : engine::TargetedTouchDelegate {
    int began = 0;
    bool touchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
};

class MenuTest : public NodesTest {
  protected:
    void SetUp() override {
        NodesTest::SetUp();
        writePng("btn.png", 40, 20);
        writePng("btn_clicked.png", 40, 20);
        writePng("btn_disabled.png", 40, 20);
        m_scene = runScene();
    }

    // The position is the item's middle: at (100, 100) the 40 x 20 picture takes touches from 80
    // to 120 across and from 90 to 110 up. Buttons placed 100 apart therefore leave a gap where
    // nothing is hit.
    MenuItemSprite* button(const std::string& name, float x, float y) {
        auto* item = MenuItemSprite::create(
            engine::Sprite::create("btn.png"), engine::Sprite::create("btn_clicked.png"),
            engine::Sprite::create("btn_disabled.png"), &m_screen, menu_selector(Screen::onPress));
        item->setName(name);
        item->setPosition(x, y);
        return item;
    }

    // With the menu at (0, 0) an item's position is also its place in the scene, so taps can use
    // the numbers given to button().
    Menu* menuAtOrigin(std::vector<MenuItem*> items) {
        Menu* menu = Menu::createWithArray(items);
        menu->setPosition(0, 0);
        m_scene->addChild(menu);
        return menu;
    }

    void tap(float x, float y, int id = 1) {
        touch(TouchPhase::Began, id, x, y);
        touch(TouchPhase::Ended, id, x, y);
    }

    engine::Scene* m_scene = nullptr;
    Screen m_screen;
};

TEST_F(MenuTest, ReleaseOnTheItemActivatesItOnce) {
    MenuItemSprite* ok = button("ok", 100, 100);
    menuAtOrigin({ok, button("cancel", 200, 100)});
    touch(TouchPhase::Began, 1, 110, 105);
    EXPECT_TRUE(ok->isSelected());
    EXPECT_TRUE(ok->getSelectedImage()->isVisible());
    EXPECT_FALSE(ok->getNormalImage()->isVisible());
    EXPECT_TRUE(m_screen.pressed.empty());
    touch(TouchPhase::Ended, 1, 110, 105);
    EXPECT_EQ(m_screen.pressed, (std::vector<std::string>{"ok"}));
    EXPECT_FALSE(ok->isSelected());
    EXPECT_TRUE(ok->getNormalImage()->isVisible());
}

TEST_F(MenuTest, TheItemUnderTheFingerAtReleaseIsTheOneActivated) {
    struct Case {
        const char* what;
        float releaseX;
        std::vector<std::string> pressed;
    } cases[] = {
        {"slid onto the other item", 200, {"cancel"}},
        {"slid off to empty space", 400, {}},
        {"stayed", 95, {"ok"}},
    };
    menuAtOrigin({button("ok", 100, 100), button("cancel", 200, 100)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_screen.pressed.clear();
        // The touch starts on "ok" in all three cases, so only the release point decides: 95 is
        // still inside its 80 to 120, and 400 is well past the right edge of "cancel" at 220.
        touch(TouchPhase::Began, 1, 100, 100);
        touch(TouchPhase::Moved, 1, c.releaseX, 100);
        touch(TouchPhase::Ended, 1, c.releaseX, 100);
        EXPECT_EQ(m_screen.pressed, c.pressed);
    }
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowedOthersPassThrough) {
    Below below;
    // Priority 0 is asked after the menu's -128, so this delegate counts just the touches the menu
    // left alone.
    director()->getTouchDispatcher()->addTargetedDelegate(&below, 0, true);
    menuAtOrigin({button("ok", 100, 100)});
    tap(100, 100);
    EXPECT_EQ(below.began, 0);
    EXPECT_EQ(m_screen.pressed.size(), 1u);
    tap(500, 500);  // no item there: the menu does not claim it
    EXPECT_EQ(below.began, 1);
    // The delegate lives on the stack and the dispatcher was given its address, so it has to be
    // taken out before the test returns.
    director()->getTouchDispatcher()->removeDelegate(&below);
}

TEST_F(MenuTest, DisabledItemsHiddenItemsAndHiddenParentsIgnoreTouches) {
    Below below;
    director()->getTouchDispatcher()->addTargetedDelegate(&below, 0, true);
    MenuItemSprite* off = button("off", 100, 100);
    off->setEnabled(false);
    EXPECT_TRUE(off->getDisabledImage()->isVisible());
    MenuItemSprite* hidden = button("hidden", 200, 100);
    hidden->setVisible(false);
    engine::Node* holder = engine::Node::create();
    m_scene->addChild(holder);
    // The inner item and its menu are visible themselves; only the holder above them gets hidden,
    // so the menu has to take its ancestors into account.
    Menu* inner = Menu::create(button("inner", 300, 100));
    inner->setPosition(0, 0);
    holder->addChild(inner);
    holder->setVisible(false);
    menuAtOrigin({off, hidden});

    // One tap on the middle of each item. All three must reach the delegate below, so the menus
    // may not claim a touch and then merely skip the handler.
    for (float x : {100.f, 200.f, 300.f}) tap(x, 100);
    EXPECT_TRUE(m_screen.pressed.empty());
    EXPECT_EQ(below.began, 3);
    off->activate();  // even asked directly
    EXPECT_TRUE(m_screen.pressed.empty());
    director()->getTouchDispatcher()->removeDelegate(&below);
}

TEST_F(MenuTest, LowerPriorityNumberIsAskedFirst) {
    // A dialog's menu at -130 over a panel's menu at the default -128, buttons at the same place.
    Menu* panel = menuAtOrigin({button("panel", 100, 100)});
    Menu* dialog = menuAtOrigin({button("dialog", 100, 100)});
    dialog->setTouchPriority(-130);
    EXPECT_EQ(panel->getTouchPriority(), engine::TouchDispatcher::kMenuPriority);
    tap(100, 100);
    EXPECT_EQ(m_screen.pressed, (std::vector<std::string>{"dialog"}));
    // Registered again later at an equal priority, the panel's menu now comes first.
    dialog->setTouchPriority(-128);
    // The panel already had -128, so no number changes here; the call matters because it comes
    // after the dialog's.
    panel->setTouchPriority(-128);
    tap(100, 100);
    EXPECT_EQ(m_screen.pressed.back(), "panel");
}

TEST_F(MenuTest, MenuOffStageTakesNoTouches) {
    Menu* menu = menuAtOrigin({button("ok", 100, 100)});
    // Removal drops the parent's reference, so the test holds its own until addChild has given the
    // scene a new one.
    menu->retain();
    menu->removeFromParent();
    tap(100, 100);
    EXPECT_TRUE(m_screen.pressed.empty());
    m_scene->addChild(menu);
    menu->release();
    tap(100, 100);
    EXPECT_EQ(m_screen.pressed.size(), 1u);
}

TEST_F(MenuTest, ToggleCyclesThenCallsItsHandler) {
    std::vector<unsigned> seen;
    auto sub = [&](const char* name) {
        MenuItem* i =
            MenuItemSprite::create(engine::Sprite::create("btn.png"), nullptr, nullptr, nullptr, nullptr);
        i->setName(name);
        return i;
    };
    auto* toggle = engine::MenuItemToggle::create(
        [&](engine::Ref* sender) {
            seen.push_back(static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {sub("on"), sub("off")});
    // Starting from index 1, three taps give 0, 1, 0: the index moves on, and wraps, before the
    // handler reads it.
    toggle->setSelectedIndex(1);
    toggle->setPosition(100, 100);
    menuAtOrigin({toggle});
    for (int i = 0; i < 3; ++i) tap(100, 100);
    EXPECT_EQ(seen, (std::vector<unsigned>{0, 1, 0}));
    EXPECT_EQ(toggle->selectedItem()->getName(), "on");
    toggle->setSelectedIndex(7);  // out of range: unchanged
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

TEST_F(MenuTest, LabelItemGrowsWhilePressedAndGreysWhenDisabled) {
    engine::LabelTTF* text = engine::LabelTTF::create("Play", "", 30);
    text->setColor({255, 200, 0});
    auto* item = engine::MenuItemLabel::create(text, &m_screen, menu_selector(Screen::onPress));
    item->setName("play");
    item->setPosition(300, 300);
    EXPECT_EQ(item->getContentSize(), text->getContentSize());
    menuAtOrigin({item});
    touch(TouchPhase::Began, 1, 300, 300);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    touch(TouchPhase::Ended, 1, 300, 300);
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    EXPECT_EQ(m_screen.pressed, (std::vector<std::string>{"play"}));
    item->setEnabled(false);
    EXPECT_EQ(text->getColor(), (engine::Color3B{126, 126, 126}));
    item->setEnabled(true);
    EXPECT_EQ(text->getColor(), (engine::Color3B{255, 200, 0}));
}

TEST_F(MenuTest, HandlerMayRemoveItsOwnMenu) {
    // The handler captures this variable by reference, so it can be created before the menu
    // exists; the pointer must be filled in before the first tap.
    Menu* menu = nullptr;
    auto* item = MenuItem::create([&](engine::Ref*) { menu->removeFromParent(); });
    item->setContentSize({50, 50});
    item->setPosition(100, 100);
    menu = menuAtOrigin({item});
    tap(100, 100);
    EXPECT_EQ(menu->getParent(), nullptr);
    // The test keeps no reference to the removed menu, so its parent is read before more frames
    // run and the pointer is not used after them.
    step(2);
    tap(100, 100);  // nobody left to call
}

TEST_F(MenuTest, ScaledAndMirroredItemsAreHitWhereTheyAreDrawn) {
    MenuItemSprite* arrow = button("arrow", 100, 100);
    arrow->setScaleX(-1);
    arrow->setScale(2);
    menuAtOrigin({arrow});
    tap(139, 100);  // 40 x 20 at scale 2 reaches 40 points either side
    tap(141, 100);
    EXPECT_EQ(m_screen.pressed.size(), 1u);
}

}  // namespace
}  // namespace nodes_test

// The keyboard on the buttons of a screen: arrows, Tab, Return, and the mouse wheel on a list.
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/menu.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

// A pop-up's backing: claims and swallows every touch (and the wheel) at its priority.
class Cover : public engine::Layer {
  public:
    // Mode and priority are set before touches are enabled, so the layer is never enabled with
    // default values. Lower priorities are asked first, so a cover at -300 comes ahead of a menu
    // at -200 and behind one at -301.
    static Cover* create(int priority) {
        auto* c = engine::createAutoreleased<Cover>();
        c->setTouchMode(engine::TouchMode::OneByOne);
        c->setTouchPriority(priority);
        c->setTouchEnabled(true);
        return c;
    }
    bool touchBegan(engine::Touch*) override { return true; }
    // Answers the same question as touchBegan but without a touch being delivered, so it must
    // agree with it; otherwise the keyboard and a finger would disagree about what is covered.
    bool claimsTouchAt(const Vec2&) const override { return true; }
    bool wheelScrolled(const Vec2&, float) override { return true; }
};

// A screen of four 100 x 60 buttons in two rows:   a (200, 400)   b (600, 400)
//                                                   c (200, 200)   d (600, 200)
class KeyboardFocusTest : public testing_support::EngineFixture {
  protected:
    // One test calls this a second time after destroying the director, so it has to build
    // everything again and may not depend on earlier objects. It does not clear m_pressed.
    void SetUp() override {
        EngineFixture::SetUp();
        m_scene = engine::Scene::create();
        m_menu = engine::Menu::create();
        // With the menu at the origin, the button positions are also scene positions.
        m_menu->setPosition(0.f, 0.f);
        const std::pair<const char*, Vec2> buttons[] = {
            {"a", {200, 400}}, {"b", {600, 400}}, {"c", {200, 200}}, {"d", {600, 200}}};
        for (const auto& [name, at] : buttons) {
            engine::MenuItem* item = engine::MenuItem::create(
                [this, n = std::string(name)](engine::Ref*) { m_pressed.push_back(n); });
            item->setContentSize({100.f, 60.f});
            item->setPosition(at);
            item->setName(name);
            m_menu->addChild(item);
        }
        m_scene->addChild(m_menu);
        director()->runWithScene(m_scene);
        // One frame makes the scene the running one, so its buttons can be found by the first key.
        step();
    }

    engine::MenuItem* item(const char* name) const {
        // The cast is unchecked, so only names given to buttons in SetUp may be asked for.
        return static_cast<engine::MenuItem*>(m_menu->getChildByName(name));
    }
    std::string focusedName() const {
        engine::MenuItem* f = director()->getKeyboardFocus()->focused();
        return f ? f->getName() : "none";
    }
    void key(KeyCode k) {
        // A full press and release followed by a frame, so whatever the key caused has settled
        // before a test looks.
        director()->getKeyboardDispatcher()->handleKey(k, true);
        director()->getKeyboardDispatcher()->handleKey(k, false);
        step();
    }

    engine::Scene* m_scene = nullptr;
    engine::Menu* m_menu = nullptr;
    std::vector<std::string> m_pressed;
};

TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestButtonThatWayAndTabInReadingOrder) {
    key(KeyCode::Right);
    EXPECT_EQ(focusedName(), "a") << "the first key shows the focus on the first button, not past it";
    struct Step {
        KeyCode key;
        const char* to;
    };
    // Each row starts from where the one before ended. Reading order is the upper row first, y
    // being larger higher up, and left to right within a row: a, b, c, d.
    const Step steps[] = {
        {KeyCode::Right, "b"},
        {KeyCode::Right, "b"} /* nothing further right */,
        {KeyCode::Down, "d"},
        {KeyCode::Left, "c"},
        {KeyCode::Up, "a"},
        {KeyCode::Tab, "b"},
        {KeyCode::Tab, "c"},
        {KeyCode::Tab, "d"},
        {KeyCode::Tab, "a"} /* round again */,
        {KeyCode::BackTab, "d"},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focusedName(), s.to) << "after key " << static_cast<int>(s.key);
    }
    EXPECT_TRUE(m_pressed.empty()) << "moving presses nothing";
    key(KeyCode::Enter);
    // The one press comes from d, where BackTab had wrapped round from a.
    EXPECT_EQ(m_pressed, std::vector<std::string>{"d"});
}

TEST_F(KeyboardFocusTest, ReturnPressesTheDefaultButtonBeforeAnyIsChosen) {
    key(KeyCode::Enter);
    EXPECT_TRUE(m_pressed.empty()) << "with no default, Return only shows the focus";
    EXPECT_EQ(focusedName(), "a");

    // A new director gives a focus that has not been shown yet, which the key above has used up.
    // Nothing was pressed so far, so the list is still empty for the next check.
    engine::Director::destroyInstance();
    SetUp();
    item("d")->setKeyboardDefault(true);
    // With a default set, Return presses it at once and does not need a first key to show the
    // focus.
    key(KeyCode::Enter);
    EXPECT_EQ(m_pressed, std::vector<std::string>{"d"});
    key(KeyCode::Up);
    EXPECT_EQ(focusedName(), "d") << "the focus starts on the default";
}

TEST_F(KeyboardFocusTest, ButtonsAFingerCannotPressNowAreSkipped) {
    // b is disabled, c is hidden, and d at y 200 lies in the half claimed below 300, which leaves
    // only a at y 400.
    item("b")->setEnabled(false);
    item("c")->setVisible(false);
    // A pop-up over the lower row only: a swallowing handler that claims the bottom half first.
    struct LowerCover : engine::TargetedTouchDelegate {
        bool touchBegan(engine::Touch* t) override { return t->getLocation().y < 300.f; }
        bool claimsTouchAt(const Vec2& p) const override { return p.y < 300.f; }
    } lower;
    director()->getTouchDispatcher()->addTargetedDelegate(&lower, -200, true);
    const auto reachable = director()->getKeyboardFocus()->reachableItems();
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(reachable[0]->getName(), "a");
    // The first Tab shows the focus on a; the second finds no other button and comes round to a
    // again.
    key(KeyCode::Tab);
    key(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "a");
    key(KeyCode::Enter);
    EXPECT_EQ(m_pressed, std::vector<std::string>{"a"});
    // The handler is a local object, so the dispatcher must let go of it before it is destroyed.
    director()->getTouchDispatcher()->removeDelegate(&lower);

    // A full cover with a menu of its own: only its button is reachable, and Return presses it.
    Cover* cover = Cover::create(-300);
    engine::Menu* popupMenu = engine::Menu::create();
    popupMenu->setPosition(0.f, 0.f);
    // One step ahead of its own cover. At the cover's priority or behind it, the button would
    // count as covered too.
    popupMenu->setTouchPriority(-301);
    engine::MenuItem* ok = engine::MenuItem::create([this](engine::Ref*) { m_pressed.push_back("ok"); });
    ok->setContentSize({80.f, 40.f});
    // The shared spot makes the press below meaningful: it would reach a if the pop-up did not
    // come first.
    ok->setPosition(200.f, 400.f);  // right over a
    popupMenu->addChild(ok);
    cover->addChild(popupMenu);
    m_scene->addChild(cover, 10);
    step();
    EXPECT_EQ(focusedName(), "none") << "a is under the pop-up now";
    // The focus was dropped when a got covered, so this key only shows it again, now on the
    // pop-up's button.
    key(KeyCode::Down);
    EXPECT_EQ(director()->getKeyboardFocus()->focused(), ok);
    key(KeyCode::Enter);
    EXPECT_EQ(m_pressed, (std::vector<std::string>{"a", "ok"}))
        << "the press lands on the pop-up, as a click";
}

TEST_F(KeyboardFocusTest, AClosedGateLeavesTheKeysToTheGame) {
    bool open = false;
    // While the gate answers false, the focus ignores keys altogether; it is asked again for later
    // keys, so changing the flag is enough.
    director()->getKeyboardFocus()->setGate([&open] { return open; });
    key(KeyCode::Tab);
    key(KeyCode::Enter);
    EXPECT_EQ(focusedName(), "none");
    EXPECT_TRUE(m_pressed.empty());
    open = true;
    key(KeyCode::Tab);
    // The first Tab after opening lands on a and not on b, so the keys sent while closed left no
    // trace.
    EXPECT_EQ(focusedName(), "a");
}

TEST_F(KeyboardFocusTest, TheWheelScrollsTheListUnderThePointerClampedAndNotUnderAPopUp) {
    // A list 600 points tall in a 200-point window at (0, 0); its top is shown first.
    engine::Node* content = engine::Node::create();
    content->setContentSize({300.f, 600.f});
    engine::ScrollView* view = engine::ScrollView::create({300.f, 200.f}, content);
    view->setDirection(engine::ScrollViewDirection::Vertical);
    view->setPosition(800.f, 0.f);
    // The offset runs from 200 - 600 = -400 at the top of the list to 0 at its bottom, so
    // scrolling down raises it.
    view->setContentOffset({0.f, -400.f});
    m_scene->addChild(view);
    step();
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    const Vec2 over{900.f, 100.f};
    // The pointer is inside the window, which spans x 800 to 1100 and y 0 to 200.
    touches->handleWheel(over, -1.f);  // towards the user: down the list
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -400.f + engine::ScrollView::kWheelStep);
    touches->handleWheel({100.f, 100.f}, -1.f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -400.f + engine::ScrollView::kWheelStep)
        << "the wheel away from the list moves nothing";
    // Twenty steps at once are meant to overshoot the end, so the result shows the clamp and not
    // the step size.
    touches->handleWheel(over, -20.f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f) << "the bottom of the list stops it";
    touches->handleWheel(over, 1.f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -engine::ScrollView::kWheelStep);

    Cover* cover = Cover::create(-300);
    m_scene->addChild(cover, 10);
    step();
    // The offset stays away from both ends here, so an unchanged value means the cover took the
    // wheel and not that the list was at its limit.
    touches->handleWheel(over, 1.f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -engine::ScrollView::kWheelStep)
        << "a pop-up over the list takes the wheel";
}

}  // namespace

// SDL input reaching the engine's dispatchers as touches in design points and as key codes.
#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "engine/ui/touch_dispatcher.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

// One object plays all three delegate roles, so a test can compare everything the dispatchers
// sent. Both vectors keep arrival order, and the assertions rely on that by indexing into them.
struct Recorder : engine::TargetedTouchDelegate, engine::KeyboardDelegate, engine::KeypadDelegate {
    struct Event {
        char phase;
        int id;
        // Copied out during the callback, because the test looks at the positions only after later
        // events have gone through.
        Vec2 at;
    };
    std::vector<Event> touches;
    std::vector<std::pair<KeyCode, bool>> keys;
    int backs = 0;
    bool touchBegan(engine::Touch* t) override {
        touches.push_back({'b', t->getID(), t->getLocation()});
        // Claims the touch. The tests count on its moves and its end being delivered here
        // afterwards.
        return true;
    }
    void touchMoved(engine::Touch* t) override { touches.push_back({'m', t->getID(), t->getLocation()}); }
    void touchEnded(engine::Touch* t) override { touches.push_back({'e', t->getID(), t->getLocation()}); }
    void touchCancelled(engine::Touch* t) override { touches.push_back({'c', t->getID(), t->getLocation()}); }
    void keyPressed(KeyCode k) override { keys.emplace_back(k, true); }
    void keyReleased(KeyCode k) override { keys.emplace_back(k, false); }
    void keyBackClicked() override { ++backs; }
};

// A 1000 x 1000 window (drawn at twice the pixels, as on HiDPI) showing a 1136 x 640 design.
class SdlInputTest : public ::testing::Test {
  protected:
    // The view knows only drawable pixels (2000), while SDL reports the mouse in window units
    // (1000), so setSurface gets both sizes. With equal sizes here, a missing factor of 2 would go
    // unnoticed.
    void SetUp() override {
        m_view.setFrameSize(2000, 2000);
        m_view.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::ShowAll);
        engine::GLView::setSharedOpenGLView(&m_view);
        m_input.setSurface(1000, 1000, 2000, 2000);
        engine::Director* d = engine::Director::getInstance();
        d->getTouchDispatcher()->addTargetedDelegate(&m_rec, 0, true);
        d->getKeyboardDispatcher()->addKeyboardDelegate(&m_rec);
        d->getKeyboardDispatcher()->addKeypadDelegate(&m_rec);
    }
    // The dispatchers and the shared view pointer refer to members of this fixture. gtest runs
    // TearDown before those members are destroyed, so both links are cut while m_rec and m_view
    // still exist.
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::GLView::setSharedOpenGLView(nullptr);
    }
    // SDL_Event is a union, so only the member that belongs to the type may be filled. Zeroing
    // leaves `which` at 0, which differs from SDL_TOUCH_MOUSEID, so the event passes for a real
    // mouse.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y down, not as pixels
    // like the mouse.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Zeroing leaves `repeat` at 0, so this is a fresh press unless the test sets it.
    static SDL_Event keyEvent(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }

    engine::GLView m_view;
    engine::SdlInput m_input;
    Recorder m_rec;
};

TEST_F(SdlInputTest, MouseIsTouchZeroInDesignPoints) {
    // Window centre is the design centre; the top of the design area is 218 window pixels down
    // the 1000 (letterbox), at 1136/1000 design points per window pixel.
    m_input.handle(mouse(SDL_MOUSEBUTTONDOWN, 500, 500));
    // 100 window pixels to the right are 100 * 1.136 = 113.6 design points.
    m_input.handle(mouse(SDL_MOUSEMOTION, 600, 500));
    m_input.handle(mouse(SDL_MOUSEBUTTONUP, 600, 219));
    m_input.handle(mouse(SDL_MOUSEMOTION, 700, 500));  // no button: not a touch
    // Begin, one move and the end. A fourth entry would mean that the motion after the release was
    // taken for a touch.
    ASSERT_EQ(m_rec.touches.size(), 3u);
    EXPECT_EQ(m_rec.touches[0].phase, 'b');
    EXPECT_EQ(m_rec.touches[0].id, 0);
    EXPECT_TRUE(m_rec.touches[0].at.fuzzyEquals({568, 320}, 0.5f));
    EXPECT_TRUE(m_rec.touches[1].at.fuzzyEquals({568 + 113.6f, 320}, 0.5f));
    EXPECT_EQ(m_rec.touches[2].phase, 'e');
    // The scaled design is 563.4 pixels high, so its top edge lies at (1000 - 563.4) / 2 = 218.3.
    // Row 219 is 0.7 pixels below that, about 0.8 design points, and since design y points up the
    // result is near 639.2.
    EXPECT_NEAR(m_rec.touches[2].at.y, 640.f - (219.f - 218.3f) * 1.136f, 0.5f);
}

TEST_F(SdlInputTest, MouseCopiesOfTouchesAreIgnored) {
    SDL_Event e = mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
    // SDL marks the mouse events it makes up from a touch with this id. Taking them too would
    // report one finger twice, once as a finger and once as touch 0.
    e.button.which = SDL_TOUCH_MOUSEID;
    m_input.handle(e);
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
    right.button.button = SDL_BUTTON_RIGHT;
    m_input.handle(right);
    EXPECT_TRUE(m_rec.touches.empty());
}

// SDL's finger ids can be any number, so they are mapped to small ids in the order the fingers go
// down: 77 becomes 1 and 1234567 becomes 2. Id 0 stays with the mouse. A finger keeps its id until
// it is lifted, even when events of another finger come between.
TEST_F(SdlInputTest, FingersAreSeparateTouches) {
    m_input.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    m_input.handle(finger(SDL_FINGERDOWN, 1234567, 0.75f, 0.5f));
    m_input.handle(finger(SDL_FINGERMOTION, 77, 0.3f, 0.5f));
    m_input.handle(finger(SDL_FINGERUP, 1234567, 0.75f, 0.5f));
    m_input.handle(finger(SDL_FINGERUP, 77, 0.3f, 0.5f));
    m_input.handle(finger(SDL_FINGERMOTION, 99, 0.3f, 0.5f));  // never went down
    // Two begins, one move and two ends; finger 99 adds nothing.
    ASSERT_EQ(m_rec.touches.size(), 5u);
    EXPECT_EQ(m_rec.touches[0].id, 1);
    EXPECT_EQ(m_rec.touches[1].id, 2);
    EXPECT_EQ(m_rec.touches[2].id, 1);
    EXPECT_EQ(m_rec.touches[3].id, 2);
    EXPECT_EQ(m_rec.touches[3].phase, 'e');
    // The design fills the window's width, so the fraction applies to it directly: 0.25 * 1136 =
    // 284 and 0.75 * 1136 = 852. Half the height is 320 whatever the bars are.
    EXPECT_TRUE(m_rec.touches[0].at.fuzzyEquals({284, 320}, 0.5f));
    EXPECT_TRUE(m_rec.touches[1].at.fuzzyEquals({852, 320}, 0.5f));
}

// SDL names letter keys by their lower-case character, while the engine's codes use the capital. A
// key without a mapping, such as F5 here, gives KeyCode::None.
TEST_F(SdlInputTest, KeysAndTheBackKey) {
    struct {
        SDL_Keycode sdl;
        KeyCode engine;
    } cases[] = {{SDLK_a, KeyCode('A')},        {SDLK_z, KeyCode('Z')},        {SDLK_7, KeyCode('7')},
                 {SDLK_LEFT, KeyCode::Left},    {SDLK_UP, KeyCode::Up},        {SDLK_SPACE, KeyCode::Space},
                 {SDLK_RETURN, KeyCode::Enter}, {SDLK_F3, KeyCode::F3},        {SDLK_F11, KeyCode::F11},
                 {SDLK_ESCAPE, KeyCode::Back},  {SDLK_AC_BACK, KeyCode::Back}, {SDLK_F5, KeyCode::None}};
    for (const auto& c : cases) EXPECT_EQ(engine::SdlInput::keyFor(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);

    m_input.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    m_input.handle(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDLK_d);
    // A held key sends further key-downs with this flag set. They must not reach the delegates, so
    // the list below still holds just the two Escape entries.
    repeat.key.repeat = 1;
    m_input.handle(repeat);
    // One Escape stroke arrives by two routes: once as keyBackClicked, and as a press and a
    // release of KeyCode::Back.
    EXPECT_EQ(m_rec.backs, 1);
    ASSERT_EQ(m_rec.keys.size(), 2u);
    EXPECT_EQ(m_rec.keys[0], std::make_pair(KeyCode::Back, true));
    EXPECT_EQ(m_rec.keys[1], std::make_pair(KeyCode::Back, false));
}

TEST_F(SdlInputTest, ControllerButtonsAndStickPressKeys) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    m_input.handle(b);
    b.type = SDL_CONTROLLERBUTTONUP;
    m_input.handle(b);
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The stick acts as a key with some slack. -20000 presses Left, and -12000 and -30000 keep it
    // held without new events. 25000 swings to the other side, so Left is released before Right is
    // pressed, and 100 is near enough to the centre to release Right.
    for (Sint16 v : {Sint16(-20000), Sint16(-12000), Sint16(-30000), Sint16(25000), Sint16(100)}) {
        a.caxis.value = v;
        m_input.handle(a);
    }
    const std::vector<std::pair<KeyCode, bool>> want = {{KeyCode::Space, true}, {KeyCode::Space, false},
                                                        {KeyCode::Left, true},  {KeyCode::Left, false},
                                                        {KeyCode::Right, true}, {KeyCode::Right, false}};
    EXPECT_EQ(m_rec.keys, want);
    EXPECT_EQ(engine::SdlInput::keyForButton(SDL_CONTROLLER_BUTTON_BACK), KeyCode::Back);
    EXPECT_EQ(engine::SdlInput::keyForButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN), KeyCode::Down);
}

TEST_F(SdlInputTest, LosingFocusCancelsTouches) {
    m_input.handle(mouse(SDL_MOUSEBUTTONDOWN, 500, 500));
    // Cancelling also forgets the touch, so the button-up that follows finds nothing to end. The
    // list stays at a begin and a cancel, with no 'e' after the 'c'.
    m_input.cancelTouches();
    m_input.handle(mouse(SDL_MOUSEBUTTONUP, 500, 500));  // the button was let go elsewhere
    ASSERT_EQ(m_rec.touches.size(), 2u);
    EXPECT_EQ(m_rec.touches[1].phase, 'c');
}

}  // namespace

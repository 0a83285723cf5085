/*
 * Turns SDL events into the touches, wheel steps, key presses and text that the Director's
 * dispatchers take. handle() sorts the events; mouse positions are scaled from window units to
 * drawable pixels and finger positions from fractions of the surface, then both pass through
 * design(). This relies on setSurface having been given the current sizes. Keys, controller
 * buttons and the left stick all end in key(), where a device number tells controllers apart. The
 * fingers, mouse button and stick directions now held are remembered, so that moves and releases
 * are matched to a press seen earlier.
 */
#include "engine/backend/sdl/sdl_input.h"

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"

namespace engine {

namespace {
// Stick travel (of 32767) that counts as pressing a direction, and the travel that releases it.
constexpr int kStickPress = 16000;
// The gap between the two limits stops a stick resting near one of them from pressing again and
// again: 17000 presses, 12000 still holds, 7000 releases.
constexpr int kStickRelease = 8000;
}  // namespace

SdlInput::~SdlInput() {
    closeControllers();
}

// SdlBackend::close calls this before it quits the controller subsystem; with the map emptied, the
// destructor's later call finds nothing to close. No key releases are sent from here.
void SdlInput::closeControllers() {
    for (auto& entry : m_controllers) SDL_GameControllerClose(entry.second);
    m_controllers.clear();
    m_stick.clear();
}

void SdlInput::setSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // An empty size keeps the last good scale and avoids a division by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
    // A high-DPI window 1136 wide with a 2272 pixel drawable gives 2, so mouse x 100 becomes pixel
    // 200.
    m_scaleX = float(pixelWidth) / float(windowWidth);
    m_scaleY = float(pixelHeight) / float(windowHeight);
    m_pixelWidth = float(pixelWidth);
    m_pixelHeight = float(pixelHeight);
}

KeyCode SdlInput::keyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return keyForChar(static_cast<char>(key));
    // The cast needs KeyCode's digits to have the ASCII values that SDL's keycodes have, such as
    // 55 for '7'.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_ESCAPE:
        // SDL reports Android's back button with this code, so it and Escape act alike.
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_PERIOD:
            return keyForChar('.');
        case SDLK_SLASH:
            return keyForChar('/');
        case SDLK_RCTRL:
            return KeyCode::RightCtrl;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}

// Controller buttons are turned into keyboard keys, so a listener for keys serves both. Y repeats
// the d-pad's up, and an unlisted button gives None, which key() drops.
KeyCode SdlInput::keyForButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return keyForChar('K');
        case SDL_CONTROLLER_BUTTON_X:
            return keyForChar('J');
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_START:
            return keyForChar('P');
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return KeyCode::Back;
        default:
            return KeyCode::None;
    }
}

void SdlInput::key(KeyCode code, bool pressed, int device) {
    // Unmapped keys and buttons stop here, so the dispatcher never sees None.
    if (code == KeyCode::None) return;
    Director::getInstance()->getKeyboardDispatcher()->handleKey(code, pressed, device);
}

// Takes drawable pixels with y growing downwards. Without a shared view only y is flipped: on a
// surface 640 high, y 100 becomes 540.
Vec2 SdlInput::design(float x, float y) const {
    const GLView* view = GLView::sharedOpenGLView();
    return view ? view->frameToDesign({x, y}) : Vec2{x, m_pixelHeight - y};
}

void SdlInput::touch(TouchPhase phase, int id, float x, float y) {
    Director::getInstance()->getTouchDispatcher()->handleTouch(phase, id, design(x, y));
}

void SdlInput::wheel(float x, float y, float steps) {
    Director::getInstance()->getTouchDispatcher()->handleWheel(design(x, y), steps);
}

// Forgetting the fingers and the mouse button as well as cancelling means that later moves or
// releases of those presses are ignored, until a new press begins.
void SdlInput::cancelTouches() {
    m_fingers.clear();
    m_mouseDown = false;
    Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
}

// Makes the left stick act as four direction keys, sending a key only when the direction on an
// axis changes. The other axes are ignored.
void SdlInput::axis(const SDL_ControllerAxisEvent& e) {
    KeyCode negative = KeyCode::None, positive = KeyCode::None;
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        negative = KeyCode::Left;
        positive = KeyCode::Right;
    } else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        negative = KeyCode::Up;  // stick y grows downwards
        positive = KeyCode::Down;
    } else {
        return;
    }
    // Kept per controller and axis as -1, 0 or 1, so two pads or the two axes do not disturb each
    // other. An axis seen for the first time starts at 0, centred.
    int& held = m_stick[{e.which, e.axis}];
    // Travel between the two limits matches no branch below and so keeps the held direction.
    int now = held;
    if (e.value <= -kStickPress)
        now = -1;
    else if (e.value >= kStickPress)
        now = 1;
    else if (e.value > -kStickRelease && e.value < kStickRelease)
        now = 0;
    if (now == held) return;
    // The old direction is released before the new one is pressed: a jump from -20000 to 20000 in
    // one event on the x axis sends Left up, then Right down.
    if (held != 0) key(held < 0 ? negative : positive, false, controllerDevice(e.which));
    if (now != 0) key(now < 0 ? negative : positive, true, controllerDevice(e.which));
    held = now;
}

// Returns true for the event types dealt with here, even when the particular event is ignored, and
// false for the rest.
bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key counts as one press, so the system's auto-repeat is swallowed.
            if (e.key.repeat) return true;
            if (e.key.keysym.sym == SDLK_TAB && (e.key.keysym.mod & KMOD_SHIFT))
                key(KeyCode::BackTab, e.type == SDL_KEYDOWN);
            else
                key(keyFor(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        case SDL_TEXTINPUT:
            Director::getInstance()->getKeyboardDispatcher()->handleText(e.text.text);
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // With "natural" scrolling SDL reports the wheel reversed; negating it gives the same
            // sign for the same turn of the wheel.
            const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            int x = 0, y = 0;
            // The pointer is given in window units, so it is scaled in the same way as the mouse
            // events.
            SDL_GetMouseState(&x, &y);
            wheel(float(x) * m_scaleX, float(y) * m_scaleY, float(steps));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also make mouse events; fingers are handled as fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            // Motion and release count only while this is set, so moving the mouse with no button
            // down sends no touch.
            m_mouseDown = true;
            touch(TouchPhase::Began, 0, float(e.button.x) * m_scaleX, float(e.button.y) * m_scaleY);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return true;
            touch(TouchPhase::Moved, 0, float(e.motion.x) * m_scaleX, float(e.motion.y) * m_scaleY);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
                return true;
            m_mouseDown = false;
            touch(TouchPhase::Ended, 0, float(e.button.x) * m_scaleX, float(e.button.y) * m_scaleY);
            return true;
        case SDL_FINGERDOWN: {
            // SDL's finger ids can be arbitrary large numbers, so each new finger gets a small
            // number of its own. 0 is the mouse's.
            const int id = m_nextFinger++;
            m_fingers[e.tfinger.fingerId] = id;
            // SDL gives finger positions as fractions from 0 to 1, so 0.5 on a surface 2272 pixels
            // wide is 1136.
            touch(TouchPhase::Began, id, e.tfinger.x * m_pixelWidth, e.tfinger.y * m_pixelHeight);
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = m_fingers.find(e.tfinger.fingerId);
            // A finger dropped by cancelTouches is no longer in the map, so the rest of its
            // movement is ignored.
            if (it == m_fingers.end()) return true;
            const bool up = e.type == SDL_FINGERUP;
            touch(up ? TouchPhase::Ended : TouchPhase::Moved, it->second, e.tfinger.x * m_pixelWidth,
                  e.tfinger.y * m_pixelHeight);
            if (up) m_fingers.erase(it);
            // Numbering restarts only when no finger is left. With 1 and 2 down, lifting 1 and
            // pressing again gives 3, so the number 2 still held is not given out twice.
            if (m_fingers.empty()) m_nextFinger = 1;
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but in the removal, button and axis
            // events it is the instance id, so the map is keyed by the id asked for here.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                if (m_controllers.count(id)) {
                    // Opening a controller that is already open adds a reference to it; closing
                    // gives that one back and leaves the first in place.
                    SDL_GameControllerClose(c);
                } else {
                    m_controllers[id] = c;
                    log("input: game controller \"%s\"", SDL_GameControllerName(c));
                    Director::getInstance()->getKeyboardDispatcher()->deviceConnected(controllerDevice(id));
                }
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = m_controllers.find(e.cdevice.which); it != m_controllers.end()) {
                SDL_GameControllerClose(it->second);
                m_controllers.erase(it);
                // Both axes of this controller are forgotten. No key release is sent here for a
                // direction still held; the dispatcher is told through deviceRemoved.
                std::erase_if(m_stick, [&](const auto& entry) { return entry.first.first == e.cdevice.which; });
                Director::getInstance()->getKeyboardDispatcher()->deviceRemoved(controllerDevice(e.cdevice.which));
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            key(keyForButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN, controllerDevice(e.cbutton.which));
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(e.caxis);
            return true;
        default:
            return false;
    }
}

}  // namespace engine

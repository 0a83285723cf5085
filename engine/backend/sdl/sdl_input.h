#pragma once

#include <SDL.h>

#include <map>

#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/touch_dispatcher.h"

namespace engine {

class GLView;

// Turns SDL input events into the engine's touches and keys.
//
// Touches: the left mouse button is touch 0; each finger is a touch numbered from 1. Locations go
// through the shared GLView into design points.
// Keys: letters and digits as themselves, arrows, Space, Tab (Shift+Tab is KeyCode::BackTab), Enter,
// F3 and F11; Escape and the phone back key are KeyCode::Back. The mouse wheel goes to the touch
// dispatcher's handleWheel at the pointer. Game controllers press the keys the desktop controls use:
//   d-pad and left stick  -> Left/Right/Up/Down      A -> Space (swing)     B -> 'K' (skill)
//   X -> 'J' (swing)      Y -> Up (jump)            Start -> 'P' (pause)   Back/Guide -> Back
class SdlInput {
  public:
    ~SdlInput();

    // The window's size in its own coordinates and in drawable pixels (they differ on HiDPI).
    void setSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Handles one event; returns true when it was input (and so consumed).
    bool handle(const SDL_Event& e);
    // Drops every touch in flight (the window lost focus).
    void cancelTouches();
    void closeControllers();

    // The key an SDL key stands for, KeyCode::None when the engine does not report it.
    static KeyCode keyFor(SDL_Keycode key);
    static KeyCode keyForButton(Uint8 button);

  private:
    // `device`: 0 the keyboard, else controllerDevice() of the controller.
    void key(KeyCode code, bool pressed, int device = 0);
    // The dispatcher's device number of a controller (0 is the keyboard's).
    static int controllerDevice(SDL_JoystickID id) { return static_cast<int>(id) + 1; }
    void axis(const SDL_ControllerAxisEvent& e);
    // Drawable pixel (x, y), y down, in design points.
    Vec2 design(float x, float y) const;
    // A touch at drawable pixel (x, y), y down.
    void touch(TouchPhase phase, int id, float x, float y);
    // The wheel turned `steps` notches (away from the user positive) with the pointer at (x, y).
    void wheel(float x, float y, float steps);

    float m_scaleX = 1.f, m_scaleY = 1.f;
    float m_pixelWidth = 1.f, m_pixelHeight = 1.f;
    std::map<SDL_FingerID, int> m_fingers;
    int m_nextFinger = 1;
    bool m_mouseDown = false;
    std::map<SDL_JoystickID, SDL_GameController*> m_controllers;
    // Keys held by stick directions, per controller and axis: -1, 0 or +1.
    std::map<std::pair<SDL_JoystickID, int>, int> m_stick;
};

}  // namespace engine

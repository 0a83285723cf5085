#pragma once

#include "Match/AxSeat.h"

// A person at this machine: keys, a controller, the on-screen pad and its buttons press and release
// its buttons as they come (between ticks); the match takes them at the start of the next tick.
class AxPersonSeat : public AxSeat {
  public:
    AxSeatKind kind() const override { return AxSeatKind::Person; }
    AxSeatInput input(const AxGameScene& match, int side) override;
    AxPersonSeat* person() override { return this; }

    void press(std::uint8_t buttons);
    void release(std::uint8_t buttons);
    // Pressed and let go at once (a menu button's tap).
    void tap(std::uint8_t buttons);
    // Holds exactly what `input` holds and presses what it pressed (a helper's hands on this seat's
    // buttons: the whole-game bot's).
    void hold(const AxSeatInput& input);
    // The buttons fingers are on now (the pad follows them also while it takes no touches): a
    // finger's button is held while it stays, and let go when it lifts, wherever the pad was.
    void setFingers(std::uint8_t buttons);
    // Lets go of everything (the controller that held it was unplugged).
    void releaseAll() { release(kSeatAllButtons); }
    std::uint8_t held() const { return m_input.held | m_fingers; }

  private:
    AxSeatInput m_input;
    std::uint8_t m_fingers = 0;
};

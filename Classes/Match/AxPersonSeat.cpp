/*
 * Gathers button changes between ticks into one held mask and one pressed mask; input hands both
 * over and clears only the presses, so each press is reported once.
 */
#include "Match/AxPersonSeat.h"

AxSeatInput AxPersonSeat::input(const AxGameScene&, int) {
    const AxSeatInput now{held(), m_input.pressed};
    m_input.pressed = 0;
    return now;
}

void AxPersonSeat::press(std::uint8_t buttons) {
    // Must come before held is updated: with held 1 and buttons 3, only 2 counts as newly pressed.
    m_input.pressed |= buttons & ~m_input.held;
    m_input.held |= buttons;
}

void AxPersonSeat::release(std::uint8_t buttons) {
    m_input.held &= ~buttons;
}

void AxPersonSeat::tap(std::uint8_t buttons) {
    m_input.pressed |= buttons;
}

void AxPersonSeat::hold(const AxSeatInput& input) {
    m_input.held = input.held;
    m_input.pressed |= input.pressed;
}

void AxPersonSeat::setFingers(std::uint8_t buttons) {
    // A finger lifted while the pad took no touches never told the seat.
    m_input.held &= ~(m_fingers & ~buttons);
    m_fingers = buttons;
}

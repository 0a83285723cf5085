#pragma once

// The game pad's buttons, as bits (a pad can report several held at once). Below ButtonA they are
// directions, from ButtonA on actions.
enum ButtonType {
    ButtonUp = 1,
    ButtonDown = 2,
    ButtonLeft = 4,
    ButtonRight = 8,
    ButtonA = 16,  // the match jumps
    ButtonB = 32,  // the match swings
};

inline bool isDirectionButton(ButtonType type) {
    return type < ButtonA;
}

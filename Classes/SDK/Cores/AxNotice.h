#pragma once

#include <string>

namespace engine {
class Node;
}

// A short message over whatever screen is showing, in the look of the game's message box (its board
// and text colour), that goes by itself after a moment and takes no touch: for news the player must
// not miss but need not answer (a payment that could not be saved, a prize of nothing). A newer
// notice takes the place of one still showing. Without a running scene nothing is shown.
class AxNotice {
  public:
    AxNotice() = delete;

    static constexpr int kTag = 7301;
    static constexpr float kSeconds = 2.5f;  // shown in full, then it fades for a quarter second

    // Shows `text` over the running scene.
    static void show(const std::string& text);
    // Shows the localised text under `key` (AxInterNational), its "%d" (if any) replaced by `number`.
    static void showString(const char* key, int number = 0);
    // The notice on the running scene and its text, for tests; nullptr / "" when none is showing.
    static engine::Node* current();
    static std::string currentText();
};

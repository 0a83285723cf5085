#pragma once

namespace engine {
class MenuItemSprite;
class Node;
}  // namespace engine

// How the program's bots press an on-screen button: as a finger would, by a tap at its centre sent
// through the touch dispatcher, so they can press nothing a person could not.
namespace bot_press {

// True when a person could press the button now: it is shown and enabled.
bool pressable(const engine::MenuItemSprite* item);
// A touch down and up at the centre of `node`, with the touch id `id`.
void tap(const engine::Node* node, int id);

}  // namespace bot_press

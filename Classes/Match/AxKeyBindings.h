#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/keyboard_dispatcher.h"

// Which keys play which control, per player: the one table of the match's keys (the options screen
// edits it through the settings).
//
// Settings keys: "keysplayer1" and "keysplayer2", each a text of five fields in the order of
// AxControl, "left=A;right=D;jump=W;swing=SPACE;skill=S", each field a comma list of key names
// (letters and digits as themselves, LEFT, RIGHT, UP, DOWN, SPACE, ENTER, RCTRL, RSHIFT, PERIOD,
// SLASH). Absent: the defaults below; malformed: a log line and the defaults.
//
// Two players on one keyboard: player 1 A/D move, W jumps, Space swings, S fires the skill; player 2
// the arrow keys move and jump, J (or Right Ctrl, or '.') swings, K (or Right Shift, or '/') fires.
// Letters on the left, the arrows, and the right-hand modifiers sit on separate lines of ordinary
// keyboards, so both players' keys register together. One player alone (against the computer) has
// both tables at once: the arrows or A/D, W or Up, Space or J, K or S, as the game always had.
enum class AxControl : int { Left = 0, Right, Jump, Swing, Skill };
inline constexpr int kControlCount = 5;

struct AxKeyBindings {
    std::array<std::vector<engine::KeyCode>, kControlCount> keys;
    bool operator==(const AxKeyBindings&) const = default;
    // The control `key` plays, if any.
    std::optional<AxControl> controlOf(engine::KeyCode key) const;
};

// `player` 1 or 2.
AxKeyBindings defaultKeyBindings(int player);
// The stored bindings of a player (the defaults when none are stored or they are malformed).
AxKeyBindings storedKeyBindings(int player);
void storeKeyBindings(int player, const AxKeyBindings& bindings);

std::string formatKeyBindings(const AxKeyBindings& bindings);
// Nullopt with `error` set on a malformed text.
std::optional<AxKeyBindings> parseKeyBindings(std::string_view text, std::string& error);

// The keys of a control named as in the game's words ("left", "right", "jump", "swing", "skill",
// "pause") for one player alone on the keyboard (both tables, as the match routes them), as key caps
// joined by " / ": "A / \u2190".
std::string keyCapsFor(const std::string& control);

// "A", "LEFT", "SPACE"...; "" for a key without a name here.
std::string keyName(engine::KeyCode key);
std::optional<engine::KeyCode> keyNamed(std::string_view name);

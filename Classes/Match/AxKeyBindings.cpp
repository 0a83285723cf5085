/*
 * Turns each player's key table into settings text and back, and answers which control a key
 * plays. Loading reads the stored text and parses it, and falls back to the default table when the
 * text is empty or malformed; storing formats the table and flushes the settings. Everything is
 * indexed by AxControl's value, so the names, the default rows and the text's fields must all keep
 * that order.
 */
#include "Match/AxKeyBindings.h"

#include <algorithm>
#include <iterator>

#include "Data/AxSettingsKeys.h"
#include "engine/base/log.h"

using engine::KeyCode;
using engine::keyForChar;

namespace {

// The index is the AxControl value. These words are also the field names in the stored text, so
// renaming one makes texts already stored unreadable.
constexpr const char* kControlNames[kControlCount] = {"left", "right", "jump", "swing", "skill"};

struct NamedKey {
    const char* name;
    KeyCode key;
};
// Searched before the single letters and digits, in both directions, so a key and its name must
// stay a unique pair.
const NamedKey kNamedKeys[] = {
    {"LEFT", KeyCode::Left},        {"RIGHT", KeyCode::Right},          {"UP", KeyCode::Up},
    {"DOWN", KeyCode::Down},        {"SPACE", KeyCode::Space},          {"ENTER", KeyCode::Enter},
    {"RCTRL", KeyCode::RightCtrl},  {"RSHIFT", KeyCode::RightShift},    {"PERIOD", KeyCode{'.'}},
    {"SLASH", KeyCode{'/'}},
};

// Any number other than 2 means player 1.
const settings::Key<const char*>& keyOf(int player) {
    return player == 2 ? settings::kKeysPlayer2 : settings::kKeysPlayer1;
}

// Always gives at least one part: an empty text gives one empty part, and "A,,B" gives three with
// an empty one in the middle. The parts point into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(by, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

// A key bound to two controls plays the one that comes first in AxControl.
std::optional<AxControl> AxKeyBindings::controlOf(KeyCode key) const {
    for (int c = 0; c < kControlCount; ++c)
        if (std::find(keys[c].begin(), keys[c].end(), key) != keys[c].end()) return static_cast<AxControl>(c);
    return std::nullopt;
}

AxKeyBindings defaultKeyBindings(int player) {
    AxKeyBindings b;
    if (player == 2) {
        b.keys = {{{KeyCode::Left},
                   {KeyCode::Right},
                   {KeyCode::Up},
                   {keyForChar('J'), KeyCode::RightCtrl, KeyCode{'.'}},
                   {keyForChar('K'), KeyCode::RightShift, KeyCode{'/'}}}};
    } else {
        b.keys = {{{keyForChar('A')}, {keyForChar('D')}, {keyForChar('W')}, {KeyCode::Space}, {keyForChar('S')}}};
    }
    return b;
}

// A key without a name gives "", which keyNamed refuses, so a table must hold only keys named here
// if its text is to be read back.
std::string keyName(KeyCode key) {
    for (const NamedKey& n : kNamedKeys)
        if (n.key == key) return n.name;
    const int c = static_cast<int>(key);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return std::string(1, static_cast<char>(c));
    return "";
}

std::optional<KeyCode> keyNamed(std::string_view name) {
    for (const NamedKey& n : kNamedKeys)
        if (name == n.name) return n.key;
    // Only capitals and digits count as single-character names; "a" is no key.
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return keyForChar(c);
    }
    return std::nullopt;
}

// Player 2's defaults give
// "left=LEFT;right=RIGHT;jump=UP;swing=J,RCTRL,PERIOD;skill=K,RSHIFT,SLASH". Each control needs at
// least one key: an empty list writes "jump=", which parseKeyBindings rejects.
std::string formatKeyBindings(const AxKeyBindings& b) {
    std::string out;
    for (int c = 0; c < kControlCount; ++c) {
        if (c) out += ';';
        out += kControlNames[c];
        out += '=';
        for (std::size_t i = 0; i < b.keys[c].size(); ++i) {
            if (i) out += ',';
            out += keyName(b.keys[c][i]);
        }
    }
    return out;
}

std::optional<AxKeyBindings> parseKeyBindings(std::string_view text, std::string& error) {
    const std::vector<std::string_view> fields = split(text, ';');
    // Exactly four semicolons are allowed; a trailing one makes a sixth, empty field and fails the
    // whole text.
    if (fields.size() != kControlCount) {
        error = "not five controls";
        return std::nullopt;
    }
    AxKeyBindings b;
    for (int c = 0; c < kControlCount; ++c) {
        const std::string_view field = fields[c];
        const std::string prefix = std::string(kControlNames[c]) + "=";
        // A field shorter than the prefix simply compares unequal, as substr stops at the field's
        // end.
        if (field.substr(0, prefix.size()) != prefix) {
            error = "control " + std::to_string(c + 1) + " is not " + kControlNames[c];
            return std::nullopt;
        }
        // One bad name rejects the whole table, so no half-read bindings are ever returned.
        for (std::string_view name : split(field.substr(prefix.size()), ',')) {
            const std::optional<KeyCode> key = keyNamed(name);
            if (!key) {
                error = "\"" + std::string(name) + "\" is not a key";
                return std::nullopt;
            }
            b.keys[c].push_back(*key);
        }
    }
    return b;
}

AxKeyBindings storedKeyBindings(int player) {
    const std::string text = settings::get(keyOf(player));
    // An empty setting counts as none stored and gives the defaults without a log line.
    if (text.empty()) return defaultKeyBindings(player);
    std::string error;
    std::optional<AxKeyBindings> b = parseKeyBindings(text, error);
    if (b) return *b;
    engine::log("settings: \"%s\" is unusable (%s); player %d plays with the default keys", keyOf(player).name,
                error.c_str(), player);
    return defaultKeyBindings(player);
}

void storeKeyBindings(int player, const AxKeyBindings& bindings) {
    settings::set(keyOf(player), formatKeyBindings(bindings));
    settings::flush();
}

std::string keyCapsFor(const std::string& control) {
    // Pause is in neither player's table; its key is fixed.
    if (control == "pause") return engine::keyLabel(keyForChar('P'));
    // The comparison is by text, not by pointer, because one operand is a std::string.
    const auto* named = std::find(std::begin(kControlNames), std::end(kControlNames), control);
    if (named == std::end(kControlNames)) return "?";
    const int c = static_cast<int>(named - std::begin(kControlNames));
    std::string out;
    // Player 1's keys come first, then player 2's, read from the settings on each call, so a
    // rebinding shows the next time the caps are asked for.
    for (int player : {1, 2}) {
        const AxKeyBindings bindings = storedKeyBindings(player);
        for (KeyCode key : bindings.keys[c]) {
            if (!out.empty()) out += " / ";
            out += engine::keyLabel(key);
        }
    }
    return out;
}

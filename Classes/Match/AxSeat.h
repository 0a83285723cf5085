#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class AxGameScene;
class AxComputerSeat;
class AxPersonSeat;

// Who plays one side of a match. The match knows no more of its players than this.
//
// Every tick, first thing (before the physics step, the actions and the match's own update), the
// match asks each side's seat for the buttons it holds (input()) and takes them through one path:
// the same presses and releases a finger on the game pad gives, with the same checks (a disabled
// pad, a hidden button or a pop-up over it takes nothing). A seat never acts on the match itself.
//
// Rules for every seat, so a remote player and a rolled-back tick can stand in for any of them:
// - input() is a function of the match as it stands and the seat's own state (its own generator,
//   what it recorded or received): it never draws from the match's
//   numbers (AxGameScene::random);
// - all of a tick's input is in the returned value: buttons held, and buttons pressed since the
//   last tick (so a tap shorter than a tick, or a release and a new press in one tick, still shows).
//
// The computer is the one seat with rules of its own instead of buttons (a hit roll, sure hits, its
// step cap, its own serve and super hit, its shots): the match hands it its turns at the points the
// rules name (see AxComputerSeat); it holds no buttons.

// The buttons of a side, as bits.
enum AxSeatButton : std::uint8_t {
    kSeatLeft = 1,
    kSeatRight = 2,
    kSeatJump = 4,
    kSeatSwing = 8,
    kSeatSkill = 16,  // fires a full power bar's super hit
    kSeatAuto = 32,   // player 1's auto-mode switch
    kSeatAllButtons = 63,
};

// One tick of a side's input.
struct AxSeatInput {
    std::uint8_t held = 0;     // AxSeatButton bits down now
    std::uint8_t pressed = 0;  // bits pressed since the last tick, even if let go again since
    bool operator==(const AxSeatInput&) const = default;
};

enum class AxSeatKind : std::uint8_t { Person = 0, Computer = 1, Bot = 2, Remote = 3 };

// "person", "computer", "bot", "remote": the names on the command line and in replay files.
const char* seatKindName(AxSeatKind kind);
std::optional<AxSeatKind> seatKindNamed(std::string_view name);

class AxSeat {
  public:
    virtual ~AxSeat() = default;
    virtual AxSeatKind kind() const = 0;
    // The side's input this tick. `side` is 1 (left) or 2 (right).
    virtual AxSeatInput input(const AxGameScene& match, int side) = 0;
    // The computer's rules, if this seat plays by them.
    virtual AxComputerSeat* computer() { return nullptr; }
    // The buttons a person at this machine presses, if this seat takes them (the match asks every
    // tick, several times: a virtual call, where a cast would walk the class tree each time).
    virtual AxPersonSeat* person() { return nullptr; }
};

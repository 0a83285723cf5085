#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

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

// A seat's own state at one tick, for the match's saved state: its fields' bytes (a bot's plans and
// its generator), copied in and out whole. Fixed in size, so saving allocates nothing.
struct AxSeatState {
    static constexpr std::size_t kBytes = 5120;
    std::array<unsigned char, kBytes> bytes{};
    std::size_t size = 0;
    template <class T>
    void put(const T& fields) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= kBytes);
        std::memcpy(bytes.data(), &fields, sizeof(T));
        size = sizeof(T);
    }
    // False, and `fields` untouched, when what was put is not a T.
    template <class T>
    bool take(T& fields) const {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= kBytes);
        if (size != sizeof(T)) return false;
        std::memcpy(&fields, bytes.data(), sizeof(T));
        return true;
    }
};

class AxSeat {
  public:
    virtual ~AxSeat() = default;
    // What the seat keeps from tick to tick that decides its input, into the match's saved state and
    // back. None by default: a person's buttons are the machine's (a key held stays held across a
    // restore), and the computer decides from the match alone.
    virtual AxSeatKind kind() const = 0;
    // The side's input this tick. `side` is 1 (left) or 2 (right).
    virtual AxSeatInput input(const AxGameScene& match, int side) = 0;
    // The computer's rules, if this seat plays by them.
    virtual AxComputerSeat* computer() { return nullptr; }
    // The buttons a person at this machine presses, if this seat takes them (the match asks every
    // tick, several times: a virtual call, where a cast would walk the class tree each time).
    virtual AxPersonSeat* person() { return nullptr; }
    virtual void saveState(AxSeatState& out) const { out.size = 0; }
    virtual void restoreState(const AxSeatState&) {}
};

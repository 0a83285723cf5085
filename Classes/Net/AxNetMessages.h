#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// The messages two copies of the game exchange online, and their bytes. Only the handshake, the
// inputs (with their acknowledgements, the clock echo for the round trip and the state hash) and a
// goodbye ever travel: nothing names a file, a size to allocate or a path.
//
// Every number is little-endian and of a fixed width; a message is exactly as long as its fields say.
// The decoder checks every field against the rules before anything else sees it.

// Bumped when the bytes of a message change.
inline constexpr std::uint16_t kNetProtocolVersion = 1;
// The largest datagram either side sends or reads (far under one Ethernet frame).
inline constexpr std::size_t kNetMaxPacketBytes = 1024;
// How many ticks one packet repeats.
inline constexpr int kNetMaxTicksPerPacket = 48;
// The buttons of a side, as bits: left, right, jump, swing, skill, auto (the match's seat buttons).
inline constexpr std::uint8_t kNetAllButtons = 63;
// The wearable items of an outfit (hat, clothes, pants, shoes, racket), the character apart.
inline constexpr int kNetOutfitItems = 5;

// What exists in this game, to check a peer's choices against: the characters, the items of each
// wearable type, the computer's levels.
struct AxNetLimits {
    int characters = 10;
    std::array<int, kNetOutfitItems> items{};
    int levels = 3;
};

enum class AxNetRole : std::uint8_t { Host = 0, Join = 1 };

// The first message of each side.
struct AxNetHello {
    std::uint16_t program = 0;   // the program's version
    std::uint16_t protocol = 0;  // kNetProtocolVersion
    std::uint16_t rules = 0;     // the version of the match's rules
    AxNetRole role = AxNetRole::Host;
    std::uint32_t seed = 0;  // the host's seed for the match (a joining side sends 0)
    std::uint8_t character = 0;
    std::array<std::uint8_t, kNetOutfitItems> outfit{};  // item index per wearable type
    std::uint8_t level = 0;                              // 0: none, else the level chosen
    bool operator==(const AxNetHello&) const = default;
};

// One side's input in one tick: the buttons held, and those pressed since the last tick (so a tap
// shorter than a tick still shows).
struct AxNetTickInput {
    std::uint8_t held = 0;
    std::uint8_t pressed = 0;
    bool operator==(const AxNetTickInput&) const = default;
};

// The inputs of the sender not yet acknowledged, and what it holds of the receiver's.
struct AxNetInputs {
    std::uint16_t match = 0;      // the number of the match in the session, from 1; 0 between them
    std::uint32_t sentAt = 0;     // the sender's clock (ms, wrapping)
    std::uint32_t echo = 0;       // the last `sentAt` the sender received, 0 for none yet
    std::uint16_t echoHeld = 0;   // ms between receiving `echo` and sending this
    std::uint32_t ack = 0;        // every tick of the receiver's up to this one has arrived
    std::uint8_t delay = 0;       // the sender's input delay now, in ticks
    std::uint32_t firstTick = 0;  // the tick of ticks[0], from 1
    std::uint8_t tickCount = 0;
    std::array<AxNetTickInput, kNetMaxTicksPerPacket> ticks{};
    std::uint32_t hashTick = 0;  // the sender's latest state hash and its tick; 0: none yet
    std::uint64_t hash = 0;
    bool operator==(const AxNetInputs&) const = default;
};

enum class AxNetGoodbyeReason : std::uint8_t {
    Left = 0,             // the player left the match
    OutOfStep = 1,        // the sender saw the hashes differ
    VersionMismatch = 2,  // the handshake found other versions
    BadPackets = 3,       // the sender had enough of the receiver's bad packets
    Done = 4,             // the session played what it was asked to
};
inline constexpr int kNetGoodbyeReasons = 5;

struct AxNetGoodbye {
    AxNetGoodbyeReason reason = AxNetGoodbyeReason::Left;
    std::uint32_t tick = 0;  // for OutOfStep: the tick whose hashes differed
    bool operator==(const AxNetGoodbye&) const = default;
};

using AxNetMessage = std::variant<AxNetHello, AxNetInputs, AxNetGoodbye>;

std::vector<std::uint8_t> encodeNetMessage(const AxNetMessage& message);
// The message, or nullopt with `error` set to a few words naming the first rule the bytes broke.
std::optional<AxNetMessage> decodeNetMessage(std::span<const std::uint8_t> bytes, const AxNetLimits& limits,
                                             std::string& error);

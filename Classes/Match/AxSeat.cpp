/*
 * Maps seat kinds to names and back through one table indexed by the enum's value, so its order
 * must follow AxSeatKind.
 */
#include "Match/AxSeat.h"

namespace {
constexpr const char* kKindNames[] = {"person", "computer", "bot", "remote"};
}

const char* seatKindName(AxSeatKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < sizeof kKindNames / sizeof kKindNames[0] ? kKindNames[i] : "unknown";
}

std::optional<AxSeatKind> seatKindNamed(std::string_view name) {
    for (std::size_t i = 0; i < sizeof kKindNames / sizeof kKindNames[0]; ++i)
        if (name == kKindNames[i]) return static_cast<AxSeatKind>(i);
    return std::nullopt;
}

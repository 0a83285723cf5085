/*
 * Keeps one row of rules per level, in the order of AxLevel because the level's value is the
 * index.
 */
#include "Match/AxComputerLevel.h"

namespace {

constexpr AxLevelRules kRules[] = {
    // easy
    {1.8f, 0.6f, 1, 0.75f, 0.45f, false},
    // normal
    {1.f, 1.f, 3, 1.f, 1.f, false},
    // hard
    {1.f, 1.f, 3, 1.15f, 1.6f, true},
};

}  // namespace

const AxLevelRules& levelRules(AxLevel level) {
    const auto i = static_cast<std::size_t>(level);
    // A value beyond the table, such as 3, gets Normal's row.
    return kRules[i < sizeof kRules / sizeof kRules[0] ? i : static_cast<std::size_t>(AxLevel::Normal)];
}

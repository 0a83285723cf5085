#pragma once

// The version of the match's rules: what a match does with a given seed and given input. A replay
// records it and plays only under the same rules, so a replay made before a change of the rules is
// refused by name instead of going its own way. Bump it with every change that moves a seeded match.
constexpr int kMatchRulesVersion = 1;

#pragma once

// The version of the match's rules: what a match does with a given seed and given input. A replay
// records it and plays only under the same rules, so a replay made before a change of the rules is
// refused by name instead of going its own way. Bump it with every change that moves a seeded match.
// 2: the computer's easy and hard levels play by rules of their own (normal's matches are as under 1).
// 3: the match draws from a generator of its own (AxMatchRandom), seeded from the match's seed, not
//    from rand(): every seeded match plays another way.
// 4: the bananas are the players' own bodies, switched on and off (a match with the monkey moves by a
//    tick here and there), and the state hash covers the rule timers, the match's numbers and the
//    skills' clocks.
constexpr int kMatchRulesVersion = 4;

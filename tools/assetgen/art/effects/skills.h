#pragma once

#include <vector>

#include "tools/assetgen/sheet.h"

// The ten skill animations, one family "effect%02d" per character (skill) index, drawn with at
// least the frame counts the match plays.
namespace assetgen::effects {

inline constexpr int kSkills = 10;

// The frames of one skill's family (0 fist, 1 accelerate, 2 monkey, 3 fog, 4 magic, 5 vampire,
// 6 scientist, 7 amazon, 8 assassin, 9 ice).
std::vector<Frame> skillFrames(int skill);

// Families by skill (skills_strike.cpp and skills_spell.cpp).
std::vector<Frame> fistFrames();
std::vector<Frame> accelerateFrames();
std::vector<Frame> monkeyFrames();
std::vector<Frame> fogFrames();
std::vector<Frame> magicFrames();
std::vector<Frame> vampireFrames();
std::vector<Frame> scientistFrames();
std::vector<Frame> amazonFrames();
std::vector<Frame> assassinFrames();
std::vector<Frame> iceFrames();

}  // namespace assetgen::effects

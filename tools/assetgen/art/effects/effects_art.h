#pragma once

#include <vector>

#include "tools/assetgen/art/sheets.h"
#include "tools/assetgen/captions.h"

// The groups of the match's effects and screens; matchEffectsArt (effects_art.cpp) draws them side
// by side and gathers them into their sheets.
namespace assetgen::effects {

// "halo00" 00..07 (the armed super hit) and "halo01" 00..06 (the super hit itself).
std::vector<Frame> haloFrames(int halo);
// The super hit's beams "effect_light00.png" .. "effect_light09.png", one per skill.
std::vector<Frame> beamFrames();
// The spark family of every hit, "BigSpark_mc0001.png" .. "0006".
std::vector<Frame> hitFrames();
// The hit flash "hiteff.png".
Frame hitFlashFrame();
// The small looping marks: skill-ready fire, tutorial pointer, dizzy stars.
std::vector<Frame> smallAnimFrames();
// Single pictures shown on the court: fog bank, question mark, bubbles, faces, win and lose.
std::vector<Frame> courtSignFrames(const Captions& captions);
// The HUD: score board, player panels, game pad, option buttons, badges and tips.
std::vector<Frame> hudFrames(const Captions& captions);
// The pause and result panels, their buttons and the unlock padlock ("gamelayer/gamepause").
std::vector<Frame> pauseFrames(const Captions& captions);
// The HUD's stand-alone pictures: power bar images and the match digit images.
std::vector<StandaloneImage> hudImages();

}  // namespace assetgen::effects

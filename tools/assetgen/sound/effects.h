#pragma once

#include <vector>

#include "dsp.h"

namespace snd {

// One sound effect: its file under sound/, how it is made, and the peak it is mixed to (quiet
// interface clicks, loud impacts), so the effects sit at sensible levels against each other.
struct Effect {
    const char* file;
    Samples (*make)();
    float peak;
};

// Every effect the game plays or preloads.
const std::vector<Effect>& effectList();

// Menus and rewards (effects_ui.cpp).
Samples normalClick();
Samples superClick();
Samples startGame();
Samples nextChime();
Samples choosePlayer();
Samples equip();
Samples buyEquip();
Samples scoreChime();
Samples winFanfare();
Samples loseTrombone();
Samples fullArpeggio();
Samples levelUp();
Samples coinUpdate();
Samples turntable();
Samples turntableRewards();

// The court (effects_match.cpp).
Samples whistle();
Samples swingSpike();
Samples swingNormal();
Samples shotClear();
Samples superHit();
Samples dizzy();
Samples hitNet();
Samples jumpHitMale();
Samples jumpHitFemale();
Samples screamMale();
Samples screamFemale();

}  // namespace snd

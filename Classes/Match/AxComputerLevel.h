#pragma once

#include "Match/AxComputerSeat.h"

// What sets the computer's levels apart. Normal is the computer's own rules as they stand; easy gives
// the player room (it waits further from the shuttle, steps slower, connects less surely and fires
// fewer super hits); hard reads the flight and aims its shots (AxHardComputer).
struct AxLevelRules {
    float deadZone;    // times the dead zone of (skill + 20) x 2 points it waits in
    float stepShare;   // its step is at most this share of its walking speed (1: its full speed)
    int sureHits;      // hit attempts after each serve that always connect
    float hitShare;    // a later attempt connects at this share of the roll's chance (0.6 + skill / 20)
    float powerShare;  // share of every gain of its power bar it takes: how soon its super hit is armed
    bool readsFlight;  // plays by reading the flight and aiming (hard), not by following the shuttle
};

const AxLevelRules& levelRules(AxLevel level);

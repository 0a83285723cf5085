#pragma once

#include <string>

#include "Match/AxReplayFile.h"

class AxGameScene;

// The start of the replay of the match about to be built: its seed, both outfits as they are worn
// now, and the score the match carries in. The seats, the inputs and the end are the match's to add.
AxReplay replayOfMatchAboutToStart(unsigned seed);

// The seats and the level as the match has them, and its end as it stands now (its tick and hash).
void closeReplay(AxReplay& replay, const AxGameScene& match);

// Before a replay's match is built: player 1 wears its outfit (in memory only: the save keeps its own
// choice), the opponent its outfit, the score it carried in is carried in again, and the next
// match's right side and level are the replay's.
void dressForReplay(const AxReplay& replay);

// The replay's seats on its match, once built: the computer plays by its own rules again, every other
// side's recorded input plays back.
void seatReplay(AxGameScene& match, const AxReplay& replay);

// "" when every item of both of the replay's outfits is one of this save's; else what is not.
std::string missingReplayItem(const AxReplay& replay);

// The match went back to its state of `tick`: what the replay heard of later ticks goes (they are
// heard again as they are played again).
void forgetReplayAfter(AxReplay& replay, std::uint64_t tick);

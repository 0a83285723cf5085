#pragma once

#include "Match/AxReplayFile.h"

class AxGameScene;

// The start of the replay of the match about to be built: its seed, both outfits as they are worn
// now, and the score the match carries in. The seats, the inputs and the end are the match's to add.
AxReplay replayOfMatchAboutToStart(unsigned seed);

// The seats and the level as the match has them, and its end as it stands now (its tick and hash).
void closeReplay(AxReplay& replay, const AxGameScene& match);

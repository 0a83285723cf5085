#pragma once

class AxGameScene;

// What changes in a match against a remote player: nothing of it reaches the save (no coins, task
// counts, unlocks, scores or offers: a match over the network cannot farm rewards, and each side's
// save is its own), and nothing holds one side still while the other plays on (no pause, no task
// board, no wheel, no gift box). The back key asks whether to leave instead.
bool isOnlineMatch(const AxGameScene& match);

// The back key in an online match: the first press asks (a notice: press again to leave), a second
// within the notice's time leaves the session. True when this press left.
bool askToLeaveOnline(const AxGameScene& match);

#pragma once

// The player's local records, per player-1 character, from the settings store (the trophy button
// shows them on a desktop, where no leaderboard service answers).
struct AxRecord {
    int matches = 0;
    int wins = 0;
    int rallies = 0;
    int smashes = 0;
    int superHits = 0;
    int bestScore = 0;
};

// One finished match of player 1 with `character`.
struct AxMatchRecord {
    int character = 0;
    bool won = false;
    int score = 0;
    int rallies = 0;
    int smashes = 0;
    int superHits = 0;
};

namespace records {

AxRecord read(int character);
// Every character's record added up; the best score is the best of them.
AxRecord total();
// Adds a match to its character's record and flushes the store.
void note(const AxMatchRecord& match);

}  // namespace records

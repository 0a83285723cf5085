#pragma once

// What the result layer shows of a finished match: player 1's running score and both round counts.
struct AxResultData {
    int score = 0;
    int player1Rounds = 0;
    int player2Rounds = 0;
    // Two people played: the result names the winner and pays nothing.
    bool twoPlayers = false;

    // A draw in rounds (never reached by play) counts as a loss.
    bool lost() const { return player2Rounds >= player1Rounds; }
};

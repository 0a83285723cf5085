#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Match/AxGameScene.h"
#include "tests/support/game_harness.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

class AxGameBall;
class AxGamePlayer;

namespace testing_support {

// A booted game whose first scene is a match, with the tutorial already done (a save that says so)
// and rand() seeded, so that a test plays a real match from its first banner. Every test fails on a
// log line of a picture or file that was not found.
class MatchTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // What the save holds before the game boots (the tutorial is off unless a test says otherwise).
    virtual std::string savedSettings() const;
    virtual unsigned seed() const { return 1; }

    AxGameScene* scene() const;
    AxGameBall* ball() const;
    AxGamePlayer* player1() const;
    AxGamePlayer* player2() const;
    float halfWidth() const { return 568.f; }
    void step(int ticks = 1) { m_game->step(ticks); }
    // Steps until `done` holds; false when it did not within `ticks`.
    bool stepUntil(const std::function<bool()>& done, int ticks);
    // Through the round banner to the serve set-up of whoever serves.
    void waitForServe();
    // Player 1 serves by pressing the hit button, and the serve is in the air.
    void serve();
    // The shuttle at rest at (x, y) points, in play, and player 1 allowed to hit it next.
    void giveShuttleToPlayer1(float x, float y);
    // The same for either player.
    void giveShuttleTo(bool toPlayer1, float x, float y);
    // Both players' bodies on the floor at these x (points).
    void standPlayers(float x1, float x2);
    // Player 1 wins (or loses) points as the notification would give them, each one's aftermath
    // played out, until the score reaches `points` or the match ends.
    void winPoints(bool player1, int points);
    int effectsPlayed(const std::string& file) const;
    // The "Round N" banner text shown, or "".
    std::string roundBanner() const;

    std::unique_ptr<TempDir> m_save;
    std::unique_ptr<GameHarness> m_game;
    LogCapture m_log;
};

}  // namespace testing_support

#pragma once

class AxGameScene;

// The hard computer's play on the right side. It reads the shuttle's flight as the autoplay bot does
// (readFlight), walks at its full speed to where the shuttle will come down, jumps to smash a shuttle
// that passes high near it, and goes back home while its own shot is on the other side. It aims: of
// the shots it can play from where it meets the shuttle (clears, drops and, from a jump, smashes), it
// picks the one that lands furthest out of the other player's reach in the time the flight leaves,
// so rallies end in winners instead of going on until someone misses.
//
// What it draws is the match's own numbers (AxGameScene::random), at its hits only, so a match against it is a function of the
// match's seed as against any level.
class AxHardComputer {
  public:
    // Every tick of a rally, the shuttle over either half.
    void rallyTurn(AxGameScene& match, float dt);
    // The velocity (m/s) of its hit of the shuttle at (X, Y) points; `jumping`: a jump hit.
    void shot(AxGameScene& match, float X, float Y, bool jumping, float& vx, float& vy);

  private:
    // Steps towards `x` (seen from the left, points), at its full speed.
    void walkTowards(AxGameScene& match, float x, float dt);
};

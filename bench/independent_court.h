#pragma once

// A badminton court in plain Box2D, written apart from the game: nothing of the game's code, its
// physics binding or its shape file is used. It stands for "bare physics" in the match bench: the
// bodies the match builds (floor, side walls and ceiling, the net, two upright players, two rackets,
// the shuttle's feathers pinned to a heavy head), the air around the feathers (lift and drag below a
// surface high above the court, partly above it as the feathers leave it), and hands that play a
// rally the way the match's bots do (walk under the shuttle, jump for high ones, swing, serve again
// once it lies on the floor). No randomness: two courts play the same rallies.
#include <memory>

#include <box2d/box2d.h>

namespace bench {

class IndependentCourt {
  public:
    IndependentCourt();
    ~IndependentCourt();

    // One tick of 1/60 s: the hands, the air, then the world's step.
    void tick();

    b2World& world() { return *m_world; }
    int serves() const { return m_serves; }
    int returns() const { return m_returns; }

  private:
    void hold(int side);
    void serve(int side);
    void walkAndJump(int side, b2Vec2 shuttle);
    void swingIfInReach(int side, b2Vec2 shuttle);
    void placeRacket(int side);
    void blowAir();

    std::unique_ptr<b2World> m_world;
    b2Body* m_players[2] = {};
    b2Body* m_rackets[2] = {};
    b2Body* m_feathers = nullptr;
    b2Body* m_head = nullptr;
    int m_tick = 0;
    int m_serves = 0;
    int m_returns = 0;
    int m_lastHitter = -1;
    int m_shotInRally = 0;
    int m_lyingTicks = 0;
    int m_heldTicks = 0;
    int m_flightTicks = 0;
    float m_swingAngle[2] = {0.f, 0.f};  // degrees
    int m_swingTicks[2] = {0, 0};         // left in the swing
};

}  // namespace bench

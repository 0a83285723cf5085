#pragma once

// The court of a match as bare Box2D, and the hands that play it: what the physics benches step.
//
// The bodies are the match's: floor, side walls and ceiling where the wall object puts them, the net,
// two upright players, their rackets (dynamic bodies the match places at its players every tick, with
// their velocity zeroed) and the shuttlecock's feathers pinned to its heavy head where the shuttle
// object pins them, in the air the match blows around the feathers. `CourtRally` moves them as the
// match would, through the bodies only, so a bare world and one built through the binding are played
// identically and their flights can be compared.
#include <memory>

#include <box2d/box2d.h>

#include "SDK/Tools/TxBox2d/b2BuoyancyController.h"
#include "SDK/Tools/TxBox2d/b2Controller.h"

namespace bench {

constexpr float kWidth = 1136.f;  // the design size the court is laid out on
constexpr float kHeight = 640.f;
constexpr float kTickSeconds = 1.f / 60.f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

inline b2Vec2 points(float x, float y) {
    return b2Vec2(x / 32.f, y / 32.f);
}

// The shuttle's head as the shuttle object makes it: a heavy circle at the feathers' origin, pinned
// there, in the feathers' collision group.
b2Body* addShuttleHead(b2World* world, b2Body* feathers);

// The bodies the match moves by hand.
struct CourtBodies {
    b2Body* players[2] = {};  // left, right
    b2Body* rackets[2] = {};
    b2Body* feathers = nullptr;
    b2Body* head = nullptr;
};

// Plays a court: serves from alternate sides, players walking under the shuttle (moved by transform,
// as the match moves them) and jumping for high ones, swings that send it back when it comes within
// reach, the rackets following their players through the match's swing angles. No randomness: the
// choices cycle, so two courts given the same bodies play the same rallies.
class CourtRally {
  public:
    explicit CourtRally(const CourtBodies& bodies) : m_bodies(bodies) {}
    // The hands of one tick, before the world steps.
    void tick();
    int serves() const { return m_serves; }
    int returns() const { return m_returns; }

  private:
    void serve(int side);
    void walkAndJump(int side, float ballX, float ballY);
    void swingIfInReach(int side, float ballX, float ballY);
    void placeRacket(int side);

    CourtBodies m_bodies;
    int m_tick = 0;
    int m_serves = 0;
    int m_returns = 0;
    int m_lastHitter = -1;
    int m_groundedTicks = 0;                 // ticks the shuttle has lain low since the last shot
    float m_racketAngle[2] = {-10.f, 10.f};  // degrees, at the end of a swing
    bool m_swinging[2] = {false, false};
};

// The court in a bare b2World with its own controller world for the air, stepped as the binding
// steps: air first, then the world.
struct BareCourt {
    BareCourt();
    void tick();

    std::unique_ptr<b2World> world;
    std::unique_ptr<b2ControllerWorld> air;
    CourtBodies bodies;
    std::unique_ptr<CourtRally> rally;
};

}  // namespace bench

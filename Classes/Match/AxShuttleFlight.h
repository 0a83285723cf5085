#pragma once

#include <box2d/box2d.h>

class AxGameBall;

// Where the shuttle is going, worked out the way a player reads a flight: the head and its feathers
// taken as one body falling under gravity through the match's air, which lifts the feathers and
// brakes them in proportion to their speed (the air ends 700 points up; above it the shuttle flies
// almost free). It turns at the side walls; the net, the players and the rackets are not foreseen. Units are
// the match's points and ticks.
class AxShuttleFlight {
  public:
    // The flight as the shuttle's two bodies show it now; a shuttle without bodies stands still.
    explicit AxShuttleFlight(const AxGameBall& ball);
    // A flight from a head position (points) and the velocity of the whole shuttle (m/s).
    AxShuttleFlight(float x, float y, const b2Vec2& velocity, float gravity = -50.f);

    // One tick further.
    void step(float dt = 1.f / 60.f);
    float x() const { return m_p.x; }  // points
    float y() const { return m_p.y; }
    b2Vec2 velocity() const { return m_v; }  // m/s

  private:
    b2Vec2 m_p;  // points
    b2Vec2 m_v;  // m/s
    float m_gravity;
    float m_middle;  // the net's x, points
};

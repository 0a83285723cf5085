#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

// A super shot in flight: who hit it, where on the court it comes down (points) and the direction of
// its light beam (radians). Handed to the beam's timed call that puts the shuttle back in play.
class AxSuperBall : public engine::Ref {
  public:
    static AxSuperBall* create(bool isPlayer1, const engine::Vec2& position, float angle);
    bool init() { return true; }
    void initSuperBall(bool isPlayer1, const engine::Vec2& position, float angle);

    bool isPlayer1() const { return m_bIsPlayer1; }
    const engine::Vec2& getPosition() const { return m_position; }
    float getAngle() const { return m_fAngle; }

  private:
    bool m_bIsPlayer1 = false;
    engine::Vec2 m_position;
    float m_fAngle = 0.f;
};

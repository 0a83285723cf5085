#pragma once

#include "SDK/Tools/TxBox2d/GB2Collision.h"
#include "SDK/Tools/TxBox2d/GB2Node.h"

// A banana of the monkey skill: it passes through the side walls (group -2), lands on the floor,
// fades after 5 s and is gone 6 s after it was thrown (its thrower's clock says when). Each player has
// two, made with the player and switched on and off, never made or destroyed in a match: a saved
// match state (rollback) holds the world whole, which the same bodies must be in.
class AxGameBanana : public gbox2d::GB2Node {
  public:
    static AxGameBanana* create();
    bool init() override { return initBanana(); }
    virtual bool initBanana();
    const char* nameForObject() const override { return "AxGameBanana"; }

    bool isLanded() const { return m_bLanded; }
    void setLanded(bool landed) { m_bLanded = landed; }
    // Thrown from `p` (metres) at `v` (m/s): switched on and shown.
    void throwFrom(const b2Vec2& p, const b2Vec2& v);
    // Switched off and hidden (not inside a physics step).
    void putAway();

    void beginContactWithAxGameWall(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);

  private:
    bool m_bLanded = false;
};

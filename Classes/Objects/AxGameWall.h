#pragma once

#include "SDK/Tools/TxBox2d/GB2Node.h"

// The floor (the node's own body, the only one that reports contacts as AxGameWall), the two side
// walls and the ceiling of the court, sized from the visible area. No sprite.
class AxGameWall : public gbox2d::GB2Node {
  public:
    // Not autoreleased: the caller owns the returned wall (release it when the match ends).
    static AxGameWall* create();
    bool init() override;
    const char* nameForObject() const override { return "AxGameWall"; }

    b2Body* getLeftWall() const { return m_pLeftWall; }
    b2Body* getRightWall() const { return m_pRightWall; }
    b2Body* getCeiling() const { return m_pCeiling; }

  private:
    b2Body* m_pLeftWall = nullptr;
    b2Body* m_pRightWall = nullptr;
    b2Body* m_pCeiling = nullptr;
};

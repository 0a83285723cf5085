#pragma once

#include "SDK/Tools/TxBox2d/GB2Collision.h"
#include "SDK/Tools/TxBox2d/GB2Node.h"

// A banana thrown by the monkey skill: it passes through the side walls (group -2), lands on the
// floor, fades after 5 s and is gone 6 s after it was thrown.
class AxGameBanana : public gbox2d::GB2Node {
  public:
    static AxGameBanana* create();
    bool init() override { return initBanana(); }
    virtual bool initBanana();
    const char* nameForObject() const override { return "AxGameBanana"; }

    bool isLanded() const { return m_bLanded; }
    // Its body and sprite go after the next physics step.
    void deleteMe();

    void beginContactWithAxGameWall(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);

  private:
    bool m_bLanded = false;
};

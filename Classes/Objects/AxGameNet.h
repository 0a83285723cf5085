#pragma once

#include "SDK/Tools/TxBox2d/GB2Node.h"

// The net: a static body that shakes (frames "BallNet0006.png" down to "BallNet0001.png", 0.05 s
// apart) and sounds when the shuttlecock touches it. A touch during a shake changes nothing.
class AxGameNet : public gbox2d::GB2Node {
  public:
    static AxGameNet* create(const char* shapeName, const char* spriteName);
    using gbox2d::GB2Node::init;
    bool init(const char* shapeName, const char* spriteName) { return initNet(shapeName, spriteName); }
    bool initNet(const char* shapeName, const char* spriteName);
    const char* nameForObject() const override { return "AxGameNet"; }

    void playNetAction();
    void tick(float dt);
    int getFrameCountdown() const { return m_nFrameCountdown; }

  private:
    int m_nFrameCountdown = 0;
};

#pragma once

#include <string>

#include "SDK/Tools/TxBox2d/GB2Collision.h"
#include "SDK/Tools/TxBox2d/GB2Node.h"

// A generic prop of a named shape and frame (category bits 4). A player touching it falls; on the
// floor it turns into a squashed banana.
class AxGameProp : public gbox2d::GB2Node {
  public:
    static AxGameProp* create(std::string name, b2BodyType type);
    using gbox2d::GB2Node::init;
    bool init(const std::string& name, b2BodyType type);
    const char* nameForObject() const override { return "AxGameProp"; }
    const std::string& getPropName() const { return m_strName; }

    void beginContactWithAxGamePlayer(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    void beginContactWithAxGameWall(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);

  private:
    std::string m_strName;
};

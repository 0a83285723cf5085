#pragma once

#include <string>

#include "SDK/Tools/TxBox2d/GB2Node.h"

// A racket's body, moved by the match with its player's swing.
class AxGameRacket : public gbox2d::GB2Node {
  public:
    // A dynamic body of shape `name` showing the frame name + ".png".
    static AxGameRacket* create(std::string name);
    using gbox2d::GB2Node::init;
    bool init(const std::string& name);
    const char* nameForObject() const override { return "AxGameRacket"; }

    // Set by the match on player 2's racket.
    bool isPlayer2() const { return m_bPlayer2; }
    void setPlayer2(bool b) { m_bPlayer2 = b; }
    // Free for the match (false at creation).
    bool getSwinging() const { return m_bSwinging; }
    void setSwinging(bool b) { m_bSwinging = b; }

  private:
    bool m_bPlayer2 = false;
    bool m_bSwinging = false;
};

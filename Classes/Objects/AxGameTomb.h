#pragma once

#include "SDK/Tools/TxBox2d/GB2Node.h"

// A tomb rising with a summoning effect: the effect plays, the tomb shows, and after 4 s it goes.
class AxGameTomb : public gbox2d::GB2Node {
  public:
    static AxGameTomb* create();
    bool init() override { return initTomb(); }
    virtual bool initTomb();
    const char* nameForObject() const override { return "AxGameTomb"; }
    // Its body and sprite go after the next physics step.
    void deleteMe();
};

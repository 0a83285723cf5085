#pragma once

#include "SDK/Tools/TxBox2d/GB2Node.h"

// A javelin planted in the court by the javelin skill.
class AxGameJavelin : public gbox2d::GB2Node {
  public:
    static AxGameJavelin* create();
    bool init() override { return initJavelin(); }
    virtual bool initJavelin();
    const char* nameForObject() const override { return "AxGameJavelin"; }
    // Its body and sprite go after the next physics step.
    void deleteMe();
};

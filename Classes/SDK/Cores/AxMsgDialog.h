#pragma once

#include <string>

#include "SDK/Cores/AxBasicLayer.h"

// A one-button message box over a dimmed screen. It swallows touches at the priority it is given
// and its button sits one priority ahead, so the button works even over another screen's menu.
// The button (or the opener, on the back key) takes it away.
class AxMsgDialog : public AxBasicLayer {
  public:
    // `button`: image name without ".png"; its pressed look is `button` + "_clicked.png".
    // nullptr when initialisation fails. The caller adds it to the current layer.
    static AxMsgDialog* create(const char* button, const std::string& message, int touchPriority);
    using AxBasicLayer::init;
    bool init(const char* button, const std::string& message, int touchPriority);

    // Stops the dialog's actions and removes it from its parent.
    void onClickClose(engine::Ref* sender);

    AxMsgDialog() = default;
};

/*
 * Passes layers to the director's touch dispatcher and takes them out again.
 */
#include "SDK/Cores/AxTouchRegistration.h"

#include "engine/core/director.h"
#include "engine/ui/touch_dispatcher.h"

namespace uikit {

void registerTargeted(engine::TargetedTouchDelegate* delegate, int priority) {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(delegate, priority, true);
}

void unregisterTargeted(engine::TargetedTouchDelegate* delegate) {
    // Layers may be freed after the director or its dispatcher has gone, so each is checked first.
    engine::Director* director = engine::Director::peekInstance();
    if (director && director->getTouchDispatcher()) director->getTouchDispatcher()->removeDelegate(delegate);
}

}  // namespace uikit

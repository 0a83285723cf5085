#pragma once

#include "engine/ui/touch.h"

// The UI kit's layers register with the engine's touch dispatcher themselves, at the moment their
// rules ask for (a modal layer at creation, others on entering the stage), always as swallowing
// single-touch handlers.
namespace uikit {

void registerTargeted(engine::TargetedTouchDelegate* delegate, int priority);
// Safe to call when not registered, and while the director is being torn down.
void unregisterTargeted(engine::TargetedTouchDelegate* delegate);

}  // namespace uikit

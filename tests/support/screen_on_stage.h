#pragma once

#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/transition.h"

namespace testing_support {

// The running scene's first child as a T, or none (also while a transition runs).
template <class T>
T* onStage() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty())
        return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
}

// Runs `frame` until screen T is on with no scene change pending, at most `frames` times.
template <class T, class Frame>
T* waitFor(Frame&& frame, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (T* found = onStage<T>(); found && !engine::Director::getInstance()->hasPendingScene())
            return found;
        frame();
    }
    return onStage<T>();
}

}  // namespace testing_support

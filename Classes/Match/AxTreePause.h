#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/nodes/node.h"

// Holds the timers and actions of a node and of everything under it as they stand, and lets go of
// exactly those again: a node that was already held before stays held, and a node added afterwards
// (the pop-up that asked for the pause) runs.
class AxTreePause {
  public:
    ~AxTreePause() { resume(); }

    // A second pause while one holds does nothing.
    void pause(engine::Node* root);
    void resume();
    bool isPaused() const { return m_bPaused; }

  private:
    void hold(engine::Node* node);

    std::vector<engine::RefPtr<engine::Node>> m_held;
    bool m_bPaused = false;
};

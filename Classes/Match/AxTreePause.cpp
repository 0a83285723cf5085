#include "Match/AxTreePause.h"

#include "engine/core/director.h"
#include "engine/core/scheduler.h"

void AxTreePause::pause(engine::Node* root) {
    if (m_bPaused || !root) return;
    m_bPaused = true;
    hold(root);
}

void AxTreePause::hold(engine::Node* node) {
    // A node's timers and actions are paused together (Node::pauseSchedulerAndActions), so its
    // timers tell whether it is held already.
    if (!engine::Director::getInstance()->getScheduler()->isTargetPaused(node)) {
        node->pauseSchedulerAndActions();
        m_held.emplace_back(node);
    }
    for (engine::Node* child : node->getChildren()) hold(child);
}

void AxTreePause::resume() {
    if (!m_bPaused) return;
    m_bPaused = false;
    // Nodes that left the stage meanwhile are resumed harmlessly: entering again resumes them anyway.
    for (auto& node : m_held) node->resumeSchedulerAndActions();
    m_held.clear();
}

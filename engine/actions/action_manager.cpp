#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"

namespace engine {

ActionManager::~ActionManager() {
    for (Entry& e : m_entries)
        if (!e.removed) e.action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    action->startWithTarget(target);
    m_entries.push_back({target, action});
    if (paused) pauseTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : m_entries) {
        if (!e.removed && e.action == action) {
            e.removed = true;
            e.action->stop();
            e.action->release();
            break;
        }
    }
    if (!m_updating) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : m_entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            removeAction(e.action);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : m_entries) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            e.action->stop();
            e.action->release();
        }
    }
    std::erase(m_paused, target);
    if (!m_updating) compact();
}

void ActionManager::removeAllActions() {
    for (Entry& e : m_entries) {
        if (!e.removed) {
            e.removed = true;
            e.action->stop();
            e.action->release();
        }
    }
    m_paused.clear();
    if (!m_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    for (const Entry& e : m_entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

void ActionManager::pauseTarget(Node* target) {
    if (!isPaused(target)) m_paused.push_back(target);
}

void ActionManager::resumeTarget(Node* target) {
    std::erase(m_paused, target);
}

bool ActionManager::isPaused(Node* target) const {
    return std::find(m_paused.begin(), m_paused.end(), target) != m_paused.end();
}

void ActionManager::compact() {
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
}

void ActionManager::update(float dt) {
    m_updating = true;
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || (!m_paused.empty() && isPaused(m_entries[i].target))) continue;
        Action* action = m_entries[i].action;
        // A call back inside the step may remove this very action (or its target): hold it.
        RefPtr<Action> hold(action);
        action->step(dt);
        if (!m_entries[i].removed && action->isDone()) {
            m_entries[i].removed = true;
            action->stop();
            action->release();
        }
    }
    m_updating = false;
    compact();
}

}  // namespace engine

/*
 * Steps each running action once per tick and lets callbacks add or remove actions while the steps
 * go on. A removal marks its entry, stops the action and gives up its reference at once, but the
 * entry keeps its place until a compaction, so the indices the tick walks by stay valid. Paused
 * targets sit in a separate list that the tick consults.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"

namespace engine {

ActionManager::~ActionManager() {
    for (Entry& e : m_entries)
        if (!e.removed) e.action->release();
}

// The retain comes first, so the manager holds the action before its start code runs. During a
// tick the compaction is left to the end of update.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    action->startWithTarget(target);
    if (!m_updating) compact();
    m_entries.push_back({target, action});
    if (paused) pauseTarget(target);
}

// The mark goes on before stop(), so a removal made from within stop() passes this entry by and
// the action is not released twice.
void ActionManager::retire(Entry& e) {
    e.removed = true;
    ++m_retired;
    e.action->stop();
    e.action->release();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : m_entries) {
        if (!e.removed && e.action == action) {
            retire(e);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : m_entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            removeAction(e.action);
            return;
        }
    }
}

// Also forgets the pause, so actions added to this target later run unless paused again.
void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : m_entries)
        if (!e.removed && e.target == target) retire(e);
    std::erase(m_paused, target);
}

void ActionManager::removeAllActions() {
    for (Entry& e : m_entries)
        if (!e.removed) retire(e);
    m_paused.clear();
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
    if (m_retired == 0) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
    m_retired = 0;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // The count is taken before the steps: with 3 entries, one added by a step lands at index 3
    // and waits for the next tick.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || (!m_paused.empty() && isPaused(m_entries[i].target))) continue;
        Action* action = m_entries[i].action;
        // A call back inside the step may remove this very action (or its target): hold it.
        RefPtr<Action> hold(action);
        action->step(dt);
        // The entry is looked up again by index because an addition during the step may have
        // reallocated the vector.
        if (!m_entries[i].removed && action->isDone()) retire(m_entries[i]);
    }
    m_updating = false;
    compact();
}

}  // namespace engine

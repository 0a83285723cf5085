#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace engine {

class Action;
class Node;

// Runs actions on their targets, one step per tick (the director schedules it before every other
// update). Actions are retained while they run; targets are not. A target's actions can be paused
// as a group. Actions added during a tick start stepping on the next one.
class ActionManager {
  public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

  private:
    struct Entry {
        Node* target;
        Action* action;  // retained
        bool removed = false;
    };
    bool isPaused(Node* target) const;
    // Stops and releases an entry's action; the entry stays, marked, until the next compaction.
    void retire(Entry& e);
    // Drops the retired entries: after the steps, and before an action is added outside them (a pose
    // change stops a dozen parts' actions at once: one pass drops them all). Never while stepping.
    void compact();

    std::vector<Entry> m_entries;
    std::vector<Node*> m_paused;
    size_t m_retired = 0;  // entries marked removed since the last compaction
    bool m_updating = false;
};

}  // namespace engine

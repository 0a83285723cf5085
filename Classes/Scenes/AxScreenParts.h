#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class LabelAtlas;
class Node;
class Scene;
class Sprite;
}  // namespace engine

// Pieces the menu screens share: the frame tests that choose pictures and banners, the full-window
// background, the task badge on a task button and the gold display.
namespace screen {

// A fresh scene holding `layer` (an empty scene when the layer could not be made).
engine::Scene* sceneOf(engine::Node* layer);

// The picture `normal` (or `small` on a small frame) scaled by 1136 / its width at the window's
// centre, added to `parent` at z-order -1; nullptr when it cannot be found.
engine::Sprite* addBackground(engine::Node* parent, const char* normal, const char* small);

// The hidden full-width title bar the role and shop screens place their top row by: "common/
// axTitlebg.png" stretched to the window's width at the top. Returns it (added to `parent`).
engine::Node* addTitleBar(engine::Node* parent);

// A count of claimable tasks on a task button: "task_tips.png" with the count in digits on it.
struct TaskBadge {
    engine::Sprite* badge = nullptr;      // a child of the button, or nullptr
    engine::LabelAtlas* label = nullptr;  // a child of the badge
    // Adds the badge at `at` (button space) when tasks are claimable now; otherwise leaves it empty.
    static TaskBadge addTo(engine::Node* button, const engine::Vec2& at, float scale);
    // Shows the current count, or hides the badge when there is none (only if it was made).
    void refresh() const;
};

// The gold balance's background, coin icon and digit label, the label's left edge by the coin.
// Returns the label (added to `parent`), showing `gold` grouped by thousands.
engine::LabelAtlas* addGoldDisplay(engine::Node* parent, float y, int gold);
std::string goldText(int gold);

}  // namespace screen

#pragma once

namespace engine {
class Node;
}

// Whether a pop-up on stage would take a tap on the middle of `node` before a handler of touch
// priority `priority` sees it. Keys and the autoplay bot ask this, so that they press exactly what a
// finger could press: nothing under a pop-up, and under the tutorial's spotlight only what it shows.
bool isCoveredByPopup(const engine::Node* node, int priority);

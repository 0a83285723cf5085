#pragma once

#include <string>

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

// A court object's picture through AxGameUtils::createSprite; never nullptr: a missing picture gives
// an empty sprite (after createSprite's log line), so the object's timed life (fades, animations,
// removal) still runs.
engine::Sprite* axObjectSprite(const std::string& name);
// AxGameUtils::createAnimate of the frames prefix + two-digit index + ".png", not restoring.
engine::Animate* axObjectAnimate(const std::string& prefix, int first, int count, float delay);

#pragma once

#include <string>

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

// The court objects' pictures: a sprite-frame name, or failing that an image file; never nullptr,
// so an object whose picture is missing still works (an empty sprite and a log line).
engine::Sprite* axObjectSprite(const std::string& name);
// The frames prefix + two-digit index + ".png", first to first + count - 1, delay seconds each.
engine::Animate* axObjectAnimate(const std::string& prefix, int first, int count, float delay);

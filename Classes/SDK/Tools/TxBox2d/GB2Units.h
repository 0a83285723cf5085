#pragma once

namespace gbox2d {

// Points per metre, fixed: scene = physics * 32, physics = scene * 0.03125.
constexpr float PTM_RATIO = 32.f;

}  // namespace gbox2d

#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/core/renderer.h"
#include "engine/platform/shader_cache.h"

// Small pieces every drawing node shares.
namespace engine {

// The renderer's program names live as long as the process, so a DrawState may point at them
// while the frame is batched, whatever happens to the node that named them.
const char* internProgramName(const std::string& name);

// A colour and an opacity as a vertex colour; premultiplied when the texture is.
Color4B vertexColor(const Color3B& color, uint8_t opacity, bool premultiplied = true);
Color4B vertexColor(const Color4F& color, bool premultiplied = true);

inline Vertex vertexAt(const AffineTransform& t, float x, float y, const Color4B& c, float u, float v) {
    const Vec2 p = t.apply(Vec2{x, y});
    return Vertex{p.x, p.y, c, u, v};
}

// The same quad with every corner moved by `t`.
Quad transformed(const Quad& local, const AffineTransform& t);

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

// Blend factors in the renderer's terms; the values are the usual GL enums.
struct BlendFunc {
    unsigned src = 1;       // GL_ONE: textures carry premultiplied alpha
    unsigned dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    static constexpr BlendFunc alphaPremultiplied() { return {1, 0x0303}; }
    static constexpr BlendFunc alphaNonPremultiplied() { return {0x0302, 0x0303}; }
    static constexpr BlendFunc additive() { return {1, 1}; }
};

}  // namespace engine

#pragma once

#include <string>

namespace engine {

// GLSL ES 1.00 sources of the default programs. Every program, default or supplied by the game,
// follows the same conventions: attributes a_position (0), a_color (1, premultiplied), a_texCoord
// (2); uniforms u_projection (mat4, design points to clip space), u_texture (sampler, unit 0) and,
// for the alpha-test program, u_alphaValue.
struct ShaderSources {
    const char* vertex;
    const char* fragment;
};

// False when `name` is not a default program.
bool defaultShaderSources(const std::string& name, ShaderSources& out);

}  // namespace engine

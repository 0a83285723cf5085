/*
 * Holds the GLSL text of the built-in programs and hands it out in vertex and fragment pairs by
 * program name. Three of the four programs share one vertex shader and differ in the fragment
 * stage; the solid colour one has its own pair without texture coordinates.
 */
#include "engine/backend/sdl/gl_shader_sources.h"

#include "engine/platform/shader_cache.h"

namespace engine {

namespace {

const char* const kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Both factors are premultiplied, so their product is too: an opaque red texel (1, 0, 0, 1) under
// a vertex colour of (0.5, 0.5, 0.5, 0.5) gives (0.5, 0, 0, 0.5).
const char* const kPositionTextureColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The vertex colour stands in for the uniform colour, so solid quads of different colours still
// share one draw call.
const char* const kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const kPositionColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// The three weights add up to 1, so white stays white. Weighting premultiplied rgb gives a
// premultiplied grey, which is why alpha passes through unchanged.
const char* const kPositionTextureGrayFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
void main(void) {
    vec4 c = texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

// The vertex alpha counts in the test: texel alpha 0.8 times vertex alpha 0.5 is 0.4, dropped at a
// threshold of 0.5. A discarded fragment leaves no mark in the stencil buffer either.
const char* const kPositionTextureColorAlphaTestFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaValue) discard;
    gl_FragColor = c;
}
)";

}  // namespace

// `out` is written just for a known name and then points at string literals, so nobody frees them.
bool defaultShaderSources(const std::string& name, ShaderSources& out) {
    if (name == ShaderCache::kPositionTextureColor)
        out = {kPositionTextureColorVert, kPositionTextureColorFrag};
    else if (name == ShaderCache::kPositionUColor)
        out = {kPositionColorVert, kPositionColorFrag};
    else if (name == ShaderCache::kPositionTextureGray)
        out = {kPositionTextureColorVert, kPositionTextureGrayFrag};
    else if (name == ShaderCache::kPositionTextureColorAlphaTest)
        out = {kPositionTextureColorVert, kPositionTextureColorAlphaTestFrag};
    else
        return false;
    return true;
}

}  // namespace engine

/*
 * Compiles and links GL programs and keeps their ids and uniform locations in a table, reached
 * through the handle stored in each ShaderProgram. linkProgram finishes a complete new GL program
 * before it gives up the old one, then has updateUniforms look up the locations. Entries are
 * reached through find, which hides slots without a live GL program.
 */
#include "engine/backend/sdl/gl_program_library.h"

#include <string>

#include "engine/backend/sdl/gl_check.h"
#include "engine/backend/sdl/gl_shader_sources.h"
#include "engine/base/log.h"

namespace engine {

namespace {

GLuint compile(GLenum kind, const char* source, const std::string& programName) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    logWarning("shader: %s shader of \"%s\" does not compile: %s",
               kind == GL_VERTEX_SHADER ? "vertex" : "fragment", programName.c_str(), info);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

bool GlProgramLibrary::linkProgram(ShaderProgram& program) {
    ShaderSources sources{program.getVertexSource().c_str(), program.getFragmentSource().c_str()};
    // Only an empty vertex source triggers the lookup of built-in sources by the program's name.
    if (program.getVertexSource().empty() && !defaultShaderSources(program.getName(), sources)) {
        logWarning("shader: no sources for program \"%s\"", program.getName().c_str());
        return false;
    }
    // Linking again (the game re-binds attributes) keeps the handle and replaces the GL program.
    Entry* entry = find(program.getHandle());
    if (!entry) {
        m_entries.push_back({});
        program.setHandle(static_cast<unsigned>(m_entries.size()));
        entry = &m_entries.back();
    }
    GLuint vs = compile(GL_VERTEX_SHADER, sources.vertex, program.getName());
    GLuint fs = compile(GL_FRAGMENT_SHADER, sources.fragment, program.getName());
    // Failing here or at the link below leaves the entry alone, so a program linked earlier keeps
    // drawing.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // GL applies attribute bindings at link time, so they have to be set before glLinkProgram.
    for (const auto& [attribute, index] : program.getAttributeBindings())
        glBindAttribLocation(id, index, attribute.c_str());
    glLinkProgram(id);
    // An attached shader is only marked for deletion here; GL frees it once the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(id, sizeof info, nullptr, info);
        logWarning("shader: program \"%s\" does not link: %s", program.getName().c_str(), info);
        glDeleteProgram(id);
        return false;
    }
    if (entry->id) {
        // The program replaced may be the one bound (the last batch drew with it). The new one takes
        // its place there: the handle the renderer believes bound still draws, and nothing binds the
        // deleted name back afterwards (that is GL_INVALID_VALUE).
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        if (static_cast<GLuint>(current) == entry->id) glUseProgram(id);
        glDeleteProgram(entry->id);
    }
    ++m_links;
    *entry = {};
    entry->id = id;
    updateUniforms(program);
    return true;
}

void GlProgramLibrary::updateUniforms(ShaderProgram& program) {
    Entry* entry = find(program.getHandle());
    if (!entry) return;
    entry->projection = glGetUniformLocation(entry->id, "u_projection");
    entry->texture = glGetUniformLocation(entry->id, "u_texture");
    entry->alphaValue = glGetUniformLocation(entry->id, "u_alphaValue");
    // The renderer's projection versions start at 1, so 0 makes its next draw upload the matrix,
    // which a fresh link has reset.
    entry->projectionVersion = 0;
    if (entry->texture >= 0) {
        GLint current = 0;
        // glUniform1i acts on the program in use, so this one is bound briefly to point its
        // sampler at unit 0. Restoring the previous program keeps the renderer's record of what is
        // bound true.
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        glUseProgram(entry->id);
        glUniform1i(entry->texture, 0);
        glUseProgram(static_cast<GLuint>(current));
    }
}

void GlProgramLibrary::releaseProgram(ShaderProgram& program) {
    if (Entry* entry = find(program.getHandle())) {
        glDeleteProgram(entry->id);
        *entry = {};
    }
    program.setHandle(0);
}

GlProgramLibrary::Entry* GlProgramLibrary::find(unsigned handle) {
    // Handle 3 is m_entries[2], and 0 means never linked. The returned pointer goes stale when a
    // later link adds an entry to the vector.
    if (handle == 0 || handle > m_entries.size()) return nullptr;
    Entry& e = m_entries[handle - 1];
    return e.id ? &e : nullptr;
}

}  // namespace engine

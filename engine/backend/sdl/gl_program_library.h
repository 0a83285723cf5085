#pragma once

#include <GLES2/gl2.h>

#include <vector>

#include "engine/platform/shader_cache.h"

namespace engine {

// The GL objects behind the shader cache's programs. A program's handle indexes this table.
class GlProgramLibrary : public ProgramBuilder {
  public:
    struct Entry {
        GLuint id = 0;
        GLint projection = -1;           // u_projection
        GLint texture = -1;              // u_texture
        GLint alphaValue = -1;           // u_alphaValue
        unsigned projectionVersion = 0;  // the projection last uploaded to this program
    };

    bool linkProgram(ShaderProgram& program) override;
    void updateUniforms(ShaderProgram& program) override;
    void releaseProgram(ShaderProgram& program) override;
    unsigned takeError() override { return glGetError(); }

    // nullptr for a handle that is not (or no longer) linked.
    Entry* find(unsigned handle);
    // The context is gone: forget every GL name without deleting it.
    void forgetAll() {
        m_entries.clear();
        ++m_links;
    }
    // Counts links; when it moves, a cached "program in use" may name a replaced program.
    unsigned links() const { return m_links; }

  private:
    std::vector<Entry> m_entries;  // handle - 1
    unsigned m_links = 0;
};

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class ShaderProgram;

// The graphics side of programs, supplied by a drawing backend (the GL ES renderer). Without one,
// programs are names only: linking succeeds and there is never an error, which is what headless
// runs need.
class ProgramBuilder {
  public:
    virtual ~ProgramBuilder() = default;
    // Compiles and links `program` (its own sources, or the backend's for a default name) with its
    // attribute bindings, and looks its uniforms up. Logs and returns false when the graphics
    // library refuses.
    virtual bool linkProgram(ShaderProgram& program) = 0;
    // Looks the uniforms of a linked program up again.
    virtual void updateUniforms(ShaderProgram& program) = 0;
    virtual void releaseProgram(ShaderProgram& program) = 0;
    // The graphics library's pending error code, 0 when none; reading it clears it.
    virtual unsigned takeError() = 0;
};

// A named GPU program. Nodes name the program they draw with (DrawState::program); the renderer
// finds it here by that name.
class ShaderProgram : public Ref {
  public:
    // Empty sources: the backend's own program of that name (one of the defaults).
    static ShaderProgram* create(const std::string& name, const std::string& vertexSource = "",
                                 const std::string& fragmentSource = "");
    bool init(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    ~ShaderProgram() override;

    const std::string& getName() const { return m_name; }
    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }

    // Takes effect at the next link. Binding an attribute again replaces its index.
    void bindAttribLocation(const std::string& attribute, unsigned index);
    const std::vector<std::pair<std::string, unsigned>>& getAttributeBindings() const { return m_attributes; }
    // True when linked (always true without a drawing backend).
    bool link();
    void updateUniforms();
    bool isLinked() const { return m_linked; }

    // The backend's handle for the linked program (0: none).
    unsigned getHandle() const { return m_handle; }
    void setHandle(unsigned handle) { m_handle = handle; }

  private:
    std::string m_name, m_vertexSource, m_fragmentSource;
    std::vector<std::pair<std::string, unsigned>> m_attributes;
    unsigned m_handle = 0;
    bool m_linked = false;
};

// Programs by key. The default programs exist from the first use, with or without a drawing
// backend:
//   "ShaderPositionTextureColor"  textured, tinted by the vertex colour (premultiplied)
//   "ShaderPosition_uColor"       untextured, coloured by the vertex colour
//   "ShaderPositionTextureGray"   textured, turned grey by luma; vertex colour and opacity ignored
//   "ShaderPositionTextureColorAlphaTest"  as the first, discarding fragments at or below the
//                                 alpha threshold (stencil marks of clipping with a threshold)
// Main thread only.
class ShaderCache {
  public:
    static ShaderCache* getInstance();
    static void destroyInstance();

    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    static constexpr const char* kPositionUColor = "ShaderPosition_uColor";
    static constexpr const char* kPositionTextureGray = "ShaderPositionTextureGray";
    static constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
    // Where the default programs' attributes a_position, a_color and a_texCoord are bound: the
    // vertex layout the renderer feeds.
    static constexpr unsigned kPositionAttribute = 0, kColorAttribute = 1, kTexCoordAttribute = 2;

    // nullptr when there is no program under `key`.
    ShaderProgram* getProgram(const std::string& key) const;
    // Stores (retains) `program` under `key`, replacing what was there.
    void addProgram(ShaderProgram* program, const std::string& key);

    // The graphics context was rebuilt: links every program again in place (pointers stay valid)
    // and makes any default program that is missing.
    void reloadDefaultPrograms();

    // The drawing backend installs itself when its context exists and removes itself (nullptr)
    // before the context goes; installing links every program with the new builder.
    void setBuilder(ProgramBuilder* builder);
    ProgramBuilder* getBuilder() const { return m_builder; }

    // The graphics library's pending error code, 0 when none (always 0 without a backend).
    unsigned takeError() const;

  private:
    ShaderCache();
    ~ShaderCache();
    friend struct std::default_delete<ShaderCache>;
    void loadDefaultPrograms();
    // Links every program with the current builder (which looks the uniforms up too).
    void linkAll();

    std::map<std::string, RefPtr<ShaderProgram>> m_programs;
    ProgramBuilder* m_builder = nullptr;
};

// Logs a graphics error in the one format every caller uses:
// "OpenGL error 0x%04X in %s %s %d" (code, source file, operation, line). Nothing when `code` is 0.
void logGraphicsError(unsigned code, const char* file, const char* operation, int line);

}  // namespace engine

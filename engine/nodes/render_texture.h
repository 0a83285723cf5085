#pragma once

#include <string>

#include "engine/nodes/node.h"
#include "engine/nodes/sprite.h"

namespace engine {

class Renderer;

// An offscreen picture of width x height pixels (one point per pixel, origin bottom left). Between
// begin and end, nodes visited with visitNode draw into it instead of the screen. Its sprite shows
// the result; saveToFile writes it as a PNG in the writable directory. Where the renderer has no
// render targets (headless) it keeps its size, draws nothing and cannot be saved.
class RenderTexture : public Node {
  public:
    static RenderTexture* create(int width, int height);
    using Node::init;
    bool init(int width, int height);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws `node` with its own position, scale and rotation, relative to the target's corner.
    void visitNode(Node* node);
    void end();
    void clear(float r, float g, float b, float a);

    // Shows the target's colour (flipped in y, as render targets store rows bottom up).
    Sprite* getSprite() const { return m_sprite.get(); }
    bool isValid() const { return m_target != 0; }
    // Writes writable path + `fileName`; false (and a log line) when the pixels cannot be read.
    bool saveToFile(const std::string& fileName);
    // Writes to a full path.
    bool saveToFullPath(const std::string& fullPath);

    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    RenderTexture() = default;

  private:
    Renderer* m_renderer = nullptr;
    unsigned m_target = 0;
    int m_width = 0, m_height = 0;
    bool m_drawing = false;
    RefPtr<Sprite> m_sprite;
};

}  // namespace engine

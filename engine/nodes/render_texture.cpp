/*
 * Lets nodes be drawn into an offscreen target, then shows that target through a sprite or writes
 * it to a file. A pass runs from begin or beginWithClear through visitNode calls to end, with
 * m_drawing guarding the order: calls outside it do nothing. The sprite is held as a member rather
 * than a child, so visit draws it explicitly.
 */
#include "engine/nodes/render_texture.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/image/png_file.h"
#include "engine/platform/file_utils.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    m_renderer = Director::getInstance()->getRenderer();
    m_width = width;
    m_height = height;
    setContentSize(Size{static_cast<float>(width), static_cast<float>(height)});
    m_anchorPoint = {0.5f, 0.5f};
    TextureInfo info;
    if (m_renderer) m_target = m_renderer->createRenderTarget(width, height, info);
    if (!m_target) {
        logWarning("RenderTexture: the %s renderer has no render targets",
                   m_renderer ? m_renderer->name() : "missing");
        // Having no target still counts as success: the node keeps its size, and the zero m_target
        // turns passes and saving into no-ops or failures later.
        return true;
    }
    Texture2D* texture = Texture2D::createWithInfo(info, false);
    if (texture) {
        m_sprite = RefPtr<Sprite>(Sprite::createWithTexture(texture));
        m_sprite->setFlipY(true);
        // The zero anchor puts the sprite's corner on this node's origin, so the picture fills the
        // content box.
        m_sprite->setAnchorPoint({0.f, 0.f});
    }
    return true;
}

RenderTexture::~RenderTexture() {
    Director* d = Director::peekInstance();
    // m_renderer is a bare pointer, so it is used only while the director still holds that same
    // renderer.
    if (m_target && m_renderer && d && d->getRenderer() == m_renderer)
        m_renderer->releaseRenderTarget(m_target);
}

void RenderTexture::begin() {
    beginWithClear(0.f, 0.f, 0.f, 0.f);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // A second begin inside a pass is ignored, its clear colour included.
    if (!m_target || m_drawing) return;
    m_renderer->beginRenderTarget(m_target, Color4F{r, g, b, a});
    m_drawing = true;
}

void RenderTexture::visitNode(Node* node) {
    if (!m_drawing || !node) return;
    node->visit(*m_renderer, AffineTransform::identity(), false);
}

void RenderTexture::end() {
    if (!m_drawing) return;
    m_renderer->endRenderTarget();
    m_drawing = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    return saveToFullPath(FileUtils::getInstance()->getWritablePath() + fileName);
}

bool RenderTexture::saveToFullPath(const std::string& fullPath) {
    std::vector<uint8_t> rgba;
    if (!m_target || !m_renderer->readRenderTarget(m_target, rgba) ||
        rgba.size() < static_cast<size_t>(m_width) * m_height * 4) {
        logWarning("RenderTexture: cannot read the pixels to save \"%s\"", fullPath.c_str());
        return false;
    }
    // Files carry straight alpha.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Zero alpha would divide by zero, and full alpha needs no change. Otherwise a stored 64
        // at alpha 128 becomes 64 * 255 / 128 = 127; the cap at 255 stops a channel larger than
        // its alpha from wrapping round.
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<uint8_t>(std::min(255u, rgba[i + k] * 255u / a));
    }
    return writePngFile(fullPath, rgba.data(), m_width, m_height);
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!m_visible) return;
    // The picture is drawn by the sprite; children, if any, as usual.
    const AffineTransform transform = nodeToParentTransform().then(parentTransform);
    // The sprite needs this node's transform combined in, while Node::visit below takes the
    // parent's. Being visited first, the picture lies beneath the children.
    if (m_sprite) m_sprite->visit(renderer, transform, parentDirty);
    Node::visit(renderer, parentTransform, parentDirty);
}

}  // namespace engine

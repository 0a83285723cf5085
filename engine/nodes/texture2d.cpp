/*
 * Makes textures through the director's renderer, from an image file or raw pixels, or wraps a
 * handle that already exists, and hands an owned handle back on destruction. Each init stores the
 * renderer it found, because the destructor releases the handle only if the director still has
 * that same renderer.
 */
#include "engine/nodes/texture2d.h"

#include "engine/base/log.h"
#include "engine/core/director.h"

namespace engine {

namespace {
Renderer* currentRenderer() {
    return Director::getInstance()->getRenderer();
}
}  // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    return createAutoreleased<Texture2D>(fullPath);
}

Texture2D* Texture2D::createWithPixels(const uint8_t* rgba, int width, int height) {
    return createAutoreleased<Texture2D>(rgba, width, height);
}

Texture2D* Texture2D::createWithInfo(const TextureInfo& info, bool ownsHandle) {
    return createAutoreleased<Texture2D>(info, ownsHandle);
}

bool Texture2D::init(const std::string& fullPath) {
    m_renderer = currentRenderer();
    if (!m_renderer) {
        logWarning("texture: no renderer to load \"%s\"", fullPath.c_str());
        return false;
    }
    if (!m_renderer->loadTexture(fullPath, m_info)) return false;
    m_path = fullPath;
    return true;
}

bool Texture2D::init(const uint8_t* rgba, int width, int height) {
    m_renderer = currentRenderer();
    if (!m_renderer) {
        logWarning("texture: no renderer to make a %dx%d texture", width, height);
        return false;
    }
    return m_renderer->createTexture(rgba, width, height, m_info);
}

// Wrapping needs no renderer to succeed, only a positive width and height. Ownership is stored
// before the size is tested, so with ownsHandle false the destructor leaves the handle alone even
// when init fails.
bool Texture2D::init(const TextureInfo& info, bool ownsHandle) {
    m_renderer = currentRenderer();
    m_info = info;
    m_ownsHandle = ownsHandle;
    return info.width > 0 && info.height > 0;
}

Texture2D::~Texture2D() {
    // The renderer may have been replaced (tests) or torn down first; only hand back what it gave.
    Director* d = Director::peekInstance();
    if (m_ownsHandle && m_info.handle && m_renderer && d && d->getRenderer() == m_renderer)
        m_renderer->releaseTexture(m_info.handle);
}

}  // namespace engine

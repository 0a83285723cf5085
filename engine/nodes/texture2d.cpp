/*
 * Creates textures through the director's current renderer, or wraps a handle that already exists,
 * and gives owned handles back on destruction. Each init notes the serial of the renderer it used,
 * and later updates and the release go through liveRenderer, which checks that serial first.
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
    Renderer* renderer = currentRenderer();
    if (!renderer) {
        logWarning("texture: no renderer to load \"%s\"", fullPath.c_str());
        return false;
    }
    m_rendererSerial = renderer->serial();
    if (!renderer->loadTexture(fullPath, m_info)) return false;
    // Set only after a successful load. A non-empty path marks a texture as file-based, and
    // updatePixels refuses those.
    m_path = fullPath;
    return true;
}

bool Texture2D::init(const uint8_t* rgba, int width, int height) {
    Renderer* renderer = currentRenderer();
    if (!renderer) {
        logWarning("texture: no renderer to make a %dx%d texture", width, height);
        return false;
    }
    m_rendererSerial = renderer->serial();
    return renderer->createTexture(rgba, width, height, m_info);
}

bool Texture2D::init(const TextureInfo& info, bool ownsHandle) {
    // Unlike the other overloads, a missing renderer is no failure here, because nothing has to be
    // uploaded.
    if (Renderer* renderer = currentRenderer()) m_rendererSerial = renderer->serial();
    m_info = info;
    m_ownsHandle = ownsHandle;
    // Handle and ownership are stored before this check, so an object rejected for its size still
    // releases an owned handle when destroyed.
    return info.width > 0 && info.height > 0;
}

Renderer* Texture2D::liveRenderer() const {
    // The renderer may have been replaced (tests) or torn down first, and another made where it was.
    Director* d = Director::peekInstance();
    Renderer* renderer = d ? d->getRenderer() : nullptr;
    // A texture made under serial 3 gets nullptr once the current renderer has serial 4, so its
    // handle never reaches a renderer that did not issue it.
    return renderer && renderer->serial() == m_rendererSerial ? renderer : nullptr;
}

bool Texture2D::updatePixels(int x, int y, int width, int height, const uint8_t* rgba) {
    Renderer* renderer = liveRenderer();
    return renderer && m_path.empty() && renderer->updateTexture(m_info.handle, x, y, width, height, rgba);
}

// Borrowed handles and zero handles are left alone.
Texture2D::~Texture2D() {
    // Only hand back what the renderer still there gave.
    if (Renderer* renderer = liveRenderer(); m_ownsHandle && m_info.handle && renderer)
        renderer->releaseTexture(m_info.handle);
}

}  // namespace engine

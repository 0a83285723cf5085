/*
 * Keeps one map from string keys to reference-counted textures, shared through a single instance.
 * Lookups try the key as given before asking FileUtils for a full path, so a hit on the exact key
 * costs no path resolution, and a texture stored under an invented key is found too. Loaded images
 * are stored under their resolved path, while addTexture uses the caller's key unchanged. The
 * pointers handed out are borrowed: a caller that keeps one beyond a removal needs its own
 * reference.
 */
#include "engine/nodes/texture_cache.h"

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {
TextureCache* g_instance = nullptr;
}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!g_instance) g_instance = new TextureCache();
    return g_instance;
}

void TextureCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

TextureCache::~TextureCache() = default;

TextureCache::Map::const_iterator TextureCache::find(const std::string& key) const {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    return full.empty() ? m_textures.end() : m_textures.find(full);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        logWarning("TextureCache: empty image name");
        return nullptr;
    }
    if (auto it = m_textures.find(name); it != m_textures.end()) return it->second.get();
    // The name is resolved once: it finds a texture loaded by its full path, or the file to load.
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty()) {
        logWarning("TextureCache: cannot find image \"%s\"", name.c_str());
        return nullptr;
    }
    if (auto it = m_textures.find(full); it != m_textures.end()) return it->second.get();
    Texture2D* t = Texture2D::createWithFile(full);
    if (!t) return nullptr;  // the renderer said why
    m_textures[full] = RefPtr<Texture2D>(t);
    return t;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture) return;
    m_textures[key] = RefPtr<Texture2D>(texture);
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = find(key);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Goes through the whole map, since one texture may sit under several keys. erase() gives the
    // next valid iterator, so the loop steps on by itself only when nothing was erased.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = find(key);
    if (it != m_textures.end()) m_textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means the map's own reference is the last one, so erasing the entry
        // releases the texture.
        it = it->second->getReferenceCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

namespace {

// The sides are widened before multiplying, so the product is not limited to int. At 4 bytes a
// pixel, 1024 x 512 counts as 2097152 bytes.
size_t bytesOf(const Texture2D& texture) {
    return static_cast<size_t>(texture.getPixelsWide()) * static_cast<size_t>(texture.getPixelsHigh()) * 4;
}

}  // namespace

std::string TextureCache::keyOfName(unsigned name) const {
    for (const auto& [key, texture] : m_textures)
        if (texture->getName() == name) return key;
    return "";
}

size_t TextureCache::totalBytes() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : m_textures) bytes += bytesOf(*texture);
    return bytes;
}

size_t TextureCache::usedBytes() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : m_textures)
        if (texture->getReferenceCount() > 1) bytes += bytesOf(*texture);
    return bytes;
}

}  // namespace engine

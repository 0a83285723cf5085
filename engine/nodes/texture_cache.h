#pragma once

#include <map>
#include <string>

#include "engine/nodes/texture2d.h"

namespace engine {

// Textures by key, loaded once. Images are keyed by their full path; a lookup by asset name
// resolves the name first, so "a.png" and its full path find the same texture. The cache holds
// one reference to each texture; whatever else uses one (a sprite, a frame) holds its own.
class TextureCache {
  public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The texture of an image file (asset name or full path), loading it on first use. A missing
    // or unreadable file logs one line and gives nullptr.
    Texture2D* addImage(const std::string& name);
    // Puts a texture made elsewhere under `key` (replacing what was there).
    void addTexture(Texture2D* texture, const std::string& key);
    // nullptr when nothing is cached under that key or name.
    Texture2D* textureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture nothing else holds.
    void removeUnusedTextures();
    // Drops all (textures still used elsewhere live on with their users).
    void removeAllTextures();

    size_t count() const { return m_textures.size(); }
    // The key of the cached texture the renderer knows by `name` (Texture2D::getName), "" when none:
    // which image a draw call used.
    std::string keyOfName(unsigned name) const;
    // The memory its textures take as 32-bit pixels (what the GPU holds for them).
    size_t totalBytes() const;
    // The part of it that something besides the cache holds (what removeUnusedTextures would keep).
    size_t usedBytes() const;

  private:
    TextureCache() = default;
    ~TextureCache();
    using Map = std::map<std::string, RefPtr<Texture2D>>;
    // The entry under `key`, or under the full path the name resolves to.
    Map::const_iterator find(const std::string& key) const;

    Map m_textures;
};

}  // namespace engine

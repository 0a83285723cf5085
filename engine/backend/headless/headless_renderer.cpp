#include "engine/backend/headless/headless_renderer.h"

#include <array>
#include <cstring>
#include <fstream>

#include "engine/base/log.h"

namespace engine {

bool readPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head.data(), signature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t at) {
        return (unsigned long)head[at] << 24 | (unsigned long)head[at + 1] << 16 |
               (unsigned long)head[at + 2] << 8 | head[at + 3];
    };
    const unsigned long w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool HeadlessRenderer::loadTexture(const std::string& fullPath, TextureInfo& out) {
    int w = 0, h = 0;
    if (!readPngSize(fullPath, w, h)) {
        logWarning("texture: cannot read image \"%s\"", fullPath.c_str());
        return false;
    }
    out.width = w;
    out.height = h;
    out.handle = m_nextHandle++;
    out.premultiplied = true;
    return true;
}

bool HeadlessRenderer::createTexture(const uint8_t*, int width, int height, TextureInfo& out) {
    if (width <= 0 || height <= 0) return false;
    out = {width, height, m_nextHandle++, true};
    return true;
}

// Targets exist (so nodes that draw into one keep working) but hold no pixels.
unsigned HeadlessRenderer::createRenderTarget(int width, int height, TextureInfo& out) {
    if (!createTexture(nullptr, width, height, out)) return 0;
    return out.handle;
}

void HeadlessRenderer::beginFrame(const Size&, const Rect&) {
    m_quads = 0;
    m_drawCalls = 0;
    m_hasLast = false;
}

void HeadlessRenderer::countBatch(const DrawState& state) {
    if (!m_hasLast || !(state == m_last)) ++m_drawCalls;
    m_last = state;
    m_hasLast = true;
}

void HeadlessRenderer::submitQuads(const Quad*, size_t count, const DrawState& state) {
    if (count == 0) return;
    m_quads += count;
    countBatch(state);
}

void HeadlessRenderer::submitTriangles(const Vertex*, size_t count, const DrawState& state) {
    if (count == 0) return;
    countBatch(state);
    m_hasLast = false;  // triangle lists are never merged with what follows
}

}  // namespace engine

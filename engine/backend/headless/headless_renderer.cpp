/*
 * Stands in for a drawing renderer by handing out texture handles and counting what is submitted.
 * Submissions gather in the batch queue, and closing the batches adds the draw calls they would
 * take to the frame's count. beginFrame zeroes the counts, so they are read after endFrame and
 * before the next frame.
 */
#include "engine/backend/headless/headless_renderer.h"

#include "engine/base/log.h"
#include "engine/image/png_file.h"

namespace engine {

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

// The pixels are ignored. Handles start at 1, which leaves 0 free for createRenderTarget to report
// failure.
bool HeadlessRenderer::createTexture(const uint8_t*, int width, int height, TextureInfo& out) {
    if (width <= 0 || height <= 0) return false;
    out = {width, height, m_nextHandle++, true};
    // Loaded textures are not recorded here, so updateTexture refuses them and accepts only made
    // ones.
    m_made[out.handle] = {width, height};
    return true;
}

void HeadlessRenderer::releaseTexture(unsigned handle) {
    m_made.erase(handle);
}

bool HeadlessRenderer::updateTexture(unsigned handle, int x, int y, int width, int height,
                                     const uint8_t* rgba) {
    auto it = m_made.find(handle);
    return it != m_made.end() && rgba &&
           insideTexture(x, y, width, height, it->second.first, it->second.second);
}

// Targets exist (so nodes that draw into one keep working) but hold no pixels.
unsigned HeadlessRenderer::createRenderTarget(int width, int height, TextureInfo& out) {
    if (!createTexture(nullptr, width, height, out)) return 0;
    return out.handle;
}

void HeadlessRenderer::beginFrame(const Size&, const Rect&) {
    // Geometry left from before the frame is dropped uncounted.
    m_queue.clear();
    ++m_flushes;
    m_quads = 0;
    m_drawCalls = 0;
    m_drawnTextures.clear();
}

void HeadlessRenderer::closeBatches() {
    m_drawCalls += m_queue.countBatches(&m_drawnTextures);
    m_queue.clear();
    ++m_flushes;
}

void HeadlessRenderer::submitQuads(const Quad* quads, size_t count, const DrawState& state) {
    if (count == 0) return;
    m_quads += count;
    m_queue.addQuads(quads, count, state);
}

void HeadlessRenderer::submitTriangles(const Vertex* vertices, size_t count, const DrawState& state) {
    m_queue.addTriangles(vertices, count, state);
}

}  // namespace engine

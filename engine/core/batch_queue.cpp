#include "engine/core/batch_queue.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Boxes closer than this (design points) count as overlapping: a pixel on the seam may be both's.
constexpr float kSeam = 0.5f;
constexpr size_t kManyItems = 256;

Rect boxOf(const Vertex* first, const Vertex* last) {
    float minX = first->x, maxX = first->x, minY = first->y, maxY = first->y;
    for (const Vertex* v = first; v != last; ++v) {
        minX = std::min(minX, v->x);
        maxX = std::max(maxX, v->x);
        minY = std::min(minY, v->y);
        maxY = std::max(maxY, v->y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect unite(const Rect& a, const Rect& b) {
    const float minX = std::min(a.origin.x, b.origin.x), minY = std::min(a.origin.y, b.origin.y);
    const float maxX = std::max(a.getMaxX(), b.getMaxX()), maxY = std::max(a.getMaxY(), b.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

bool overlap(const Rect& a, const Rect& b) {
    return a.origin.x < b.origin.x + b.size.width + kSeam && b.origin.x < a.origin.x + a.size.width + kSeam &&
           a.origin.y < b.origin.y + b.size.height + kSeam && b.origin.y < a.origin.y + a.size.height + kSeam;
}

}  // namespace

size_t BatchQueue::programIndex(const char* name) {
    if (!name) name = "";
    for (size_t i = 0; i < m_programs.size(); ++i)
        if (m_programs[i] == name) return i;
    m_programs.emplace_back(name);
    return m_programs.size() - 1;
}

void BatchQueue::add(const Vertex* vertices, size_t count, const DrawState& state, bool quads) {
    const size_t per = quads ? 4 : 3;
    // A batch holds at most kMaxVertices: longer submissions go in pieces, one after the other.
    const size_t piece = kMaxVertices - kMaxVertices % per;
    const size_t program = programIndex(state.program);
    for (size_t done = 0; done < count; done += piece) {
        const size_t n = std::min(piece, count - done);
        const Rect box = boxOf(vertices + done, vertices + done + n);
        m_vertices.insert(m_vertices.end(), vertices + done, vertices + done + n);
        // Ordering looks at every pair of items: past kManyItems, quads of the state just given go on
        // with the last item (drawn together in that order whatever happens, under the box of both),
        // so a scene of thousands of sprites of one sheet costs little more to order than a few hundred.
        if (m_items.size() >= kManyItems) {
            Item& last = m_items.back();
            if (quads && last.quads && last.program == program && last.state.texture == state.texture &&
                last.state.blend == state.blend && last.count + n <= piece) {
                last.count += n;
                last.box = unite(last.box, box);
                continue;
            }
        }
        m_items.push_back({state, program, quads, m_vertices.size() - n, n, box});
    }
}

void BatchQueue::addQuads(const Quad* quads, size_t count, const DrawState& state) {
    if (!quads || count == 0) return;
    add(&quads[0].tl, 4 * count, state, true);
}

void BatchQueue::addTriangles(const Vertex* vertices, size_t count, const DrawState& state) {
    count -= count % 3;
    if (!vertices || count == 0) return;
    add(vertices, count, state, false);
}

bool BatchQueue::uses(unsigned texture) const {
    return std::any_of(m_items.begin(), m_items.end(), [&](const Item& i) { return i.state.texture == texture; });
}

void BatchQueue::plan() {
    m_batches.clear();
    const size_t n = m_items.size();
    if (n == 0) return;
    // Which items must wait for which: a later item overlapping an earlier one waits for it.
    std::vector<std::vector<size_t>> after(n);
    std::vector<size_t> waitingFor(n, 0);
    for (size_t j = 0; j < n; ++j)
        for (size_t i = 0; i < j; ++i)
            if (overlap(m_items[i].box, m_items[j].box)) {
                after[i].push_back(j);
                ++waitingFor[j];
            }
    std::vector<bool> done(n, false);
    auto sameState = [&](const Item& a, const Batch& b, size_t program) {
        return a.quads && b.quads && a.state.texture == b.state.texture && a.state.blend == b.state.blend &&
               a.program == program;
    };
    size_t batchProgram = 0;
    bool batchOpen = false;
    for (size_t emitted = 0; emitted < n; ++emitted) {
        size_t pick = n, first = n;
        for (size_t k = 0; k < n; ++k) {
            if (done[k] || waitingFor[k] != 0) continue;
            if (first == n) first = k;
            if (!batchOpen) break;
            const Item& item = m_items[k];
            if (sameState(item, m_batches.back(), batchProgram) &&
                m_batches.back().vertices.size() + item.count <= kMaxVertices) {
                pick = k;
                break;
            }
        }
        const bool joins = pick != n;
        if (!joins) pick = first;
        const Item& item = m_items[pick];
        if (!joins) {
            Batch& b = m_batches.emplace_back();
            b.state = item.state;
            b.program = m_programs[item.program];
            b.quads = item.quads;
            batchProgram = item.program;
        }
        Batch& b = m_batches.back();
        b.vertices.insert(b.vertices.end(), m_vertices.begin() + std::ptrdiff_t(item.first),
                          m_vertices.begin() + std::ptrdiff_t(item.first + item.count));
        batchOpen = item.quads;  // a triangle list is a batch of its own
        done[pick] = true;
        for (size_t j : after[pick]) --waitingFor[j];
    }
}

size_t BatchQueue::countBatches(std::vector<unsigned>* textures) {
    plan();
    if (textures)
        for (const Batch& b : m_batches) textures->push_back(b.state.texture);
    const size_t count = m_batches.size();
    m_batches.clear();
    return count;
}

void BatchQueue::clear() {
    m_items.clear();
    m_vertices.clear();
    m_programs.clear();
    m_batches.clear();
}

}  // namespace engine

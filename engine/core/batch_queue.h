#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/renderer.h"

namespace engine {

// What a renderer draws between two points where the order must be kept whole (the end of a frame,
// a stencil or render-target change), put into as few batches of one state as the picture allows.
//
// Only geometry that overlaps must be drawn in the order given: a pixel covered by one submission and
// not the other cannot tell which came first. So the submissions are drawn in an order that keeps
// every overlapping pair as it was and otherwise goes on with the state of the batch being filled as
// long as some submission of it is free to go, else takes the earliest one that is. The picture is
// the same pixel for pixel; only the number of batches changes. Overlap is judged on the bounding
// boxes of the placed geometry (design points). A triangle list is a batch of its own.
class BatchQueue {
  public:
    struct Batch {
        DrawState state;  // `program` points into `program`
        std::string program;
        std::vector<Vertex> vertices;
        bool quads = true;  // four vertices a quad (else three a triangle)
    };

    // Indices are 16 bits: a batch never holds more vertices than this.
    static constexpr size_t kMaxVertices = 65532;

    void addQuads(const Quad* quads, size_t count, const DrawState& state);
    void addTriangles(const Vertex* vertices, size_t count, const DrawState& state);

    bool empty() const { return m_items.empty(); }
    // True when a queued submission draws `texture`.
    bool uses(unsigned texture) const;
    // Hands the batches out in drawing order and empties the queue. Returns how many there were.
    template <class Draw>
    size_t drain(Draw&& draw) {
        plan();
        for (Batch& b : m_batches) {
            b.state.program = b.program.c_str();
            draw(b);
        }
        const size_t n = m_batches.size();
        clear();
        return n;
    }
    // The batches drawing would make now, without drawing; their textures go to `textures` if given.
    size_t countBatches(std::vector<unsigned>* textures = nullptr);
    void clear();

  private:
    struct Item {
        DrawState state;
        size_t program;  // index into m_programs
        bool quads;
        size_t first, count;  // vertices in m_vertices
        Rect box;
    };
    size_t programIndex(const char* name);
    void add(const Vertex* vertices, size_t count, const DrawState& state, bool quads);
    // Orders the items into m_batches.
    void plan();

    std::vector<Item> m_items;
    std::vector<Vertex> m_vertices;
    std::vector<std::string> m_programs;
    std::vector<Batch> m_batches;
};

}  // namespace engine

// The order the renderers draw in: as few batches as keep every overlapping pair in its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/batch_queue.h"

namespace {

using engine::BatchQueue;
using engine::DrawState;
using engine::Quad;

// A quad over (x, y) to (x + w, y + h), its first corner's u telling which one it is.
Quad quad(float x, float y, float w, float h, float id) {
    Quad q;
    q.tl = {x, y + h, {}, id, 0.f};
    q.bl = {x, y, {}, id, 0.f};
    q.tr = {x + w, y + h, {}, id, 0.f};
    q.br = {x + w, y, {}, id, 0.f};
    return q;
}

struct Drawn {
    unsigned texture;
    std::vector<float> ids;  // the quads in the batch, in drawing order
};

std::vector<Drawn> drain(BatchQueue& queue) {
    std::vector<Drawn> out;
    queue.drain([&](const BatchQueue::Batch& b) {
        Drawn d{b.state.texture, {}};
        const size_t per = b.quads ? 4 : 3;
        for (size_t i = 0; i < b.vertices.size(); i += per) d.ids.push_back(b.vertices[i].u);
        out.push_back(d);
    });
    return out;
}

DrawState texture(unsigned t) {
    DrawState s;
    s.texture = t;
    s.program = "ShaderPositionTextureColor";
    return s;
}

// Each case: quads given in order (texture, box, id), and the batches they must be drawn in.
struct Submission {
    unsigned texture;
    float x, y, w, h;
};
struct Case {
    const char* what;
    std::vector<Submission> given;
    std::vector<Drawn> drawn;
};

TEST(BatchQueueTest, OverlappingGeometryKeepsItsOrderAndTheRestJoinsItsState) {
    const Case cases[] = {
        {"apart, alternating: two batches", {{1, 0, 0, 10, 10}, {2, 20, 0, 10, 10}, {1, 40, 0, 10, 10}, {2, 60, 0, 10, 10}},
         {{1, {0, 2}}, {2, {1, 3}}}},
        {"the third under the second: three batches",
         {{1, 0, 0, 10, 10}, {2, 40, 0, 10, 10}, {1, 45, 5, 10, 10}},
         {{1, {0}}, {2, {1}}, {1, {2}}}},
        {"a grid of slots, icons on them, locks on the icons: three batches",
         {{1, 0, 0, 50, 50}, {2, 10, 10, 30, 30}, {1, 20, 20, 10, 10},
          {1, 60, 0, 50, 50}, {2, 70, 10, 30, 30}, {1, 80, 20, 10, 10},
          {1, 120, 0, 50, 50}, {2, 130, 10, 30, 30}, {1, 140, 20, 10, 10}},
         {{1, {0, 3, 6}}, {2, {1, 4, 7}}, {1, {2, 5, 8}}}},
        {"overlapping, of one state: one batch, in the order given",
         {{1, 0, 0, 10, 10}, {1, 5, 5, 10, 10}, {1, 2, 2, 10, 10}}, {{1, {0, 1, 2}}}},
        {"touching edges count as overlapping", {{1, 0, 0, 10, 10}, {2, 10, 0, 10, 10}, {1, 20, 0, 10, 10}},
         {{1, {0}}, {2, {1}}, {1, {2}}}},
        {"a background under everything keeps the rest after it",
         {{3, 0, 0, 200, 200}, {1, 0, 0, 10, 10}, {2, 50, 0, 10, 10}, {1, 100, 0, 10, 10}},
         {{3, {0}}, {1, {1, 3}}, {2, {2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchQueue queue;
        float id = 0.f;
        for (const Submission& s : c.given) {
            const Quad q = quad(s.x, s.y, s.w, s.h, id++);
            queue.addQuads(&q, 1, texture(s.texture));
        }
        const std::vector<Drawn> drawn = drain(queue);
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].texture, c.drawn[i].texture) << "batch " << i;
            EXPECT_EQ(drawn[i].ids, c.drawn[i].ids) << "batch " << i;
        }
        EXPECT_TRUE(queue.empty());
    }
}

TEST(BatchQueueTest, TriangleListsAreBatchesOfTheirOwnAndLongRunsAreSplit) {
    BatchQueue queue;
    const engine::Vertex tri[3] = {{0, 0, {}, 0, 0}, {10, 0, {}, 0, 0}, {0, 10, {}, 0, 0}};
    const engine::Vertex far[3] = {{50, 0, {}, 1, 0}, {60, 0, {}, 1, 0}, {50, 10, {}, 1, 0}};
    queue.addTriangles(tri, 3, texture(0));
    queue.addTriangles(far, 3, texture(0));
    EXPECT_EQ(queue.countBatches(), 2u);
    queue.clear();

    // More vertices than 16-bit indices reach: the run goes on in a second batch of the same state.
    std::vector<Quad> many;
    for (int i = 0; i < 20000; ++i) many.push_back(quad(float(i % 100), float(i / 100), 1, 1, float(i)));
    queue.addQuads(many.data(), many.size(), texture(4));
    std::vector<Drawn> drawn = drain(queue);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].ids.size() + drawn[1].ids.size(), many.size());
    EXPECT_LE(drawn[0].ids.size() * 4, BatchQueue::kMaxVertices);
    EXPECT_EQ(drawn[1].ids.front(), float(drawn[0].ids.size())) << "in the order given";

    // Thousands of sprites of one sheet, one by one, between two of another texture they overlap.
    const Quad under = quad(0, 0, 1000, 1000, -1.f), over = quad(0, 0, 1000, 1000, -2.f);
    queue.addQuads(&under, 1, texture(7));
    for (int i = 0; i < 3000; ++i) {
        const Quad q = quad(float(i % 60) * 16, float(i / 60) * 16, 15, 15, float(i));
        queue.addQuads(&q, 1, texture(4));
    }
    queue.addQuads(&over, 1, texture(7));
    drawn = drain(queue);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].ids.size(), 3000u);
    EXPECT_TRUE(std::is_sorted(drawn[1].ids.begin(), drawn[1].ids.end()));
    EXPECT_EQ(drawn[2].ids, std::vector<float>{-2.f}) << "still on top";
}

}  // namespace

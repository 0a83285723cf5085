#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_renderer.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/support/temp_dir.h"

namespace nodes_test {

// The headless renderer, keeping what the nodes submit so tests can look at corners and states.
class RecordingRenderer : public engine::HeadlessRenderer {
  public:
    struct Call {
        enum class Kind { Quads, Triangles, BeginStencil, UseStencil, EndStencil } kind = Kind::Quads;
        std::vector<engine::Quad> quads;
        std::vector<engine::Vertex> vertices;
        unsigned texture = 0;
        std::string program;
        engine::BlendFunc blend;
        bool inverted = false;
        float threshold = 0.f;
    };

    void submitQuads(const engine::Quad* quads, size_t count, const engine::DrawState& state) override;
    bool drawsFrames() const override { return true; }
    void submitTriangles(const engine::Vertex* vertices, size_t count,
                         const engine::DrawState& state) override;
    void beginStencil(bool inverted, float alphaThreshold) override;
    void useStencil() override;
    void endStencil() override;

    std::vector<Call> calls;
    // Every quad submitted, in order.
    std::vector<engine::Quad> allQuads() const;

  private:
    // A new call of that kind with the state it was drawn with.
    Call& record(Call::Kind kind, const engine::DrawState& state);
};

// A director drawing into the recording renderer, a temporary folder that is both the asset search
// path and the writable path, and every engine cache emptied before and after each test.
class NodesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A real PNG of that size (a coloured square with a transparent border), under the folder.
    void writePng(const std::string& name, int width, int height);
    void writeFile(const std::string& name, const std::string& text);
    std::string path(const std::string& name) const { return m_dir.str() + name; }

    // A scene made running (one frame); nodes added to it enter the stage.
    engine::Scene* runScene();
    void step(int frames = 1);
    // Draws the running scene once into a clean record.
    void drawOnce();
    void touch(engine::TouchPhase phase, int id, float x, float y);
    engine::Director* director() const { return engine::Director::getInstance(); }

    testing_support::TempDir m_dir;
    RecordingRenderer m_renderer;
};

}  // namespace nodes_test

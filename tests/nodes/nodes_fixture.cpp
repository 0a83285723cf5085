/*
 * Backs the node tests with a renderer that keeps a log of what is drawn and a fixture that sets
 * the engine up around it. Each draw or stencil call goes to the headless renderer first and is
 * then appended to one list, so its order shows how drawing and stencil steps interleave. Tests
 * write their images and fonts into the fixture's directory, run a scene, draw it and read the
 * list back.
 */
#include "tests/nodes/nodes_fixture.h"

#include <fstream>

#include "engine/image/png_file.h"
#include "engine/platform/file_utils.h"
#include "tests/support/engine_fixture.h"

namespace nodes_test {

using engine::Quad;

// The reference points into the calls vector, so it holds only until the next call is recorded;
// callers fill in the geometry at once.
RecordingRenderer::Call& RecordingRenderer::record(Call::Kind kind, const engine::DrawState& state) {
    Call c;
    c.kind = kind;
    c.texture = state.texture;
    c.program = state.program;
    c.blend = state.blend;
    calls.push_back(std::move(c));
    return calls.back();
}

void RecordingRenderer::submitQuads(const Quad* quads, size_t count, const engine::DrawState& state) {
    HeadlessRenderer::submitQuads(quads, count, state);
    // The quads are copied, so the log stays readable after the caller reuses its buffer.
    record(Call::Kind::Quads, state).quads.assign(quads, quads + count);
}

void RecordingRenderer::submitTriangles(const engine::Vertex* v, size_t count,
                                        const engine::DrawState& state) {
    HeadlessRenderer::submitTriangles(v, count, state);
    record(Call::Kind::Triangles, state).vertices.assign(v, v + count);
}

void RecordingRenderer::beginStencil(bool inverted, float alphaThreshold) {
    HeadlessRenderer::beginStencil(inverted, alphaThreshold);
    Call c;
    c.kind = Call::Kind::BeginStencil;
    c.inverted = inverted;
    c.threshold = alphaThreshold;
    calls.push_back(c);
}

void RecordingRenderer::useStencil() {
    HeadlessRenderer::useStencil();
    Call c;
    c.kind = Call::Kind::UseStencil;
    calls.push_back(c);
}

void RecordingRenderer::endStencil() {
    HeadlessRenderer::endStencil();
    Call c;
    c.kind = Call::Kind::EndStencil;
    calls.push_back(c);
}

// Joins the quads in draw order; triangle and stencil calls hold none and add nothing.
std::vector<Quad> RecordingRenderer::allQuads() const {
    std::vector<Quad> out;
    for (const Call& c : calls) out.insert(out.end(), c.quads.begin(), c.quads.end());
    return out;
}

void NodesTest::SetUp() {
    testing_support::resetEngine();
    engine::FileUtils::getInstance()->setSearchPaths({m_dir.str()});
    engine::FileUtils::getInstance()->setWritablePath(m_dir.str());
    engine::Director::getInstance()->setRenderer(&m_renderer);
}

void NodesTest::TearDown() {
    testing_support::resetEngine();
}

// Leaves a transparent border one pixel wide: a 4 x 3 image gets two coloured pixels, and a side
// of 2 or less gets none.
void NodesTest::writePng(const std::string& name, int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = 200, p[1] = 80, p[2] = 40, p[3] = 255;
        }
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    ASSERT_TRUE(engine::writePngFile(path(name), px.data(), width, height));
}

void NodesTest::writeFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    // Binary mode keeps line ends as given, and the temporary stream closes the file before the
    // method returns.
    std::ofstream(path(name), std::ios::binary) << text;
}

engine::Scene* NodesTest::runScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    step();
    return scene;
}

void NodesTest::step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->drawScene();
}

// Visits the running scene directly, without the director's drawScene, so the log holds this pass
// alone.
void NodesTest::drawOnce() {
    m_renderer.calls.clear();
    engine::Director* d = engine::Director::getInstance();
    m_renderer.beginFrame(d->getWinSize(), engine::Rect{});
    if (d->getRunningScene())
        d->getRunningScene()->visit(m_renderer, engine::AffineTransform::identity(), false);
    m_renderer.endFrame();
}

void NodesTest::touch(engine::TouchPhase phase, int id, float x, float y) {
    engine::Director::getInstance()->getTouchDispatcher()->handleTouch(phase, id, engine::Vec2{x, y});
}

}  // namespace nodes_test

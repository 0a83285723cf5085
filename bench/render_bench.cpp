// What the scene graph costs on top of the GL ES renderer: 2,000 sprites of one sheet drawn as
// nodes through the director, against the same 2,000 quads handed to the renderer in one call.
// Each frame ends with glFinish so the GPU's share counts. Needs a display; run by hand with
//   xvfb-run -a ./build/bench/render_bench
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/base/release_pool.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "engine/nodes/draw_support.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/file_utils.h"

namespace {

constexpr int kSprites = 2000;
constexpr const char* kFrames[] = {"giftbox_close.png", "giftbox_close_clicked.png", "giftbox_icon.png",
                                   "giftbox_play.png"};

// One window, one scene of kSprites sprites, and the quads those sprites drew, for both cases.
class SpriteStage {
  public:
    // Opened on first use; nullptr when no window can be opened.
    static SpriteStage* get() {
        static bool tried = false;
        if (!tried) {
            tried = true;
            s_stage = std::make_unique<SpriteStage>();
            if (!s_stage->open()) s_stage.reset();
        }
        return s_stage.get();
    }
    // Closes the window while the engine's singletons still exist.
    static void close() { s_stage.reset(); }

    ~SpriteStage() {
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::ReleasePool::instance().drain();
        engine::FileUtils::destroyInstance();
        m_backend.reset();
        engine::GLView::setSharedOpenGLView(nullptr);
    }

    engine::GlRenderer& renderer() { return m_backend->glRenderer(); }
    const std::vector<engine::Quad>& quads() const { return m_quads; }
    const engine::DrawState& drawState() const { return m_state; }
    engine::GLView& view() { return m_view; }

    // Sizes every sprite to `percent` of its own scale and takes the quads they now submit, in
    // design space, for the direct case.
    void arrange(int percent) {
        if (percent == m_percent) return;
        m_percent = percent;
        for (size_t i = 0; i < m_sprites.size(); ++i)
            m_sprites[i]->setScale(m_baseScales[i] * float(percent) / 100.f);
        engine::Director::getInstance()->drawScene();
        m_quads.clear();
        for (engine::Sprite* s : m_sprites)
            m_quads.push_back(engine::transformed(s->getLocalQuad(), s->nodeToWorldTransform()));
    }

  private:
    bool open() {
        engine::GLView::setSharedOpenGLView(&m_view);
        m_view.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::ShowAll);
        m_backend = std::make_unique<engine::SdlBackend>();
        engine::BackendConfig config;
        config.windowWidth = 1136;
        config.windowHeight = 640;
        config.title = "render bench";
        if (!m_backend->open(config)) return false;
        engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(&m_view);
        director->setRenderer(&renderer());
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("giftbox/giftbox.plist");

        // Small pictures scattered over the screen, turned and scaled a little, as a busy screen has.
        std::srand(11);
        engine::Scene* scene = engine::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(kFrames[i % 4]);
            if (!s) return false;
            s->setPosition(float(std::rand() % 1136), float(std::rand() % 640));
            s->setRotation(float(std::rand() % 360));
            s->setScale(0.25f + 0.1f * float(std::rand() % 3));
            scene->addChild(s);
            m_sprites.push_back(s);
            m_baseScales.push_back(s->getScale());
        }
        director->runWithScene(scene);
        m_state.texture = m_sprites.front()->getTexture()->getName();
        m_state.program = m_sprites.front()->getProgramName();
        m_state.blend = m_sprites.front()->getBlendFunc();
        return true;
    }

    static std::unique_ptr<SpriteStage> s_stage;

    engine::GLView m_view;
    std::unique_ptr<engine::SdlBackend> m_backend;
    std::vector<engine::Sprite*> m_sprites;  // held by the running scene
    std::vector<float> m_baseScales;
    int m_percent = 0;
    std::vector<engine::Quad> m_quads;
    engine::DrawState m_state;
};

std::unique_ptr<SpriteStage> SpriteStage::s_stage;

// Mean wall time of one frame of each case by sprite size, for the ratios printed after the run.
std::map<int, double> g_sceneSeconds, g_directSeconds;

template <class Frame>
double timeFrames(benchmark::State& state, Frame frame) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (auto _ : state) {
        frame();
        glFinish();
    }
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    return state.iterations() ? total / double(state.iterations()) : 0.0;
}

// The stage sized for this run (the argument: percent of the sprites' own size), or nullptr after
// skipping the run.
SpriteStage* stageFor(benchmark::State& state) {
    SpriteStage* stage = SpriteStage::get();
    if (!stage) {
        state.SkipWithError("no display: run under xvfb-run");
        return nullptr;
    }
    stage->arrange(int(state.range(0)));
    return stage;
}

void reportDrawing(benchmark::State& state, const engine::GlRenderer& renderer) {
    state.counters["draw_calls"] = double(renderer.drawCalls());
    state.counters["quads"] = double(renderer.quadsSubmitted());
}

void BM_SpritesThroughSceneGraph(benchmark::State& state) {
    SpriteStage* stage = stageFor(state);
    if (!stage) return;
    engine::Director* director = engine::Director::getInstance();
    g_sceneSeconds[int(state.range(0))] = timeFrames(state, [&] { director->drawScene(); });
    reportDrawing(state, stage->renderer());
}

void BM_SameQuadsInOneCall(benchmark::State& state) {
    SpriteStage* stage = stageFor(state);
    if (!stage) return;
    engine::GlRenderer& renderer = stage->renderer();
    const std::vector<engine::Quad>& quads = stage->quads();
    g_directSeconds[int(state.range(0))] = timeFrames(state, [&] {
        renderer.beginFrame(stage->view().getDesignResolutionSize(), stage->view().getViewport());
        renderer.submitQuads(quads.data(), quads.size(), stage->drawState());
        renderer.endFrame();
    });
    reportDrawing(state, renderer);
}

// 100: the sprites as a busy screen has them (fill rate counts); 10: specks, so the CPU side of
// the scene graph shows.
BENCHMARK(BM_SpritesThroughSceneGraph)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SameQuadsInOneCall)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SpritesThroughSceneGraph)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SameQuadsInOneCall)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [percent, scene] : g_sceneSeconds) {
        const auto direct = g_directSeconds.find(percent);
        if (direct == g_directSeconds.end() || direct->second <= 0.0) continue;
        std::printf("sprites at %d%%: scene graph %.0f us, direct %.0f us, ratio %.2f (goal: at most 1.5)\n",
                    percent, scene * 1e6, direct->second * 1e6, scene / direct->second);
    }
    SpriteStage::close();
    benchmark::Shutdown();
    return 0;
}

// How much of a 1/60 s frame the engine's own work takes, for scenes the size of a match.
#include <benchmark/benchmark.h>

#include "engine/actions/interval_actions.h"
#include "engine/backend/headless/headless_renderer.h"
#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/scene.h"
#include "engine/ui/touch_dispatcher.h"

namespace {

// A tick of the scheduler with many timers of mixed intervals (a match runs a few dozen).
void BM_SchedulerTick(benchmark::State& state) {
    engine::Scheduler s;
    std::vector<int> targets(state.range(0));
    int fired = 0;
    for (size_t i = 0; i < targets.size(); ++i)
        s.schedule(&targets[i], "t", [&](float) { ++fired; }, 0.01f * float(i % 7));
    for (auto _ : state) s.update(1.f / 60.f);
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_SchedulerTick)->Arg(64)->Arg(1024);

// A whole frame (actions, updates, visit, pool) of a scene with N nodes each running a move.
void BM_FrameWithMovingNodes(benchmark::State& state) {
    engine::setLogToStderr(false);
    engine::HeadlessRenderer renderer;
    renderer.setCounting(true);  // the frame measured includes the visit
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < state.range(0); ++i) {
        engine::Node* n = engine::Node::create();
        n->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(1.f, {100, 0}), engine::MoveBy::create(1.f, {-100, 0}))));
        scene->addChild(n);
    }
    director->runWithScene(scene);
    for (auto _ : state) director->drawScene();
    engine::Director::destroyInstance();
    engine::ReleasePool::instance().drain();
}
BENCHMARK(BM_FrameWithMovingNodes)->Arg(100)->Arg(1000);

struct Refuser : engine::TargetedTouchDelegate {
    bool touchBegan(engine::Touch*) override { return false; }
};

// A touch handed through many handlers that all refuse it (the worst case of a busy screen).
void BM_TouchThroughHandlers(benchmark::State& state) {
    engine::TouchDispatcher d;
    std::vector<Refuser> handlers(state.range(0));
    for (size_t i = 0; i < handlers.size(); ++i) d.addTargetedDelegate(&handlers[i], int(i % 5), false);
    for (auto _ : state) {
        d.handleTouch(engine::TouchPhase::Began, 0, {10, 10});
        d.handleTouch(engine::TouchPhase::Ended, 0, {10, 10});
    }
}
BENCHMARK(BM_TouchThroughHandlers)->Arg(16)->Arg(256);

}  // namespace

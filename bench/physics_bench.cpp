// The match's court stepped for 100,000 ticks of 1/60 s two ways, playing the same rallies: through
// the binding (GB2Engine with its air controller, contact dispatch, node sync and deferred deletion)
// and as the same bodies in a bare b2World with the same air stepped by hand before each step. The
// binding's objects are the game's court objects, and stand-ins under the shuttle's and the players'
// class names (so every contact is dispatched as in a match, without the game's reactions, which need
// a whole match around them). The closing note gives microseconds per tick, the ratio, the air's share
// of the binding's tick (timed in a third run by two stopwatch controllers stepped right before and
// after it, whose clock reads would weigh on the binding's own timing), and the serves and returns
// each world saw, which show that both played alike.
#include <chrono>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include "Match/AxMatchAir.h"
#include "Objects/AxGameNet.h"
#include "Objects/AxGameRacket.h"
#include "Objects/AxGameWall.h"
#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "bench/bench_clock.h"
#include "bench/court_rally.h"
#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite.h"

namespace {

using bench::points;
using gbox2d::GB2Engine;
using gbox2d::GB2Node;

constexpr int kTicks = 100000;

// Controllers stepped head first: one of these before the air and one after it time the air's step.
struct Stopwatch : b2Controller {
    bool start = true;
    static std::chrono::steady_clock::time_point started;
    static double totalUs;
    void Step(const b2TimeStep&) override {
        const auto now = std::chrono::steady_clock::now();
        if (start)
            started = now;
        else
            totalUs += std::chrono::duration<double, std::micro>(now - started).count();
    }
    void Destroy(b2BlockAllocator* a) override {
        this->~Stopwatch();
        a->Free(this, sizeof(Stopwatch));
    }
};
std::chrono::steady_clock::time_point Stopwatch::started;
double Stopwatch::totalUs = 0;

struct StopwatchDef : b2ControllerDef {
    bool start = true;
    b2Controller* Create(b2BlockAllocator* a) const override {
        auto* s = new (a->Allocate(sizeof(Stopwatch))) Stopwatch();
        s->start = start;
        return s;
    }
};

// A physical object dispatched under a game class's name: the registered handlers of that class are
// found for it, and (it not being one) decline it, as Box2D's reports are handled in a match.
class StandIn : public GB2Node {
  public:
    static StandIn* create(const char* name, const char* shape) {
        auto* node = engine::createAutoreleased<StandIn>();
        node->m_name = name;
        if (!node->initWithShapeNameAndSprite(shape, b2_dynamicBody, engine::Sprite::create()))
            return nullptr;
        return node;
    }
    const char* nameForObject() const override { return m_name; }

  private:
    const char* m_name = "GB2Node";
};

// The court through the binding, built in the match's order.
template <bool kTimeTheAir>
struct BoundCourt {
    BoundCourt() {
        GB2Engine* e = GB2Engine::sharedInstance();
        e->getworld()->SetGravity(b2Vec2(0.f, -50.f));
        root = engine::Node::create();
        wall = AxGameWall::create();
        wall->release();  // created with one reference of its own, as the match keeps it
        wall->setPhysicsPosition(points(100.f, 135.f));
        AxGameNet* net = AxGameNet::create("BallNet", "BallNet0001.png");
        net->setPhysicsPosition(points(bench::kWidth / 2, 196.f));
        net->setParent(root.get());
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? bench::kWidth / 2 - 300.f : bench::kWidth / 2 + 300.f;
            StandIn* player = StandIn::create("AxGamePlayer", "player1");
            player->setCollisionGroupIndex(-1);
            player->setFixedRotation(true);
            player->setPhysicsPosition(points(x, 171.f));
            player->setParent(root.get(), 999);
            AxGameRacket* racket = AxGameRacket::create("racket");
            racket->setPhysicsPosition(points(x, 211.f));
            racket->setParent(root.get());
            bodies.players[side] = player->getBody();
            bodies.rackets[side] = racket->getBody();
        }
        StandIn* ball = StandIn::create("AxGameBall", "shuttlecock2");
        ball->setCollisionGroupIndex(-1);
        ball->setParent(root.get(), 2000);
        bodies.feathers = ball->getBody();
        bodies.head = bench::addShuttleHead(e->getworld(), bodies.feathers);
        gbox2d::setBodyNode(bodies.head, ball);

        StopwatchDef stop;
        stop.start = false;
        if (kTimeTheAir) e->getControllers()->CreateController(&stop);
        const b2BuoyancyControllerDef air = matchAir();
        e->getControllers()->CreateController(&air)->AddBody(bodies.feathers);
        StopwatchDef start;
        if (kTimeTheAir) e->getControllers()->CreateController(&start);
        rally = std::make_unique<bench::CourtRally>(bodies);
    }
    ~BoundCourt() {
        GB2Engine::sharedInstance()->deleteME();
        root.reset();
        engine::ReleasePool::instance().drain();
    }
    void tick() {
        rally->tick();
        GB2Engine::sharedInstance()->update(bench::kTickSeconds);
    }

    engine::RefPtr<engine::Node> root;
    engine::RefPtr<AxGameWall> wall;
    bench::CourtBodies bodies;
    std::unique_ptr<bench::CourtRally> rally;
};

// The best of the repetitions, per way, and what the last court of each way played.
struct Result {
    double usPerTick = 0;
    int serves = 0, returns = 0;
};
Result g_bound, g_bare, g_timed;
double g_airUsPerTick = 0;

template <class Court>
void run(benchmark::State& state, Result& result) {
    for (auto _ : state) {
        state.PauseTiming();
        Court court;
        state.ResumeTiming();
        const double start = bench::threadMicros();
        for (int i = 0; i < kTicks; ++i) court.tick();
        const double us = (bench::threadMicros() - start) / kTicks;
        if (result.usPerTick == 0 || us < result.usPerTick) result.usPerTick = us;
        result.serves = court.rally->serves();
        result.returns = court.rally->returns();
        state.counters["us_per_tick"] = us;
    }
}

void BM_Binding(benchmark::State& state) {
    run<BoundCourt<false>>(state, g_bound);
}
void BM_BareWorld(benchmark::State& state) {
    run<bench::BareCourt>(state, g_bare);
}
void BM_BindingTimingTheAir(benchmark::State& state) {
    Stopwatch::totalUs = 0;
    run<BoundCourt<true>>(state, g_timed);
    const double air = Stopwatch::totalUs / (kTicks * static_cast<double>(state.iterations()));
    if (g_airUsPerTick == 0 || air < g_airUsPerTick) g_airUsPerTick = air;
}

BENCHMARK(BM_Binding)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWorld)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BindingTimingTheAir)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::setLogToStderr(false);
    if (!gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(
            SHUTTLEDUEL_SOURCE_DIR "/assets/src/physics/HeroPhysics.plist"))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bound.usPerTick > 0 && g_bare.usPerTick > 0 && g_timed.usPerTick > 0)
        std::printf(
            "court world, %d ticks: binding %.2f us/tick, bare b2World with the same air %.2f us/tick\n"
            "  binding / bare %.2f (goal <= 1.25); air %.3f us/tick = %.1f %% of the binding's tick "
            "(goal < 20 %%)\n"
            "  played: binding %d serves and %d returns, bare %d serves and %d returns\n",
            kTicks, g_bound.usPerTick, g_bare.usPerTick, g_bound.usPerTick / g_bare.usPerTick, g_airUsPerTick,
            100.0 * g_airUsPerTick / g_timed.usPerTick, g_bound.serves, g_bound.returns, g_bare.serves,
            g_bare.returns);
    engine::Director::destroyInstance();
    return 0;
}

// A court world stepped for 100,000 ticks of 1/60 s three ways: through the binding (GB2Engine with
// its controller, node sync and deferred deletion), the same bodies in a bare b2World (the same air
// stepped by hand before each step, so both simulate the same flight), and the binding without the
// controller (a different flight: the shuttle is not braked). The closing note gives microseconds per
// tick, the ratios, and the controller's share of the binding's tick, timed by two stopwatch
// controllers stepped right before and after it.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Objects/AxGameNet.h"
#include "Objects/AxGameRacket.h"
#include "Objects/AxGameWall.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "SDK/Tools/TxBox2d/b2BuoyancyController.h"
#include "SDK/Tools/TxBox2d/b2Controller.h"
#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/core/director.h"

namespace {

using gbox2d::GB2Engine;
using gbox2d::GB2Node;

constexpr int kTicks = 100000;
constexpr float kDt = 1.f / 60.f;
constexpr float W = 1136.f;  // the design width the court is sized from

b2Vec2 pts(float x, float y) {
    return b2Vec2(x / 32.f, y / 32.f);
}

// The shuttlecock's two bodies and their pin, in whichever world.
struct Shuttle {
    b2Body* feathers = nullptr;
    b2Body* head = nullptr;
    // A serve every two seconds, alternately from each side, so the shuttle never rests.
    void relaunch(int tick) {
        if (tick % 120 != 0) return;
        const bool left = (tick / 120) % 2 == 0;
        const b2Vec2 p = pts(left ? W / 2 - 300.f : W / 2 + 300.f, 320.f);
        feathers->SetTransform(p, 0.f);
        head->SetTransform(p, 0.f);
        feathers->SetLinearVelocity(b2Vec2(0.f, 0.f));
        head->SetLinearVelocity(b2Vec2(left ? 22.f : -22.f, 28.f));
    }
};

b2Body* shapedBody(b2World* world, const char* shape, b2BodyType type, b2Vec2 p, int16 group) {
    b2BodyDef def;
    def.type = type;
    def.position = p;
    b2Body* body = world->CreateBody(&def);
    gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addFixturesToBody(body, shape);
    if (group)
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2Filter filter = f->GetFilterData();
            filter.groupIndex = group;
            f->SetFilterData(filter);
        }
    return body;
}

b2Body* headBody(b2World* world, b2Body* feathers) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* head = world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.3125f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 2.f;
    fixture.friction = 0.f;
    fixture.filter.groupIndex = -1;
    head->CreateFixture(&fixture);
    b2RevoluteJointDef pin;
    pin.Initialize(feathers, head, head->GetPosition());
    world->CreateJoint(&pin);
    return head;
}

b2BuoyancyControllerDef airDef() {
    b2BuoyancyControllerDef def;
    def.normal.Set(0.f, 0.2f);
    def.offset = 4.375f;
    def.density = 0.3f;
    def.linearDrag = 2.f;
    def.angularDrag = 6.f;
    def.useDensity = false;
    def.useWorldGravity = true;
    return def;
}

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

// The bare Box2D world: floor, walls, ceiling as four boxes, the rest from the shape file.
struct BareCourt {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.f, -50.f));
    std::unique_ptr<b2ControllerWorld> air;
    Shuttle shuttle;
    BareCourt() {
        b2World* w = world.get();
        auto box = [w](b2Vec2 c, float hw, float hh, float restitution, int16 group) {
            b2BodyDef def;
            def.position = c;
            b2Body* b = w->CreateBody(&def);
            b2PolygonShape s;
            s.SetAsBox(hw / 32.f, hh / 32.f);
            b2FixtureDef f;
            f.shape = &s;
            f.friction = 0.2f;
            f.restitution = restitution;
            f.filter.groupIndex = group;
            b->CreateFixture(&f);
        };
        box(pts(100.f, 135.f), W, 40.f, 0.f, 0);
        box(pts(W / 2 - 485.f, 0.f), 30.f, 1280.f, 0.5f, -2);
        box(pts(W / 2 + 485.f, 0.f), 30.f, 1280.f, 0.5f, -2);
        box(pts(W / 2, 1280.f), W / 2, 30.f, 0.f, 0);
        shapedBody(w, "BallNet", b2_staticBody, pts(W / 2, 196.f), 0)->SetFixedRotation(true);
        for (float x : {W / 2 - 300.f, W / 2 + 300.f}) {
            shapedBody(w, "player1", b2_dynamicBody, pts(x, 171.f), -1)->SetFixedRotation(true);
            shapedBody(w, "racket", b2_dynamicBody, pts(x + 20.f, 220.f), 0);
        }
        shuttle.feathers = shapedBody(w, "shuttlecock2", b2_dynamicBody, pts(W / 2, 320.f), -1);
        shuttle.head = headBody(w, shuttle.feathers);
        air = std::make_unique<b2ControllerWorld>(w);
        const b2BuoyancyControllerDef def = airDef();
        air->CreateController(&def)->AddBody(shuttle.feathers);
    }
    void tick(int i) {
        shuttle.relaunch(i);
        air->Step(b2MakeTimeStep(kDt, 8, 3));
        world->Step(kDt, 8, 3);
    }
};

// The same court through the binding: game objects on GB2Engine's world.
struct BoundCourt {
    engine::RefPtr<AxGameWall> wall;
    Shuttle shuttle;
    explicit BoundCourt(bool withAir) {
        GB2Engine* e = GB2Engine::sharedInstance();
        e->getworld()->SetGravity(b2Vec2(0.f, -50.f));
        auto* root = engine::Node::create();
        m_root = root;
        wall = AxGameWall::create();
        wall->release();
        wall->setViewPosition(engine::Vec2(100.f, 135.f));
        AxGameNet* net = AxGameNet::create("BallNet", "BallNet0001.png");
        net->setViewPosition(engine::Vec2(W / 2, 196.f));
        root->addChild(net);
        for (float x : {W / 2 - 300.f, W / 2 + 300.f}) {
            auto* player = GB2Node::initWithDynamicBody("player1", engine::Node::create());
            player->setCollisionGroupIndex(-1);
            player->setFixedRotation(true);
            player->setViewPosition(engine::Vec2(x, 171.f));
            root->addChild(player);
            AxGameRacket* racket = AxGameRacket::create("racket");
            racket->setViewPosition(engine::Vec2(x + 20.f, 220.f));
            root->addChild(racket);
        }
        auto* ball = GB2Node::initWithDynamicBody("shuttlecock2", engine::Node::create());
        ball->setCollisionGroupIndex(-1);
        ball->setViewPosition(engine::Vec2(W / 2, 320.f));
        root->addChild(ball);
        shuttle.feathers = ball->getBody();
        shuttle.head = headBody(e->getworld(), shuttle.feathers);
        if (withAir) {
            StopwatchDef stop;
            stop.start = false;
            e->getControllers()->CreateController(&stop);
            const b2BuoyancyControllerDef def = airDef();
            e->getControllers()->CreateController(&def)->AddBody(shuttle.feathers);
            StopwatchDef start;
            e->getControllers()->CreateController(&start);
        }
    }
    ~BoundCourt() {
        GB2Engine::sharedInstance()->deleteME();
        m_root.reset();
        engine::ReleasePool::instance().drain();
    }
    void tick(int i) {
        shuttle.relaunch(i);
        GB2Engine::sharedInstance()->update(kDt);
    }
    engine::RefPtr<engine::Node> m_root;
};

// The thread's own CPU time: other programs on a loaded machine do not count.
double cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// The best of the repetitions, per way.
double g_usPerTick[3] = {0, 0, 0};

template <class Court>
void run(benchmark::State& state, int slot, Court& court) {
    for (auto _ : state) {
        const double start = cpuMicros();
        for (int i = 0; i < kTicks; ++i) court.tick(i);
        const double us = (cpuMicros() - start) / kTicks;
        if (g_usPerTick[slot] == 0 || us < g_usPerTick[slot]) g_usPerTick[slot] = us;
        state.counters["us_per_tick"] = us;
    }
}

double g_airUsPerTick = 0;

void BM_BindingWithController(benchmark::State& state) {
    BoundCourt court(true);
    Stopwatch::totalUs = 0;
    run(state, 0, court);
    const double air = Stopwatch::totalUs / (kTicks * static_cast<double>(state.iterations()));
    if (g_airUsPerTick == 0 || air < g_airUsPerTick) g_airUsPerTick = air;
}
void BM_BareWorld(benchmark::State& state) {
    BareCourt court;
    run(state, 1, court);
}
void BM_BindingWithoutController(benchmark::State& state) {
    BoundCourt court(false);
    run(state, 2, court);
}

BENCHMARK(BM_BindingWithController)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWorld)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BindingWithoutController)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::setLogToStderr(false);
    if (!gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(
            SHUTTLEDUEL_SOURCE_DIR "/assets/src/physics/HeroPhysics.plist"))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double bound = g_usPerTick[0], bare = g_usPerTick[1], noAir = g_usPerTick[2];
    if (bound > 0 && bare > 0 && noAir > 0)
        std::printf(
            "court world, %d ticks: binding %.2f us/tick, bare b2World with the same air %.2f us/tick, "
            "binding without the controller %.2f us/tick\n"
            "  binding / bare %.2f (goal <= 1.25); binding without controller / bare %.2f (another flight);\n"
            "  controller %.3f us/tick = %.1f %% of the binding's tick (goal < 20 %%)\n",
            kTicks, bound, bare, noAir, bound / bare, noAir / bare, g_airUsPerTick,
            100.0 * g_airUsPerTick / bound);
    engine::Director::destroyInstance();
    return 0;
}

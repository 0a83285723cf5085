#pragma once

#include <cstdint>

#include <box2d/box2d.h>

namespace bench {

// What a world holds and does, tick by tick, so two worlds can be shown to be the same court: its
// bodies, the contacts that touch, and the time of its own step (Box2D's profile, the same clock for
// every world).
struct WorldCensus {
    std::uint64_t ticks = 0;
    std::uint64_t touching = 0;  // touching contacts, summed over the ticks
    std::uint64_t awake = 0;     // awake dynamic bodies, summed over the ticks
    double stepMillis = 0.0;     // b2World::Step, summed over the ticks
    int staticBodies = 0, dynamicBodies = 0, fixtures = 0, joints = 0;

    // After a tick of `world`.
    void sample(const b2World& world) {
        ++ticks;
        stepMillis += world.GetProfile().step;
        for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
        staticBodies = dynamicBodies = fixtures = 0;
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            (b->GetType() == b2_staticBody ? staticBodies : dynamicBodies) += 1;
            if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++awake;
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
        }
        joints = world.GetJointCount();
    }
    double per100Ticks(std::uint64_t sum) const { return ticks ? 100.0 * double(sum) / double(ticks) : 0.0; }
    double stepMicros() const { return ticks ? 1000.0 * stepMillis / double(ticks) : 0.0; }
};

}  // namespace bench

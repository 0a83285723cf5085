#pragma once

#include "SDK/Tools/TxBox2d/b2Controller.h"

// Everything below a plane is a fluid: each body gets lift (the weight of the fluid it displaces) and
// drag (against its velocity through the fluid, in proportion to the submerged area).
struct b2BuoyancyControllerFields {
    b2Vec2 normal{0.f, 1.f};  // outward normal of the surface (used as given, not normalised)
    float offset = 0.f;       // the surface is normal . p = offset; below it is fluid
    float density = 0.f;
    b2Vec2 velocity{0.f, 0.f};  // of the fluid, m/s
    float linearDrag = 0.f;
    float angularDrag = 0.f;
    bool useDensity = false;      // weight each fixture by its density, else by 1
    bool useWorldGravity = true;  // take the world's gravity at every step
    b2Vec2 gravity{0.f, 0.f};     // used when useWorldGravity is false
};

class b2BuoyancyControllerDef : public b2ControllerDef, public b2BuoyancyControllerFields {
  public:
    b2Controller* Create(b2BlockAllocator* allocator) const override;
};

class b2BuoyancyController : public b2Controller, public b2BuoyancyControllerFields {
  public:
    explicit b2BuoyancyController(const b2BuoyancyControllerDef& def) : b2BuoyancyControllerFields(def) {}
    void Step(const b2TimeStep& step) override;
    // The surface as a dark blue segment.
    void Draw(b2Draw* debugDraw) override;
    void Destroy(b2BlockAllocator* allocator) override;
};

/*
 * Applies lift and drag to the awake dynamic bodies of the controller, once per Step. The
 * submerged parts of a body's fixtures are summed into one area and two centres, and the forces
 * are computed from those sums.
 */
#include "SDK/Tools/TxBox2d/b2BuoyancyController.h"

#include <new>

#include "SDK/Tools/TxBox2d/ComputeSubmergedArea.h"

b2Controller* b2BuoyancyControllerDef::Create(b2BlockAllocator* allocator) const {
    void* mem = allocator->Allocate(sizeof(b2BuoyancyController));
    return new (mem) b2BuoyancyController(*this);
}

void b2BuoyancyController::Destroy(b2BlockAllocator* allocator) {
    this->~b2BuoyancyController();
    // The block allocator finds the block's pool by its size, so this size must equal the one
    // given to Allocate in Create.
    allocator->Free(this, sizeof(b2BuoyancyController));
}

void b2BuoyancyController::Step(const b2TimeStep& /*step*/) {
    if (!GetBodyList()) return;
    if (useWorldGravity && GetWorld()) gravity = GetWorld()->GetGravity();
    for (b2ControllerEdge* edge = GetBodyList(); edge; edge = edge->nextBody) {
        b2Body* body = edge->body;
        if (!body->IsAwake()) continue;

        b2Vec2 areaCentroid(0.f, 0.f);
        b2Vec2 massCentroid(0.f, 0.f);
        float area = 0.f;
        float mass = 0.f;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2Vec2 sc(0.f, 0.f);
            const float sarea =
                ComputeSubmergedArea(f->GetShape(), normal, offset, body->GetTransform(), &sc);
            if (!(sarea > 0.f)) continue;
            const float w = useDensity ? f->GetDensity() : 1.f;
            area += sarea;
            areaCentroid += sarea * sc;
            mass += w * sarea;
            // The sums are weighted by area and divided below: areas 1 and 3 centred at x = 0 and
            // x = 4 average to 12 / 4 = 3.
            massCentroid += (w * sarea) * sc;
        }
        // Leaves out bodies clear of the fluid and keeps the next division away from zero.
        if (area < b2_epsilon) continue;
        areaCentroid *= 1.f / area;
        if (mass > 0.f) massCentroid *= 1.f / mass;
        if (body->GetType() != b2_dynamicBody) continue;
        body->SetAwake(true);

        // Lift opposes gravity: density 2, area 0.5 and gravity (0, -10) give (0, 10).
        const b2Vec2 buoyancy = -density * area * gravity;
        body->ApplyForce(buoyancy, mass > 0.f ? massCentroid : areaCentroid, true);

        // Drag depends on the speed relative to the fluid, so a body drifting along with it feels
        // none.
        const b2Vec2 dragVelocity = body->GetLinearVelocityFromWorldPoint(areaCentroid) - velocity;
        body->ApplyForce(-linearDrag * area * dragVelocity, areaCentroid, true);

        const float bodyMass = body->GetMass();
        if (bodyMass > 0.f)
            body->ApplyTorque(
                -angularDrag * area * body->GetAngularVelocity() * body->GetInertia() / bodyMass, true);
    }
}

void b2BuoyancyController::Draw(b2Draw* debugDraw) {
    // The segment starts where the surface crosses x = 0, at offset / normal.y, so a vertical
    // surface has no such point and is not drawn.
    if (!debugDraw || normal.y == 0.f) return;
    const float r = 1024.f;
    const b2Vec2 p1(0.f, offset / normal.y);
    const b2Vec2 p2(r, offset / normal.y - r * normal.x / normal.y);
    debugDraw->DrawSegment(p1, p2, b2Color(0.f, 0.f, 0.8f));
}

#pragma once

#include <box2d/box2d.h>

namespace gbox2d {

// Turns Box2D's contact reports into calls of the registered handlers of both objects, first
// fixture's object first.
class GB2WorldContactListener : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void notifyObjects(b2Contact* contact, const char* kind);
};

}  // namespace gbox2d

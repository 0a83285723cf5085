/*
 * Forwards Box2D's four contact callbacks to the collision registry as "begin", "end", "pre" and
 * "post". notifyObjects finds the nodes behind both bodies and calls the registry once from each
 * side; a contact where either body has no node is dropped.
 */
#include "SDK/Tools/TxBox2d/GB2WorldContactListener.h"

#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"

namespace gbox2d {

void GB2WorldContactListener::BeginContact(b2Contact* contact) {
    notifyObjects(contact, "begin");
}
void GB2WorldContactListener::EndContact(b2Contact* contact) {
    notifyObjects(contact, "end");
}
void GB2WorldContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    notifyObjects(contact, "pre");
}
void GB2WorldContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    notifyObjects(contact, "post");
}

void GB2WorldContactListener::notifyObjects(b2Contact* contact, const char* kind) {
    GB2Node* a = bodyNode(contact->GetFixtureA()->GetBody());
    GB2Node* b = bodyNode(contact->GetFixtureB()->GetBody());
    if (!a || !b) return;
    // Lives on the stack and is shared by both calls, so handlers must not keep its address.
    GB2Collision collision(contact);
    auto* registry = GB2CollisionRegistry::sharedInstance();
    registry->callCollision(a, b, &collision, kind);
    registry->callCollision(b, a, &collision, kind);
}

}  // namespace gbox2d

#pragma once

#include <string>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace gbox2d {

class GB2Node;

// What the binding keeps in Box2D's user-data words.
//
// A body's word holds its node. The body owns one reference of that node, taken by setBodyNode and
// given back by GB2Engine::destroyBody (and by every deletion path of the binding), so a node can never
// be freed while a contact could still report it.
//
// A fixture's word holds its "id": a pointer into a process-wide pool of interned names. Fixtures and
// shape caches can come and go in any order without freeing or leaking a name.
GB2Node* bodyNode(const b2Body* body);
void setBodyNode(b2Body* body, GB2Node* node);
// Clears the body's word and gives back its reference of the node (which may free the node).
void releaseBodyNode(b2Body* body);

// The interned copy of `id`, or nullptr for an empty id.
const std::string* internFixtureId(const std::string& id);
const std::string* fixtureId(const b2Fixture* fixture);
void setFixtureId(b2FixtureDef& def, const std::string* id);

}  // namespace gbox2d

/*
 * Stores a retained node in a body's user data, and a pointer to a pooled string in a fixture's.
 */
#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"

#include <set>

#include <box2d/box2d.h>

#include "SDK/Tools/TxBox2d/GB2Node.h"

namespace gbox2d {

GB2Node* bodyNode(const b2Body* body) {
    if (!body) return nullptr;
    return reinterpret_cast<GB2Node*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

void setBodyNode(b2Body* body, GB2Node* node) {
    if (!body) return;
    // Retained before the old node is released, so setting the same node again cannot free it.
    if (node) node->retain();
    releaseBodyNode(body);
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
}

void releaseBodyNode(b2Body* body) {
    if (!body) return;
    GB2Node* node = bodyNode(body);
    // Cleared first, so the body no longer points at a node that release() may destroy.
    body->GetUserData().pointer = 0;
    if (node) node->release();
}

const std::string* internFixtureId(const std::string& id) {
    if (id.empty()) return nullptr;
    // Set elements do not move on insertion, so earlier pointers stay valid and equal ids share
    // one address.
    static std::set<std::string> pool;
    return &*pool.insert(id).first;
}

const std::string* fixtureId(const b2Fixture* fixture) {
    if (!fixture) return nullptr;
    return reinterpret_cast<const std::string*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

void setFixtureId(b2FixtureDef& def, const std::string* id) {
    def.userData.pointer = reinterpret_cast<uintptr_t>(id);
}

}  // namespace gbox2d

/*
 * Ties one Box2D body to one engine sprite and moves state between them: the body's position in
 * metres and angle in radians become the sprite's place in points and degrees. A node takes its
 * world from GB2Engine in init, gets its body through setBody, and shows it whenever
 * updateViewFromPhysics runs. Because the body holds a reference to the node, the paths that drop
 * a body first keep the node alive with a local RefPtr. Changes that Box2D forbids during a step
 * go through worldUnlocked and are refused there, while velocities, forces and filters can be set
 * at that time too.
 */
#include "SDK/Tools/TxBox2d/GB2Node.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"

namespace gbox2d {

// No body is destroyed here: an attached body holds a reference, so the count cannot run out until
// the body has let go of the node.
GB2Node::~GB2Node() = default;

GB2Node* GB2Node::node() {
    return engine::createAutoreleased<GB2Node>();
}

GB2Node* GB2Node::nodeFromShapeNameandSprite(const char* shapeName, b2BodyType type, engine::Node* sprite) {
    auto* n = new GB2Node();
    // The failing returns of the initializer come before a body is created, so no body holds a
    // reference yet and a plain delete is enough.
    if (!n->initWithShapeNameAndSprite(shapeName, type, sprite)) {
        delete n;
        return nullptr;
    }
    // Gives up the creator's reference only. The one held by the body stays, so the node outlives
    // the release pool even if it is never added to a parent.
    n->autorelease();
    return n;
}

// Makes a new node, despite the init in its name. With no shape name the dynamic body starts
// without fixtures and collides with nothing until some are added.
GB2Node* GB2Node::initWithNode(engine::Node* sprite) {
    return nodeFromShapeNameandSprite(nullptr, b2_dynamicBody, sprite);
}
GB2Node* GB2Node::initWithDynamicBody(const char* shapeName, engine::Node* sprite) {
    return nodeFromShapeNameandSprite(shapeName, b2_dynamicBody, sprite);
}
GB2Node* GB2Node::initWithStaticBody(const char* shapeName, engine::Node* sprite) {
    return nodeFromShapeNameandSprite(shapeName, b2_staticBody, sprite);
}
GB2Node* GB2Node::initWithKinematicBody(const char* shapeName, engine::Node* sprite) {
    return nodeFromShapeNameandSprite(shapeName, b2_kinematicBody, sprite);
}

bool GB2Node::init() {
    if (!engine::Node::init()) return false;
    GB2Engine* e = GB2Engine::sharedInstance();
    m_pWorld = e ? e->getworld() : nullptr;
    m_bDeleteLater = false;
    m_nObjTag = -1;
    m_nAnimPhase = 0;
    return true;
}

bool GB2Node::initWithShapeNameAndSprite(const char* shapeName, b2BodyType type, engine::Node* sprite,
                                         bool enabled) {
    // Not the virtual init: a subclass whose init builds its body through here would recurse.
    if (!GB2Node::init()) return false;
    if (!m_pWorld) {
        engine::logWarning("gbox2d: no physics world to put %s in", nameForObject());
        return false;
    }
    // Must come before CreateBody, which Box2D does not allow while the world is locked.
    if (!worldUnlocked("creating a body")) return false;
    b2BodyDef def;
    def.type = type;
    def.enabled = enabled;
    setBody(m_pWorld->CreateBody(&def));
    // Set before the shape, because setBodyShape also gives the sprite the anchor point of that
    // shape.
    m_pViewNode = sprite;
    if (shapeName) setBodyShape(shapeName);
    return true;
}

void GB2Node::setBody(b2Body* body) {
    if (body == m_pBody) return;
    // Releasing the old body may drop the last reference to this node; without this one the lines
    // below could write to a freed object.
    engine::RefPtr<GB2Node> keep(this);
    // The reference is given back only if the old body still names this node. A body that another
    // node has adopted since then is left alone.
    if (m_pBody && bodyNode(m_pBody) == this) releaseBodyNode(m_pBody);
    m_pBody = body;
    if (body) {
        setBodyNode(body, this);
        m_pWorld = body->GetWorld();
    }
}

// Clears the pointers without giving back the body's reference, which is left to the caller. A
// body other than the main one is ignored, so a subclass with a second body has to override this
// to clear its own pointer.
void GB2Node::forgetBody(b2Body* body) {
    if (m_pBody != body) return;
    m_pBody = nullptr;
    m_pWorld = nullptr;
}

bool GB2Node::finiteArgument(bool ok, const char* what) const {
    if (!ok) engine::log("gbox2d: non-finite %s for %s ignored", what, nameForObject());
    return ok;
}

bool GB2Node::worldUnlocked(const char* what) const {
    // The body's own world comes first, since setWorld can change m_pWorld without moving the
    // body. With neither there is nothing to be locked, and the answer is true.
    b2World* w = m_pBody ? m_pBody->GetWorld() : m_pWorld;
    if (w && w->IsLocked()) {
        engine::logWarning("gbox2d: %s of %s refused inside a world step", what, nameForObject());
        return false;
    }
    return true;
}

void GB2Node::updateViewFromPhysics(float /*dt*/) {
    if (!m_pViewNode || !m_pBody) return;
    placeSprite(m_pBody->GetPosition());
    // A body at (2, 3) turned by pi/2 puts the sprite at (64, 96) with rotation -90.
    m_pViewNode->setRotation(-engine::radiansToDegrees(angle()));
}

// Box2D copies the definition and clones its shape, so callers may pass objects from their own
// stack, as addBoxFrom does.
b2Fixture* GB2Node::createFixture(const b2FixtureDef* def) {
    if (!m_pBody || !def || !def->shape || !worldUnlocked("adding a fixture")) return nullptr;
    return m_pBody->CreateFixture(def);
}

void GB2Node::setBodyShape(const char* shapeName) {
    if (!m_pBody || !worldUnlocked("changing the shape")) return;
    while (b2Fixture* f = m_pBody->GetFixtureList()) m_pBody->DestroyFixture(f);
    // The old fixtures are already gone here, so a null name strips the body bare, and so does a
    // name the cache lacks.
    if (!shapeName) return;
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    if (!cache->hasShape(shapeName)) {
        engine::logWarning("gbox2d: no body shape named %s; %s has no fixtures", shapeName, nameForObject());
        return;
    }
    cache->addFixturesToBody(m_pBody, shapeName);
    if (m_pViewNode) m_pViewNode->setAnchorPoint(cache->anchorPointForShape(shapeName));
}

void GB2Node::setBodyType(b2BodyType type) {
    if (m_pBody && worldUnlocked("changing the body type")) m_pBody->SetType(type);
}

void GB2Node::setBodyAndType(const char* shapeName, b2BodyType type, const b2Vec2& position) {
    setBodyShape(shapeName);
    setBodyType(type);
    setPhysicsPosition(position);
}

void GB2Node::setDynamicBody(const char* shapeName, const b2Vec2& position) {
    setBodyAndType(shapeName, b2_dynamicBody, position);
}
void GB2Node::setStaticBody(const char* shapeName, const b2Vec2& position) {
    setBodyAndType(shapeName, b2_staticBody, position);
}
void GB2Node::setKinematicBody(const char* shapeName, const b2Vec2& position) {
    setBodyAndType(shapeName, b2_kinematicBody, position);
}

b2Fixture* GB2Node::addBoxFrom(const b2Vec2& a, const b2Vec2& b) {
    const b2Vec2 half = b - a;
    // Written as a negated test so that NaN, which fails every comparison, is turned away too;
    // IsValid then catches infinity.
    if (!(half.x > 0.f && half.y > 0.f && half.IsValid())) {
        engine::log("gbox2d: box of %s needs b above and right of a", nameForObject());
        return nullptr;
    }
    b2PolygonShape box;
    // SetAsBox takes half extents and a centre, so a is the middle of the box and b its upper
    // right corner. With a = (1, 1) and b = (3, 2) the halves are 2 and 1, and the box spans (-1,
    // 0) to (3, 2).
    box.SetAsBox(half.x, half.y, a, 0.f);
    b2FixtureDef def;
    def.shape = &box;
    def.density = 0.f;
    return createFixture(&def);
}

void GB2Node::destroyBody() {
    destroyOwnedBody(m_pBody);
}

void GB2Node::destroyOwnedBody(b2Body* body) {
    if (!body) return;
    engine::RefPtr<GB2Node> keep(this);
    // The engine's own world goes through GB2Engine, which also takes the body out of the
    // controllers; calling DestroyBody directly would leave them pointing at it.
    if (GB2Engine* e = GB2Engine::peekInstance(); e && e->getworld() == body->GetWorld()) {
        e->destroyBody(body);
        return;
    }
    // A world the engine does not own: the body lets go of this node, then goes.
    if (!worldUnlocked("destroying the body")) return;
    if (body == m_pBody) {
        setBody(nullptr);
    } else if (bodyNode(body) == this) {
        // A second body of this node: the virtual forgetBody lets a subclass clear its pointer
        // before the reference goes back.
        forgetBody(body);
        releaseBodyNode(body);
    }
    body->GetWorld()->DestroyBody(body);
}

void GB2Node::deleteNow() {
    engine::RefPtr<GB2Node> keep(this);
    // Checked before the sprite is touched, so a refused call leaves both sprite and body in place
    // instead of a body with nothing to show it.
    if (m_pBody && !worldUnlocked("deleting")) return;
    if (m_pViewNode) {
        m_pViewNode->removeFromParentAndCleanup(true);
        m_pViewNode.reset();
    }
    destroyBody();
}

void GB2Node::deleteAfterStep() {
    removeFromParentAndCleanup(false);
    setDeleteLater(true);
}

void GB2Node::placeSprite(const b2Vec2& p) {
    if (m_pViewNode) m_pViewNode->setPosition(engine::Vec2(p.x * PTM_RATIO, p.y * PTM_RATIO));
}

void GB2Node::setPhysicsPosition(const b2Vec2& p) {
    if (!finiteArgument(p.IsValid(), "position")) return;
    placeSprite(p);
    // Passes on GetAngle and not angle(), which is wrapped to -pi..pi, so full turns the body has
    // made are kept.
    if (m_pBody && worldUnlocked("moving")) m_pBody->SetTransform(p, m_pBody->GetAngle());
}

void GB2Node::setViewPosition(const engine::Vec2& point) {
    if (!finiteArgument(std::isfinite(point.x) && std::isfinite(point.y), "position")) return;
    if (m_pViewNode) m_pViewNode->setPosition(point);
    // The reverse of placeSprite: the point (64, 96) puts the body at (2, 3).
    if (m_pBody && worldUnlocked("moving"))
        m_pBody->SetTransform(b2Vec2(point.x / PTM_RATIO, point.y / PTM_RATIO), m_pBody->GetAngle());
}

engine::Vec2 GB2Node::viewPosition() const {
    return m_pViewNode ? m_pViewNode->getPosition() : engine::Vec2();
}
b2Vec2 GB2Node::physicsPosition() const {
    return m_pBody ? m_pBody->GetPosition() : b2Vec2(0.f, 0.f);
}
b2Vec2 GB2Node::worldCenter() const {
    return m_pBody ? m_pBody->GetWorldCenter() : b2Vec2(0.f, 0.f);
}
float GB2Node::mass() const {
    return m_pBody ? m_pBody->GetMass() : 0.f;
}

// Moves the body only; the sprite follows at the next updateViewFromPhysics.
void GB2Node::setTransform(const b2Vec2& p, float a) {
    if (!finiteArgument(p.IsValid() && std::isfinite(a), "transform")) return;
    if (m_pBody && worldUnlocked("moving")) m_pBody->SetTransform(p, a);
}

void GB2Node::setAngle(float a) {
    if (!finiteArgument(std::isfinite(a), "angle")) return;
    if (m_pBody && worldUnlocked("turning")) m_pBody->SetTransform(m_pBody->GetPosition(), a);
}

float GB2Node::angle() const {
    if (!m_pBody) return 0.f;
    const b2Rot& q = m_pBody->GetTransform().q;
    // Bit for bit: -0 is not 0 to the arc tangent.
    const auto same = [](float a, float b) {
        // With c = -1, s = 0 gives pi but s = -0 gives -pi, so a plain == would return the cached
        // angle with the wrong sign.
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    if (!same(q.s, m_angleOf.s) || !same(q.c, m_angleOf.c)) {
        m_angleOf = q;
        // The result lies within -pi..pi however often the body has turned: a body angle of 3pi/2
        // reads as -pi/2.
        m_angle = std::atan2(q.s, q.c);
    }
    return m_angle;
}

b2Vec2 GB2Node::linearVelocity() const {
    return m_pBody ? m_pBody->GetLinearVelocity() : b2Vec2(0.f, 0.f);
}
void GB2Node::setLinearVelocity(const b2Vec2& v) {
    if (!finiteArgument(v.IsValid(), "velocity")) return;
    if (m_pBody) m_pBody->SetLinearVelocity(v);
}
void GB2Node::setAngularVelocity(float w) {
    if (!finiteArgument(std::isfinite(w), "angular velocity")) return;
    if (m_pBody) m_pBody->SetAngularVelocity(w);
}
void GB2Node::applyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point) {
    if (!finiteArgument(impulse.IsValid() && point.IsValid(), "impulse")) return;
    // The final true wakes a sleeping body; Box2D would otherwise drop the impulse. The same holds
    // for applyForce.
    if (m_pBody) m_pBody->ApplyLinearImpulse(impulse, point, true);
}
void GB2Node::applyForce(const b2Vec2& force, const b2Vec2& point) {
    if (!finiteArgument(force.IsValid() && point.IsValid(), "force")) return;
    if (m_pBody) m_pBody->ApplyForce(force, point, true);
}
void GB2Node::setLinearDamping(float d) {
    if (m_pBody) m_pBody->SetLinearDamping(d);
}
void GB2Node::setAngularDamping(float d) {
    if (m_pBody) m_pBody->SetAngularDamping(d);
}
void GB2Node::setFixedRotation(bool b) {
    if (m_pBody) m_pBody->SetFixedRotation(b);
}
void GB2Node::setBullet(bool b) {
    if (m_pBody) m_pBody->SetBullet(b);
}
void GB2Node::setActive(bool b) {
    // Switching a body on or off adds or removes its broad-phase entries, which is why this needs
    // an unlocked world, unlike the setters above.
    if (m_pBody && worldUnlocked("switching on or off")) m_pBody->SetEnabled(b);
}
bool GB2Node::active() const {
    return m_pBody && m_pBody->IsEnabled();
}
bool GB2Node::awake() const {
    return m_pBody && m_pBody->IsAwake();
}
float GB2Node::widthInM() const {
    return m_pViewNode ? m_pViewNode->getContentSize().width / PTM_RATIO : 0.f;
}

template <class Change>
void GB2Node::changeFilters(const char* fixtureName, Change change) {
    if (!m_pBody) return;
    for (b2Fixture* f = m_pBody->GetFixtureList(); f; f = f->GetNext()) {
        if (fixtureName) {
            const std::string* id = fixtureId(f);
            // When a name is given, fixtures without an id are skipped as well.
            if (!id || *id != fixtureName) continue;
        }
        b2Filter filter = f->GetFilterData();
        change(filter);
        // Goes through SetFilterData instead of editing in place, because that call also makes
        // Box2D filter the existing contacts again.
        f->SetFilterData(filter);
    }
}

void GB2Node::setCollisionCategoryBits(uint16_t bits, const char* name) {
    changeFilters(name, [bits](b2Filter& f) { f.categoryBits = bits; });
}
void GB2Node::addCollisionCategoryBits(uint16_t bits, const char* name) {
    changeFilters(name, [bits](b2Filter& f) { f.categoryBits |= bits; });
}
void GB2Node::clrCollisionCategoryBits(uint16_t bits, const char* name) {
    // ~ works on a widened int, so the cast brings it back to 16 bits: clearing 0x0006 from 0x000F
    // leaves 0x0009.
    changeFilters(name, [bits](b2Filter& f) { f.categoryBits &= static_cast<uint16_t>(~bits); });
}
void GB2Node::setCollisionMaskBits(uint16_t bits, const char* name) {
    changeFilters(name, [bits](b2Filter& f) { f.maskBits = bits; });
}
void GB2Node::addCollisionMaskBits(uint16_t bits, const char* name) {
    changeFilters(name, [bits](b2Filter& f) { f.maskBits |= bits; });
}
void GB2Node::clrCollisionMaskBits(uint16_t bits, const char* name) {
    changeFilters(name, [bits](b2Filter& f) { f.maskBits &= static_cast<uint16_t>(~bits); });
}
void GB2Node::setCollisionGroupIndex(int group) {
    // Keeps the low 16 bits and reads them as signed: -1 stays -1, and 40000 becomes -25536.
    const auto g = static_cast<int16_t>(static_cast<uint16_t>(group));
    changeFilters(nullptr, [g](b2Filter& f) { f.groupIndex = g; });
}

// Scales the sprite alone; the fixtures keep their size. Likewise, setVisible(false) hides the
// sprite while the body goes on colliding.
void GB2Node::setScale(float s) {
    if (m_pViewNode) m_pViewNode->setScale(s);
}

void GB2Node::setVisible(bool visible) {
    if (m_pViewNode) m_pViewNode->setVisible(visible);
}

void GB2Node::setParent(engine::Node* parent) {
    if (parent) parent->addChild(this);
}

void GB2Node::setParent(engine::Node* parent, float z) {
    if (!parent) return;
    const int zOrder = static_cast<int>(z);
    // Has to precede addChild, because onAddedToParent reads the sprite's z order when it adds the
    // sprite. A sprite that already has a parent keeps its order. The cast drops the fraction, so
    // 2.9 gives 2.
    if (m_pViewNode && !m_pViewNode->getParent()) m_pViewNode->setZOrder(zOrder);
    parent->addChild(this, zOrder);
}

void GB2Node::onAddedToParent() {
    // A sprite already placed elsewhere stays there, and one that is itself the new parent is not
    // added to itself.
    if (m_parent && m_pViewNode && !m_pViewNode->getParent() && m_pViewNode.get() != m_parent)
        m_parent->addChild(m_pViewNode.get(), m_pViewNode->getZOrder());
}

// Actions run on the sprite, not on this node. While there is a body, the next
// updateViewFromPhysics overwrites position and rotation, so an action on those does not last.
engine::Action* GB2Node::runAction(engine::Action* action) {
    return m_pViewNode ? m_pViewNode->runAction(action) : nullptr;
}
void GB2Node::stopAction(engine::Action* action) {
    if (m_pViewNode) m_pViewNode->stopAction(action);
}
void GB2Node::stopAllActions() {
    if (m_pViewNode) m_pViewNode->stopAllActions();
}

void GB2Node::setDisplayFrame(engine::SpriteFrame* frame) {
    // The cast gives null for a missing view as well as for one that is not a Sprite, so one test
    // covers both.
    auto* sprite = dynamic_cast<engine::Sprite*>(m_pViewNode.get());
    if (sprite && frame) sprite->setDisplayFrame(frame);
}

void GB2Node::setDisplayFrameNamed(const std::string& name) {
    setDisplayFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

}  // namespace gbox2d

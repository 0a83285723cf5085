#pragma once

#include <string>

#include <box2d/box2d.h>

#include "SDK/Tools/TxBox2d/GB2Object.h"
#include "SDK/Tools/TxBox2d/GB2Units.h"
#include "engine/nodes/node.h"

namespace engine {
class Action;
class SpriteFrame;
}  // namespace engine

namespace gbox2d {

// What contact handlers of every physical class receive (GB2Collision.h).
class GB2Collision;

// A scene node owning one Box2D body and showing it through one engine node (its "sprite", usually a
// Sprite). After every step the sprite takes the body's position (x 32) and rotation (the negated
// angle in degrees). The node itself stays at (0, 0): adding it to a parent also adds the sprite to
// that parent, beside it, so the sprite and any child of the node are laid out in the parent's space.
//
// The body holds one reference of the node (see GB2BodyUserData.h): a node lives at least as long as
// its body. Inside a world step (contact handlers) Box2D forbids creating or destroying bodies and
// fixtures and moving bodies: those calls are refused with a log line; mark the node with
// setDeleteLater(true) instead, and it goes after the step.
//
// Fixture user data belongs to the binding (the interned "id" of the shape file, or 0); a body's
// user data is set through setBody / gbox2d::setBodyNode only.
class GB2Node : public engine::Node, public GB2Object {
  public:
    GB2Node() = default;
    ~GB2Node() override;

    // Creators (autoreleased; nullptr on failure).
    static GB2Node* node();
    static GB2Node* nodeFromShapeNameandSprite(const char* shapeName, b2BodyType type, engine::Node* sprite);
    static GB2Node* initWithNode(engine::Node* sprite);
    static GB2Node* initWithDynamicBody(const char* shapeName, engine::Node* sprite);
    static GB2Node* initWithStaticBody(const char* shapeName, engine::Node* sprite);
    static GB2Node* initWithKinematicBody(const char* shapeName, engine::Node* sprite);

    // Takes the world from GB2Engine.
    bool init() override;
    // init, then a body of `type` at the origin (Box2D's defaults otherwise), the sprite, the shape.
    // `enabled` false: the body is made switched off (no broad-phase entry until it is switched on).
    virtual bool initWithShapeNameAndSprite(const char* shapeName, b2BodyType type, engine::Node* sprite,
                                            bool enabled = true);

    virtual engine::Node* getViewNode() const { return m_pViewNode.get(); }
    // Retained, so a sprite not (yet) added to a parent does not vanish with the release pool.
    virtual void setViewNode(engine::Node* node) { m_pViewNode = node; }
    virtual bool getDeleteLater() const { return m_bDeleteLater; }
    virtual void setDeleteLater(bool b) { m_bDeleteLater = b; }
    virtual b2World* getWorld() const { return m_pWorld; }
    virtual void setWorld(b2World* world) { m_pWorld = world; }
    virtual b2Body* getBody() const { return m_pBody; }
    // Adopts `body`: it will hold a reference of this node (nullptr just forgets the current one).
    virtual void setBody(b2Body* body);
    virtual int getObjTag() const { return m_nObjTag; }
    virtual void setObjTag(int tag) { m_nObjTag = tag; }
    virtual int getAnimPhase() const { return m_nAnimPhase; }
    virtual void setAnimPhase(int phase) { m_nAnimPhase = phase; }
    // Copies the body's place to the sprite.
    virtual void updateViewFromPhysics(float dt);
    virtual b2Fixture* createFixture(const b2FixtureDef* def);
    const char* nameForObject() const override { return "GB2Node"; }

    int getObjectTag() const { return m_nObjectTag; }
    void setObjectTag(int tag) { m_nObjectTag = tag; }

    // --- body and shape
    // Replaces every fixture with those of the named shape (none: no fixtures) and takes its anchor.
    void setBodyShape(const char* shapeName);
    void setBodyType(b2BodyType type);
    void setBodyAndType(const char* shapeName, b2BodyType type, const b2Vec2& position);
    void setDynamicBody(const char* shapeName, const b2Vec2& position);
    void setStaticBody(const char* shapeName, const b2Vec2& position);
    void setKinematicBody(const char* shapeName, const b2Vec2& position);
    b2Fixture* addFixture(const b2FixtureDef* def) { return createFixture(def); }
    // A box of density 0 reaching from a - (b - a) to b (metres).
    b2Fixture* addBoxFrom(const b2Vec2& a, const b2Vec2& b);
    // The body goes (a node with more bodies sends them all).
    virtual void destroyBody();
    // The sprite leaves its parent and the body goes, now (not inside a world step).
    void deleteNow();
    // This node leaves its parent now (its sprite stays); body and sprite go after the next step.
    void deleteAfterStep();
    // Called by the engine when `body` is destroyed or its world goes.
    virtual void forgetBody(b2Body* body);

    // --- position and motion (metres, radians; Box2D's own rules on static bodies)
    void setPhysicsPosition(const b2Vec2& p);
    void setViewPosition(const engine::Vec2& point);
    engine::Vec2 viewPosition() const;
    b2Vec2 physicsPosition() const;
    b2Vec2 worldCenter() const;
    float mass() const;
    void setTransform(const b2Vec2& p, float angle);
    void setAngle(float angle);
    float angle() const;
    float getAngle() const { return angle(); }
    b2Vec2 linearVelocity() const;
    void setLinearVelocity(const b2Vec2& v);
    void setAngularVelocity(float w);
    void applyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point);
    void applyForce(const b2Vec2& force, const b2Vec2& point);
    void setLinearDamping(float d);
    void setAngularDamping(float d);
    void setFixedRotation(bool b);
    void setBullet(bool b);
    void setActive(bool b);
    bool active() const;
    bool awake() const;
    bool isAwake() const { return awake(); }
    float widthInM() const;

    // --- collision filter (every fixture, or those whose "id" is `fixtureName`)
    void setCollisionCategoryBits(uint16_t bits, const char* fixtureName = nullptr);
    void addCollisionCategoryBits(uint16_t bits, const char* fixtureName = nullptr);
    void clrCollisionCategoryBits(uint16_t bits, const char* fixtureName = nullptr);
    void setCollisionMaskBits(uint16_t bits, const char* fixtureName = nullptr);
    void addCollisionMaskBits(uint16_t bits, const char* fixtureName = nullptr);
    void clrCollisionMaskBits(uint16_t bits, const char* fixtureName = nullptr);
    void setCollisionGroupIndex(int group);

    // --- the sprite
    using engine::Node::setScale;
    void setScale(float s) override;
    void setVisible(bool visible) override;
    // Adds this node (and so its sprite) to `parent`.
    void setParent(engine::Node* parent);
    void setParent(engine::Node* parent, float z);
    engine::Action* runAction(engine::Action* action);
    void stopAction(engine::Action* action);
    void stopAllActions();
    // The sprite shows `frame` (a sprite-frame cache name for the second); a view that is not a
    // Sprite, or a name the cache lacks, changes nothing.
    void setDisplayFrame(engine::SpriteFrame* frame);
    void setDisplayFrameNamed(const std::string& name);

  protected:
    // A NaN or infinite argument would poison the world: logged and ignored.
    bool finiteArgument(bool ok, const char* what) const;
    // Box2D refuses changes while it steps; says so instead of asserting inside it.
    bool worldUnlocked(const char* what) const;
    // Destroys one body that holds this node (its own or a second one), after it lets go of the node.
    void destroyOwnedBody(b2Body* body);
    // Puts the sprite beside this node in the new parent.
    void onAddedToParent() override;

  private:
    template <class Change>
    void changeFilters(const char* fixtureName, Change change);
    void placeSprite(const b2Vec2& p);

    engine::RefPtr<engine::Node> m_pViewNode;
    bool m_bDeleteLater = false;
    b2World* m_pWorld = nullptr;
    b2Body* m_pBody = nullptr;
    // The last rotation `angle` was asked about and its angle: a body that did not turn since (a
    // racket between its placing and its drawing, a player standing) costs no arc tangent.
    mutable b2Rot m_angleOf{0.f};
    mutable float m_angle = 0.f;
    int m_nObjTag = -1;
    int m_nAnimPhase = 0;
    int m_nObjectTag = 0;
};

}  // namespace gbox2d

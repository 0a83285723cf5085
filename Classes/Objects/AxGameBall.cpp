/*
 * Runs the shuttlecock as two jointed bodies and turns its touches into match events. Hits set the
 * speed of the head, while placing and switching go to both bodies, and the tail is hung at a
 * point worked out from the feather body. The feather body must exist before the head is joined to
 * it. A touch on a wall object closes the rally through flags shared in AxPublicData and names the
 * winner by notification, so the shuttle needs no link to the match.
 */
#include "Objects/AxGameBall.h"

#include <cmath>

#include "Data/AxPublicData.h"
#include "Objects/AxGameNet.h"
#include "Objects/AxGameProp.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/motion_streak.h"
#include "engine/nodes/sprite.h"

using gbox2d::GB2Collision;
using gbox2d::GB2Node;
using gbox2d::PTM_RATIO;

GB2_REGISTER_CONTACT(AxGameBall, begin, AxGameWall);
GB2_REGISTER_CONTACT(AxGameBall, begin, AxGameNet);
GB2_REGISTER_CONTACT(AxGameBall, begin, AxGameProp);
GB2_REGISTER_CONTACT(AxGameBall, begin, AxGameRacket);
GB2_REGISTER_CONTACT(AxGameBall, begin, AxGamePlayer);

namespace {

constexpr float kHeadRadius = 0.3125f;  // 10 points
// A circle of radius 0.3125 m covers about 0.307 m^2, so the head weighs about 0.614 kg of the
// 0.844 kg that AxShuttleFlight reckons with; a change here must be carried over to kMass there.
constexpr float kHeadDensity = 2.f;
constexpr float kTailLength = 40.f;  // points from the head's centre to where the feathers end

// The tail: a short white glow added onto whatever is behind it.
constexpr float kTailFade = 0.2f;
constexpr float kTailMinSegment = 14.f;
constexpr float kTailStroke = 20.f;

// In m/s on each axis, so a slanting approach goes at about 8.5 m/s.
constexpr float kAutoMoveSpeed = 6.f;

float visibleWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

}  // namespace

AxGameBall* AxGameBall::create() {
    return engine::createAutoreleased<AxGameBall>();
}

AxGameBall::~AxGameBall() = default;

bool AxGameBall::initShuttlecock() {
    if (!GB2Node::init()) return false;
    if (!initWithShapeNameAndSprite("shuttlecock2", b2_dynamicBody, axObjectSprite("shuttlecock2.png")))
        return false;
    b2World* world = getWorld();
    if (!world || !getBody()) return false;

    b2BodyDef headDef;
    headDef.type = b2_dynamicBody;
    m_pHeadBody = world->CreateBody(&headDef);
    // Only the feather body's fixtures exist yet, so this regroups them alone.
    setCollisionGroupIndex(-1);
    b2CircleShape circle;
    circle.m_radius = kHeadRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = kHeadDensity;
    fixture.friction = 0.f;
    fixture.restitution = 0.f;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    // Box2D never lets fixtures of the same negative group collide, so the head and the feathers
    // can overlap at the pin.
    fixture.filter.groupIndex = -1;
    m_pHeadBody->CreateFixture(&fixture);

    // Initialize() takes the anchors from where both bodies stand at this moment, so they must be
    // in matching places now. setTransform() keeps to this by giving both the same point and
    // angle.
    b2RevoluteJointDef joint;
    joint.Initialize(getBody(), m_pHeadBody, m_pHeadBody->GetWorldCenter());
    world->CreateJoint(&joint);

    // The head was made straight from the world, so its link to this node has to be set by hand.
    gbox2d::setBodyNode(m_pHeadBody, this);
    createTail();
    // Hidden only after the tail exists, so that the tail is hidden too.
    setVisible(false);
    return true;
}

// Box2D removes a body's joints together with the body, so the joint needs no pointer or clean-up
// of its own.
void AxGameBall::destroyBody() {
    destroyOwnedBody(m_pHeadBody);
    GB2Node::destroyBody();
}

// Clearing the pointer is what makes the null checks on the head work: afterwards the location
// getters give 0 and the setters skip the head.
void AxGameBall::forgetBody(b2Body* body) {
    if (body == m_pHeadBody) m_pHeadBody = nullptr;
    GB2Node::forgetBody(body);
}

void AxGameBall::createTail() {
    m_pTail = engine::MotionStreak::create(kTailFade, kTailMinSegment, kTailStroke, {255, 255, 255},
                                           "shuttlecockeff.png");
    if (!m_pTail) return;
    m_pTail->setBlendFunc(engine::BlendFunc::additive());
    if (m_pHeadBody) {
        const b2Vec2 p = m_pHeadBody->GetPosition();
        m_pTail->setPosition(p.x * PTM_RATIO, p.y * PTM_RATIO);
    }
    addChild(m_pTail);
}

void AxGameBall::setVisible(bool visible) {
    GB2Node::setVisible(visible);
    if (m_pTail) m_pTail->setVisible(visible);
}

// Turns the local point (0, 40) by the body's angle: at angle 0 it lies 40 points above the body,
// at a quarter turn (pi/2) 40 points to its left.
engine::Vec2 AxGameBall::tailPoint() const {
    const b2Body* body = getBody();
    if (!body) return {};
    const float theta = body->GetAngle();
    const b2Vec2 p = body->GetPosition();
    return {PTM_RATIO * p.x - kTailLength * std::sin(theta), PTM_RATIO * p.y + kTailLength * std::cos(theta)};
}

void AxGameBall::setTransform(b2Vec2 p, float angle) {
    // Checked once for both bodies: a head moved alone would tear the joint.
    if (!finiteArgument(p.IsValid() && std::isfinite(angle), "transform")) return;
    GB2Node::setTransform(p, angle);
    if (m_pHeadBody && worldUnlocked("moving the shuttlecock")) m_pHeadBody->SetTransform(p, angle);
    if (m_pTail) {
        m_pTail->setPosition(tailPoint());
        // Dropping the old points after the move keeps the streak from being drawn from the old
        // place to the new one.
        m_pTail->reset();
    }
}

void AxGameBall::setActive(bool active) {
    GB2Node::setActive(active);
    if (m_pHeadBody && worldUnlocked("switching the shuttlecock")) m_pHeadBody->SetEnabled(active);
    // The wall contact reads this flag: while it is set, a touch decides no rally.
    m_bInactive = !active;
}

void AxGameBall::setLinearVelocity(const b2Vec2& v) {
    if (!finiteArgument(v.IsValid(), "velocity")) return;
    // With the feathers stopped, the shuttle as a whole starts slower than v: by the masses in
    // AxShuttleFlight, 10 m/s on the head is about 7.3 m/s overall.
    GB2Node::setLinearVelocity(b2Vec2(0.f, 0.f));
    if (m_pHeadBody) m_pHeadBody->SetLinearVelocity(v);
}

void AxGameBall::setKickOffReady() {
    m_bAlive = true;
    setLinearVelocity(b2Vec2(0.f, 0.f));
}

// Gives 0 when there is no head, which can't be told from a real place, so check getHeadBody()
// first where that matters.
float AxGameBall::getLocationX() const {
    return m_pHeadBody ? m_pHeadBody->GetPosition().x * PTM_RATIO : 0.f;
}
float AxGameBall::getLocationY() const {
    return m_pHeadBody ? m_pHeadBody->GetPosition().y * PTM_RATIO : 0.f;
}

void AxGameBall::updateViewFromPhysics(float dt) {
    GB2Node::updateViewFromPhysics(dt);
    // The tail is a child of this node and not of the sprite, so it has to be moved separately.
    if (m_pTail && getBody()) m_pTail->setPosition(tailPoint());
}

// Drives the feather body, not the head, towards the upper left corner of the player's box. It
// sets a speed once and doesn't watch for arrival, so the caller must repeat it to correct the
// course. A ball at (100, 200) with the corner at (150, 180) gets (6, -6).
void AxGameBall::autoMoveToPlayer(GB2Node* player) {
    if (!player || !player->getViewNode() || !getViewNode()) {
        GB2Node::setLinearVelocity(b2Vec2(0.f, 0.f));
        return;
    }
    const engine::Vec2 ball = getViewNode()->getPosition();
    const engine::Rect box = player->getViewNode()->boundingBox();
    const float half = visibleWidth() / 2.f;
    const bool ballLeft = ball.x < half;
    const bool playerLeft = player->getViewNode()->getPositionX() < half;
    // On opposite sides of the middle the ball keeps whatever speed it had; it is not stopped.
    if (ballLeft != playerLeft) return;
    auto toward = [](float target, float from) {
        return target > from ? kAutoMoveSpeed : (target < from ? -kAutoMoveSpeed : 0.f);
    };
    GB2Node::setLinearVelocity(b2Vec2(toward(box.getMinX(), ball.x), toward(box.getMaxY(), ball.y)));
}

void AxGameBall::runToDeleteMySelf() {
    removeFromParent();
    setDeleteLater(true);
}

void AxGameBall::deleteMySelf() {
    removeFromParent();
}

void AxGameBall::beginContactWithAxGameWall(GB2Node* /*other*/, GB2Collision* /*collision*/) {
    AxPublicData* data = AxPublicData::instance();
    if (data->rallyEnded || data->hitInProgress || m_bInactive) return;
    // Set before the post, so that observers already find the rally closed and a second touch, by
    // the other body for instance, posts nothing.
    data->rallyEnded = true;
    const float x = getViewNode() ? getViewNode()->getPositionX() : 0.f;
    // The exact middle counts as left: at a width of 960, x = 480 posts "PLAYER2WIN" and 481 posts
    // "PLAYER1WIN".
    engine::NotificationCenter::getInstance()->postNotification(x > visibleWidth() / 2.f ? "PLAYER1WIN"
                                                                                         : "PLAYER2WIN");
}

void AxGameBall::beginContactWithAxGameNet(GB2Node* other, GB2Collision* /*collision*/) {
    if (auto* net = dynamic_cast<AxGameNet*>(other)) net->playNetAction();
}

void AxGameBall::beginContactWithAxGameProp(GB2Node* other, GB2Collision* /*collision*/) {
    auto* prop = dynamic_cast<AxGameProp*>(other);
    if (!prop || prop->getPropName() != "props_hand") return;
    engine::NotificationCenter::getInstance()->postNotification("HITHAND");
    // Only marked here, because Box2D forbids destroying bodies during a step, which is when it
    // reports contacts.
    prop->setDeleteLater(true);
}

// The shuttle bounces off rackets and players physically; hits are the match's to decide.
void AxGameBall::beginContactWithAxGameRacket(GB2Node*, GB2Collision*) {}
void AxGameBall::beginContactWithAxGamePlayer(GB2Node*, GB2Collision*) {}

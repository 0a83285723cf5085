#include "SDK/Tools/TxBox2d/GB2Engine.h"

#include <cmath>
#include <vector>

#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "SDK/Tools/TxBox2d/GB2Node.h"
#include "SDK/Tools/TxBox2d/GB2WorldContactListener.h"
#include "SDK/Tools/TxBox2d/b2Controller.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"

namespace gbox2d {

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// Box2D tells about fixtures of a body it destroys; a body destroyed behind the binding's back is
// still taken out of the controllers and its node let go.
class DestructionListener : public b2DestructionListener {
  public:
    explicit DestructionListener(GB2Engine* engine) : m_engine(engine) {}
    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture* fixture) override { m_engine->bodyGoingAway(fixture->GetBody()); }

  private:
    GB2Engine* m_engine;
};

// Asked twice a tick of every body, so without a branch per number: x - x is 0 for a finite x and
// NaN for an infinite or NaN one, and a NaN stays NaN through the sum.
bool bodyStateFinite(const b2Body* b) {
    const b2Vec2& p = b->GetPosition();
    const b2Vec2& v = b->GetLinearVelocity();
    const float a = b->GetAngle();
    const float w = b->GetAngularVelocity();
    return (p.x - p.x) + (p.y - p.y) + (a - a) + (v.x - v.x) + (v.y - v.y) + (w - w) == 0.f;
}

}  // namespace

const char* gbox2dVersion() {
    return "gbox2d-1.0";
}

GB2Engine* GB2Engine::sm_pInstance = nullptr;

GB2Engine* GB2Engine::sharedInstance() {
    if (!sm_pInstance) {
        auto* e = new GB2Engine();
        if (!e->init()) {
            delete e;
            return nullptr;
        }
        sm_pInstance = e;
    }
    return sm_pInstance;
}

GB2Engine* GB2Engine::peekInstance() {
    return sm_pInstance;
}

bool GB2Engine::init() {
    m_pDestructionListener = std::make_unique<DestructionListener>(this);
    b2World* world = nullptr;
    // Where Box2D's allocations cannot reach an arena (a static Box2D), the world lives as any other.
    if (AxWorldArena::box2dReachesArenas()) {
        m_pArena = std::make_unique<AxWorldArena>();
        // Bound before the world is built: its constructor already allocates (the broad phase).
        m_pArena->bind();
        world = m_pArena->make<b2World>(b2Vec2(0.f, -10.f));
        if (!world) {
            m_pArena->unbind();
            engine::logWarning("gbox2d: the world arena cannot hold a world; the world cannot be saved");
        }
    }
    if (!world) world = new b2World(b2Vec2(0.f, -10.f));
    world->SetAllowSleeping(true);
    setworld(world);
    setWorldContactListener(new GB2WorldContactListener());
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0,
                                                                    [this](float dt) { update(dt); });
    m_bScheduled = true;
    return true;
}

GB2Engine::~GB2Engine() {
    unscheduleUpdate();
    tearDownWorld();
    if (sm_pInstance == this) sm_pInstance = nullptr;
}

void GB2Engine::setworld(b2World* world) {
    if (world == m_pWorld.get()) return;
    tearDownWorld();
    m_pWorld.reset(world);
    if (!world) return;
    m_bToldUnsaveable = false;
    b2ControllerWorld* controllers = nullptr;
    if (m_pArena && m_pArena->contains(world)) {
        m_pArena->bind();
        controllers = m_pArena->make<b2ControllerWorld>(world);
    }
    m_pControllers.reset(controllers ? controllers : new b2ControllerWorld(world));
    world->SetDestructionListener(m_pDestructionListener.get());
    if (m_pListener) world->SetContactListener(m_pListener.get());
}

void GB2Engine::setWorldContactListener(GB2WorldContactListener* listener) {
    if (m_pWorld) m_pWorld->SetContactListener(listener);
    m_pListener.reset(listener);
}

void GB2Engine::update(float dt) {
    if (m_bPaused || !m_pWorld) return;
    if (!std::isfinite(dt) || dt < 0.f) {
        engine::log("gbox2d: frame time %f ignored", static_cast<double>(dt));
        return;
    }
    stepWorld(dt);
    syncAndCollectDeletions(dt);
}

void GB2Engine::stepWorld(float dt) {
    // A value set from outside (a velocity of NaN, say) must not reach the solver, which asserts on it.
    resetNonFiniteBodies();
    m_pControllers->Step(b2MakeTimeStep(dt, kVelocityIterations, kPositionIterations));
    m_pWorld->Step(dt, kVelocityIterations, kPositionIterations);
    resetNonFiniteBodies();
}

void GB2Engine::resetNonFiniteBodies() {
    for (b2Body* b = m_pWorld->GetBodyList(); b; b = b->GetNext()) {
        if (bodyStateFinite(b)) continue;
        // Back to where its sprite last showed it (the last good state), at rest.
        GB2Node* node = bodyNode(b);
        b2Vec2 p(0.f, 0.f);
        float angle = 0.f;
        if (node && node->getViewNode()) {
            const engine::Vec2 shown = node->getViewNode()->getPosition();
            const b2Vec2 candidate(shown.x / PTM_RATIO, shown.y / PTM_RATIO);
            if (candidate.IsValid()) p = candidate;
            const float shownAngle = -engine::degreesToRadians(node->getViewNode()->getRotation());
            if (std::isfinite(shownAngle)) angle = shownAngle;
        } else if (b->GetPosition().IsValid() && std::isfinite(b->GetAngle())) {
            p = b->GetPosition();
            angle = b->GetAngle();
        }
        engine::log("gbox2d: body of %s went non-finite; reset to (%.3f, %.3f) at rest",
                    node ? node->nameForObject() : "no object", static_cast<double>(p.x),
                    static_cast<double>(p.y));
        b->SetTransform(p, angle);
        b->SetLinearVelocity(b2Vec2(0.f, 0.f));
        b->SetAngularVelocity(0.f);
    }
}

void GB2Engine::syncAndCollectDeletions(float dt) {
    std::vector<engine::RefPtr<GB2Node>> doomed;
    for (b2Body* b = m_pWorld->GetBodyList(); b; b = b->GetNext()) {
        GB2Node* node = bodyNode(b);
        if (!node) continue;
        // A node with two bodies (the shuttlecock) shows its own body's place: once, not per body.
        if (node->getBody() == b) node->updateViewFromPhysics(dt);
        if (!node->getDeleteLater()) continue;
        // A node with two bodies (the shuttlecock) is listed once.
        bool listed = false;
        for (auto& d : doomed) listed = listed || d.get() == node;
        if (!listed) doomed.emplace_back(node);
    }
    for (auto& node : doomed) node->deleteNow();
}

bool GB2Engine::destroyBody(b2Body* body) {
    if (!body || !m_pWorld || body->GetWorld() != m_pWorld.get()) return false;
    if (m_pWorld->IsLocked()) {
        engine::logWarning("gbox2d: destroying a body refused inside a world step; use setDeleteLater(true)");
        return false;
    }
    bodyGoingAway(body);
    // The fixtures' goodbyes find the body already let go.
    m_pWorld->DestroyBody(body);
    return true;
}

void GB2Engine::bodyGoingAway(b2Body* body) {
    if (m_pControllers) m_pControllers->RemoveBodyEverywhere(body);
    letGoOfNode(body);
}

void GB2Engine::letGoOfNode(b2Body* body) {
    GB2Node* node = bodyNode(body);
    if (!node) return;
    engine::RefPtr<GB2Node> keep(node);
    node->forgetBody(body);
    releaseBodyNode(body);
}

void GB2Engine::deleteAllObjects() {
    if (!m_pWorld) return;
    b2Body* b = m_pWorld->GetBodyList();
    while (b) {
        b2Body* next = b->GetNext();
        if (GB2Node* node = bodyNode(b)) {
            engine::RefPtr<GB2Node> keep(node);
            if (engine::Node* view = node->getViewNode()) {
                // A second body of the same node finds the sprite gone already.
                view->removeFromParentAndCleanup(true);
                node->setViewNode(nullptr);
            }
            destroyBody(b);
        }
        b = next;
    }
}

void GB2Engine::deleteWorld() {
    deleteAllObjects();
    endWorld();
}

void GB2Engine::deleteME() {
    endWorld();
    if (sm_pInstance == this) sm_pInstance = nullptr;
    release();
}

void GB2Engine::endWorld() {
    unscheduleUpdate();
    tearDownWorld();
    m_pListener.reset();
}

void GB2Engine::unscheduleUpdate() {
    // Only the engine's own update stops: cancelling every target's timers here would also stop the
    // scene's update and every node's timers, which have nothing to do with the world.
    if (m_bScheduled)
        if (auto* d = engine::Director::peekInstance()) d->getScheduler()->unscheduleUpdate(this);
    m_bScheduled = false;
}

void GB2Engine::tearDownWorld() {
    if (!m_pWorld) return;
    // Nodes outlive the world (they go with their scene): they forget their bodies here, and the
    // bodies give back their node references.
    for (b2Body* b = m_pWorld->GetBodyList(); b; b = b->GetNext()) letGoOfNode(b);
    m_pControllers.reset();
    m_pWorld->SetDestructionListener(nullptr);
    m_pWorld.reset();
    if (m_pArena) m_pArena->unbind();
}

const char* GB2Engine::whyNotSaveable() const {
    if (!m_pWorld) return "there is no world";
    if (!AxWorldArena::box2dReachesArenas())
        return "Box2D's allocations do not come to a world arena (this build links Box2D's own)";
    if (!m_pArena || !m_pArena->contains(m_pWorld.get()))
        return "the world is not the engine's own (it is not in the world arena)";
    if (!m_pArena->contains(m_pControllers.get())) return "the controllers are not in the world arena";
    if (!m_pArena->saveable()) return "the world arena ran full";
    if (m_pWorld->IsLocked()) return "inside a world step";
    return nullptr;
}

bool GB2Engine::canSaveWorld() const {
    return whyNotSaveable() == nullptr;
}

void GB2Engine::takeCensus(std::vector<std::uintptr_t>& census) const {
    census.clear();
    for (b2Body* b = m_pWorld->GetBodyList(); b; b = b->GetNext()) {
        census.push_back(reinterpret_cast<std::uintptr_t>(b));
        census.push_back(b->GetUserData().pointer);
    }
    for (b2Controller* c = m_pControllers->GetControllerList(); c; c = c->GetNext())
        census.push_back(reinterpret_cast<std::uintptr_t>(c));
}

bool GB2Engine::saveWorld(AxWorldSnapshot& snapshot) const {
    if (const char* why = whyNotSaveable()) {
        snapshot.clear();
        if (!m_bToldUnsaveable) engine::logWarning("gbox2d: world not saved: %s", why);
        m_bToldUnsaveable = true;
        return false;
    }
    takeCensus(snapshot.census());
    return m_pArena->save(snapshot);
}

bool GB2Engine::restoreWorld(const AxWorldSnapshot& snapshot) {
    const char* why = whyNotSaveable();
    if (!why && !m_pArena->canRestore(snapshot)) why = "the snapshot is not of this world";
    if (!why) {
        // The same bodies with the same nodes, in the same order, and the same controllers: what
        // lives outside the world still matches what the snapshot points to.
        const std::vector<std::uintptr_t>& then = snapshot.census();
        std::size_t i = 0;
        bool same = true;
        for (b2Body* b = m_pWorld->GetBodyList(); b && same; b = b->GetNext()) {
            same = i + 1 < then.size() && then[i] == reinterpret_cast<std::uintptr_t>(b) &&
                   then[i + 1] == b->GetUserData().pointer;
            i += 2;
        }
        for (b2Controller* c = m_pControllers->GetControllerList(); c && same; c = c->GetNext())
            same = i < then.size() && then[i++] == reinterpret_cast<std::uintptr_t>(c);
        if (!same || i != then.size()) why = "a body or a controller joined or left the world since the save";
    }
    if (why) {
        engine::logWarning("gbox2d: world not restored: %s", why);
        return false;
    }
    m_pArena->restore(snapshot);
    m_pWorld->SetDestructionListener(m_pDestructionListener.get());
    if (m_pListener) m_pWorld->SetContactListener(m_pListener.get());
    return true;
}

}  // namespace gbox2d

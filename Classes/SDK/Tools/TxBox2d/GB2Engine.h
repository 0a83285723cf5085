#pragma once

#include <memory>

#include <box2d/box2d.h>

#include "SDK/Tools/TxBox2d/GB2Units.h"
#include "engine/base/ref.h"

class b2ControllerWorld;

namespace gbox2d {

class GB2Node;
class GB2WorldContactListener;

// The binding's version string, "gbox2d-1.0".
const char* gbox2dVersion();

// Owns the match's Box2D world and steps it once per frame. One instance at a time.
//
// Bodies go away only through destroyBody (directly or through GB2Node, deleteAllObjects and the
// world's teardown): that path takes the body out of every controller and gives back the node
// reference the body holds, so nothing is left pointing at a destroyed body or a freed node.
class GB2Engine : public engine::Ref {
  public:
    // Made on first use: a world with gravity (0, -10) m/s^2 that may sleep, the contact listener, and
    // the per-frame update scheduled at priority 0.
    static GB2Engine* sharedInstance();
    // The instance if there is one, without making one (for destructors).
    static GB2Engine* peekInstance();
    ~GB2Engine() override;

    // Pauses stepping and syncing when paused. Steps the controllers, then the world (8 velocity and
    // 3 position iterations), resets any body whose state went non-finite, syncs every node and then
    // deletes the nodes marked deleteLater, in body-list order.
    virtual void update(float dt);
    virtual b2World* getworld() const { return m_pWorld.get(); }
    // Takes ownership of `world` (the old one goes through teardown first).
    virtual void setworld(b2World* world);
    virtual GB2WorldContactListener* getWorldContactListener() const { return m_pListener.get(); }
    // Takes ownership and installs it in the world.
    virtual void setWorldContactListener(GB2WorldContactListener* listener);
    // The world's controllers (stepped right before every world step).
    b2ControllerWorld* getControllers() const { return m_pControllers.get(); }

    void pause() { m_bPaused = true; }
    void resume() { m_bPaused = false; }
    bool isPaused() const { return m_bPaused; }

    // The one way a body leaves the world (no-op while the world is locked in a step; logged).
    bool destroyBody(b2Body* body);
    // Every body that has a node, in body-list order: its sprite leaves its parent, the body goes.
    void deleteAllObjects();
    // deleteAllObjects, the engine's update cancelled (other targets' timers are left alone), the
    // world and listener deleted; the engine object stays.
    void deleteWorld();
    // Ends the engine: its update unscheduled, the world deleted (nodes forget their bodies), the
    // instance cleared so that the next sharedInstance builds a fresh one.
    void deleteME();

    // Called by the destruction listener when Box2D is about to destroy a body's fixture.
    void bodyGoingAway(b2Body* body);

    bool init();

  private:
    void stepWorld(float dt);
    void resetNonFiniteBodies();
    void syncAndCollectDeletions(float dt);
    // The node of `body` forgets it and the body gives back its reference (the controllers are left).
    void letGoOfNode(b2Body* body);
    // The update unscheduled, the world torn down, the listener deleted.
    void endWorld();
    void unscheduleUpdate();
    void tearDownWorld();

    std::unique_ptr<b2World> m_pWorld;
    std::unique_ptr<GB2WorldContactListener> m_pListener;
    std::unique_ptr<b2ControllerWorld> m_pControllers;
    std::unique_ptr<b2DestructionListener> m_pDestructionListener;
    bool m_bPaused = false;
    bool m_bScheduled = false;

    static GB2Engine* sm_pInstance;
};

}  // namespace gbox2d

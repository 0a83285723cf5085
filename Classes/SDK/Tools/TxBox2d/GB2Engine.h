#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "SDK/Tools/TxBox2d/AxWorldArena.h"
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
// The world it builds lives in its arena (AxWorldArena.h), bound while that world lives: every
// allocation Box2D makes meanwhile is served from it, so saveWorld and restoreWorld can copy the
// world whole (rollback). A world of one's own made while the engine lives goes into the arena too,
// unless made under an AxWorldArena::Unbound.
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
    // Takes ownership of `world`, made by new (the old one goes through teardown first). Such a world
    // is not in the engine's arena: it runs as any other, but cannot be saved.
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

    // The world's whole state into `snapshot` (its buffer reused: no allocation once warm). False,
    // with one line the first time, when the world cannot be saved: not the engine's own (setworld),
    // the arena ran full, or inside a step.
    bool saveWorld(AxWorldSnapshot& snapshot) const;
    // The world back as `snapshot` holds it, bit for bit. False, with a line, and the world untouched:
    // inside a step; a snapshot of another world; the arena ran full; or a body joined or left the
    // world since the save (or a controller did). The match makes bodies mid-match (the monkey's
    // bananas, the javelin) and destroys them: a restore across that would bring back a body whose
    // node was let go of, or leave a node pointing at a body that is gone, so it is refused; whoever
    // rolls back keeps such bodies alive (made once, switched on and off) or does not roll back
    // across their making and ending. The engine's own listeners are put back into the restored
    // world; a debug-draw layer made or removed in between sets the world's debug draw again itself.
    bool restoreWorld(const AxWorldSnapshot& snapshot);
    // Whether saveWorld would work now.
    bool canSaveWorld() const;
    // The arena of the engine's own world; nullptr where Box2D's allocations cannot reach one (a
    // build with a static Box2D: see AxWorldArena::box2dReachesArenas).
    const AxWorldArena* getWorldArena() const { return m_pArena.get(); }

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
    // Why the world cannot be saved now, or nullptr when it can.
    const char* whyNotSaveable() const;
    // Every body with its user data and every controller, in list order (the snapshot's census).
    void takeCensus(std::vector<std::uintptr_t>& census) const;

    // First, so that it goes last: the world and the controllers live in it.
    std::unique_ptr<AxWorldArena> m_pArena;
    std::unique_ptr<b2World, AxWorldArena::Disposer> m_pWorld;
    std::unique_ptr<GB2WorldContactListener> m_pListener;
    std::unique_ptr<b2ControllerWorld, AxWorldArena::Disposer> m_pControllers;
    std::unique_ptr<b2DestructionListener> m_pDestructionListener;
    bool m_bPaused = false;
    bool m_bScheduled = false;
    mutable bool m_bToldUnsaveable = false;

    static GB2Engine* sm_pInstance;
};

}  // namespace gbox2d

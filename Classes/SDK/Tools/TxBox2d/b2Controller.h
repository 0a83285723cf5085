#pragma once

#include <unordered_map>

#include <box2d/b2_block_allocator.h>
#include <box2d/box2d.h>

class b2Controller;
class b2ControllerWorld;

// One body's membership of one controller, linked into both the controller's and the body's lists.
struct b2ControllerEdge {
    b2Controller* controller = nullptr;
    b2Body* body = nullptr;
    b2ControllerEdge* prevBody = nullptr;  // the controller's body list
    b2ControllerEdge* nextBody = nullptr;
    b2ControllerEdge* prevController = nullptr;  // the body's controller list
    b2ControllerEdge* nextController = nullptr;
};

// Something that acts on a chosen set of bodies once per world step.
class b2Controller {
  public:
    virtual ~b2Controller();
    virtual void Step(const b2TimeStep& step) = 0;
    virtual void Draw(b2Draw* /*debugDraw*/) {}
    // Runs the destructor and gives the memory back to `allocator`.
    virtual void Destroy(b2BlockAllocator* allocator) = 0;

    void AddBody(b2Body* body);
    // The body must be in this controller (a body that is not is left alone and logged).
    void RemoveBody(b2Body* body);
    void Clear();

    b2ControllerEdge* GetBodyList() const { return m_bodyList; }
    int32 GetBodyCount() const { return m_bodyCount; }
    b2Controller* GetNext() const { return m_next; }
    b2ControllerWorld* GetControllerWorld() const { return m_world; }
    b2World* GetWorld() const;

  protected:
    b2Controller() = default;

  private:
    friend class b2ControllerWorld;
    b2ControllerWorld* m_world = nullptr;
    b2ControllerEdge* m_bodyList = nullptr;
    int32 m_bodyCount = 0;
    b2Controller* m_prev = nullptr;
    b2Controller* m_next = nullptr;
};

class b2ControllerDef {
  public:
    virtual ~b2ControllerDef() = default;
    // Builds the controller in memory taken from `allocator`.
    virtual b2Controller* Create(b2BlockAllocator* allocator) const = 0;
};

// The controllers of one b2World. Box2D has no controller hook, so the owner calls Step right before
// every world step (contact detection moves nothing, and the step consumes the forces, so this is the
// same as stepping between contact detection and the solver) and RemoveBodyEverywhere before it
// destroys a body. Controllers and edges live in this object's block allocator and go with it.
class b2ControllerWorld {
  public:
    explicit b2ControllerWorld(b2World* world) : m_world(world) {}
    ~b2ControllerWorld();
    b2ControllerWorld(const b2ControllerWorld&) = delete;
    b2ControllerWorld& operator=(const b2ControllerWorld&) = delete;

    b2World* GetWorld() const { return m_world; }
    // Puts the new controller at the head of the list.
    b2Controller* CreateController(const b2ControllerDef* def);
    // Removes the controller's bodies, unlinks and frees it.
    void DestroyController(b2Controller* controller);
    b2Controller* GetControllerList() const { return m_controllerList; }
    int32 GetControllerCount() const { return m_controllerCount; }

    // Every controller, head first.
    void Step(const b2TimeStep& step);
    void Draw(b2Draw* debugDraw);
    // Takes the body out of every controller that holds it (nothing when none does).
    void RemoveBodyEverywhere(b2Body* body);
    // The head of the body's controller list, or nullptr.
    b2ControllerEdge* GetControllerEdges(const b2Body* body) const;

  private:
    friend class b2Controller;
    b2World* m_world;
    b2BlockAllocator m_allocator;
    b2Controller* m_controllerList = nullptr;
    int32 m_controllerCount = 0;
    std::unordered_map<const b2Body*, b2ControllerEdge*> m_bodyEdges;
};

// The time step the controllers see for a world step of `dt` seconds.
b2TimeStep b2MakeTimeStep(float dt, int32 velocityIterations, int32 positionIterations);

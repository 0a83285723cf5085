#pragma once

#include <cstddef>
#include <functional>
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

// Memory from Box2D's own allocator (b2Alloc), so that a container of the controllers lies where the
// world's memory does (in the world's arena, when it has one: see AxWorldArena.h).
template <class T>
struct b2AllocAllocator {
    using value_type = T;
    b2AllocAllocator() = default;
    template <class U>
    b2AllocAllocator(const b2AllocAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(b2Alloc(static_cast<int32>(n * sizeof(T)))); }
    void deallocate(T* p, std::size_t) { b2Free(p); }
    template <class U>
    bool operator==(const b2AllocAllocator<U>&) const {
        return true;
    }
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
// destroys a body. Controllers and edges live in this object's block allocator and go with it; all of
// its memory comes from b2Alloc, so placed in a world's arena it is saved and restored with the world.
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
    using EdgeMap = std::unordered_map<const b2Body*, b2ControllerEdge*, std::hash<const b2Body*>,
                                       std::equal_to<const b2Body*>,
                                       b2AllocAllocator<std::pair<const b2Body* const, b2ControllerEdge*>>>;
    EdgeMap m_bodyEdges;
};

// The time step the controllers see for a world step of `dt` seconds.
b2TimeStep b2MakeTimeStep(float dt, int32 velocityIterations, int32 positionIterations);

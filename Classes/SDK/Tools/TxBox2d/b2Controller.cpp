/*
 * Links bodies and controllers through edges that each sit in two doubly linked lists: the
 * controller's, headed by m_bodyList, and the body's, headed by its entry in m_bodyEdges. AddBody
 * and RemoveBody change both lists together, and Clear, DestroyController and RemoveBodyEverywhere
 * all take edges off through RemoveBody. Memory for edges and controllers comes from the owning
 * world's block allocator, so a controller needs its m_world set before it can hold bodies.
 */
#include "SDK/Tools/TxBox2d/b2Controller.h"

#include <new>

#include "engine/base/log.h"

b2Controller::~b2Controller() = default;

b2World* b2Controller::GetWorld() const {
    return m_world ? m_world->GetWorld() : nullptr;
}

// Membership is not checked first: a body added twice gets two edges, and each RemoveBody takes
// off one.
void b2Controller::AddBody(b2Body* body) {
    if (!body || !m_world) return;
    void* mem = m_world->m_allocator.Allocate(sizeof(b2ControllerEdge));
    auto* edge = new (mem) b2ControllerEdge;
    edge->controller = this;
    edge->body = body;

    edge->nextBody = m_bodyList;
    if (m_bodyList) m_bodyList->prevBody = edge;
    m_bodyList = edge;
    ++m_bodyCount;

    // For a body not yet in the map, operator[] inserts a null head, which then ends the new
    // edge's list.
    b2ControllerEdge*& head = m_world->m_bodyEdges[body];
    edge->nextController = head;
    if (head) head->prevController = edge;
    head = edge;
}

void b2Controller::RemoveBody(b2Body* body) {
    if (!m_world) return;
    b2ControllerEdge* edge = m_bodyList;
    while (edge && edge->body != body) edge = edge->nextBody;
    if (!edge) {
        engine::log("b2Controller: RemoveBody of a body that is not in the controller");
        return;
    }
    if (edge->prevBody) edge->prevBody->nextBody = edge->nextBody;
    if (edge->nextBody) edge->nextBody->prevBody = edge->prevBody;
    if (m_bodyList == edge) m_bodyList = edge->nextBody;
    --m_bodyCount;

    auto it = m_world->m_bodyEdges.find(body);
    if (edge->prevController) edge->prevController->nextController = edge->nextController;
    if (edge->nextController) edge->nextController->prevController = edge->prevController;
    // The map changes only when the removed edge was the head. Erasing the entry with the last
    // edge is what ends the loop in RemoveBodyEverywhere and makes GetControllerEdges return
    // nullptr.
    if (it != m_world->m_bodyEdges.end() && it->second == edge) {
        if (edge->nextController)
            it->second = edge->nextController;
        else
            m_world->m_bodyEdges.erase(it);
    }
    edge->~b2ControllerEdge();
    m_world->m_allocator.Free(edge, sizeof(b2ControllerEdge));
}

void b2Controller::Clear() {
    while (m_bodyList) RemoveBody(m_bodyList->body);
}

// Runs while m_allocator is still alive, since members are destroyed after this body; the
// allocator itself would release the memory without calling any destructor.
b2ControllerWorld::~b2ControllerWorld() {
    while (m_controllerList) DestroyController(m_controllerList);
}

b2Controller* b2ControllerWorld::CreateController(const b2ControllerDef* def) {
    if (!def) return nullptr;
    b2Controller* controller = def->Create(&m_allocator);
    if (!controller) return nullptr;
    controller->m_world = this;
    controller->m_prev = nullptr;
    controller->m_next = m_controllerList;
    if (m_controllerList) m_controllerList->m_prev = controller;
    m_controllerList = controller;
    ++m_controllerCount;
    return controller;
}

void b2ControllerWorld::DestroyController(b2Controller* controller) {
    if (!controller || controller->m_world != this) return;
    // The edges go first, while m_world still gives access to the allocator and the map. Destroy
    // comes last because it frees the controller whose links are read in between.
    controller->Clear();
    if (controller->m_prev) controller->m_prev->m_next = controller->m_next;
    if (controller->m_next) controller->m_next->m_prev = controller->m_prev;
    if (m_controllerList == controller) m_controllerList = controller->m_next;
    --m_controllerCount;
    controller->Destroy(&m_allocator);
}

void b2ControllerWorld::Step(const b2TimeStep& step) {
    // The next pointer is read after the call, so a controller must not destroy itself inside its
    // own Step.
    for (b2Controller* c = m_controllerList; c; c = c->m_next) c->Step(step);
}

void b2ControllerWorld::Draw(b2Draw* debugDraw) {
    if (!debugDraw) return;
    for (b2Controller* c = m_controllerList; c; c = c->m_next) c->Draw(debugDraw);
}

void b2ControllerWorld::RemoveBodyEverywhere(b2Body* body) {
    // Each removal unlinks the head edge, so the map entry moves on until it is gone.
    for (;;) {
        auto it = m_bodyEdges.find(body);
        if (it == m_bodyEdges.end()) return;
        it->second->controller->RemoveBody(body);
    }
}

b2ControllerEdge* b2ControllerWorld::GetControllerEdges(const b2Body* body) const {
    auto it = m_bodyEdges.find(body);
    return it == m_bodyEdges.end() ? nullptr : it->second;
}

b2TimeStep b2MakeTimeStep(float dt, int32 velocityIterations, int32 positionIterations) {
    b2TimeStep step;
    step.dt = dt;
    // A dt of 0.02 gives 50; a paused step with dt 0 gives 0 instead of a division by zero.
    step.inv_dt = dt > 0.f ? 1.f / dt : 0.f;
    // A ratio of 1 states that the step is as long as the previous one.
    step.dtRatio = 1.f;
    step.velocityIterations = velocityIterations;
    step.positionIterations = positionIterations;
    step.warmStarting = true;
    return step;
}

/*
 * Runs a tree of retained nodes through its whole life: linking, entering and leaving the stage,
 * placing, colouring, timing and drawing. Adding a child takes a reference, pushes the parent's
 * colour and opacity down, and enters the child at once if the parent is running; detaching undoes
 * this in reverse. Colours are worked out when they change and stored, while transforms are
 * composed afresh on each visit and children are sorted only when their order was touched.
 * Callbacks and actions live in the director's scheduler and action manager, keyed by the node, so
 * they are paused, resumed and dropped in step with the lifecycle calls.
 */
#include "engine/nodes/node.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/core/scheduler.h"

namespace engine {

namespace {
// Shared by all parents and raised on every add or reorder, so a larger value means placed later.
// It breaks ties between children of equal z-order.
unsigned g_arrivalCounter = 0;

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actions() {
    return *Director::getInstance()->getActionManager();
}
}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

namespace {
// Atomic so that the count holds if nodes are made or destroyed on several threads; relaxed order
// is enough because no other data is published through it.
std::atomic<int> g_liveNodes{0};
}

Node::Node() {
    g_liveNodes.fetch_add(1, std::memory_order_relaxed);
}

int Node::liveCount() {
    return g_liveNodes.load(std::memory_order_relaxed);
}

Node::~Node() {
    g_liveNodes.fetch_sub(1, std::memory_order_relaxed);
    // A node that goes away while still scheduled must never be called again.
    if (Director* d = Director::peekInstance()) {
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getActionManager()->removeAllActionsFromTarget(this);
    }
    // A child may be retained elsewhere and outlive this node, so its parent pointer is cleared
    // before the reference is given up; otherwise it would point at freed memory.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) {
    // Keeps the z-order and tag the child already has, so values set before adding survive. Null
    // is passed on and ignored by the full overload.
    addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : -1);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : -1);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // The same test follows as a plain return, so a child that already has a parent leaves both
    // trees unchanged even where the assertion does not stop the program.
    ENGINE_ASSERT(child->m_parent == nullptr, "child already added; it can't be added again");
    if (child->m_parent) return;
    child->retain();
    child->m_parent = this;
    child->m_tag = tag;
    child->m_zOrder = zOrder;
    // Among children of equal z-order the newest gets the highest number and is drawn last, that
    // is on top.
    child->m_arrival = ++g_arrivalCounter;
    m_children.push_back(child);
    m_reorderDirty = true;
    // White and 255 are the neutral factors: a parent that does not cascade leaves the child with
    // its own colour and opacity.
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::white());
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->onAddedToParent();
    // The parent's own enter calls have already begun or passed, so a late child gets both here.
    // It is fully linked and coloured by then, and onEnter may rely on that.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // The exit calls come while the child still has its parent, and before cleanup, so handlers
    // can look up the tree and still find their actions. A child of a node that is not running
    // gets no exit calls.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    // The last count may be ours; if the child is in the middle of its own callback the pool keeps it
    // alive until the frame ends.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    // A pointer that is not among the children, null included, is ignored.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.back(), m_children.size() - 1, cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    // A fresh number is given even if the z-order is unchanged, which moves the child to the front
    // of its equals. With A and B both at 0, reordering A to 0 draws A after B.
    child->m_arrival = ++g_arrivalCounter;
    m_reorderDirty = true;
}

void Node::setZOrder(int z) {
    // With a parent the change must go through it, so that its list is marked for sorting; without
    // one the value simply waits for addChild.
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_zOrder = z;
    }
}

void Node::sortAllChildren() {
    // Adding and reordering only set the flag, so many changes in a frame cost one sort. Until
    // then the child list is in its old order.
    if (!m_reorderDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        // Arrival is compared explicitly because stability alone would leave a reordered child at
        // its old place among its equals.
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
    });
    m_reorderDirty = false;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& p) {
    m_position = p;
}
void Node::setAnchorPoint(const Vec2& a) {
    m_anchorPoint = a;
}
void Node::setContentSize(const Size& s) {
    m_contentSize = s;
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
}

void Node::setScale(float s) {
    // Goes through the virtual per-axis setters, so a subclass that overrides those also sees
    // uniform scaling.
    setScaleX(s);
    setScaleY(s);
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float s) {
    m_scaleX = s;
}
void Node::setScaleY(float s) {
    m_scaleY = s;
}
void Node::setRotation(float degrees) {
    // Bodies set their sprites' rotation every frame, mostly to what it already was (compared bit
    // for bit: -0 and 0 give sines of different signs).
    if (std::bit_cast<std::uint32_t>(degrees) == std::bit_cast<std::uint32_t>(m_rotation)) return;
    m_rotation = degrees;
    m_rotationTrigStale = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

AffineTransform Node::nodeToParentTransform() const {
    // Scale about the anchor, rotate clockwise about it, then put the anchor at the position.
    const Vec2 anchor = getAnchorPointInPoints();
    if (m_rotationTrigStale) {
        // Positive degrees turn clockwise while the usual matrix turns anticlockwise with y up,
        // hence the minus. At 90 degrees the cosine is 0 and the sine -1, so (1, 0) maps to (0,
        // -1).
        const float rad = -degreesToRadians(m_rotation);
        m_rotationCos = std::cos(rad);
        m_rotationSin = std::sin(rad);
        m_rotationTrigStale = false;
    }
    const float c = m_rotationCos, s = m_rotationSin;
    AffineTransform t;
    t.a = c * m_scaleX;
    t.b = s * m_scaleX;
    t.c = -s * m_scaleY;
    t.d = c * m_scaleY;
    Vec2 origin = m_position;
    if (m_ignoreAnchor) origin += anchor;
    // Solves for the offset that makes the anchor land on origin. A 100x50 node with anchor (0.5,
    // 0.5), scale 2 and position (200, 100) has its anchor at (50, 25), so the offset is (200 -
    // 100, 100 - 50) = (100, 50). With the anchor ignored, origin becomes (250, 125) and the
    // offset (150, 75).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Own transform first, then each ancestor's from the nearest outwards; the order matters, as
    // scaling and rotation do not commute with moves. Nothing is stored, so each call walks up to
    // the root.
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.then(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return nodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Rect Node::boundingBox() const {
    // Covers the content size alone; children that reach outside it are not counted.
    return nodeToParentTransform().apply(Rect{0.f, 0.f, m_contentSize.width, m_contentSize.height});
}

// ---------------------------------------------------------------- colour

void Node::setColor(const Color3B& c) {
    m_color = c;
    const Color3B parent =
        (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::white();
    updateDisplayedColor(parent);
}

void Node::setOpacity(uint8_t o) {
    m_opacity = o;
    const uint8_t parent = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
    updateDisplayedOpacity(parent);
}

void Node::updateDisplayedColor(const Color3B& p) {
    // Integer maths rounds down, but 255 keeps a channel exact. A channel of 128 under a parent's
    // 128 gives 128 * 128 / 255 = 64.
    m_displayedColor = {static_cast<uint8_t>(m_color.r * p.r / 255),
                        static_cast<uint8_t>(m_color.g * p.g / 255),
                        static_cast<uint8_t>(m_color.b * p.b / 255)};
    const Color3B mine = m_cascadeColor ? m_displayedColor : Color3B::white();
    for (Node* c : m_children) c->updateDisplayedColor(mine);
}

void Node::updateDisplayedOpacity(uint8_t p) {
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * p / 255);
    const uint8_t mine = m_cascadeOpacity ? m_displayedOpacity : 255;
    for (Node* c : m_children) c->updateDisplayedOpacity(mine);
}

void Node::setCascadeOpacityEnabled(bool on) {
    m_cascadeOpacity = on;
    // Setting the unchanged value again recomputes the displayed opacity and pushes the new factor
    // to the children, which would otherwise keep the old one.
    setOpacity(m_opacity);
}

void Node::setCascadeColorEnabled(bool on) {
    m_cascadeColor = on;
    setColor(m_color);
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set before the children enter, so that a child added during the walk is entered by addChild;
    // the copy below does not hold it.
    m_running = true;
    // Children may be added or removed by a child's onEnter: walk a retained copy.
    std::vector<RefPtr<Node>> kids(m_children.begin(), m_children.end());
    // The parent test skips a child that an earlier sibling's onEnter has removed or moved
    // elsewhere.
    for (auto& c : kids)
        if (c->m_parent == this) c->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> kids(m_children.begin(), m_children.end());
    for (auto& c : kids)
        if (c->m_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> kids(m_children.begin(), m_children.end());
    for (auto& c : kids)
        if (c->m_parent == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their handlers is not entered
    // on a node that is leaving.
    m_running = false;
    std::vector<RefPtr<Node>> kids(m_children.begin(), m_children.end());
    for (auto& c : kids)
        if (c->m_parent == this) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* c : m_children) c->cleanup();
}

// ---------------------------------------------------------------- time

void Node::update(float) {}

void Node::scheduleUpdate(int priority) {
    // The callback captures a bare pointer and does not keep the node alive; the destructor's
    // unscheduling is what stops it from being called afterwards.
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
    // Off stage the target is held at once, and onEnter resumes it. Without this a node would tick
    // before it is part of the running scene.
    if (!m_running) scheduler().pauseTarget(this);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
    if (!m_running) scheduler().pauseTarget(this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    scheduler().scheduleOnce(this, key, std::move(fn), delay);
    if (!m_running) scheduler().pauseTarget(this);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
    if (!m_running) scheduler().pauseTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(const_cast<Node*>(this), key);
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument is true off stage: the action is added paused and begins to advance once
    // onEnter resumes the node.
    actions().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, const_cast<Node*>(this));
}
size_t Node::getNumberOfRunningActions() const {
    return actions().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!m_visible) return;
    const AffineTransform transform = nodeToParentTransform().then(parentTransform);
    // Must come before the loops: the first one stops at the first child that is not negative and
    // relies on sorted order. Children at -1, 0 and 2 draw as -1, the node itself, 0, 2.
    sortAllChildren();
    // A hidden child draws nothing, nor do its children (every visit begins by asking): most hidden
    // nodes are skipped here without the call.
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i)
        if (m_children[i]->m_visible) m_children[i]->visit(renderer, transform, parentDirty);
    draw(renderer, transform);
    for (; i < m_children.size(); ++i)
        if (m_children[i]->m_visible) m_children[i]->visit(renderer, transform, parentDirty);
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::setUserObject(Ref* object) {
    m_userObject = RefPtr<Ref>(object);
}

}  // namespace engine

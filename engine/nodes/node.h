#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene graph: a position, an anchor, a size, a scale and a rotation (degrees
// clockwise) relative to its parent, children ordered by z-order (then by when they were added), a
// tag and a name. Children are retained by their parent.
//
// Lifecycle: a node is "running" between onEnter and onExit, that is while it is part of the running
// scene. Scheduled callbacks and actions of a node are held until it runs and stop when it is cleaned
// up. Removing a node during touch dispatch or inside one of its own callbacks is safe: it is
// released at the end of the frame at the earliest.
class Node : public Ref {
  public:
    // Nodes are made with `create` (autoreleased); the constructor is public so that
    // createAutoreleased can make every derived type the same way.
    Node();
    static Node* create();
    // Nodes alive in the process (made and not yet destroyed): what a long run watches for growth.
    static int liveCount();
    virtual bool init();
    ~Node() override;

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // `cleanup`: also stop the child's actions and scheduled callbacks (the usual choice).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    // Sorts children by z-order, keeping insertion order among equals.
    void sortAllChildren();

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z);

    // --- geometry
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return m_contentSize; }
    // Scenes and layers are placed by their corner whatever their anchor says.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    // Visible itself and under visible parents all the way up (what touch handlers check).
    bool isVisibleInTree() const;

    // The rectangle the node covers in its parent's space.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Relative to the anchor point instead of the corner.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;

    // --- colour (multiplied into children when cascading is on, as sprites and labels expect)
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeOpacityEnabled(bool on);
    void setCascadeColorEnabled(bool on);

    // --- lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- time
    virtual void update(float dt);
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Calls `fn` every `interval` seconds (0: every tick) under `key`, repeat times after the first.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Holds (resumes) this node's callbacks and actions.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions (retained while they run)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing
    // Draws this node (if visible) and its children in z-order: negative z below the node itself.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty);
    // Draws this node alone, with `transform` mapping its space to the design area.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    // Free slots for the game.
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject.get(); }

  protected:
    // Called right after addChild has linked this node to its new parent (and before it enters).
    virtual void onAddedToParent() {}
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    bool m_reorderDirty = false;
    int m_tag = -1;
    std::string m_name;
    int m_zOrder = 0;
    unsigned m_arrival = 0;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    bool m_ignoreAnchor = false;
    float m_scaleX = 1.f, m_scaleY = 1.f;
    float m_rotation = 0.f;
    // The rotation's cosine and sine, worked out the first time a transform needs them after the
    // rotation changed: a drawn frame needs every node's transform, and few nodes turn; swaying parts
    // turn every tick, and a headless run never asks.
    mutable float m_rotationCos = 1.f, m_rotationSin = -0.f;
    mutable bool m_rotationTrigStale = false;
    bool m_visible = true;

    Color3B m_color, m_displayedColor;
    uint8_t m_opacity = 255, m_displayedOpacity = 255;
    bool m_cascadeColor = false, m_cascadeOpacity = false;

    bool m_running = false;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

  private:
    void detachChild(Node* child, size_t index, bool cleanup);
};

}  // namespace engine

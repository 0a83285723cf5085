#pragma once

#include "engine/nodes/layer.h"

namespace engine {

class ScrollView;

// Told when the content moves. Not retained: the delegate must outlive the view or unset itself.
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

// Shows a window of viewSize onto a container node, clipped to that window. The content offset is
// the container's position relative to the window's bottom-left corner, so (0, 0) shows the
// container's bottom-left corner there and scrolling towards the container's top means a more
// negative y. A drag that starts inside the window moves the content along the view's direction,
// clamped so the content never leaves the window (no bounce). setContentOffset places the content
// exactly where asked, without clamping, so callers can page. The view takes touches as a
// targeted handler that does not swallow, at its touch priority (0 unless set).
class ScrollView : public Layer {
  public:
    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    void setContainer(Node* container);
    Node* getContainer() const { return m_container; }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    void setDirection(ScrollViewDirection d) { m_direction = d; }
    ScrollViewDirection getDirection() const { return m_direction; }
    // Animated: the content slides there over 0.15 s.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    // The range drags are clamped to.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setDelegate(ScrollViewDelegate* d) { m_delegate = d; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }
    // Kept for callers that set it; drags are clamped either way.
    void setBounceable(bool on) { m_bounceable = on; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool on) { m_clipping = on; }
    bool isClippingToBounds() const { return m_clipping; }
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // A notch of the wheel moves the content kWheelStep points along the view's direction (down
    // the list when turned towards the user), clamped as a drag is.
    bool wheelScrolled(const Vec2& location, float steps) override;
    static constexpr float kWheelStep = 60.f;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    ScrollView() = default;

  private:
    Vec2 clamped(const Vec2& offset) const;

    Node* m_container = nullptr;  // child
    Size m_viewSize;
    ScrollViewDirection m_direction = ScrollViewDirection::Both;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_bounceable = true;
    bool m_clipping = true;
    bool m_dragging = false;
    bool m_touchMoved = false;
    int m_touchId = -1;
    Vec2 m_touchStart;
};

}  // namespace engine

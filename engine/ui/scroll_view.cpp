/*
 * Moves a container node behind a fixed window and masks what falls outside it. The scroll state
 * is the container's position: drags and wheel steps work out a new offset, pass it through
 * clamped and hand it to setContentOffset, which also tells the delegate. One finger is followed
 * at a time, its id held in m_touchId from touchBegan until touchEnded, with -1 meaning none. When
 * clipping is on, visit draws the window into the stencil first and then the children through it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/actions/interval_actions.h"
#include "engine/core/renderer.h"
#include "engine/nodes/draw_support.h"

namespace engine {

namespace {
constexpr int kSlideTag = 0x5C011;
// A finger must travel this far before the content follows it, so a tap stays a tap.
constexpr float kDragThreshold = 7.f;
}  // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init() {
    return init(Size{200.f, 200.f}, nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    m_touchMode = TouchMode::OneByOne;
    m_swallowsTouches = false;
    setTouchEnabled(true);
    setViewSize(viewSize);
    setContainer(container ? container : Layer::create());
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container) return;
    if (m_container) removeChild(m_container, true);
    m_container = container;
    // The offset arithmetic takes the position as the container's bottom-left corner, so the
    // anchor must count and sit at that corner.
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint({0.f, 0.f});
    addChild(container);
    container->setPosition(Vec2{});
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    Node::setContentSize(size);
}

Vec2 ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Vec2{};
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (!m_container) return;
    // A slide still running would go on moving the container away from the new offset. The tag
    // picks out the slide, so other actions on the container carry on.
    m_container->stopActionByTag(kSlideTag);
    if (animated) {
        Action* slide = MoveTo::create(0.15f, offset);
        slide->setTag(kSlideTag);
        m_container->runAction(slide);
    } else {
        m_container->setPosition(offset);
    }
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return {};
    const Size s = m_container->getContentSize();
    // A window 200 high over content 500 high gives -300, which brings the content's top edge to
    // the window's top; content that fits gives 0. This is never above 0 and maxContainerOffset
    // never below it, so clamped has the ordered bounds std::clamp requires.
    return {std::min(0.f, m_viewSize.width - s.width * m_container->getScaleX()),
            std::min(0.f, m_viewSize.height - s.height * m_container->getScaleY())};
}

Vec2 ScrollView::maxContainerOffset() const {
    if (!m_container) return {};
    const Size s = m_container->getContentSize();
    // Content smaller than the window may move about inside it.
    return {std::max(0.f, m_viewSize.width - s.width * m_container->getScaleX()),
            std::max(0.f, m_viewSize.height - s.height * m_container->getScaleY())};
}

Vec2 ScrollView::clamped(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

bool ScrollView::wheelScrolled(const Vec2& location, float steps) {
    if (!m_container || !isRunning() || !isVisibleInTree() || m_direction == ScrollViewDirection::None)
        return false;
    const Vec2 local = convertToNodeSpace(location);
    if (!Rect{0.f, 0.f, m_viewSize.width, m_viewSize.height}.containsPoint(local)) return false;
    // Turned away from the user the list goes back towards its top (or left), as a drag downwards does.
    const float move = steps * kWheelStep;
    // With direction Both the wheel moves the content vertically.
    Vec2 delta = m_direction == ScrollViewDirection::Horizontal ? Vec2{move, 0.f} : Vec2{0.f, -move};
    const Vec2 target = clamped(getContentOffset() + delta);
    if (!(target == getContentOffset())) setContentOffset(target);
    // The wheel counts as handled even when the content is already at its limit and nothing moved.
    return true;
}

bool ScrollView::touchBegan(Touch* touch) {
    if (m_touchId >= 0 || !m_container || !isVisibleInTree()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect{0.f, 0.f, m_viewSize.width, m_viewSize.height}.containsPoint(local)) return false;
    m_touchId = touch->getID();
    m_touchStart = local;
    m_touchMoved = false;
    m_dragging = true;
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (touch->getID() != m_touchId || !m_dragging) return;
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    if (!m_touchMoved && now.distance(m_touchStart) < kDragThreshold) return;
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    // The first move past the threshold carries the whole travel since the touch began, so the
    // content catches up with the finger; later moves add just their own step. In a vertical drag
    // from y = 100, a move to 104 does nothing, 109 shifts by 9 and 112 by 3 more.
    Vec2 delta = m_touchMoved ? now - before : now - m_touchStart;
    m_touchMoved = true;
    if (m_direction == ScrollViewDirection::Horizontal || m_direction == ScrollViewDirection::None)
        delta.y = 0.f;
    if (m_direction == ScrollViewDirection::Vertical || m_direction == ScrollViewDirection::None)
        delta.x = 0.f;
    const Vec2 target = clamped(getContentOffset() + delta);
    if (!(target == getContentOffset())) setContentOffset(target);
}

void ScrollView::touchEnded(Touch* touch) {
    if (touch->getID() != m_touchId) return;
    m_touchId = -1;
    m_dragging = false;
}

void ScrollView::touchCancelled(Touch* touch) {
    touchEnded(touch);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!m_visible) return;
    if (!m_clipping) {
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    const AffineTransform t = nodeToParentTransform().then(parentTransform);
    const Color4B white{255, 255, 255, 255};
    const float w = m_viewSize.width, h = m_viewSize.height;
    const Quad window{vertexAt(t, 0.f, h, white, 0.f, 0.f), vertexAt(t, 0.f, 0.f, white, 0.f, 0.f),
                      vertexAt(t, w, h, white, 0.f, 0.f), vertexAt(t, w, 0.f, white, 0.f, 0.f)};
    DrawState state;
    state.program = ShaderCache::kPositionUColor;
    renderer.beginStencil(false, -1.f);
    renderer.submitQuads(&window, 1, state);
    // From here until endStencil drawing is limited to the window's shape, so the quad has to be
    // submitted before this and the children after it.
    renderer.useStencil();
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.endStencil();
}

}  // namespace engine

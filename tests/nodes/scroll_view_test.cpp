/*
 * Checks a vertical scroll view: how its offset follows code and fingers, where dragging stops,
 * which touches it ignores or lets through, and how it clips. The fixture puts a tall layer in a
 * shorter window on the running scene, and drag() plays a whole touch across it. Most expectations
 * come from the difference between the two heights.
 */
#include <gtest/gtest.h>

#include "engine/nodes/layer.h"
#include "engine/ui/scroll_view.h"
#include "tests/nodes/nodes_fixture.h"

namespace nodes_test {
namespace {

using engine::ScrollView;
using engine::TouchPhase;
using engine::Vec2;

struct Watcher : engine::ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

class ScrollViewTest : public NodesTest {
  protected:
    void SetUp() override {
        NodesTest::SetUp();
        m_scene = runScene();
        // The task board: ten rows of 104 + 8 in a window 450 high.
        m_content = engine::Layer::create();
        // Ten rows with nine gaps make 10 * 112 - 8 = 1112. Less the 450 of the window, that
        // leaves 662 to scroll, so dragging keeps the offset between -662 and 0.
        m_content->setContentSize({600, 10 * 112 - 8});
        m_view = ScrollView::create({600, 450}, m_content);
        m_view->setDirection(engine::ScrollViewDirection::Vertical);
        m_view->setPosition(45, 30);
        m_view->setDelegate(&m_watcher);
        m_scene->addChild(m_view);
    }

    // Four equal moves: from 100 to 300 the finger passes 150, 200, 250 and 300. The distance
    // covered before the drag threshold is passed counts as well, so the content travels the full
    // 200.
    void drag(float fromY, float toY, float x = 300) {
        touch(TouchPhase::Began, 1, x, fromY);
        for (int i = 1; i <= 4; ++i) touch(TouchPhase::Moved, 1, x, fromY + (toY - fromY) * i / 4.f);
        touch(TouchPhase::Ended, 1, x, toY);
    }

    engine::Scene* m_scene = nullptr;
    engine::Layer* m_content = nullptr;
    ScrollView* m_view = nullptr;
    Watcher m_watcher;
};

TEST_F(ScrollViewTest, OffsetIsTheContainerPositionAndIsSetExactly) {
    // The offset of -664 is 2 beyond the drag limit of -662, so a setter that clamped would show
    // up here.
    m_view->setContentOffset({0, -(6 * 104 + 40)});
    EXPECT_EQ(m_view->getContentOffset(), (Vec2{0, -664}));
    EXPECT_EQ(m_content->getPosition(), (Vec2{0, -664}));
    EXPECT_EQ(m_watcher.scrolls, 1);
    // Pages beyond the drag range stay where they are put.
    m_view->setContentOffset({-3000, 0});
    EXPECT_EQ(m_view->getContentOffset(), (Vec2{-3000, 0}));
    EXPECT_EQ(m_view->minContainerOffset(), (Vec2{0, 450 - 1112}));
    EXPECT_EQ(m_view->maxContainerOffset(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, DragsMoveAlongTheDirectionAndStopAtTheEnds) {
    m_view->setContentOffset({0, -662});
    drag(100, 300);  // finger up: content up, towards 0
    EXPECT_EQ(m_view->getContentOffset(), (Vec2{0, -462}));
    EXPECT_TRUE(m_view->isTouchMoved());
    // The first drag adds 430 and reaches -32; the second would reach 398 and has to stop at 0.
    drag(40, 470);
    drag(40, 470);
    EXPECT_EQ(m_view->getContentOffset(), (Vec2{0, 0}));  // clamped, no bounce
    drag(400, 100);
    EXPECT_EQ(m_view->getContentOffset(), (Vec2{0, -300}));
    // The finger ends below the window's lower edge at 30, yet the drag still counts because it
    // began inside. From -300 it would reach -700 and is held at -662.
    drag(400, 0);
    drag(400, 0);
    EXPECT_EQ(m_view->getContentOffset(), (Vec2{0, -662}));
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowOrTinyMovesDoNotScroll) {
    m_view->setContentOffset({0, -300});
    drag(500, 600);  // above the window (it ends at 480)
    drag(100, 104);  // under the drag threshold
    EXPECT_EQ(m_view->getContentOffset(), (Vec2{0, -300}));
    m_view->setVisible(false);
    drag(100, 300);
    EXPECT_EQ(m_view->getContentOffset(), (Vec2{0, -300}));
}

TEST_F(ScrollViewTest, DoesNotSwallowSoHandlersBelowStillSeeTheTouch) {
    struct Below : engine::TargetedTouchDelegate {
        int began = 0;
        bool touchBegan(engine::Touch*) override { return ++began > 0; }
    } below;
    director()->getTouchDispatcher()->addTargetedDelegate(&below, 10, true);
    // At -130 the view is asked before the delegate at 10, which can count the touch only if the
    // view lets it through.
    m_view->setTouchPriority(-130);
    drag(100, 200);
    EXPECT_EQ(below.began, 1);
    director()->getTouchDispatcher()->removeDelegate(&below);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheWindow) {
    drawOnce();
    ASSERT_GE(m_renderer.calls.size(), 3u);
    // The second call is the stencil's shape: one quad from the view's left edge at 45 up to its
    // top at 30 + 450 = 480.
    const auto& window = m_renderer.calls[1];
    EXPECT_EQ(m_renderer.calls.front().kind, RecordingRenderer::Call::Kind::BeginStencil);
    ASSERT_EQ(window.quads.size(), 1u);
    EXPECT_EQ(window.quads[0].bl.x, 45.f);
    EXPECT_EQ(window.quads[0].tr.y, 480.f);
    EXPECT_EQ(m_renderer.calls.back().kind, RecordingRenderer::Call::Kind::EndStencil);
}

}  // namespace
}  // namespace nodes_test

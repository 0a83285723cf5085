/*
 * Checks how full-screen layers block touches from what lies beneath them. CountingLayer stands in
 * for the screen below and counts the touches that get through. The tests move a modal or a basic
 * layer on and off the stage and tap after each change: the modal layer blocks from creation until
 * it is first removed, while the basic layer blocks whenever it is on stage.
 */
#include <gtest/gtest.h>

#include "SDK/Cores/AxBasicLayer.h"
#include "SDK/Cores/AxModalLayer.h"
#include "engine/nodes/layer.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/uikit/uikit_fixture.h"

namespace {

// A screen's own layer under the pop-ups: counts the touches that reach it.
class CountingLayer : public engine::Layer {
  public:
    static CountingLayer* create(int priority) {
        auto* l = engine::createAutoreleased<CountingLayer>();
        // Mode and priority are set before touches are switched on, so the layer cannot be
        // registered with default values.
        l->setTouchMode(engine::TouchMode::OneByOne);
        l->setTouchPriority(priority);
        l->setTouchEnabled(true);
        return l;
    }
    bool touchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class ModalLayers : public uikit_test::UiKitFixture {
  protected:
    engine::TouchDispatcher* touches() const { return director()->getTouchDispatcher(); }
};

TEST_F(ModalLayers, AModalLayerSwallowsFromCreationEvenBeforeItIsOnStage) {
    CountingLayer* below = CountingLayer::create(engine::TouchDispatcher::kMenuPriority);
    scene()->addChild(below);
    AxModalLayer* modal = AxModalLayer::create(-129);
    ASSERT_NE(modal, nullptr);
    // The extra reference keeps the layer alive while it has no parent. The release() at the end
    // balances it.
    modal->retain();
    tap({10, 10});
    EXPECT_EQ(below->began, 0) << "the pop-up blocks before it is shown";
    scene()->addChild(modal);
    tap({10, 10});
    EXPECT_EQ(below->began, 0);
    // Off the stage it lets touches through, and put back it does not block again.
    modal->removeFromParentAndCleanup(false);
    tap({10, 10});
    EXPECT_EQ(below->began, 1);
    scene()->addChild(modal);
    tap({10, 10});
    EXPECT_EQ(below->began, 2);
    modal->release();
}

TEST_F(ModalLayers, PriorityDecidesWhoIsAskedFirst) {
    // A higher priority number is asked later: the layer below at -200 still gets the touch.
    CountingLayer* first = CountingLayer::create(-200);
    scene()->addChild(first);
    scene()->addChild(AxModalLayer::create(-129));
    tap({10, 10});
    EXPECT_EQ(first->began, 1);
}

TEST_F(ModalLayers, AModalLayerFreedWithoutBeingShownLeavesTheDispatcher) {
    AxModalLayer* modal = AxModalLayer::create(-129);
    // The dispatcher is asked by the address of the delegate base, which can differ from the
    // layer's own address under multiple inheritance. The key is only compared, not followed, so
    // it can still be used once the layer is freed.
    const void* key = static_cast<engine::TargetedTouchDelegate*>(modal);
    ASSERT_TRUE(touches()->isRegistered(key));
    step();  // the release pool frees it
    EXPECT_FALSE(touches()->isRegistered(key));
    CountingLayer* below = CountingLayer::create(0);
    scene()->addChild(below);
    tap({10, 10});
    EXPECT_EQ(below->began, 1);
}

TEST_F(ModalLayers, AModalLayerIsAFullWindowTransparentColourLayer) {
    AxModalLayer* modal = AxModalLayer::create(-129);
    EXPECT_EQ(modal->getContentSize(), director()->getWinSize());
    // Opacity 0 means the layer blocks touches without darkening the screen.
    EXPECT_EQ(modal->getOpacity(), 0);
}

TEST_F(ModalLayers, ABasicLayerSwallowsOnlyWhileOnStage) {
    CountingLayer* below = CountingLayer::create(0);
    scene()->addChild(below);
    // Priority -10 is asked before the 0 of the layer below, so the basic layer can swallow the
    // touch first.
    AxBasicLayer* basic = AxBasicLayer::create(-10);
    basic->retain();
    tap({10, 10});
    EXPECT_EQ(below->began, 1) << "not on stage yet";
    scene()->addChild(basic);
    tap({10, 10});
    EXPECT_EQ(below->began, 1);
    basic->removeFromParent();
    tap({10, 10});
    EXPECT_EQ(below->began, 2);
    scene()->addChild(basic);  // and again on coming back
    tap({10, 10});
    EXPECT_EQ(below->began, 2);
    basic->release();
}

}  // namespace

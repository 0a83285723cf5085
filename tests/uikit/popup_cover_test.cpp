// Keys and the autoplay bot press a control only when a finger could: a pop-up on stage whose touch
// priority comes first covers it, the tutorial's spotlight covers all but what it shows.
#include <gtest/gtest.h>

#include "Match/AxPopupCover.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "SDK/Cores/AxModalLayer.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/uikit/uikit_fixture.h"

namespace {

constexpr int kMenu = engine::TouchDispatcher::kMenuPriority;

// Gives each test a fresh button on the running scene, away from the origin, so that a spotlight
// can be put on it or well clear of it.
class PopupCover : public uikit_test::UiKitFixture {
  protected:
    void SetUp() override {
        UiKitFixture::SetUp();
        m_button = engine::Node::create();
        m_button->setContentSize({40.f, 40.f});
        m_button->setPosition({300.f, 200.f});  // its middle is (320, 220)
        scene()->addChild(m_button);
    }
    engine::Node* m_button = nullptr;
};

TEST_F(PopupCover, APopupOnStageBeforeTheControlsPriorityCoversIt) {
    struct Case {
        const char* what;
        int popupPriority;
        bool onStage, nested, removed;
        bool covered;
    };
    // A lower number is asked first. The row with equal priority expects covered, so only a pop-up
    // with a higher number than the control leaves it free.
    const Case cases[] = {
        {"on stage, asked first", kMenu - 1, true, false, false, true},
        {"on stage, same priority", kMenu, true, false, false, true},
        {"inside another layer", kMenu - 1, true, true, false, true},
        {"asked after the control", kMenu + 1, true, false, false, false},
        {"made, never shown", kMenu - 1, false, false, false, false},
        {"shown, then closed", kMenu - 1, true, false, true, false},
    };
    EXPECT_FALSE(isCoveredByPopup(m_button, kMenu)) << "no pop-up";
    for (const Case& c : cases) {
        // The reference keeps the pop-up alive while it is off the stage, so the last two rows
        // show that being on stage counts, not merely existing.
        engine::RefPtr<AxModalLayer> popup(AxModalLayer::create(c.popupPriority));
        ASSERT_TRUE(popup);
        engine::Node* holder = scene();
        if (c.nested) {
            // The extra layer puts the pop-up one level below the scene, where a look at the
            // scene's direct children alone would miss it.
            holder = engine::Layer::create();
            scene()->addChild(holder);
        }
        if (c.onStage) holder->addChild(popup.get(), 2000);
        if (c.removed) popup->removeFromParent();
        EXPECT_EQ(isCoveredByPopup(m_button, kMenu), c.covered) << c.what;
        // Each row must leave the scene without a pop-up, or the next row would be judged with two
        // of them.
        popup->removeFromParent();
        if (c.nested) holder->removeFromParent();
    }
    EXPECT_FALSE(isCoveredByPopup(m_button, kMenu)) << "all closed";
}

TEST_F(PopupCover, TheSpotlightCoversAllButWhatItShows) {
    AxMaskLayer* mask = AxMaskLayer::create();
    ASSERT_NE(mask, nullptr);
    scene()->addChild(mask, 2000);
    mask->drawCircle(60.f, {320.f, 220.f});
    EXPECT_FALSE(isCoveredByPopup(m_button, kMenu)) << "the circle shows the button";
    // The same mask is drawn again, 480 to the right and 280 up from the button's middle, so the
    // earlier circle must no longer show the button.
    mask->drawCircle(60.f, {800.f, 500.f});
    EXPECT_TRUE(isCoveredByPopup(m_button, kMenu)) << "the circle is elsewhere";
}

}  // namespace

// On a desktop the on-screen pad fades once keys are used, and a touch or a click brings it back.
#include <gtest/gtest.h>

#include "Match/AxGameButton.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxPadFade.h"
#include "SDK/Cores/AxInputMode.h"
#include "engine/core/director.h"
#include "tests/match/match_fixture.h"

namespace {

class PadFadeTest : public testing_support::MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        waitForServe();
    }
    // The opacity of each of the pad's buttons, the same for all of them or -1.
    int padOpacity() const {
        int seen = -2;
        for (engine::Node* child : scene()->getGameButtonPad()->getChildren())
            if (auto* button = dynamic_cast<AxGameButton*>(child)) {
                if (seen == -2) seen = button->getOpacity();
                if (seen != button->getOpacity()) return -1;
            }
        return seen;
    }
    void seconds(float s) { step(static_cast<int>(s * 60.f) + 1); }
};

TEST_F(PadFadeTest, KeysFadeThePadAndATouchBringsItBack) {
    ASSERT_FALSE(AxInputMode::instance()->usingKeys()) << "touches are the way in, as on a phone";
    EXPECT_EQ(padOpacity(), 255);
    m_game->backend().injectKey(engine::keyForChar('D'), true);
    m_game->backend().injectKey(engine::keyForChar('D'), false);
    step();
    EXPECT_TRUE(AxInputMode::instance()->usingKeys());
    seconds(AxPadFade::kSeconds);
    EXPECT_EQ(padOpacity(), AxPadFade::kFadedOpacity);

    // A touch anywhere, on the court away from every button.
    m_game->backend().injectTouch(engine::TouchPhase::Began, 0, {568.f, 400.f});
    m_game->backend().injectTouch(engine::TouchPhase::Ended, 0, {568.f, 400.f});
    step();
    EXPECT_FALSE(AxInputMode::instance()->usingKeys());
    seconds(AxPadFade::kSeconds);
    EXPECT_EQ(padOpacity(), 255);
}

}  // namespace

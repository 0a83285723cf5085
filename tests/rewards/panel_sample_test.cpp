// The sample owner the program opens with --panel: every panel opens by its name, once at a time,
// and the owner pays what the panel reports.
#include <gtest/gtest.h>

#include <string>

#include "Data/AxPayment.h"
#include "Scenes/Rewards/AxPanelNames.h"
#include "Scenes/Rewards/AxRateLayer.h"
#include "Scenes/Rewards/AxWatchVideoLayer.h"
#include "tests/rewards/panel_fixture.h"

namespace rewards_tests {
namespace {

using PanelSample = PanelFixture;

// Panels are told from the sample's other children by their z order alone, so a panel added at
// another order would not be counted.
int panelsShown(const engine::Node* sample) {
    int n = 0;
    for (const engine::Node* child : sample->getChildren())
        n += child->getZOrder() == AxPanelSampleLayer::kPanelZOrder;
    return n;
}

TEST_F(PanelSample, EveryPanelOpensByItsNameOnceAtATime) {
    for (const char* name : panel_names::kAll) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(panel_names::isPanelName(name));
        EXPECT_TRUE(m_sample->openPanel(name));
        // Each name is opened twice, yet five panels are left below: a panel replaces the one of
        // its own name and leaves the others in place.
        EXPECT_TRUE(m_sample->openPanel(name)) << "opening it again replaces it";
        step(2);
    }
    EXPECT_EQ(panelsShown(m_sample), 5);
    EXPECT_FALSE(panel_names::isPanelName("shop"));
    EXPECT_FALSE(m_sample->openPanel("shop"));
}

TEST_F(PanelSample, TheOwnerPaysWhatThePanelReports) {
    const int gold = goldOnDisk();
    ASSERT_TRUE(m_sample->openPanel(panel_names::kRate));
    step();
    // The panel opened last is the last child. The cast checks nothing, so no other child may be
    // added between opening the panel and this line.
    auto* rate = static_cast<AxRateLayer*>(m_sample->getChildren().back());
    tap(rate->getRateButton());
    EXPECT_EQ(goldOnDisk(), gold + AxPayment::kRateCoins);
    EXPECT_EQ(panelsShown(m_sample), 0) << "the owner removes the offer";

    ASSERT_TRUE(m_sample->openPanel(panel_names::kVideo));
    step();
    auto* video = static_cast<AxWatchVideoLayer*>(m_sample->getChildren().back());
    tap(video->getWatchButton());
    // Sixty frames give the fake platform time to report the video as watched; the coins are paid
    // on that report and not on the tap.
    seconds(1.f);
    EXPECT_EQ(goldOnDisk(), gold + AxPayment::kRateCoins + AxPayment::kVideoCoins);
    EXPECT_TRUE(m_log.contains("panel sample: video watched: 100 coins"));
}

}  // namespace
}  // namespace rewards_tests

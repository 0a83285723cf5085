/*
 * Boots the headless game for the panel tests, feeds it touches and keys, and reads back what was
 * saved or played. The clock and the fake platform are set before the game launches and are put
 * back after it is gone, since both are global and would carry over to the next test. Input goes
 * through the engine's own dispatchers and is followed by a frame. Gold is read from the save file
 * and not from the game's memory, so a payment that was never saved does not count.
 */
#include "tests/rewards/panel_fixture.h"

#include "Data/AxPublicData.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxFakePlatform.h"
#include "SDK/Cores/AxGameCenter.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/data/data_fixture.h"

namespace rewards_tests {

void PanelFixture::SetUp() {
    AxClock::fix(AxClock::kSeededStart);
    // Released before the factory changes, so an instance left from earlier does not keep serving
    // with its old bridge.
    AxGameCenter::releaseInstance();
    AxGameCenter::setBridgeFactory([] { return std::make_unique<AxFakePlatform>(); });
    m_harness = std::make_unique<testing_support::GameHarness>();
    // A failure here skips the test body, but TearDown still runs, with m_sample and m_owner still
    // null.
    ASSERT_TRUE(m_harness->launched());
    engine::Scene* scene = AxPanelSampleLayer::createScene("");
    m_sample = static_cast<AxPanelSampleLayer*>(scene->getChildren().front());
    engine::Director::getInstance()->replaceScene(scene);
    step(2);
    m_owner = engine::RefPtr<RecordingOwner>(new RecordingOwner);
    m_owner->release();  // the RefPtr holds the one count
}

void PanelFixture::TearDown() {
    EXPECT_EQ(m_log.count("not found"), 0) << "a frame the panels ask for is missing";
    EXPECT_EQ(m_log.count("cannot find"), 0) << "an image the panels ask for is missing";
    // The scene owns the sample layer, so the plain pointer is dropped before the game goes. The
    // owner is let go after the game, so it outlives the panels that report to it.
    m_sample = nullptr;
    m_harness.reset();
    m_owner = {};
    AxFakePlatform::setVideoReport(AxFakePlatform::VideoReport::kOnce);
    AxGameCenter::releaseInstance();
    AxGameCenter::setBridgeFactory({});
    AxClock::release();
}

// boundingBox is in the parent's coordinates, so the parent does the conversion; without a parent
// the point is taken as it is.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Vec2 mid{box.getMidX(), box.getMidY()};
    return node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid;
}

void PanelFixture::tapAt(const engine::Vec2& p) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    // Both phases carry the same touch id and point, which makes them one tap.
    touches->handleTouch(engine::TouchPhase::Began, 1, p);
    touches->handleTouch(engine::TouchPhase::Ended, 1, p);
    step();
}

void PanelFixture::tap(const engine::Node* node) {
    // The assertion leaves this helper alone: the test is marked failed, but its caller carries
    // on.
    ASSERT_NE(node, nullptr);
    tapAt(centreOf(node));
}

void PanelFixture::pressBack() {
    engine::Director::getInstance()->getKeyboardDispatcher()->handleKey(engine::KeyCode::Back, true);
    engine::Director::getInstance()->getKeyboardDispatcher()->handleKey(engine::KeyCode::Back, false);
    step();
}

int PanelFixture::goldOnDisk() const {
    return data_tests::queryInt(savePath(), "select gold from config");
}

std::string PanelFixture::savePath() const {
    return dataDir() + AxPublicData::kDatabaseName;
}

}  // namespace rewards_tests

namespace rewards_tests {

int PanelFixture::effectsPlayed(const std::string& file) const {
    int n = 0;
    // The comparison is true when the call starts with the text. The space after the name keeps a
    // file whose name merely begins with `file` from being counted.
    for (const std::string& call : m_harness->audio().calls())
        n += call.rfind("playEffect " + file + " ", 0) == 0;
    return n;
}

}  // namespace rewards_tests

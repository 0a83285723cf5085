#include "tests/hud/hud_fixture.h"
#include "SDK/Cores/AxClock.h"

#include "Data/AxSettingsKeys.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchResources.h"
#include "SDK/Cores/AxGameCenter.h"
#include "engine/core/director.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/ui/touch_dispatcher.h"

namespace hud_tests {

// Counts by prefix, so "showNativeAd" finds every placement while "showNativeAd 2 inside" finds
// one kind.
int PlatformScript::count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

void ScriptedBridge::hideBanner() {
    m_script->calls.push_back("hideBanner");
}
void ScriptedBridge::showBanner(int placement, int position) {
    m_script->calls.push_back("showBanner " + std::to_string(placement) + " " + std::to_string(position));
}
bool ScriptedBridge::isExistVideoAd(int) {
    return m_script->videoAd;
}
bool ScriptedBridge::isExistNativeAd(int, int) {
    return m_script->nativeAd;
}
void ScriptedBridge::hideNativeAd() {
    m_script->calls.push_back("hideNativeAd");
}
void ScriptedBridge::showNativeAd(float x, float y, float width, float height, int placement) {
    // The rectangle is in fractions of the window and may touch its edges: x 0.75 with width 0.25
    // is inside, x 0.8 with the same width is outside.
    const bool inWindow =
        x >= 0.f && y >= 0.f && width > 0.f && height > 0.f && x + width <= 1.f && y + height <= 1.f;
    m_script->calls.push_back("showNativeAd " + std::to_string(placement) +
                              (inWindow ? " inside" : " outside"));
}
bool ScriptedBridge::isExistGiftAd(int) {
    return m_script->giftAd;
}
void ScriptedBridge::submitScore(int score) {
    m_script->calls.push_back("submitScore " + std::to_string(score));
}
bool ScriptedBridge::isExistInterstitial(int) {
    return m_script->interstitial;
}
void ScriptedBridge::showInterstitial(bool, int phase, int placement, int) {
    m_script->calls.push_back("showInterstitial " + std::to_string(phase) + " " + std::to_string(placement));
}

// A failed assertion here ends the set-up and skips the test body, but TearDown still runs.
void HudFixture::SetUp() {
    m_game = std::make_unique<testing_support::GameHarness>();
    ASSERT_TRUE(m_game->launched());
    // The start loading purges the sheet cache: the match sheets come after it, and the home screen
    // it opened leaves before the scripted platform counts calls.
    ASSERT_TRUE(m_game->finishStartLoading());
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    step();
    // Today's wheel day has begun, as the app's first match of the day begins it: the tests set the
    // wait and the count of that day.
    const std::tm today = AxClock::localNow();
    // std::tm counts years from 1900 and months from 0, so a tm_year of 100 and tm_mon of 0 are
    // stored as 2000 and 1.
    settings::set(settings::kTurntableYear, today.tm_year + 1900);
    settings::set(settings::kTurntableMonth, today.tm_mon + 1);
    settings::set(settings::kTurntableDay, today.tm_mday);
    loadMatchSheets();
    usePlatform();
    AxSceneRouter::setObserver([this](AxSceneRouter::Destination d) { m_routes.push_back(d); });
    // The layers are tried for where they lead; the loading screens they lead to are not needed
    // here (and would drop the match sheets). A test that follows the way uses followRoutes.
    for (auto destination : {AxSceneRouter::Destination::RoleScene, AxSceneRouter::Destination::NextMatch})
        AxSceneRouter::setSceneMaker(destination, [] { return engine::Scene::create(); });
}

void HudFixture::followRoutes() {
    AxSceneRouter::reset();
    AxSceneRouter::setObserver([this](AxSceneRouter::Destination d) { m_routes.push_back(d); });
}

// The router lets go of this fixture before the game is destroyed, so scenes closing in the
// teardown no longer report to it. The log is checked last to include what the teardown itself
// wrote.
void HudFixture::TearDown() {
    AxSceneRouter::reset();
    m_game.reset();
    AxGameCenter::setBridgeFactory({});
    // Screens leaving the stage in the teardown may have made the scripted bridge again.
    AxGameCenter::releaseInstance();
    EXPECT_EQ(m_log.count("not found"), 0) << "a frame or file the game asked for is missing";
    EXPECT_EQ(m_log.count("cannot find"), 0) << "an image the game asked for is missing";
}

// Releasing the current instance makes the next use build a bridge from the new factory. Each such
// bridge writes to the same script, so call counts carry on across instances.
void HudFixture::usePlatform() {
    AxGameCenter::releaseInstance();
    AxGameCenter::setBridgeFactory([this] { return std::make_unique<ScriptedBridge>(&m_platform); });
}

void HudFixture::tap(const engine::Vec2& point, int id) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->handleTouch(engine::TouchPhase::Began, id, point);
    touches->handleTouch(engine::TouchPhase::Ended, id, point);
}

// A null node fails the test, but the assertion returns from this helper only; the caller carries
// on.
void HudFixture::tap(const engine::Node* node, int id) {
    ASSERT_NE(node, nullptr);
    tap(centreOf(node), id);
}

void HudFixture::backKey() {
    key(engine::KeyCode::Back);
}

void HudFixture::key(engine::KeyCode code) {
    engine::KeyboardDispatcher* keys = engine::Director::getInstance()->getKeyboardDispatcher();
    keys->handleKey(code, true);
    keys->handleKey(code, false);
}

// The frame after replaceScene makes the new scene the running one before the owner is handed out.
engine::Layer* HudFixture::runOwnerScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* owner = engine::Layer::create();
    owner->setKeypadEnabled(true);
    scene->addChild(owner);
    engine::Director::getInstance()->replaceScene(scene);
    step();
    return owner;
}

// createScene takes no argument, so the stored setting tells the match whether to run the tutorial
// and must be written first.
AxGameScene* HudFixture::startMatch(bool tutorial) {
    settings::set(settings::kTutorial, tutorial);
    engine::Director::getInstance()->replaceScene(AxGameScene::createScene());
    step();
    return runningMatch();
}

AxGameScene* HudFixture::runningMatch() const {
    return AxGameScene::onStage();
}

void HudFixture::playUntilServe() {
    seconds(2.f);  // the round banner
}

// The 2.1 s after each point outlast its 2 s pause, so the next point falls in a new rally.
void HudFixture::winPoints(AxGameScene* match, int points, bool player1) {
    for (int i = 0; i < points; ++i) {
        if (player1) {
            match->player1Win(nullptr);
        } else {
            match->player2Win(nullptr);
        }
        seconds(2.1f);
    }
}

void HudFixture::winRound(AxGameScene* match, bool player1) {
    winPoints(match, 5, player1);
    seconds(6.f);  // the flag flies, the next banner
}

engine::Size HudFixture::winSize() const {
    return engine::Director::getInstance()->getVisibleSize();
}

// Converting the middle of the content box to world space takes the node's parents, scale and
// anchor into account.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

}  // namespace hud_tests

// A match in a window: the banner, a served shuttle and a few seconds of rally, drawn by the real
// renderer. The players, the net and the HUD are checked to be on screen where the match put them:
// the same frame drawn again without them differs in their boxes.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Match/AxGameResultLayer.h"
#include "Match/AxGameScene.h"
#include "Objects/AxGameNet.h"
#include "Objects/AxGamePlayer.h"
#include "Scenes/AppDelegate.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/director.h"
#include "engine/image/png_file.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/menu_item.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_harness.h"
#include "tests/support/log_capture.h"
#include "tests/support/saved_settings.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::KeyCode;

// Runs the whole app on an SDL window and judges what it draws by comparing two framebuffer grabs,
// one with some nodes shown and one with them hidden. SetUp starts the app, startMatch brings it
// to play, and key and frames then drive it by hand, so time moves on only as frames are drawn. A
// test grabs a picture, notes the boxes of the nodes, hides them, draws one more frame and counts
// the changed pixels with differing. That count relies on the width and height left by the last
// grab, so grab has to come first.
class MatchRender : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::resetEngine();
        // The settings are written and both file paths set before the app starts, so that it
        // starts with the tutorial marked done and its art within reach.
        testing_support::writeSavedSettings(m_save.str(), testing_support::kTutorialDone);
        engine::FileUtils::getInstance()->setWritablePath(m_save.str());
        engine::FileUtils::getInstance()->addSearchPath(testing_support::assetDir());
        m_app = std::make_unique<AppDelegate>();
        m_app->setLanguageOverride("en");
        m_opened = m_app->startEmbedded(std::make_unique<engine::SdlBackend>());
        if (!m_opened) {
            // A named display that gives no window is a failure; only a machine without one skips
            // the test.
            if (std::getenv("DISPLAY")) FAIL() << "a display is set but no window opened";
            GTEST_SKIP() << "no display";
        }
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the app, then the engine it was started on.
        m_app.reset();
        testing_support::resetEngine();
    }
    // The unchecked cast holds because SetUp hands the app an SdlBackend and nothing else.
    engine::SdlBackend& backend() { return static_cast<engine::SdlBackend&>(*m_app->getBackend()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend().pumpEvents();
            engine::Director::getInstance()->drawScene();
        }
    }
    // The app opens on the start loading; the match follows it, through its round banner.
    void startMatch() {
        // The limit of 300 frames keeps a loading that never ends from hanging the test.
        for (int i = 0; i < 300 && testing_support::startLoadingRuns(); ++i) frames(1);
        testing_support::startSeededMatch(3);
        frames(131);
    }
    void key(KeyCode code, bool down) {
        engine::Director::getInstance()->getKeyboardDispatcher()->handleKey(code, down);
    }
    // Searches only the direct children of the running scene, and gives nullptr when none is a
    // match. Tests ask again after running frames instead of keeping an old pointer.
    AxGameScene* match() const {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* m = dynamic_cast<AxGameScene*>(child)) return m;
        return nullptr;
    }
    std::vector<uint8_t> grab() {
        std::vector<uint8_t> rgba;
        // EXPECT, not ASSERT, because a function that returns a value cannot use ASSERT; callers
        // check for an empty picture where it matters.
        EXPECT_TRUE(backend().glRenderer().readFramebuffer(rgba, m_width, m_height));
        return rgba;
    }
    // Pixels of the design box (window y up) whose colour differs between two pictures.
    int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                  const engine::Rect& box) const {
        int n = 0;
        // Box coordinates serve directly as window pixels, so this needs one pixel per design
        // point. Both pictures must have the size of the last grab.
        for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y) {
            for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x) {
                if (x < 0 || y < 0 || x >= m_width || y >= m_height) continue;
                // Rows are stored from the top while y counts up: in a window 640 high, y = 0
                // reads row 639.
                const size_t i = (size_t(m_height - 1 - y) * size_t(m_width) + size_t(x)) * 4;
                const int d =
                    std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
                // The three colour differences are summed and alpha is left out. A change of 10 in
                // each channel gives 30 and is not counted; 31 is.
                if (d > 30) ++n;
            }
        }
        return n;
    }

    testing_support::TempDir m_save;
    testing_support::LogCapture m_log;
    std::unique_ptr<AppDelegate> m_app;
    bool m_opened = false;
    int m_width = 0, m_height = 0;
};

TEST_F(MatchRender, AFewSecondsOfPlayShowThePlayersTheNetAndTheHud) {
    startMatch();
    ASSERT_NE(match(), nullptr);
    // Press and release arrive with no frame drawn between them.
    key(KeyCode::Space, true);
    key(KeyCode::Space, false);
    frames(40);
    key(KeyCode::Right, true);
    frames(25);
    key(KeyCode::Right, false);
    frames(60);
    AxGameScene* scene = match();
    EXPECT_EQ(scene->getKickOffState(), 2) << "the serve was struck";

    const std::filesystem::path dir = std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> full = grab();
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(engine::writePngFile((dir / "match_rally.png").string(), full.data(), m_width, m_height));

    // The same frame without the players, the net and the score board.
    scene->pauseMatch();
    engine::Node* hidden[] = {scene->getGamePlayer1()->getViewNode(), scene->getGamePlayer2()->getViewNode(),
                              scene->getScoreBoard()};
    std::vector<engine::Rect> boxes;
    for (engine::Node* node : hidden) {
        // The box is noted along with the hiding, and the net's is added last, to keep the order
        // of the names below.
        boxes.push_back(node->boundingBox());
        node->setVisible(false);
    }
    engine::Node* net = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* n = dynamic_cast<AxGameNet*>(child)) net = n->getViewNode();
    ASSERT_NE(net, nullptr);
    boxes.push_back(net->boundingBox());
    net->setVisible(false);
    // The match is paused by now, so this frame should differ by the hidden nodes and not by play
    // moving on.
    frames(1);
    const std::vector<uint8_t> bare = grab();
    const char* names[] = {"player 1", "player 2", "score board", "net"};
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const engine::Rect& b = boxes[i];
        // Rules out a tiny box, for which the share below would round down to almost nothing.
        EXPECT_GT(b.size.width * b.size.height, 500.f);
        // A tenth is enough, as a figure does not fill its box: one of 100 x 80 needs more than
        // 800 changed pixels.
        EXPECT_GT(differing(full, bare, b), int(b.size.width * b.size.height * 0.1f));
    }
    for (const char* missing : {"not found", "cannot find"}) EXPECT_EQ(m_log.count(missing), 0) << missing;
}

// The result offers to watch the match again (a button of the result's own art between the other
// two), and the match watched says on the court that it is a replay.
TEST_F(MatchRender, TheResultOffersToWatchTheMatchAgainAndTheReplaySaysWhatItIs) {
    startMatch();
    key(KeyCode::Space, true);
    key(KeyCode::Space, false);
    frames(60);
    AxGameScene* played = match();
    ASSERT_NE(played, nullptr);
    // Ends the match directly instead of playing it out to a final score.
    played->setGameOver(true);
    frames(90);  // the result and its buttons have grown in
    // The cast gives nullptr both for a missing child and for one of another type, so the next
    // check covers the two cases.
    auto* result = dynamic_cast<AxGameResultLayer*>(played->getChildByTag(AxGameScene::kTagResult));
    ASSERT_NE(result, nullptr);
    engine::MenuItemSprite* watch = result->getWatchButton();
    ASSERT_NE(watch, nullptr);

    const std::filesystem::path dir = std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> shown = grab();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(
        engine::writePngFile((dir / "match_result_watch.png").string(), shown.data(), m_width, m_height));
    const engine::Rect button = watch->boundingBox();
    watch->setVisible(false);
    frames(1);
    // A button fills more of its box than a figure or a word, hence the higher share: 120 x 50
    // needs over 1800 changed pixels.
    EXPECT_GT(differing(shown, grab(), button), int(button.size.width * button.size.height * 0.3f));
    watch->setVisible(true);

    watch->activate();
    frames(150);
    // Looked up afresh, since the match being watched need not be the object that was played.
    AxGameScene* watched = match();
    ASSERT_NE(watched, nullptr);
    ASSERT_TRUE(watched->isWatched());
    engine::Node* badge = watched->getChildByName("replay badge");
    ASSERT_NE(badge, nullptr);
    const std::vector<uint8_t> replay = grab();
    EXPECT_TRUE(engine::writePngFile((dir / "match_replay.png").string(), replay.data(), m_width, m_height));
    engine::Node* word = badge->getChildByName("replay");
    ASSERT_NE(word, nullptr);
    const engine::Rect box = word->boundingBox();
    // The whole badge is hidden, but only the box of its word is compared, so the lettering itself
    // must have been drawn.
    badge->setVisible(false);
    frames(1);
    EXPECT_GT(differing(replay, grab(), box), int(box.size.width * box.size.height * 0.1f));
    for (const char* missing : {"not found", "cannot find"}) EXPECT_EQ(m_log.count(missing), 0) << missing;
}

}  // namespace

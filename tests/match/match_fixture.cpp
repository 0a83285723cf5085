/*
 * Boots a fresh game for a test, brings it to a seeded match and drives that match tick by tick.
 * Helpers find the match through the running scene at each call, so they keep no pointer that a
 * scene change could leave stale. Waiting goes through stepUntil, while placing helpers write
 * straight to the physics bodies, in metres converted from points. SetUp must have succeeded
 * before the others are used, since they dereference the scene and the harness unchecked.
 */
#include "tests/match/match_fixture.h"

#include <cstdlib>

#include "Match/AxGameButtonPad.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/scene.h"
#include "tests/support/saved_settings.h"

namespace testing_support {

using gbox2d::PTM_RATIO;

std::string MatchTest::savedSettings() const {
    return kTutorialDone;
}

void MatchTest::SetUp() {
    m_save = std::make_unique<TempDir>();
    // The save is written before the harness exists, because the game boots from this directory.
    writeSavedSettings(m_save->str(), savedSettings());
    std::srand(seed());
    GameHarness::Options options;
    options.dataDir = m_save->str();
    m_game = std::make_unique<GameHarness>(options);
    ASSERT_TRUE(m_game->launched());
    // The app opens on the start loading; the match starts after it, with the seed's numbers.
    ASSERT_TRUE(m_game->finishStartLoading());
    startSeededMatch(seed());
    step();
    ASSERT_NE(scene(), nullptr);
}

void MatchTest::TearDown() {
    // The game goes before the directory it was given. The log is read last, so lines from the
    // shutdown count too.
    m_game.reset();
    m_save.reset();
    for (const char* missing : {"not found", "cannot find"}) EXPECT_EQ(m_log.count(missing), 0) << missing;
}

AxGameScene* MatchTest::scene() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren())
        if (auto* match = dynamic_cast<AxGameScene*>(child)) return match;
    return nullptr;
}

AxGameBall* MatchTest::ball() const {
    return scene()->getGameBall();
}
AxGamePlayer* MatchTest::player1() const {
    return scene()->getGamePlayer1();
}
AxGamePlayer* MatchTest::player2() const {
    return scene()->getGamePlayer2();
}

// The condition is tested before each tick, so one that already holds costs none; with `ticks` =
// 10 at most 10 are played and the result of the tenth is still seen.
bool MatchTest::stepUntil(const std::function<bool()>& done, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

void MatchTest::waitForServe() {
    ASSERT_TRUE(stepUntil(
        [this] {
            AxGameScene* s = scene();
            return s->getGameButtonPad()->getEnabled() && !s->getWaitKickOff() && !s->getPointOver() &&
                   s->getKickOffState() != 2;
        },
        600));
}

void MatchTest::serve() {
    waitForServe();
    ASSERT_EQ(scene()->getKickOffState(), 0);
    ASSERT_TRUE(scene()->getGameButtonPad()->pressButton(ButtonB));
    scene()->getGameButtonPad()->releaseButton(ButtonB);
    // The press takes effect during later ticks, hence the short wait for the pending serve hit to
    // clear.
    ASSERT_TRUE(stepUntil([this] { return !scene()->getServeHit(); }, 10));
}

void MatchTest::giveShuttleToPlayer1(float x, float y) {
    giveShuttleTo(true, x, y);
}

void MatchTest::giveShuttleTo(bool toPlayer1, float x, float y) {
    ball()->setActive(true);
    ball()->setVisible(true);
    ball()->setTransform(b2Vec2(x / PTM_RATIO, y / PTM_RATIO), 0.f);
    ball()->setLinearVelocity(b2Vec2(0.f, 0.f));
    // The receiver's flag is cleared and the opponent's set, which makes it the receiver's turn.
    // No tick runs here, so the shuttle is still exactly at (x, y) on return.
    player1()->setHitLast(!toPlayer1);
    player2()->setHitLast(toPlayer1);
}

void MatchTest::standPlayers(float x1, float x2) {
    const float xs[2] = {x1, x2};
    AxGamePlayer* players[2] = {player1(), player2()};
    for (int i = 0; i < 2; ++i) {
        players[i]->setTransform(b2Vec2(xs[i] / PTM_RATIO, 171.f / PTM_RATIO), 0.f);
        players[i]->setLinearVelocity(b2Vec2(0.f, 0.f));
    }
    // One tick lets the views catch up with the moved bodies. It also moves a live shuttle, so
    // place that afterwards.
    step();
}

void MatchTest::winPoints(bool player1, int points) {
    for (int i = 0; i < points && !scene()->isGameOver(); ++i) {
        // Waiting comes before each post, so the last point's aftermath is still to run on return.
        // A rally already in play passes too, unlike in waitForServe.
        ASSERT_TRUE(stepUntil(
            [this] {
                AxGameScene* s = scene();
                return s->isGameOver() ||
                       (s->getGameButtonPad()->getEnabled() && !s->getWaitKickOff() && !s->getPointOver());
            },
            900));
        if (scene()->isGameOver()) return;
        engine::NotificationCenter::getInstance()->postNotification(player1 ? "PLAYER1WIN" : "PLAYER2WIN");
    }
}

int MatchTest::effectsPlayed(const std::string& file) const {
    int n = 0;
    // The trailing space ends the file name, so a longer name with the same beginning is not
    // counted.
    for (const std::string& call : m_game->audio().calls())
        if (call.rfind("playEffect " + file + " ", 0) == 0) ++n;
    return n;
}

std::string MatchTest::roundBanner() const {
    for (engine::Node* child : scene()->getChildren())
        for (engine::Node* inner : child->getChildren())
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(inner)) return label->getString();
    return "";
}

}  // namespace testing_support

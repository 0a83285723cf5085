// The match as one state: a restore then the same ticks played again is the straight run, tick for
// tick; a restore undoes a point on screen; ticks played again play no sound.
#include <array>
#include <functional>
#include <memory>

#include "Match/AxAutoplayBot.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"
#include "Match/AxMatchState.h"
#include "Objects/AxGamePlayer.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/label_atlas.h"
#include "tests/match/match_fixture.h"

namespace {

using testing_support::MatchTest;

class MatchStateTest : public MatchTest {
  protected:
    // The bot plays the left side (the monkey's bananas and the others' skills: the program's
    // --rollback-check entries in ./test).
    void SetUp() override {
        MatchTest::SetUp();
        scene()->setSeat(1, std::make_shared<AxAutoplayBot>(3));
    }

    // What a moment of the match is told by, tick to tick.
    struct Look {
        bool inPlay = false;
        int points = 0, rounds = 0;
        bool superHit = false, skillOn = false, decided = false;
    };
    Look look() const {
        const AxGameScene* s = scene();
        return {
            s->getKickOffState() == 2,
            s->getPlayer1Score() + s->getPlayer2Score(),
            s->getPlayer1Rounds() + s->getPlayer2Rounds(),
            s->getPowerLocked(),
            player1()->getSkillClock().skill != kSkillNone || player2()->getSkillClock().skill != kSkillNone,
            s->isMatchDecided()};
    }

    static constexpr int kKept = 11;
    std::array<AxMatchState, kKept> m_states;
    std::array<std::uint64_t, kKept> m_hashes{};
    // The state and the hash of the tick the match stands at, kept.
    void keep() {
        const auto at = scene()->getTick() % kKept;
        ASSERT_TRUE(scene()->saveState(m_states[at]));
        m_hashes[at] = hashMatch(*scene());
    }
    // Back `ticks` ticks and those ticks played again, each one's hash the straight run's.
    void playAgain(int ticks) {
        const std::uint64_t now = scene()->getTick();
        ASSERT_TRUE(scene()->restoreState(m_states[(now - ticks) % kKept]));
        EXPECT_EQ(scene()->getTick(), now - ticks);
        scene()->setReplaying(true);
        for (std::uint64_t tick = now - ticks + 1; tick <= now; ++tick) {
            scene()->playTick();
            ASSERT_EQ(hashMatch(*scene()), m_hashes[tick % kKept]) << "tick " << tick << " played again";
        }
        scene()->setReplaying(false);
    }
};

// Each moment that hands a rule over to a timer, a skill's clock or the world, rolled back across as
// it comes (1 to 10 ticks back), then the match plays on: the rest of the match is the straight run's.
TEST_F(MatchStateTest, TicksPlayedAgainFromARestoreAreTheStraightRunsAtEveryMoment) {
    struct Moment {
        const char* name;
        std::function<bool(const Look& before, const Look& now)> comes;
        int back;
        int seen = 0;
    };
    Moment moments[] = {
        {"a serve goes up", [](const Look& b, const Look& n) { return !b.inPlay && n.inPlay; }, 3},
        {"a point is scored", [](const Look& b, const Look& n) { return n.points > b.points; }, 1},
        {"a point's aftermath (the next serve)",
         [](const Look& b, const Look& n) { return n.inPlay && !b.inPlay; }, 10},
        {"a round is won", [](const Look& b, const Look& n) { return n.rounds > b.rounds; }, 7},
        {"a super hit is staged", [](const Look& b, const Look& n) { return n.superHit && !b.superHit; }, 5},
        {"a super shot leaves", [](const Look& b, const Look& n) { return b.superHit && !n.superHit; }, 9},
        {"a skill strikes", [](const Look& b, const Look& n) { return n.skillOn && !b.skillOn; }, 2},
        {"a skill wears off", [](const Look& b, const Look& n) { return b.skillOn && !n.skillOn; }, 6},
        {"the match is decided", [](const Look& b, const Look& n) { return n.decided && !b.decided; }, 4},
    };
    int kept = 0;
    Look before = look();
    for (int tick = 0; tick < 60 * 60 * 20 && !scene()->isGameOver(); ++tick) {
        step();
        if (scene()->isGameOver()) break;
        keep();
        kept = std::min(kept + 1, kKept);
        const Look now = look();
        for (Moment& m : moments) {
            if (!m.comes(before, now) || kept <= m.back) continue;
            SCOPED_TRACE(m.name);
            playAgain(m.back);
            if (HasFatalFailure()) return;
            ++m.seen;
        }
        before = now;
    }
    EXPECT_TRUE(scene()->isGameOver()) << "the match came to its end";
    for (const Moment& m : moments) EXPECT_GT(m.seen, 0) << m.name << ": never came";
}

// The match's end played again after a restore (a late input before it, online) ends the match in
// the same state, and what the end shows happens once: one result layer.
TEST_F(MatchStateTest, TheEndPlayedAgainEndsTheSameOnce) {
    int kept = 0;
    while (!scene()->isGameOver() && scene()->getTick() < 60 * 60 * 20) {
        step();
        keep();
        kept = std::min(kept + 1, kKept);
    }
    ASSERT_TRUE(scene()->isGameOver());
    ASSERT_GT(kept, 3);
    playAgain(3);
    EXPECT_TRUE(scene()->isGameOver());
    int results = 0;
    for (engine::Node* child : scene()->getChildren()) results += child->getTag() == AxGameScene::kTagResult;
    EXPECT_EQ(results, 1);
}

// A point scored on a tick that is then taken back is gone from the screen too.
TEST_F(MatchStateTest, ARestoreTakesAPointOffTheScoreboard) {
    waitForServe();
    AxMatchState before;
    ASSERT_TRUE(scene()->saveState(before));
    ASSERT_EQ(scene()->getScoreLabel1()->getString(), "00");
    engine::NotificationCenter::getInstance()->postNotification("PLAYER1WIN");
    step();
    ASSERT_EQ(scene()->getPlayer1Score(), 1);
    EXPECT_EQ(scene()->getScoreLabel1()->getString(), "01");
    ASSERT_TRUE(scene()->restoreState(before));
    EXPECT_EQ(scene()->getPlayer1Score(), 0);
    EXPECT_EQ(scene()->getScoreLabel1()->getString(), "00");
    EXPECT_EQ(scene()->getCurrScoreLabel1()->getString(), std::to_string(scene()->getCurrScore1()));
}

// A tick played again does what it did (the same state after it) but sounds nothing: its sounds were
// heard when it was first played.
TEST_F(MatchStateTest, ATickPlayedAgainPlaysNoSound) {
    const char* const swing = "sound/swing_spike.ogg";
    AxMatchState state;
    bool swung = false;
    for (int tick = 0; tick < 60 * 60 && !swung; ++tick) {
        ASSERT_TRUE(scene()->saveState(state));
        const int heard = effectsPlayed(swing);
        step();
        swung = effectsPlayed(swing) > heard;
    }
    ASSERT_TRUE(swung) << "nobody swung";
    const std::uint64_t straight = hashMatch(*scene());
    const int heard = effectsPlayed(swing);
    ASSERT_TRUE(scene()->restoreState(state));
    scene()->setReplaying(true);
    scene()->playTick();
    scene()->setReplaying(false);
    EXPECT_EQ(hashMatch(*scene()), straight) << "the swing was played again";
    EXPECT_EQ(effectsPlayed(swing), heard);
}

}  // namespace

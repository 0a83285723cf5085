// The autoplay bot and the runner of back-to-back matches: the bot serves, runs, hits and fires its
// skill well enough to win rallies, through the player's own controls and without touching rand().
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "Data/AxPublicData.h"
#include "Data/TxEquipType.h"
#include "Match/AxAutoplayBot.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchResources.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "engine/nodes/texture_cache.h"
#include "tests/match/match_run.h"

namespace match_test {
namespace {

// Looks at the match in every tick (after the runner's turn, so after the bot's inputs), counts the
// inputs the match took, and notes how many bodies each match's world starts with.
class Watcher : public ListenerBetween {
  public:
    using ListenerBetween::ListenerBetween;
    void matchStarted(AxGameScene& scene) override {
        ListenerBetween::matchStarted(scene);
        if (seat) scene.setSeat(1, seat);
        bodiesAtStart.push_back(gbox2d::GB2Engine::sharedInstance()->getworld()->GetBodyCount());
    }
    void matchTick(AxGameScene& scene, std::uint64_t tick) override {
        ListenerBetween::matchTick(scene, tick);
        if (onTick) onTick(scene);
    }
    void matchInput(AxGameScene& scene, std::uint64_t tick, int side, const AxSeatInput& input) override {
        ListenerBetween::matchInput(scene, tick, side, input);
        ++inputs;
    }
    std::shared_ptr<AxSeat> seat;  // player 1's seat in the match, if not the runner's
    std::function<void(AxGameScene&)> onTick;
    int inputs = 0;
    std::vector<int> bodiesAtStart;
};

AxLaunchOptions autoplay(unsigned seed, int matches = 1) {
    AxLaunchOptions options;
    options.autoplay = true;
    options.seed = seed;
    options.matches = matches;
    return options;
}

bool inRally(const AxGameScene& scene) {
    return scene.getKickOffState() == 2 && !scene.getPointOver() && !scene.getWaitKickOff();
}

TEST(AutoplayBot, PlaysBackToBackMatchesEachInAFreshWorldAndWinsAFairShareOfRallies) {
    MatchRun run(autoplay(31, 2));
    Watcher watcher(run.runner());
    ASSERT_TRUE(run.playToTheEnd());
    const std::vector<AxMatchSummary>& results = run.runner().results();
    ASSERT_EQ(results.size(), 2u);
    int won = 0, lost = 0;
    for (const AxMatchSummary& s : results) {
        int points = 0;
        for (const auto& [p1, p2] : s.roundPoints) {
            won += p1;
            lost += p2;
            points += p1 + p2;
        }
        EXPECT_EQ(s.rallies, points);
    }
    // It serves (no match is over without), runs and hits well enough to take a third of the points.
    EXPECT_GT(won, 0);
    EXPECT_GE(3 * won, won + lost) << won << " won, " << lost << " lost";
    // The second match began in a world of its own: as full as the first one's at its start, with
    // nothing of the first match left in it.
    ASSERT_EQ(watcher.bodiesAtStart.size(), 2u);
    EXPECT_EQ(watcher.bodiesAtStart[1], watcher.bodiesAtStart[0]);
    const std::string said = run.output();
    EXPECT_NE(said.find("match 1: "), std::string::npos) << said;
    EXPECT_NE(said.find("match 2: "), std::string::npos) << said;
    EXPECT_NE(said.find("2 matches played"), std::string::npos) << said;
}

// Seed 1's tenth match once stuck the shuttle between the opponent and the right wall, reporting a
// fall it never made, and waited there for ever: every match of the run has to end.
TEST(AutoplayBot, EveryMatchOfASeededRunEnds) {
    MatchRun run(autoplay(1, 10));
    ASSERT_TRUE(run.playToTheEnd(10 * 60 * 60 * 10)) << run.output();
    EXPECT_EQ(run.runner().results().size(), 10u);
}

// Going match to match without the loading scene once kept every opponent's skill sheet: the texture
// cache grew by a sheet for each new opponent met. Released while the old match was still on its way
// out, a sheet also stayed for as long as the next opponent came again (seed 1: fog in matches 7 to
// 9 kept vampire's sheet).
TEST(AutoplayBot, EachMatchHoldsOnlyTheSkillSheetsOfItsTwoCharacters) {
    MatchRun run(autoplay(1, 9));
    Watcher watcher(run.runner());
    std::vector<std::set<int>> cached, expected;
    watcher.onTick = [&](AxGameScene& scene) {
        if (scene.getTick() != 1) return;
        AxPublicData* data = AxPublicData::instance();
        expected.push_back(
            {data->getCheckedEquip(true, kEquipHero), data->getCheckedEquip(false, kEquipHero)});
        std::set<int>& sheets = cached.emplace_back();
        for (int character = 0; character < 10; ++character) {
            if (engine::TextureCache::getInstance()->textureForKey(skillSheetName(character) + ".png"))
                sheets.insert(character);
        }
    };
    ASSERT_TRUE(run.playToTheEnd(9 * 60 * 60 * 10));
    ASSERT_EQ(expected.size(), 9u);
    EXPECT_EQ(cached, expected) << run.output();
}

// The bot as player 1's seat, each of its ticks checked for a draw from rand().
struct RandWatchedBot : AxSeat {
    AxAutoplayBot bot{5};
    int checked = 0;
    AxSeatKind kind() const override { return AxSeatKind::Bot; }
    AxSeatInput input(const AxGameScene& scene, int side) override {
        const unsigned seed = 77u + static_cast<unsigned>(checked++);
        std::srand(seed);
        const int next = std::rand();
        std::srand(seed);
        const AxSeatInput in = bot.input(scene, side);
        EXPECT_EQ(std::rand(), next) << "tick " << scene.getTick();
        std::srand(seed);
        return in;
    }
};

TEST(AutoplayBot, DrawsNothingFromRand) {
    MatchRun run(AxLaunchOptions{});  // no bot of the runner's: the test's own plays
    bool filled = false;
    Watcher watcher(run.runner());
    watcher.seat = std::make_shared<RandWatchedBot>();
    watcher.onTick = [&](AxGameScene& scene) {
        // Its serves, steps, jumps, swings and skill taps draw nothing; the match's own draws go on
        // from where they were.
        if (!filled && inRally(scene) && scene.getTick() > 600) {
            scene.getGamePlayer1()->setPowerValue(101.f);
            filled = true;
        }
    };
    run.harness().step(60 * 60);
    EXPECT_TRUE(filled);
    EXPECT_GT(watcher.inputs, 20);  // it played: served, ran, swung
}

TEST(AutoplayBot, FiresItsSkillWhenTheButtonShows) {
    MatchRun run(autoplay(32));
    Watcher watcher(run.runner());
    bool filled = false, armed = false;
    watcher.onTick = [&](AxGameScene& scene) {
        AxGamePlayer* me = scene.getGamePlayer1();
        if (!filled && inRally(scene)) {
            me->setPowerValue(101.f);  // the bar is full: the skill button shows at the next update
            filled = true;
        }
        armed = armed || me->getSuperHit() || scene.getSkillHitCount() > 0;
    };
    run.harness().step(60 * 20);
    ASSERT_TRUE(filled);
    EXPECT_TRUE(armed);
}

// Its super hit locks the direction until the next press, and the pad takes no press while the hit is
// staged: afterwards the bot must press again to walk.
TEST(AutoplayBot, WalksAgainOnceItsSuperHitIsStaged) {
    // The bot as player 1's seat, noting whether a rally was in play when it was asked.
    struct WatchedBot : AxSeat {
        AxAutoplayBot bot{7};
        bool rallyBefore = false;
        AxSeatKind kind() const override { return AxSeatKind::Bot; }
        AxSeatInput input(const AxGameScene& scene, int side) override {
            rallyBefore = inRally(scene);
            return bot.input(scene, side);
        }
    };
    MatchRun run(AxLaunchOptions{});
    auto seat = std::make_shared<WatchedBot>();
    const AxAutoplayBot& bot = seat->bot;
    Watcher watcher(run.runner());
    watcher.seat = seat;
    bool filled = false;
    int stagedTicks = 0, wantedToWalk = 0, stuck = 0;
    watcher.onTick = [&](AxGameScene& scene) {
        AxGamePlayer* me = scene.getGamePlayer1();
        if (!filled && inRally(scene)) {
            me->setPowerValue(101.f);
            filled = true;
        }
        // Its serve starts the rally while its input is taken.
        const bool rallying = seat->rallyBefore;
        if (scene.getSkillHitCount() == 0) return;
        if (scene.getGameBall()->isInactive()) {
            ++stagedTicks;
            return;
        }
        if (!rallying || !inRally(scene) ||
            std::fabs(bot.targetX() - me->getViewNode()->getPositionX()) < 20.f)
            return;
        ++wantedToWalk;
        if (scene.getMoveDirection() != 1 && scene.getMoveDirection() != 2) ++stuck;
    };
    run.harness().step(60 * 60);
    ASSERT_GT(stagedTicks, 0) << "no super hit was struck";
    EXPECT_GT(wantedToWalk, 10);
    EXPECT_EQ(stuck, 0);
}

TEST(AutoplayBot, WalksTheRightWayWhenASkillSwapsItsHands) {
    MatchRun run(AxLaunchOptions{});
    auto seat = std::make_shared<AxAutoplayBot>(6);
    const AxAutoplayBot& bot = *seat;
    Watcher watcher(run.runner());
    watcher.seat = seat;
    float lastX = 0.f, lastTarget = 0.f;
    bool walking = false;
    int towards = 0, away = 0;
    watcher.onTick = [&](AxGameScene& scene) {
        AxGamePlayer* me = scene.getGamePlayer1();
        const float x = me->getViewNode()->getPositionX();
        // How the last tick's step went: a step is 5 to 9 points.
        if (walking) {
            const float step = x - lastX;
            if (std::fabs(step) > 1.f) (step > 0.f) == (lastTarget > lastX) ? ++towards : ++away;
        }
        // All through the rallies the player's hands are swapped, as the fog skill does.
        me->setHandReverse(inRally(scene));
        lastX = x;
        lastTarget = bot.targetX();
        walking = inRally(scene) && std::fabs(lastTarget - x) > 10.f;
    };
    run.harness().step(60 * 120);
    // A few steps go otherwise where the match itself moves the player or ends the swap in that tick.
    EXPECT_GT(towards, 100);
    EXPECT_LT(away * 20, towards) << towards << " steps towards, " << away << " away";
}

}  // namespace
}  // namespace match_test

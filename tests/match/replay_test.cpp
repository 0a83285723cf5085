// Determinism and replays: with one seed and one input a headless match is the same match, tick for
// tick; a recorded match plays again exactly, and a replay that went otherwise names the first tick
// that began from another state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxAutoplayBot.h"
#include "Match/AxGameButtonType.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"
#include "Match/AxMatchResources.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxPersonSeat.h"
#include "Match/AxReplayFile.h"
#include "Scenes/AxFirstScene.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "tests/match/match_run.h"
#include "tests/support/temp_dir.h"

namespace match_test {
namespace {

// A person's taps at fixed ticks: serve, run right, jump, swing, run left, tap the skill button
// (hidden, so it does nothing), and the same again later. Heard between the runner and the match,
// it also keeps the match's hash of every tick.
class ScriptedPlayer : public ListenerBetween {
  public:
    using ListenerBetween::ListenerBetween;

    void matchTick(AxGameScene& scene, std::uint64_t tick) override {
        ListenerBetween::matchTick(scene, tick);
        hashes.push_back(hashMatch(scene));
        // Pressed between this tick and the next, as keys are.
        static const struct {
            std::uint64_t tick;
            bool down;
            std::uint8_t button;
        } script[] = {
            {130, true, kSeatSwing},  {133, false, kSeatSwing}, {150, true, kSeatRight},
            {190, false, kSeatRight}, {200, true, kSeatJump},   {202, false, kSeatJump},
            {210, true, kSeatSwing},  {212, false, kSeatSwing}, {240, true, kSeatLeft},
            {300, false, kSeatLeft},  {320, true, kSeatSkill},  {321, false, kSeatSkill},
            {400, true, kSeatSwing},  {402, false, kSeatSwing},
        };
        AxPersonSeat* person = scene.personSeat(1);
        for (const auto& s : script) {
            if (s.tick != tick % 600 || !person) continue;
            if (s.down) {
                person->press(s.button);
            } else {
                person->release(s.button);
            }
        }
    }
    void matchInput(AxGameScene& scene, std::uint64_t tick, int side, const AxSeatInput& input) override {
        ListenerBetween::matchInput(scene, tick, side, input);
        ++inputs;
    }

    std::vector<std::uint64_t> hashes;
    int inputs = 0;
};

struct ScriptedRun {
    std::vector<std::uint64_t> hashes;
    int inputs = 0;
};

ScriptedRun playScript(unsigned seed, int ticks) {
    AxLaunchOptions options;
    options.seed = seed;
    MatchRun run(options);
    ScriptedPlayer player(run.runner());
    run.harness().step(ticks);
    return {player.hashes, player.inputs};
}

// The first tick whose hashes differ, or -1.
int firstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

TEST(Determinism, OneSeedAndOneScriptPlayTheSameMatchTickForTick) {
    const int ticks = 1800;
    const ScriptedRun first = playScript(11, ticks);
    const ScriptedRun again = playScript(11, ticks);

    ASSERT_GT(first.hashes.size(), 1500u);
    EXPECT_GT(first.inputs, 10);  // the script reached the match
    EXPECT_EQ(firstDifference(first.hashes, again.hashes), -1);
    // Another seed gives another match, and the hash sees it within the first rally.
    const ScriptedRun other = playScript(12, ticks);
    const int differs = firstDifference(first.hashes, other.hashes);
    EXPECT_GE(differs, 0);
    EXPECT_LT(differs, 600);
}

class Replays : public ::testing::Test {
  protected:
    // Records one whole autoplay match with `seed` (and player 1 as `character`, if one is given) into
    // the temporary folder.
    AxReplay record(unsigned seed, int character = -1, const char* difficulty = "") {
        AxLaunchOptions options;
        options.autoplay = true;
        options.seed = seed;
        options.player1Character = character;
        options.difficulty = difficulty;
        options.recordPath = path("recorded.replay");
        MatchRun run(options);
        EXPECT_TRUE(run.playToTheEnd());
        EXPECT_NE(run.output().find("recorded " + options.recordPath), std::string::npos) << run.output();
        std::string error;
        std::optional<AxReplay> replay = readReplayFile(options.recordPath, error);
        EXPECT_TRUE(replay) << error;
        return replay.value_or(AxReplay{});
    }
    // Plays `replay` back in a fresh game with its own save (or in `saveDir`) and returns what the
    // runner said.
    std::string playBack(const AxReplay& replay, int& exitCode, const std::string& saveDir = "") {
        const std::string file = path("played.replay");
        std::string error;
        EXPECT_TRUE(writeReplayFile(file, replay, error)) << error;
        AxLaunchOptions options;
        options.replayPath = file;
        options.autoplay = true;  // the bot stays off while a replay plays
        testing_support::TempDir save;
        MatchRun run(options, saveDir.empty() ? save.str() : saveDir);
        EXPECT_EQ(run.refusal(), "");
        EXPECT_TRUE(run.playToTheEnd());
        exitCode = run.runner().exitCode();
        return run.output();
    }
    std::string path(const char* name) const { return (m_dir.path() / name).string(); }

    testing_support::TempDir m_dir;
};

TEST_F(Replays, ARecordedMatchPlaysAgainTickForTick) {
    const AxReplay replay = record(21);
    ASSERT_GT(replay.inputs.size(), 20u);
    // A hash for every tick of the match, up to the one it ended in.
    EXPECT_EQ(replay.firstTrailTick, 1u);
    EXPECT_EQ(replay.trail.size(), replay.endTick);
    int code = -1;
    const std::string said = playBack(replay, code);
    EXPECT_NE(said.find("replay matches"), std::string::npos) << said;
    EXPECT_EQ(code, 0);
}

// The computer's level is in the file, and a match against easy or hard plays again as it went (hard
// aims and easy rolls with the match's own numbers).
TEST_F(Replays, AMatchAgainstEveryLevelPlaysAgainTickForTick) {
    for (AxLevel level : {AxLevel::Easy, AxLevel::Hard}) {
        SCOPED_TRACE(levelName(level));
        const AxReplay replay = record(5, -1, levelName(level));
        EXPECT_EQ(replay.level, level);
        int code = -1;
        const std::string said = playBack(replay, code);
        EXPECT_NE(said.find("replay matches"), std::string::npos) << said;
        EXPECT_EQ(code, 0);
    }
}

// Keys arrive between two ticks and act in the next one; the recording must put them there. A
// person's key taps (runs, jumps, swings) come in now and then until the match ends; or directions
// are held for seconds, through serves and super hits, where the pad comes back on inside a tick and
// the held key presses its button again.
TEST_F(Replays, KeysPressedBetweenTicksReplayInTheTickTheyActedIn) {
    struct Case {
        const char* name;
        unsigned seed;
        int period, downAt, upAt;  // frames: each key is pressed at downAt and let go at upAt
    };
    const Case cases[] = {{"taps", 23, 97, 50, 58}, {"held for seconds", 24, 400, 20, 330}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxLaunchOptions options;
        options.seed = c.seed;
        options.recordPath = path("keys.replay");
        {
            MatchRun run(options);
            const engine::KeyCode keys[] = {engine::KeyCode::Left, engine::KeyCode::Up,
                                            engine::KeyCode::Space, engine::KeyCode::Right};
            for (int frame = 0; frame < 60 * 60 * 20 && !run.runner().finished(); ++frame) {
                const engine::KeyCode key = keys[(frame / c.period) % 4];
                if (frame % c.period == c.downAt) run.harness().backend().injectKey(key, true);
                if (frame % c.period == c.upAt) run.harness().backend().injectKey(key, false);
                run.harness().step();
            }
            ASSERT_TRUE(run.runner().finished());
        }
        std::string error;
        const std::optional<AxReplay> recorded = readReplayFile(options.recordPath, error);
        ASSERT_TRUE(recorded) << error;
        int code = -1;
        const std::string said = playBack(*recorded, code);
        EXPECT_NE(said.find("replay matches"), std::string::npos) << said;
        EXPECT_EQ(code, 0);
    }
}

TEST_F(Replays, AReplayThatGoesOtherwiseNamesTheFirstTickThatBeganOtherwise) {
    const AxReplay recorded = record(22);
    ASSERT_GT(recorded.inputs.size(), 3u);
    struct Case {
        const char* name;
        AxReplay replay;
        std::uint64_t differsAt;
    };
    // Without its first step to the right the match goes otherwise from the tick it was given in.
    AxReplay lost = recorded;
    std::uint8_t before = 0;
    auto step = std::find_if(lost.inputs.begin(), lost.inputs.end(), [&before](const AxReplay::Event& e) {
        const bool starts = (e.input.held & kSeatRight) && !(before & kSeatRight);
        before = e.input.held;
        return starts;
    });
    ASSERT_NE(step, lost.inputs.end());
    const std::uint64_t lostAt = step->tick;
    lost.inputs.erase(step);
    // Another seed is another match from its first tick: the match's random numbers are part of its
    // state (and the hash), drawn or not.
    AxReplay reseeded = recorded;
    reseeded.seed += 1;
    // A recording that claims a different end.
    AxReplay otherEnd = recorded;
    otherEnd.endHash ^= 1;
    const Case cases[] = {
        {"an input lost", lost, lostAt},
        {"another seed", reseeded, 1},
        {"another end", otherEnd, recorded.endTick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int code = -1;
        const std::string said = playBack(c.replay, code);
        EXPECT_NE(said.find("replay differs at tick " + std::to_string(c.differsAt) + "\n"),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find("replay matches"), std::string::npos) << said;
        EXPECT_EQ(code, 1);
    }
}

// The player's choices as the save holds them: the outfit and the character.
std::array<int, kEquipTypeCount> savedOutfit(const std::string& saveDir) {
    testing_support::GameHarness::Options boot;
    boot.dataDir = saveDir;
    testing_support::GameHarness game(boot);
    std::array<int, kEquipTypeCount> outfit{};
    for (int type = 0; type < kEquipTypeCount; ++type)
        outfit[type] = AxPublicData::instance()->getCheckedEquip(true, type);
    return outfit;
}

// Played on the player's own save, a replay dresses player 1 as recorded for its match only.
TEST_F(Replays, AReplayNeverWritesItsOutfitIntoTheSave) {
    const AxReplay replay = record(24, 7);
    testing_support::TempDir save;
    const std::array<int, kEquipTypeCount> before = savedOutfit(save.str());
    ASSERT_NE(replay.outfit1, before);
    int code = -1;
    const std::string said = playBack(replay, code, save.str());
    // Worn in the match: player 1 was character 7.
    EXPECT_NE(said.find("match 1: amazon (7) against "), std::string::npos) << said;
    EXPECT_NE(said.find("replay matches"), std::string::npos) << said;
    EXPECT_EQ(savedOutfit(save.str()), before);
}

TEST_F(Replays, AReplayOfItemsTheGameDoesNotHaveOrOfAnEndThatNeverComesStopsWithAVerdict) {
    AxReplay unknownItem;
    unknownItem.seed = 3;
    unknownItem.outfit2[kEquipHat] = 40;  // 23 hats
    int code = -1;
    std::string said = playBack(unknownItem, code);
    EXPECT_NE(said.find("replay refused: " + path("played.replay") +
                        ": it dresses a player in hat 40; there are 23\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("match 1"), std::string::npos) << said;
    EXPECT_EQ(code, 2);

    // No input and no trail: player 1 never serves, and the end the file names never comes.
    AxReplay endless;
    endless.seed = 3;
    endless.endTick = AxReplay::kMaxTicks;
    said = playBack(endless, code);
    EXPECT_NE(said.find("replay never ends: its inputs ran out at tick 0 and its end at tick 1000000 did "
                        "not come\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(code, 1);
}

// A match the game builds itself (the window's, not a runner's) keeps its replay as it is played:
// the kept replay, written as --record writes one, plays again to the same end.
TEST_F(Replays, AMatchOfTheGameKeepsItsReplayAndItPlaysAgainToTheSameEnd) {
    for (const AxSeatKind right : {AxSeatKind::Computer, AxSeatKind::Bot}) {
        SCOPED_TRACE(seatKindName(right));
        AxReplay kept;
        {
            testing_support::GameHarness game;
            ASSERT_TRUE(game.finishStartLoading());
            // A real match, as the runner's are: no tutorial, no first-play tip.
            settings::set(settings::kTutorial, false);
            settings::set(settings::kFirstPlay, false);
            AxMatchSetup::next().opponent = right;
            std::srand(5);
            dressRandomOpponent();
            loadMatchSheets();
            engine::Scene* scene = AxGameScene::createScene();
            AxMatchSetup::next().opponent = AxSeatKind::Computer;
            auto* match = scene->getChildren().empty()
                              ? nullptr
                              : dynamic_cast<AxGameScene*>(scene->getChildren().front());
            ASSERT_NE(match, nullptr);
            match->setSeat(1, std::make_shared<AxAutoplayBot>(3));
            engine::Director::getInstance()->replaceScene(scene);
            // Two bots can rally long: an hour of play bounds the wait (as MatchRun's does).
            for (int frame = 0; frame < 60 * 60 * 60 && match->keptReplay()->endTick == 0; ++frame)
                game.step();
            ASSERT_NE(match->keptReplay()->endTick, 0u)
                << "the match never ended, at tick " << match->getTick();
            kept = *match->keptReplay();
        }
        EXPECT_EQ(kept.seats[0], AxSeatKind::Bot);
        EXPECT_EQ(kept.seats[1], right);
        EXPECT_GT(kept.inputs.size(), 10u);
        int code = -1;
        const std::string said = playBack(kept, code);
        EXPECT_NE(said.find("replay matches\n"), std::string::npos) << said;
        EXPECT_EQ(code, 0);
    }
}

}  // namespace
}  // namespace match_test

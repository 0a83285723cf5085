// Watching a match again from its result: the replay plays in the window to the match's own end (or
// runs there at speed on a key or a tap), the same result comes back, and the save is as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxAutoplayBot.h"
#include "Match/AxGameResultLayer.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchResources.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxMatchWatch.h"
#include "Scenes/AxFirstScene.h"
#include "engine/core/director.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/scene.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/touch.h"
#include "tests/support/game_harness.h"
#include "tests/support/log_capture.h"

namespace match_test {
namespace {

// Every file of the save folder, byte for byte.
std::map<std::string, std::string> filesIn(const std::string& dir) {
    // Keyed by path, so a file added, removed or altered between two calls makes the maps unequal.
    // An empty directory leaves no trace.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps line endings untranslated, so the comparison is of the real bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().string()] = bytes.str();
    }
    return files;
}

// What the game holds in memory of the save and of the next match.
struct Held {
    int gold = 0, score = 0, unlock1 = 0, unlock2 = 0, roles = 0;
    std::vector<int> outfits;
    std::vector<int> tasks;
    AxSeatKind opponent = AxSeatKind::Computer;
    // The defaulted comparison takes in every field, but a new field also has to be filled in
    // heldNow(); left at its default it would compare equal whatever the game did.
    bool operator==(const Held&) const = default;
};

Held heldNow() {
    AxPublicData* data = AxPublicData::instance();
    Held h;
    h.gold = data->getGold();
    h.score = data->getScore();
    h.unlock1 = settings::get(settings::kUnlock1);
    h.unlock2 = settings::get(settings::kUnlock2);
    h.roles = settings::get(settings::kUnlockRoleCount);
    // Both lists are filled in a fixed order, so two snapshots compare entry by entry.
    for (bool player : {true, false})
        for (int type = 0; type < kEquipTypeCount; ++type)
            h.outfits.push_back(data->getCheckedEquip(player, type));
    for (const TxTaskInfo& info : data->taskInfos)
        for (const TxTaskBaseInfo& task : info.tasks) h.tasks.push_back(task.taskstatus);
    h.opponent = AxMatchSetup::next().opponent;
    return h;
}

// Expects the match to be the first child of the running scene. Gives null when there is no scene,
// an empty one or one that starts with something else, so it can be polled across a scene change.
AxGameScene* runningMatch() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || running->getChildren().empty()) return nullptr;
    return dynamic_cast<AxGameScene*>(running->getChildren().front());
}

// Takes null, so the result of runningMatch() can be passed straight in.
AxGameResultLayer* resultOf(AxGameScene* match) {
    return match ? dynamic_cast<AxGameResultLayer*>(match->getChildByTag(AxGameScene::kTagResult)) : nullptr;
}

// Plays a real match to its result and then waits for the watched one's. Both helpers return null
// when the frames run out, which the test asserts on.
class WatchAgain : public ::testing::Test {
  protected:
    // Runs by hand after each case as well as from the framework, so it must bear being called
    // twice: resetting an empty m_game does nothing.
    void TearDown() override {
        AxMatchSetup::next() = AxMatchSetup{};
        m_game.reset();
        EXPECT_EQ(m_log.count("not found"), 0);
    }

    // A whole match of the game (the window's own, built as the loading scene builds it) with the bot
    // on the left and `right` on the right, played to its result layer.
    AxGameResultLayer* playToResult(AxSeatKind right) {
        // The new harness is built before the assignment would destroy an old one, so an earlier
        // game has to be torn down before this is called again.
        m_game = std::make_unique<testing_support::GameHarness>();
        if (!m_game->finishStartLoading()) return nullptr;
        settings::set(settings::kTutorial, false);
        settings::set(settings::kFirstPlay, false);
        settings::flush();
        AxMatchSetup::next().opponent = right;
        // A fixed seed, set before the opponent is dressed, makes the rand() draws that follow
        // repeat from run to run.
        std::srand(11);
        dressRandomOpponent();
        // Not the character to beat next: the result comes without the unlock animation before it.
        AxPublicData::instance()->setCheckedEquip(false, kEquipHero, 4);
        loadMatchSheets();
        engine::Director::getInstance()->replaceScene(AxGameScene::createScene());
        // The new scene is looked up only after a step has given the director the chance to switch
        // to it.
        m_game->step();
        AxGameScene* match = runningMatch();
        if (!match) return nullptr;
        match->setSeat(1, std::make_shared<AxAutoplayBot>(3));
        for (int frame = 0; frame < kFrames && !resultOf(match); ++frame) m_game->step();
        return resultOf(match);
    }

    // Steps until the running match is a watched one whose result is up again, or `frames` went by.
    AxGameResultLayer* watchUntilResult(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            AxGameScene* match = runningMatch();
            // Without the isWatched() check, the result still standing on the match just played
            // could be taken for the replay's.
            if (match && match->isWatched() && resultOf(match)) return resultOf(match);
            m_game->step();
        }
        return nullptr;
    }

    // 72000 frames, twenty minutes at 60 a second: a limit for a match that never ends, not an
    // expected length.
    static constexpr int kFrames = 60 * 60 * 20;
    std::unique_ptr<testing_support::GameHarness> m_game;
    testing_support::LogCapture m_log;
};

// Each case plays a match, records its result, end tick, save files and memory, then presses the
// watch button and compares all of them once the replay's result is up.
TEST_F(WatchAgain, TheReplayPlaysToTheMatchsEndAndTheSameResultComesBackWithTheSaveUnchanged) {
    enum class Skip { None, Key, Tap };
    struct Case {
        AxSeatKind right;
        Skip skip;
    };
    for (const Case& c : {Case{AxSeatKind::Computer, Skip::None}, Case{AxSeatKind::Bot, Skip::Key},
                          Case{AxSeatKind::Computer, Skip::Tap}}) {
        SCOPED_TRACE(std::string(seatKindName(c.right)) + " skip " +
                     std::to_string(static_cast<int>(c.skip)));
        AxGameResultLayer* first = playToResult(c.right);
        ASSERT_NE(first, nullptr) << "the match never ended";
        AxGameScene* played = runningMatch();
        // The figures are copied out here because watching puts another match in this one's place;
        // neither `first` nor `played` is used after the button is activated.
        const AxResultData result = first->getData();
        // A bot on the right counts as a second player; just the computer's seat makes a
        // one-player result.
        EXPECT_EQ(result.twoPlayers, c.right != AxSeatKind::Computer);
        const int coins = first->getMatchCoins();
        const std::uint64_t endTick = played->getTick();
        const int endScore = played->getCurrScore1();
        ASSERT_NE(first->getWatchButton(), nullptr) << "the result offers to watch the match again";
        m_game->step(60);  // the buttons have grown in
        // Taken with the result already up, so whatever the match itself had saved by then is part
        // of the baseline and a difference later comes from the watching.
        const auto disk = filesIn(m_game->dataDir());
        const Held memory = heldNow();

        first->getWatchButton()->activate();
        m_game->step(3);
        AxGameScene* watched = runningMatch();
        ASSERT_NE(watched, nullptr);
        ASSERT_TRUE(watched->isWatched());
        ASSERT_EQ(resultOf(watched), nullptr);
        auto* badge = watched->getChildByName("replay badge");
        ASSERT_NE(badge, nullptr);
        auto* word = dynamic_cast<engine::LabelBMFont*>(badge->getChildByName("replay"));
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->getString(), "REPLAY");

        int frames = kFrames;
        if (c.skip != Skip::None) {
            // Lets the replay run for a while first, so the skip starts from the middle of play.
            m_game->step(120);
            if (c.skip == Skip::Key) {
                m_game->backend().injectKey(engine::keyForChar('X'), true);
                m_game->backend().injectKey(engine::keyForChar('X'), false);
            } else {
                m_game->backend().injectTouch(engine::TouchPhase::Began, 0, {568.f, 320.f});
                m_game->backend().injectTouch(engine::TouchPhase::Ended, 0, {568.f, 320.f});
            }
            // Far fewer frames than the match has ticks.
            frames = static_cast<int>(endTick / AxMatchWatch::kSkipTicksPerTick) + 300;
        }
        AxGameResultLayer* again = watchUntilResult(frames);
        ASSERT_NE(again, nullptr) << "the watched match never came to its result";
        watched = runningMatch();
        // An equal tick and score show that the replay, skipped or not, ran through the same match
        // rather than stopping short.
        EXPECT_EQ(watched->getTick(), endTick) << "the replay ends where the match did";
        EXPECT_EQ(watched->getCurrScore1(), endScore);
        EXPECT_EQ(m_log.count("apart from its match"), 0);
        EXPECT_EQ(engine::Director::getInstance()->getTicksPerTick(), 1) << "time at its own pace again";
        EXPECT_EQ(watched->getChildByName("replay badge"), nullptr);
        EXPECT_TRUE(again->isShownAgain());
        EXPECT_EQ(again->getData().score, result.score);
        EXPECT_EQ(again->getData().player1Rounds, result.player1Rounds);
        EXPECT_EQ(again->getData().player2Rounds, result.player2Rounds);
        EXPECT_EQ(again->getMatchCoins(), coins) << "the coins it paid, shown again";
        // A late write gets 60 more frames to happen before memory and disk are compared.
        m_game->step(60);
        EXPECT_TRUE(heldNow() == memory) << "nothing of the save or of the next match changed in memory";
        EXPECT_TRUE(filesIn(m_game->dataDir()) == disk) << "nothing of the save changed on disk";
        EXPECT_NE(again->getWatchButton(), nullptr) << "and it can be watched again";
        // Ends this case's game before the next one is built. If an assertion returns early, the
        // framework's own call does the cleaning up.
        TearDown();
    }
}

}  // namespace
}  // namespace match_test

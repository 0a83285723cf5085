// The task board: what each row shows, claiming (paid once, coin tasks at once), and touches that
// land where a row has been scrolled out of sight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxNotice.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "Scenes/Rewards/AxTaskItemLayer.h"
#include "Scenes/Rewards/AxTaskLayer.h"
#include "engine/backend/headless/headless_renderer.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu_item.h"
#include "tests/rewards/panel_fixture.h"

namespace rewards_tests {
namespace {

using TaskBoard = PanelFixture;

// A free function, because the setUp lambdas in the table below capture nothing and claimFirst is
// no member of the fixture.
AxPublicData* data() {
    return AxPublicData::instance();
}

// Claims the first `n` tasks of a type, in memory and on disk.
void claimFirst(int type, int n) {
    for (int i = 0; i < n; ++i) {
        // A copy: the change counts only once setTaskInfo takes it back. Nothing here checks n, so
        // it must not exceed the number of tasks the type has.
        TxTaskBaseInfo task = data()->taskInfos[type].tasks[i];
        task.taskstatus = kTaskClaimed;
        data()->setTaskInfo(type, task);
    }
}

TEST_F(TaskBoard, EachRowShowsItsCurrentTask) {
    struct Row {
        const char* what;
        int type;
        std::function<void()> setUp;
        const char* progress;
        const char* textHas;
        bool stamp, button, enabled;
    };
    // Each case uses a type of its own, so all the set-ups can run before one board is made and no
    // case disturbs another.
    const Row rows[] = {
        {"all claimed: the stamp and the last target", 6, [] { claimFirst(6, 10); }, "0/800", "800 time(s)",
         true, false, false},
        {"counter above the target, unclipped", 9,
         [] {
             // Claiming two makes the third task, target 10, the current one. The stored counter
             // of 12 then passes that target, and the status call marks the task completed, which
             // is what enables the button.
             claimFirst(9, 2);
             settings::set(settings::kLoseBallCount, 12);
             data()->setLoseBallStatus(9, 12);
         },
         "12/10", "Lose 10 goal(s) to get 20 coins", false, true, true},
        {"absent equipment counter reads 5", 1, [] {}, "5/5", "Unlock 5 equipment", false, true, false},
        {"a plain type", 3, [] {}, "0/1000", "Accumulate 1000 points to get 20 coins", false, true, false},
    };
    for (const Row& r : rows) r.setUp();
    AxTaskLayer* board = show(AxTaskLayer::create());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const AxTaskItemLayer* row = board->getRow(r.type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getProgressLabel()->getString(), r.progress);
        EXPECT_NE(row->getTextLabel()->getString().find(r.textHas), std::string::npos)
            << row->getTextLabel()->getString();
        EXPECT_EQ(row->getStamp()->isVisible(), r.stamp);
        EXPECT_EQ(row->getClaimButton()->isVisible(), r.button);
        // The button goes by the task's status, not by the numbers shown: the equipment row reads
        // 5/5 and is still disabled, since no set-up marked its task completed.
        EXPECT_EQ(row->getClaimButton()->isEnabled(), r.enabled);
        // Types count from 0, the numbers shown from 1: type 6 is row 7.
        EXPECT_EQ(row->getRowNumber()->getString(), std::to_string(r.type + 1));
    }

    // Type 2 names its target twice with the ordinal suffix: 1st, 2nd, 3rd, then "th".
    const std::pair<int, const char*> ordinals[] = {
        {0, "Unlock the 1st AI-character with the 1st character to get 20 coins"},
        {1, "Unlock the 2nd AI-character with the 2nd character to get 50 coins"},
        {2, "Unlock the 3rd AI-character with the 3rd character to get 100 coins"},
        {9, "Unlock the 10th AI-character with the 10th character to get 1500 coins"},
    };
    AxTaskItemLayer* row = board->getRow(2);
    for (const auto& [claimed, text] : ordinals) {
        // A fresh copy on each pass, so the claims neither add up nor reach the shared data. With
        // the first `claimed` tasks taken, the task at that index is current: 2 claimed shows the
        // 3rd, 9 claimed the 10th.
        TxTaskInfo info = data()->taskInfos[2];
        for (int i = 0; i < claimed; ++i) info.tasks[i].taskstatus = kTaskClaimed;
        row->setTaskInfo(info);
        EXPECT_EQ(row->getTextLabel()->getString(), text);
    }
}

TEST_F(TaskBoard, TheBoardOpensOnItsTopRows) {
    AxTaskLayer* board = show(AxTaskLayer::create());
    const engine::ScrollView* view = board->getScrollView();
    // Takes a button's centre into the scroll view's own space, where the visible part runs from 0
    // to the view's height. Only the vertical place is checked, as the rows lie one above the
    // other.
    auto shown = [&](int type) {
        const engine::Vec2 p = view->convertToNodeSpace(centreOf(board->getRow(type)->getClaimButton()));
        return p.y >= 0 && p.y <= view->getViewSize().height;
    };
    for (int type : {0, 1, 2, 3}) EXPECT_TRUE(shown(type)) << "row " << type + 1 << " shows at first";
    // Type 4 is in neither list, so the test leaves open whether it shows at first.
    for (int type : {5, 6, 7, 8, 9}) EXPECT_FALSE(shown(type)) << "row " << type + 1 << " waits below";
    EXPECT_GT(centreOf(board->getRow(0)->getClaimButton()).y, centreOf(board->getRow(1)->getClaimButton()).y)
        << "type 0 on top";
}

// Every label reachable from `node` that shows a text.
void textsUnder(engine::Node* node, std::vector<engine::LabelTTF*>& out) {
    // Goes by the text alone and does not ask whether a label is visible, so hidden labels are
    // collected too. The pointers are borrowed from the scene and hold only as long as its nodes
    // do.
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node); label && !label->getString().empty())
        out.push_back(label);
    for (engine::Node* child : node->getChildren()) textsUnder(child, out);
}

TEST_F(TaskBoard, TheBoardsTextsDrawTogetherFromOnePage) {
    auto& renderer = static_cast<engine::HeadlessRenderer&>(m_harness->backend().renderer());
    // Counting has to be on before the step, or the calls of that frame would be missed.
    renderer.setCounting(true);
    show(AxTaskLayer::create());
    step();
    std::vector<engine::LabelTTF*> texts;
    textsUnder(engine::Director::getInstance()->getRunningScene(), texts);
    // An assert rather than an expect: the loop reads texts.front(), which an empty list does not
    // have.
    ASSERT_GT(texts.size(), 20u) << "the sample's buttons and the rows' texts";
    // Compares texture pointers, not contents: labels can share a draw call only when they use the
    // very same texture.
    for (const engine::LabelTTF* label : texts)
        EXPECT_EQ(label->getTexture(), texts.front()->getTexture()) << label->getString();
    // A texture a text used to cost a call of its own: 35 calls a frame.
    EXPECT_LE(renderer.drawCalls(), 15u);
    renderer.setCounting(false);
}

TEST_F(TaskBoard, ATypeWithNoRowsShowsNoTask) {
    // Only the count is cleared and the task entries stay in the array, so the row has to go by
    // the count to show nothing.
    data()->taskInfos[5].taskcount = 0;  // what a failed task query leaves
    AxTaskLayer* board = show(AxTaskLayer::create());
    const AxTaskItemLayer* row = board->getRow(5);
    EXPECT_EQ(row->getCurrentIndex(), -1);
    EXPECT_FALSE(row->getClaimButton()->isVisible());
    EXPECT_FALSE(row->getStamp()->isVisible()) << "no stamp on a type without tasks";
    EXPECT_EQ(row->getProgressLabel()->getString(), "");
    EXPECT_EQ(row->getTextLabel()->getString(), "");
    EXPECT_EQ(row->getRewardLabel()->getString(), "");
}

TEST_F(TaskBoard, AClaimPaysOnceAndEnablesTheCoinsRowAtOnce) {
    data()->setGold(180);
    data()->setUnlockCharacter(0, 1);  // 1000 completed, reward 20: the balance reaches 200
    claimFirst(4, 1);                  // 1400 (50) claimed; 1401 (200) is the coins row's current task
    AxTaskLayer* board = show(AxTaskLayer::create());
    // The state before the claim: 180 is short of 200, so a button enabled later can only come
    // from the claim.
    ASSERT_FALSE(board->getRow(4)->getClaimButton()->isEnabled());

    tap(board->getRow(0)->getClaimButton());
    EXPECT_EQ(goldOnDisk(), 200);
    EXPECT_EQ(m_owner->calls, 1) << "the opener hears every claim";
    EXPECT_TRUE(board->getRow(4)->getClaimButton()->isEnabled()) << "the new balance completed 1401";
    EXPECT_EQ(board->getRow(4)->getProgressLabel()->getString(), "200/200");
    EXPECT_EQ(board->getRow(0)->getCurrentTaskId(), 1001);
    EXPECT_FALSE(board->getRow(0)->getClaimButton()->isEnabled());
    EXPECT_EQ(effectsPlayed("sound/coin_update1.ogg"), 1);

    // The claimed task stays claimed, whatever its counter does later.
    data()->setTaskCount(0, 0);
    // The reset count followed by 10 unlocks runs the status update over a task already claimed.
    // It must leave 1000 claimed while it completes 1001.
    data()->setUnlockCharacter(0, 10);
    EXPECT_EQ(data()->taskInfos[0].tasks[0].taskstatus, kTaskClaimed);
    // The data was changed behind the board's back, so the row is handed the new state before the
    // tap. The claim then adds 1001's reward of 50 to the 200.
    board->getRow(0)->setTaskInfo(data()->taskInfos[0]);
    tap(board->getRow(0)->getClaimButton());  // now 1001, completed by the 10
    EXPECT_EQ(goldOnDisk(), 250);
    EXPECT_EQ(board->getRow(0)->getCurrentTaskId(), 1002);
}

TEST_F(TaskBoard, AClaimThatCannotBeSavedShowsNothingPaid) {
    data()->setUnlockCharacter(0, 1);
    AxTaskLayer* board = show(AxTaskLayer::create());
    const int gold = goldOnDisk();
    {
        // The lock lasts to the end of this block, so the first tap meets a locked save and the
        // second tap, further down, a free one.
        SaveLock lock(savePath());
        tap(board->getRow(0)->getClaimButton());
    }
    EXPECT_EQ(goldOnDisk(), gold);
    EXPECT_TRUE(board->getRow(0)->getClaimButton()->isEnabled()) << "the task can still be claimed";
    EXPECT_EQ(data()->taskInfos[0].tasks[0].taskstatus, kTaskCompleted);
    EXPECT_EQ(effectsPlayed("sound/coin_update1.ogg"), 0) << "no coins sound for coins not paid";
    // The opener is called after a failed claim as well, so a call does not mean that coins were
    // paid.
    EXPECT_EQ(m_owner->calls, 1);
    // The player is told, briefly, over the board; the notice takes no touch and goes by itself.
    EXPECT_EQ(AxNotice::currentText(), AxInterNational::instance()->getString("save_failed"));
    // Without this, a missing text could pass the comparison above, with both sides empty.
    EXPECT_FALSE(AxNotice::currentText().empty());
    tap(board->getRow(0)->getClaimButton());
    EXPECT_EQ(goldOnDisk(), gold + 20) << "once the save can be written, the claim pays";
    seconds(AxNotice::kSeconds + 0.5f);
    EXPECT_EQ(AxNotice::current(), nullptr);
}

TEST_F(TaskBoard, AClaimWhoseTaskIsGoneChangesNothingButRefreshes) {
    AxTaskLayer* board = show(AxTaskLayer::create());
    AxTaskItemLayer* row = board->getRow(3);
    TxTaskInfo stale = data()->taskInfos[3];
    stale.tasks[0] = {4242, 7, 999, kTaskCompleted};  // a task the save does not hold
    // Only the row gets the stale task; the shared data still holds 1300. Marked completed, the
    // task enables the button, so the tap reaches the claim itself.
    row->setTaskInfo(stale);
    ASSERT_TRUE(row->getClaimButton()->isEnabled());
    const int gold = goldOnDisk();
    tap(row->getClaimButton());
    EXPECT_EQ(goldOnDisk(), gold);
    EXPECT_EQ(m_owner->calls, 1) << "the callbacks still run";
    EXPECT_EQ(row->getCurrentTaskId(), 1300) << "the row shows the save's task again";
    EXPECT_FALSE(row->getClaimButton()->isEnabled());
}

TEST_F(TaskBoard, TheCloseButtonOverAScrolledAwayRowClosesAndPaysNothing) {
    data()->setUnlockCharacter(0, 1);  // row 0 has a claimable task
    AxTaskLayer* board = show(AxTaskLayer::create());
    const engine::RefPtr<AxTaskLayer> held(board);  // read after its close button let it go
    const engine::MenuItemSprite* claim = board->getRow(0)->getClaimButton();
    const engine::MenuItemSprite* close = board->getCloseButton();
    ASSERT_TRUE(claim->isEnabled());

    // Scroll row 0 up out of the view until its claim button lies under the close button.
    engine::ScrollView* view = board->getScrollView();
    // The distance between the two centres, added to the content offset, moves the rows by just
    // that much. The asserts below confirm that the view took the offset as given.
    const float lift = centreOf(close).y - centreOf(claim).y;
    view->setContentOffset(view->getContentOffset() + engine::Vec2{0, lift});
    const engine::Vec2 at{centreOf(close).x, centreOf(close).y};
    ASSERT_LT(std::abs(centreOf(claim).y - at.y), 1.f);
    ASSERT_TRUE(claim->boundingBox().containsPoint(claim->getParent()->convertToNodeSpace(at)))
        << "the hidden claim button lies under the tap";

    // The opener is paused first, so that its running timers at the end prove that closing resumed
    // them.
    m_sample->pauseSchedulerAndActions();  // as a match paused under the board
    const int gold = goldOnDisk();
    tapAt(at);
    EXPECT_EQ(board->getParent(), nullptr) << "the close button took the tap";
    EXPECT_EQ(goldOnDisk(), gold);
    EXPECT_EQ(data()->taskInfos[0].tasks[0].taskstatus, kTaskCompleted);
    EXPECT_EQ(m_owner->calls, 0);
    // peekInstance only looks, where sharedInstance would make the engine and spoil the check.
    EXPECT_EQ(gbox2d::GB2Engine::peekInstance(), nullptr) << "no match runs: no physics engine is made";
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isTargetPaused(m_sample))
        << "the opener's timers run again";
}

TEST_F(TaskBoard, ClosingOverAPausedMatchResumesItsPhysics) {
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::sharedInstance();
    physics->pause();
    AxTaskLayer* board = show(AxTaskLayer::create());
    tap(board->getCloseButton());
    EXPECT_FALSE(physics->isPaused());
    // The engine is shared by the whole process: left alive, it would break the test above that
    // expects none, should that run later.
    physics->deleteME();
}

TEST_F(TaskBoard, ATapOverAHiddenRowBelowTheViewReachesNothing) {
    data()->setWinBallStatus(8, 1);  // row 8 has a claimable task, below the rows shown at first
    AxTaskLayer* board = show(AxTaskLayer::create());
    const engine::MenuItemSprite* claim = board->getRow(8)->getClaimButton();
    // The button must be enabled, or a tap that wrongly reached it would pay nothing either and
    // the test would prove nothing.
    ASSERT_TRUE(claim->isEnabled());
    // The view's centre less half its height is its lower edge; the button's centre has to lie
    // below that.
    ASSERT_LT(centreOf(claim).y, centreOf(board->getScrollView()).y - AxTaskLayer::kViewHeight / 2)
        << "the row starts below the visible window";
    const int gold = goldOnDisk();
    tap(claim);
    EXPECT_EQ(goldOnDisk(), gold);
    EXPECT_EQ(data()->taskInfos[8].tasks[0].taskstatus, kTaskCompleted);
}

}  // namespace
}  // namespace rewards_tests

/*
 * Builds one row of the task board, fills it from a `TxTaskInfo` and handles its claim button.
 * `setTaskInfo` copies the info, lets `setCurrTaskStatus` pick the current task, then writes the
 * texts from that task through `currentTask`. A claim takes the same path: `onClickGet` asks
 * `AxPayment` to pay, refills the row from the shared `AxPublicData`, and calls the board last.
 * `init` has to succeed before the other methods run, because they use the labels and the stamp
 * without a null check.
 */
#include "Scenes/Rewards/AxTaskItemLayer.h"

#include <algorithm>
#include <string>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Data/TxTaskCatalogue.h"
#include "SDK/Cores/AxGameUtils.h"
#include "Scenes/Rewards/AxVisibleAreaMenu.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"

namespace {

const engine::Color3B kInk{60, 12, 5};

}  // namespace

AxTaskItemLayer* AxTaskItemLayer::create() {
    return engine::createAutoreleased<AxTaskItemLayer>();
}

bool AxTaskItemLayer::init() {
    if (!engine::Layer::init()) return false;
    m_pBackground = AxGameUtils::createSprite("tasklayer_itembg.png");
    // The background is the one picture the row cannot do without: its size becomes the row's
    // content size below.
    if (!m_pBackground) return false;
    m_pBackground->setAnchorPoint({0, 0});
    m_pBackground->setPosition(0, 0);
    addChild(m_pBackground);
    setContentSize(m_pBackground->getContentSize());

    m_pCoinIcon = AxGameUtils::createSprite("tasklayer_rewardcoins.png");
    m_pCoinIcon->setAnchorPoint({0, 0.5f});
    m_pCoinIcon->setPosition(10, 22);
    addChild(m_pCoinIcon);
    m_pReward = AxGameUtils::createLabelAtlas("", "tasklayer/axTasklayer_num2.png", 18, 26, '+');
    m_pReward->setAnchorPoint({0, 0.5f});
    m_pReward->setPosition(50, 22.5f);
    // The number hangs on the icon, so its position is measured from the icon, and `setTaskInfo`
    // hides both by hiding the icon.
    m_pCoinIcon->addChild(m_pReward);

    m_pText = engine::LabelTTF::create("", "", 20, {466, 0}, engine::TextHAlignment::Left,
                                       engine::TextVAlignment::Top);
    m_pText->setColor(kInk);
    m_pText->setAnchorPoint({0, 0.5f});
    m_pText->setPosition(40, 73);
    addChild(m_pText);

    m_pRowNumber = AxGameUtils::createLabelAtlas("", "tasklayer/axTasklayer_num1.png", 18, 21, '+');
    m_pRowNumber->setAnchorPoint({0.5f, 0.5f});
    m_pRowNumber->setPosition(16, 86);
    m_pRowNumber->setRotation(-45);
    addChild(m_pRowNumber);

    m_pProgress = engine::LabelTTF::create("", "", 30, {0, 0}, engine::TextHAlignment::Right);
    m_pProgress->setColor(kInk);
    // Anchored at the right edge, so "3/10" and "12/10" both end at x 500.
    m_pProgress->setAnchorPoint({1, 0.5f});
    m_pProgress->setPosition(500, 22);
    addChild(m_pProgress);

    m_pStamp = AxGameUtils::createSprite("tasklayer_completed.png");
    // The claim button gets this same spot; `setCurrTaskStatus` shows at most one of the two.
    m_pStamp->setPosition(620, 50);
    addChild(m_pStamp);

    m_pClaimMenu = AxVisibleAreaMenu::create();
    m_pClaimMenu->setPosition(0, 0);
    m_pClaimMenu->setTouchPriority(kClaimPriority);
    addChild(m_pClaimMenu);
    m_pClaimButton = AxGameUtils::createMenuItemSprite(
        "tasklayer_get.png", "tasklayer_get_clicked.png", "tasklayer_get_disabled.png", this,
        menu_selector(AxTaskItemLayer::onClickGet), m_pClaimMenu, 1.f);
    if (m_pClaimButton) m_pClaimButton->setPosition(620, 50);
    return true;
}

void AxTaskItemLayer::setCallBack(engine::Ref* target, engine::SEL_MenuHandler handler) {
    m_callback = {target, handler};
}

void AxTaskItemLayer::setVisibleArea(engine::Node* window, const engine::Size& size) {
    m_pClaimMenu->setVisibleArea(window, size);
}

const TxTaskBaseInfo* AxTaskItemLayer::currentTask() const {
    // The pointer leads into the row's own copy, so the next `setTaskInfo` changes what it points
    // to. The index stays inside the array because `setCurrTaskStatus` caps its count.
    return m_nCurrentIndex >= 0 ? &m_taskInfo.tasks[m_nCurrentIndex] : nullptr;
}

void AxTaskItemLayer::setCurrTaskStatus() {
    // The cap keeps the loop inside the fixed array if `taskcount` is larger than it.
    const int count = std::min(m_taskInfo.taskcount, kTasksPerType);
    // A type without rows (its query failed) has no current task: nothing to claim and no stamp.
    m_nCurrentIndex = -1;
    m_nCurrentTaskId = 0;
    bool allClaimed = false;
    // The first unclaimed task wins: with claimed, claimed, unfinished, completed the index is 2,
    // and the completed task at 3 waits its turn.
    for (int i = 0; i < count; ++i) {
        if (m_taskInfo.tasks[i].taskstatus != kTaskClaimed) {
            m_nCurrentIndex = i;
            break;
        }
    }
    // With everything claimed the last task stays current (index 2 of 3), so the row keeps a text
    // and a progress beside the stamp.
    if (m_nCurrentIndex < 0 && count > 0) {
        m_nCurrentIndex = count - 1;
        allClaimed = true;
    }
    const TxTaskBaseInfo* task = currentTask();
    if (task) m_nCurrentTaskId = task->taskid;
    if (m_pClaimButton) {
        m_pClaimButton->setVisible(task && !allClaimed);
        // An unfinished task shows its button switched off; only a completed one can be pressed.
        m_pClaimButton->setEnabled(task && !allClaimed && task->taskstatus == kTaskCompleted);
    }
    m_pStamp->setVisible(allClaimed);
}

void AxTaskItemLayer::setTaskInfo(const TxTaskInfo& info) {
    m_taskInfo = info;
    // This goes before the texts, because `currentTask` would otherwise use the index picked for
    // the previous info.
    setCurrTaskStatus();
    // Types count from 0 and rows from 1, so type 0 shows "1".
    m_pRowNumber->setString(std::to_string(m_taskInfo.tasktype + 1));
    const TxTaskBaseInfo* task = currentTask();
    m_pCoinIcon->setVisible(task != nullptr);
    m_pText->setString(task ? task_catalogue::formatTaskText(m_taskInfo, *task) : "");
    m_pReward->setString(task ? std::to_string(task->taskreward) : "");
    setCurrTaskCount();
}

void AxTaskItemLayer::setCurrTaskCount() {
    const TxTaskBaseInfo* task = currentTask();
    const int type = m_taskInfo.tasktype;
    // The type indexes the counter table below, so one outside its range leaves the progress
    // empty.
    if (!task || type < 0 || type >= settings::kTaskTypeCount) {
        m_pProgress->setString("");
        return;
    }
    const int counter = settings::get(*settings::kTaskCounters[type]);
    m_pProgress->setString(std::to_string(counter) + "/" + std::to_string(task->taskdest));
}

void AxTaskItemLayer::onClickGet(engine::Ref*) {
    const int type = m_taskInfo.tasktype;
    bool due = false;
    for (int i = 0; i < m_taskInfo.taskcount && i < kTasksPerType; ++i)
        due |= m_taskInfo.tasks[i].taskid == m_nCurrentTaskId &&
               m_taskInfo.tasks[i].taskstatus == kTaskCompleted;
    // `claimTask` runs only if the row's copy holds the current task as completed. A press that
    // was not due pays nothing and also clears an earlier failure.
    m_bLastClaimFailed = due && !AxPayment::claimTask(type, m_nCurrentTaskId);
    // Paid or not, the row shows what the save now holds.
    AxPublicData* data = AxPublicData::instance();
    if (type >= 0 && type < data->taskTypeCount) setTaskInfo(data->taskInfos[type]);
    // The board is called last, so it reads the refreshed task and the result of this claim from
    // the row.
    m_callback(this);
}

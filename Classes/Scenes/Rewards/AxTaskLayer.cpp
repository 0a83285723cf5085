/*
 * Builds a scrolling board with a row for each task type and passes every claim on to the opener.
 * A row carries out its claim itself and then calls the board, which plays the sound, renews the
 * coin row and calls the opener. The rows are filled from AxPublicData once, while building;
 * afterwards only the claimed row and the coin row are renewed.
 */
#include "Scenes/Rewards/AxTaskLayer.h"

#include "Data/AxPublicData.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "Scenes/Rewards/AxTaskItemLayer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

namespace {

constexpr int kCoinsTaskType = 4;
constexpr float kViewX = 45.f, kViewY = 30.f;
constexpr int kRowsAboveStart = 6;  // the initial offset shows the top rows
constexpr float kStartExtra = 40.f;

}  // namespace

AxTaskLayer* AxTaskLayer::create() {
    return engine::createAutoreleased<AxTaskLayer>();
}

void AxTaskLayer::build() {
    m_pBackground = addCentred(this, AxGameUtils::createSprite("tasklayer_bg.png"));
    if (!m_pBackground) return;
    const engine::Rect bg = m_pBackground->boundingBox();

    engine::Menu* menu = addTouchMenu(kMenuPriority);
    m_pCloseButton =
        AxGameUtils::createMenuItemSprite("tasklayer_close.png", "tasklayer_close_clicked.png", this,
                                          menu_selector(AxTaskLayer::onClickClose), menu, 1.f);
    if (m_pCloseButton) {
        const engine::Size s = m_pCloseButton->getContentSize();
        m_pCloseButton->setPosition(bg.getMaxX() - s.width - 10, bg.getMaxY() - s.height);
    }

    AxPublicData* data = AxPublicData::instance();
    engine::Layer* container = engine::Layer::create();
    container->setPosition(0, 0);
    float y = 0, rowWidth = 0, rowHeight = 0;
    // Rows are stacked upwards from y 0, so the loop runs from the last type to the first and type
    // 0 ends on top. A row that cannot be made leaves no hole, as `y` moves on only for a placed
    // row; its entry in `m_pRows` stays null.
    for (int t = data->taskTypeCount - 1; t >= 0; --t) {
        AxTaskItemLayer* row = AxTaskItemLayer::create();
        if (!row) continue;
        row->setPosition(0, y);
        row->setCallBack(this, menu_selector(AxTaskLayer::callbackClickGet));
        row->setTaskInfo(data->taskInfos[t]);
        container->addChild(row);
        m_pRows[t] = row;
        rowWidth = row->getContentSize().width;
        rowHeight = row->getContentSize().height;
        y += rowHeight + kRowGap;
    }
    // Takes off the gap added after the topmost row: ten rows of 100 bring `y` to 1080, and the
    // content is 1072 high.
    container->setContentSize({rowWidth, y - kRowGap});

    const engine::Size viewSize{rowWidth, kViewHeight};
    m_pScrollView = engine::ScrollView::create(viewSize, container);
    m_pScrollView->setDirection(engine::ScrollViewDirection::Vertical);
    m_pScrollView->setPosition(kViewX, kViewY);
    m_pScrollView->setTouchPriority(kMenuPriority);
    m_pScrollView->setTouchEnabled(true);
    m_pScrollView->setDelegate(this);
    m_pBackground->addChild(m_pScrollView);
    // A negative offset moves the content down and so brings its upper part into view. Rows 100
    // high give -640.
    m_pScrollView->setContentOffset({0, -(kRowsAboveStart * rowHeight + kStartExtra)}, false);
    // The area is tied to the scroll view, which stays in place, and not to the container, which
    // moves with the rows.
    for (AxTaskItemLayer* row : m_pRows)
        if (row) row->setVisibleArea(m_pScrollView, viewSize);
}

void AxTaskLayer::onEnterTransitionDidFinish() {
    AxRewardPanel::onEnterTransitionDidFinish();
    AxGameCenter::getInstance()->hideBanner();
}

void AxTaskLayer::onExit() {
    // Brings back the banner hidden when the entrance finished, whichever way the board leaves the
    // stage.
    AxGameCenter::getInstance()->showBanner(2, 0);
    AxRewardPanel::onExit();
}

AxTaskItemLayer* AxTaskLayer::getRow(int tasktype) const {
    return tasktype >= 0 && tasktype < 10 ? m_pRows[tasktype] : nullptr;
}

void AxTaskLayer::callbackClickGet(engine::Ref* sender) {
    auto* row = static_cast<AxTaskItemLayer*>(sender);
    // A claim that could not be saved paid nothing, so it gets no coin sound.
    if (!row->lastClaimFailed()) AxAudioManager::instance()->playGameEffect("sound/coin_update1.ogg");
    // The gold just received may have completed coin tasks.
    if (AxTaskItemLayer* coins = m_pRows[kCoinsTaskType]) {
        coins->setCurrTaskCount();
        coins->setTaskInfo(AxPublicData::instance()->taskInfos[kCoinsTaskType]);
    }
    // Uses `callOwner` and not `reportToOwner`, which would let only the first claim through.
    callOwner();
}

void AxTaskLayer::onClickClose(engine::Ref*) {
    // The board may sit over a paused match. Without a match there is no physics engine to wake.
    if (gbox2d::GB2Engine* physics = gbox2d::GB2Engine::peekInstance()) physics->resume();
    // Removal may drop the last reference to the board while this method is still running; this
    // one holds it until the end.
    engine::RefPtr<AxTaskLayer> self(this);
    // The parent has to be resumed before the removal, after which the board no longer has one.
    if (engine::Node* parent = getParent()) parent->resumeSchedulerAndActions();
    removeFromParentAndCleanup(true);
}

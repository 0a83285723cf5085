/*
 * Runs a timed offer to watch a video. build lays out the panel and starts the per-frame update,
 * which counts the time down until lapse ends the offer. A press on the button stops that clock
 * and waits for a notification, whose arrival marks the video watched and reports to the owner a
 * moment later. The checks on watched, hasReported and m_bWaiting keep a late press, notification
 * or back key from starting a second ending.
 */
#include "Scenes/Rewards/AxWatchVideoLayer.h"

#include <cstdio>

#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

namespace {

// A remainder this small counts as no time left, so float rounding cannot hold the offer open for
// one more frame.
constexpr float kDone = 0.000001f;

engine::NotificationCenter* notifications() {
    return engine::NotificationCenter::getInstance();
}

}  // namespace

AxWatchVideoLayer* AxWatchVideoLayer::create() {
    return engine::createAutoreleased<AxWatchVideoLayer>();
}

void AxWatchVideoLayer::onEnter() {
    AxRewardPanel::onEnter();
    setKeypadEnabled(true);
}

void AxWatchVideoLayer::build() {
    m_pBackground = addCentred(this, AxGameUtils::createSprite("common/axWatchvideobg.png"));
    // Without the background nothing more is built and the countdown never starts, but the back
    // key can still end the offer.
    if (!m_pBackground) return;
    const engine::Size bg = m_pBackground->getContentSize();
    const engine::Rect rect = m_pBackground->boundingBox();

    float descHeight = 0;
    if (engine::Sprite* desc = AxGameUtils::createSprite("videodesc.png")) {
        descHeight = desc->getContentSize().height;
        desc->setPosition(bg.width / 2, bg.height - descHeight / 2 - 30);
        m_pBackground->addChild(desc);
    }

    engine::Menu* menu = addTouchMenu(getLayerTouchPriority());
    m_pWatchButton =
        AxGameUtils::createMenuItemSprite("btn_watch.png", "btn_watch_clicked.png", this,
                                          menu_selector(AxWatchVideoLayer::onClickWatch), menu, 1.f);
    if (m_pWatchButton)
        m_pWatchButton->setPosition(rect.getMidX(),
                                    rect.getMinY() + m_pWatchButton->getContentSize().height / 2 + 20);

    const engine::Vec2 barAt{bg.width / 2, bg.height - descHeight - 60};
    if (engine::Sprite* frame = AxGameUtils::createSprite("common/axWatchvideobarbg.png")) {
        frame->setPosition(barAt);
        m_pBackground->addChild(frame);
    }
    if (engine::Sprite* mask = AxGameUtils::createSprite("common/axWatchvideobarmask.png")) {
        m_pBar = engine::ProgressTimer::create(mask);
        m_pBar->setType(engine::ProgressTimer::Type::Bar);
        m_pBar->setBarChangeRate({1, 0});
        m_pBar->setMidpoint({1, 0});
        m_pBar->setPosition(barAt);
        // Starts full because the bar shows the time left: update brings it to 40 when 2 of the 5
        // seconds remain.
        m_pBar->setPercentage(100);
        m_pBackground->addChild(m_pBar);
    }
    m_pLabel = engine::LabelTTF::create("0%", "", 20);
    m_pLabel->setPosition(barAt);
    m_pBackground->addChild(m_pLabel);

    scheduleUpdate();
}

void AxWatchVideoLayer::onExit() {
    unscheduleUpdate();
    // The observer's callback captures this panel, so it must be removed before the panel can go
    // away.
    stopObserving();
    AxRewardPanel::onExit();
}

void AxWatchVideoLayer::update(float dt) {
    m_fRemaining -= dt;
    if (m_fRemaining > kDone) {
        std::snprintf(m_szText, sizeof m_szText, "%.02f", m_fRemaining);
        if (m_pLabel) m_pLabel->setString(m_szText);
        if (m_pBar) m_pBar->setPercentage(m_fRemaining / kOfferSeconds * 100.f);
        return;
    }
    lapse();
}

// Clock and observer are stopped and watched is cleared before the owner is told, so its handler
// meets a finished offer.
void AxWatchVideoLayer::lapse() {
    unscheduleUpdate();
    stopObserving();
    m_fRemaining = 0;
    if (m_pBar) m_pBar->setPercentage(0);
    if (m_pWatchButton) m_pWatchButton->setEnabled(false);
    watched = false;
    reportToOwner();
}

void AxWatchVideoLayer::onClickWatch(engine::Ref*) {
    if (hasReported() || watched) return;
    unscheduleUpdate();
    // One observer per panel: a second press asks for the video again but cannot be paid twice.
    if (!m_bWaiting) {
        m_bWaiting = true;
        notifications()->addObserver(this, AxGameCenter::kVideoWatched,
                                     [this](engine::Ref* o) { cbClickWatch(o); });
    }
    AxGameCenter::getInstance()->showVideoAd(2);
}

void AxWatchVideoLayer::cbClickWatch(engine::Ref*) {
    if (watched || hasReported()) return;
    // Set before the delay, so a back key pressed during the 0.25 s cannot turn a watched video
    // into a lapsed offer.
    watched = true;
    stopObserving();
    scheduleOnce([this](float dt) { callbackWatch(dt); }, kReportDelay, "callbackWatch");
}

void AxWatchVideoLayer::callbackWatch(float) {
    reportToOwner();
}

void AxWatchVideoLayer::keyBackClicked() {
    // Turning the offer down; once the video was watched its reward is on its way.
    if (watched || hasReported()) return;
    lapse();
}

// The flag lets this run from lapse and again from onExit, or with no press at all, and still
// remove the observer just once.
void AxWatchVideoLayer::stopObserving() {
    if (!m_bWaiting) return;
    m_bWaiting = false;
    notifications()->removeObserver(this, AxGameCenter::kVideoWatched);
}

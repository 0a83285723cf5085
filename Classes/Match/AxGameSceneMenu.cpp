// The match's controls above the court: the auto toggle, pause, the task board and the lucky
// turntable with its countdown, the banner and the first-play tip.
#include <cstdio>
#include <ctime>
#include <string>

#include "Match/AxKeyBindings.h"

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchBanner.h"
#include "Match/AxOnlineRules.h"
#include "Match/AxPersonSeat.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxInterNational.h"
#include "Scenes/Rewards/AxGameTurntableLayer.h"
#include "Scenes/Rewards/AxTaskLayer.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

namespace {
// Lays out the controls, answers their clicks and runs the wait between turntable spins. The wait
// and the spin count come from the settings through initTurntableTime, live in m_nTurntableTime
// and m_nTurntableCount, and go back to the settings after a spin. The task board and the wheel
// follow one pattern: the click pauses the match, adds a tagged layer and hands it a callback that
// refreshes the controls. updateTurnTableTime counts the wait down and gives the button back at
// its end.
constexpr const char* kTurntableTimerKey = "updateTurnTableTime";
constexpr int kTurntableNewBlinkTag = 1;

// Minutes are not carried into hours: 125 seconds gives "02:05" and 3600 gives "60:00".
std::string minutesAndSeconds(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// std::tm counts years from 1900 and months from 0, while the settings hold calendar numbers,
// hence the added 1900 and 1. Any difference counts as another day, so a clock set back also fails
// the test.
bool storedDateIsToday(const std::tm& today) {
    return settings::get(settings::kTurntableYear) == today.tm_year + 1900 &&
           settings::get(settings::kTurntableMonth) == today.tm_mon + 1 &&
           settings::get(settings::kTurntableDay) == today.tm_mday;
}

// A new day: today's date, no spins yet, the first wait.
void startTurntableDay(const std::tm& today) {
    // Only the settings change here: m_nTurntableCount and m_nTurntableTime keep their values
    // until the caller reads them again.
    settings::set(settings::kTurntableYear, today.tm_year + 1900);
    settings::set(settings::kTurntableMonth, today.tm_mon + 1);
    settings::set(settings::kTurntableDay, today.tm_mday);
    settings::set(settings::kTurntableCount, 0);
    settings::set(settings::kTurntableTimes, settings::turntableWaitDefault(0));
    settings::flush();
}
}  // namespace

// The controls are built in order, as the turntable button takes its height from the task icon
// above it. A control that cannot be created is skipped and the rest are still laid out.
void AxGameScene::initControlMenu() {
    const float W = m_winSize.width, H = m_winSize.height;
    m_pControlMenu = engine::Menu::create();
    engine::Menu* menu = m_pControlMenu;
    menu->setPosition(0.f, 0.f);
    addChild(menu, 1);

    // Player 1's auto switch belongs to the game against the computer or another machine: two
    // people at one keyboard each play their own side.
    const bool autoOffered = !isLocalTwoPlayerMatch();
    if (engine::Sprite* autoBackground = AxGameUtils::createSprite("automodebg.png")) {
        autoBackground->setPosition(W * 0.925f, H * 0.7f);
        autoBackground->setVisible(autoOffered);
        addChild(autoBackground, 1);
    }
    // The toggle starts in the state of m_bAutoMode. In a local two-player match it is still
    // created, but hidden along with its background.
    m_pAutoToggle =
        AxGameUtils::createMenuItemToggle("btn_auto_on.png", "btn_auto_off.png", this,
                                          menu_selector(AxGameScene::menuCallback), menu, 1.f, m_bAutoMode);
    if (m_pAutoToggle) {
        m_pAutoToggle->setPosition(W * 0.925f, H * 0.7f);
        m_pAutoToggle->setEnabled(false);  // until play starts
        m_pAutoToggle->setTag(kTagAutoToggle);
        m_pAutoToggle->setVisible(autoOffered);
    }

    if (engine::MenuItemSprite* pause =
            AxGameUtils::createMenuItemSprite("btn_pause.png", "btn_pause_clicked.png", this,
                                              menu_selector(AxGameScene::menuCallback), menu, 1.f)) {
        // Half the width plus 20 keeps the right edge 20 units inside the window, whatever the
        // image's width.
        pause->setPosition(W - pause->getContentSize().width / 2.f - 20.f, H * 0.91f);
        pause->setTag(kTagPauseButton);
    }

    constexpr float kIconScale = 0.8f;
    // Declared outside the if because the turntable button below needs it; it keeps its default
    // value when there is no task icon.
    engine::Size taskSize;
    if (engine::MenuItemSprite* task =
            AxGameUtils::createMenuItemSprite("btn_taskicon.png", "btn_taskicon_clicked.png", this,
                                              menu_selector(AxGameScene::onClickTask), menu, kIconScale)) {
        taskSize = task->getContentSize();
        // The content size is the unscaled one, so it is multiplied by kIconScale: an icon 100
        // wide is drawn 80 wide, its centre goes to 60 and its left edge stays at 20.
        task->setPosition(taskSize.width * 0.5f * kIconScale + 20.f, H * 0.91f);
        // The badge is there from the start, hidden while nothing is claimable, so a task completed
        // during the match can show it.
        m_pTaskTips = AxGameUtils::createSprite("task_tips.png");
        if (m_pTaskTips) {
            // The badge is a child of the icon, so its place is given in the icon's unscaled size
            // and it shrinks with the icon.
            m_pTaskTips->setPosition(taskSize.width * 0.75f, taskSize.height * 0.25f);
            task->addChild(m_pTaskTips, 1);
            m_pTaskCountLabel = AxGameUtils::createLabelAtlas("0", "common/axTasknum.png", 18, 21, '+');
            if (m_pTaskCountLabel) {
                const engine::Size badge = m_pTaskTips->getContentSize();
                m_pTaskCountLabel->setAnchorPoint({0.5f, 0.5f});
                m_pTaskCountLabel->setPosition(badge.width / 2.f, badge.height / 2.f);
                m_pTaskTips->addChild(m_pTaskCountLabel);
            }
        }
        // Called by hand to set the badge's first count and visibility; the callback ignores its
        // sender, so null will do.
        callbackGetTaskRewards(nullptr);
    }

    m_pTurntableButton = AxGameUtils::createMenuItemSprite(
        "btn_turntable.png", "btn_turntable_clicked.png", "btn_turntable_disable.png", this,
        menu_selector(AxGameScene::onClickTurntable), menu, kIconScale);
    if (m_pTurntableButton) {
        const engine::Size size = m_pTurntableButton->getContentSize();
        // Half of each scaled height plus 20 leaves a gap of 20 under the task icon. With H 640
        // and both images 100 high, that is 582.4 - 40 - 20 - 40 = 482.4.
        m_pTurntableButton->setPosition(
            size.width * 0.5f * kIconScale + 20.f,
            H * 0.91f - taskSize.height * 0.5f * kIconScale - 20.f - size.height * 0.5f * kIconScale);
        // Disabled until updateTurnTableTime finds the wait over.
        m_pTurntableButton->setEnabled(false);

        // The first text is taken from m_nTurntableTime, so initTurntableTime has to run before
        // this for the label to open on the stored wait.
        m_pTurntableTimeLabel = engine::LabelTTF::create(minutesAndSeconds(m_nTurntableTime), "", 22.f);
        if (m_pTurntableTimeLabel) {
            m_pTurntableTimeLabel->setHorizontalAlignment(engine::TextHAlignment::Center);
            m_pTurntableTimeLabel->setVerticalAlignment(engine::TextVAlignment::Center);
            m_pTurntableTimeLabel->setColor({255, 0, 0});
            // Anchored by its top centre at the button's bottom edge, the time hangs below the
            // icon.
            m_pTurntableTimeLabel->setAnchorPoint({0.5f, 1.f});
            m_pTurntableTimeLabel->setPosition(size.width * 0.5f, 0.f);
            m_pTurntableButton->addChild(m_pTurntableTimeLabel, 1);
        }
        m_pTurntableNew = AxGameUtils::createSprite("turntable_new.png");
        if (m_pTurntableNew) {
            m_pTurntableNew->setPosition(size.width * 0.75f, size.height * 0.1f);
            m_pTurntableNew->setVisible(false);
            m_pTurntableButton->addChild(m_pTurntableNew, 1);
        }
    }

    // The first-play tip belongs to the game against the computer; two players get their keys. A
    // match watched again needs neither.
    if (isComputer(2)) {
        // This branch does not look at m_watch; showTips itself turns away a match that is not the
        // player's own.
        showTips();
    } else if (!m_watch) {
        showTwoPlayerKeys();
    }
}

namespace {

// Joins the keys bound to one control in their stored order, so two keys read "A/B"; a control
// without keys gives an empty string.
std::string keysOf(const AxKeyBindings& b, AxControl control) {
    std::string text;
    for (engine::KeyCode key : b.keys[static_cast<int>(control)]) {
        if (!text.empty()) text += "/";
        text += keyName(key);
    }
    return text;
}

}  // namespace

void AxGameScene::showTwoPlayerKeys() {
    // Each player's keys over its own 1P or 2P, under the score board, on two lines: both fit their
    // half of the screen.
    for (int player = 1; player <= 2; ++player) {
        // Players are numbered from 1, their bindings from 0.
        const AxKeyBindings& b = m_keyBindings[player - 1];
        // With the keys A, D, W, S and F, the lines read "A D move, W jump" and "S swing, F
        // skill".
        const std::string text = keysOf(b, AxControl::Left) + " " + keysOf(b, AxControl::Right) + " move, " +
                                 keysOf(b, AxControl::Jump) + " jump\n" + keysOf(b, AxControl::Swing) +
                                 " swing, " + keysOf(b, AxControl::Skill) + " skill";
        engine::LabelTTF* tip = engine::LabelTTF::create(text, "", 20.f);
        // A tip that fails is skipped alone, so the other player still gets one.
        if (!tip) continue;
        tip->setHorizontalAlignment(engine::TextHAlignment::Center);
        tip->setName(player == 1 ? "keys1" : "keys2");
        tip->setColor({255, 255, 255});
        // On a dark plate: the crowd behind is as busy as the text.
        const engine::Size size = tip->getContentSize();
        if (engine::LayerColor* plate =
                engine::LayerColor::create({0, 0, 0, 150}, size.width + 24.f, size.height + 12.f)) {
            // The plate is 24 wider and 12 higher than the text, so this offset leaves an even
            // margin of 12 at the sides and 6 above and below. Its order of -1 draws it behind the
            // text.
            plate->setPosition(-12.f, -6.f);
            tip->addChild(plate, -1);
        }
        // Without this the fade would reach the text but not the plate, which is its child.
        tip->setCascadeOpacityEnabled(true);
        tip->setPosition(m_winSize.width * (player == 1 ? 0.28f : 0.72f), m_winSize.height * 0.8f);
        addChild(tip, 1003);
        tip->runAction(engine::Sequence::create(engine::DelayTime::create(6.f), engine::FadeOut::create(0.5f),
                                                engine::RemoveSelf::create()));
    }
}

// The pause button and the auto toggle share this callback and are told apart by tag. Pause takes
// the same path as the back key, so the checks in keyBackClicked hold for both.
void AxGameScene::menuCallback(engine::Ref* sender) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == kTagPauseButton) {
        keyBackClicked();
    } else if (tag == kTagAutoToggle) {
        // The switch is the left seat's: it flips at the start of the next tick.
        if (AxPersonSeat* person = personSeat(1)) person->tap(kSeatAuto);
    }
}

void AxGameScene::onClickTask(engine::Ref*) {
    if (!isOwnMatch()) return;
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    // The match is paused before the board exists, so the failure path below has to resume it.
    pauseMatch();
    AxTaskLayer* board = AxTaskLayer::create();
    if (!board) {
        resumeMatch();
        return;
    }
    board->setCallBack(this, menu_selector(AxGameScene::callbackGetTaskRewards));
    // The tag matters: keyBackClicked finds the board by it, and removeChild resumes the match
    // when a child with this tag leaves.
    addChild(board, 2000, kTagTaskBoard);
}

// Serves both as the board's callback and as a plain refresh after a wheel closes. The count label
// is a child of the badge, so without a badge there is nothing to update.
void AxGameScene::callbackGetTaskRewards(engine::Ref*) {
    if (!m_pTaskTips) return;
    const int count = AxPublicData::instance()->getCompletedTaskCount();
    m_pTaskTips->setVisible(count >= 1);
    if (m_pTaskCountLabel) {
        m_pTaskCountLabel->setVisible(count >= 1);
        m_pTaskCountLabel->setString(std::to_string(count));
    }
}

void AxGameScene::onClickTurntable(engine::Ref*) {
    if (!isOwnMatch()) return;
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    // One spin per wait: the button comes back only when the wheel closes without a spin.
    if (m_pTurntableButton) m_pTurntableButton->setEnabled(false);
    pauseMatch();
    AxGameTurntableLayer* wheel = AxGameTurntableLayer::create();
    if (!wheel) {
        resumeMatch();
        // No wheel opened, so the wait already served is not lost.
        if (m_pTurntableButton) m_pTurntableButton->setEnabled(true);
        return;
    }
    wheel->setCallBack(this, menu_selector(AxGameScene::callbackGetTurntableRewards));
    addChild(wheel, 2000, kTagTurntable);
}

// Reached from the wheel and also from keyBackClicked, which passes the open wheel. A sender that
// is no wheel is treated as one closed without a spin.
void AxGameScene::callbackGetTurntableRewards(engine::Ref* layer) {
    // The wheel's removal resumes the match too; the second call does nothing, as resumeMatch
    // returns when the match is not paused.
    resumeMatch();
    auto* wheel = dynamic_cast<AxGameTurntableLayer*>(layer);
    if (wheel && wheel->spun) {
        // Only a result above 0 raises the count, but any spin leads on to the countdown below.
        if (wheel->result > 0) {
            ++m_nTurntableCount;
            settings::set(settings::kTurntableCount, m_nTurntableCount);
        }
        const std::tm today = AxClock::localNow();
        if (storedDateIsToday(today)) {
            m_nTurntableCount = settings::get(settings::kTurntableCount);
            m_nTurntableTime = settings::turntableWaitDefault(m_nTurntableCount);
            settings::set(settings::kTurntableTimes, m_nTurntableTime);
            settings::flush();
        } else {
            // Past midnight the new day starts its count; the running countdown keeps its value.
            startTurntableDay(today);
        }
        // Runs once a second under a key, by which updateTurnTableTime stops it.
        schedule([this](float dt) { updateTurnTableTime(dt); }, 1.f, kTurntableTimerKey);
    } else if (m_pTurntableButton) {
        m_pTurntableButton->setEnabled(true);
    }
    callbackGetTaskRewards(nullptr);
}

void AxGameScene::initTurntableTime() {
    // The wheel's wait and its day are this save's: an online match leaves them as they are.
    if (isOnlineMatch(*this)) return;
    const std::tm today = AxClock::localNow();
    // A match watched again shows the wheel's wait as it stands, and starts no day of it.
    if (!storedDateIsToday(today) && isOwnMatch()) startTurntableDay(today);
    m_nTurntableCount = settings::get(settings::kTurntableCount);
    m_nTurntableTime =
        settings::get(settings::kTurntableTimes, settings::turntableWaitDefault(m_nTurntableCount));
}

// One call takes one second off the wait. In the tutorial, or in a match that is not the player's
// own, the wait stands still.
void AxGameScene::updateTurnTableTime(float) {
    if (m_bTutorial || !isOwnMatch()) return;
    // A wait of 2 drops to 1 and shows "00:01"; a wait of 1 drops to 0 and ends. The first test
    // catches a wait already at 0, which would otherwise go negative and never match.
    if (m_nTurntableTime < 1 || --m_nTurntableTime == 0) {
        unschedule(kTurntableTimerKey);
        if (m_pTurntableButton) m_pTurntableButton->setEnabled(true);
        if (m_pTurntableTimeLabel) m_pTurntableTimeLabel->setVisible(false);
        // The tag lookup keeps a second blink from being started on top of a running one.
        if (m_pTurntableNew && !m_pTurntableNew->getActionByTag(kTurntableNewBlinkTag)) {
            m_pTurntableNew->setVisible(true);
            engine::Action* blink = engine::RepeatForever::create(
                engine::Sequence::create(engine::Blink::create(0.2f, 1), engine::DelayTime::create(0.3f)));
            blink->setTag(kTurntableNewBlinkTag);
            m_pTurntableNew->runAction(blink);
        }
        return;
    }
    if (m_pTurntableTimeLabel) {
        m_pTurntableTimeLabel->setString(minutesAndSeconds(m_nTurntableTime));
        m_pTurntableTimeLabel->setVisible(true);
    }
    if (m_pTurntableNew) {
        // The blink is stopped before the mark is hidden, since a running one would make it
        // visible again.
        m_pTurntableNew->stopAllActions();
        m_pTurntableNew->setVisible(false);
    }
}

void AxGameScene::showBanner() {
    match_banner::show();
}

void AxGameScene::hideBanner() {
    match_banner::hide();
}

void AxGameScene::showTips() {
    if (!settings::get(settings::kFirstPlay) || !isOwnMatch()) return;
    // Stored before it shows: a player who quits before it fades has still seen it.
    settings::set(settings::kFirstPlay, false);
    settings::flush();
    engine::Sprite* tip = AxGameUtils::createSprite("tipA.png");
    if (!tip) return;
    tip->setPosition(m_winSize.width - 230.f, m_winSize.height - 250.f);
    // Lets the fade below reach the text, which is a child of the bubble.
    tip->setCascadeOpacityEnabled(true);
    const engine::Size size = tip->getContentSize();
    if (engine::LabelTTF* text = engine::LabelTTF::create(
            AxInterNational::instance()->getString("first_play_tips"), "", 22.f, {147.f, 60.f},
            engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        // Dark ink: the bubble is white.
        text->setColor({75, 21, 41});
        text->setPosition(size.width * 0.5f, size.height * 0.5f - 20.f);
        tip->addChild(text);
    }
    addChild(tip, 1);
    tip->runAction(engine::Sequence::create(engine::DelayTime::create(4.f), engine::FadeOut::create(0.5f),
                                            engine::RemoveSelf::create()));
}

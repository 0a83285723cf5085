/*
 * Builds the title screen and answers its buttons. init() lays out the background and menu once;
 * the steps tied to being on stage (logo, back key, music, banner, sign-in observer) run in
 * onEnter() and onEnterTransitionDidFinish(), and onExit() takes the banner and the observers down
 * again. Pop-ups share the tag kPopupTag, by which a button sees that one is already open and the
 * back key finds what to close. Two flags guard the start buttons: leaving, set once the fade to
 * the role screen begins, and startEnabled, dropped for half a second after the back key asks for
 * the exit screen.
 */
#include "Scenes/Home/AxHomeScene.h"

#include "Match/AxMatchSetup.h"
#include "engine/nodes/label_bmfont.h"

#include "Data/AxPayment.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxMatchBanner.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxHelpLayer.h"
#include "Scenes/AxScreenParts.h"
#include "Scenes/AxTaskBoard.h"
#include "Scenes/Home/AxHomeVideoGate.h"
#include "Scenes/Home/AxOnlineLayer.h"
#include "Scenes/Home/AxRecordsLayer.h"
#include "Scenes/Options/AxOptionsLayer.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/transition.h"
#include "engine/ui/menu.h"

namespace {

// The same number goes to the calls that ask whether more games or a video exist and to the calls
// that show them, so a button is offered for the place it will open.
constexpr int kPlacement = 2;
constexpr float kMargin = 20.f;
constexpr float kFadeSeconds = 1.f;
constexpr const char* kClick = "sound/normalClick.ogg";

void click() {
    AxAudioManager::instance()->playGameEffect(kClick);
}

// A null node measures as a default Size, so layout code can ask without checking first.
engine::Size sizeOf(const engine::Node* node) {
    return node ? node->getContentSize() : engine::Size{};
}

// The buttons down the left edge: each hangs a margin in from the edge and below its fraction of the
// screen's height.
void placeOnLeftEdge(engine::Node* item, const engine::Size& win, float heightFraction) {
    const engine::Size s = sizeOf(item);
    // Positions are button centres, hence the half sizes. With a 100 x 80 button, a 640 high
    // window and a fraction of 0.825: x = 20 + 50 = 70, y = 528 - 20 - 40 = 468, which puts its
    // top edge at 508.
    item->setPosition(kMargin + s.width / 2.f, win.height * heightFraction - kMargin - s.height / 2.f);
}

}  // namespace

engine::Scene* AxHomeScene::createScene() {
    return screen::sceneOf(create());
}

AxHomeScene* AxHomeScene::create() {
    return engine::createAutoreleased<AxHomeScene>();
}

// The menu is built here and not in onEnter(), which can run again for the same layer and would
// add a second set of buttons.
bool AxHomeScene::init() {
    if (!Layer::init()) return false;
    leaving = false;
    startEnabled = true;
    screen::addBackground(this, "mainlayer/axMainlayerbg.png", "mainlayer/axMainlayerbgsmall.png");
    addMenu();
    return true;
}

// Each button is skipped when it cannot be created, and the layout copes: help leaves a fallback
// position for its neighbours. The options button is the exception, since it is placed from the
// task button and is not made without it.
void AxHomeScene::addMenu() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, the item positions below can be given in window coordinates.
    menu->setPosition(0.f, 0.f);
    // At the pop-ups' z-order, before them: help and the task board draw over the buttons.
    addChild(menu, 0);

    if (engine::MenuItemSprite* start =
            AxGameUtils::createMenuItemSprite("btn_start.png", "btn_start_clicked.png", this,
                                              menu_selector(AxHomeScene::onClickStart), menu, 1.f)) {
        start->setName("start");
        start->setKeyboardDefault(true);
        start->setPosition(win.width * 0.7f, win.height * 0.325f);
        // One pulse takes 0.4 s, down to 0.9 and back to 1. Ending on full size lets the next
        // round start without a jump.
        start->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.f))));
    }
    // A match against a second player at this machine, under the one against the computer.
    if (engine::LabelBMFont* label = engine::LabelBMFont::create("2 PLAYERS", "readyFont/readyfont.fnt")) {
        label->setScale(0.55f);
        // This item is built by hand and not by the helper that is handed the menu, so it needs
        // its own addChild() below.
        engine::MenuItemLabel* two =
            engine::MenuItemLabel::create(label, this, menu_selector(AxHomeScene::onClickTwoPlayers));
        two->setName("two_players");
        two->setPosition(win.width * 0.7f, win.height * 0.13f);
        menu->addChild(two);
    }

    engine::MenuItemSprite* help = AxGameUtils::createMenuItemSprite(
        "btn_help.png", "btn_help_clicked.png", this, menu_selector(AxHomeScene::onClickHelp), menu, 1.f);
    // Starts as the bare corner point, so the task and options buttons still have a place to be
    // measured from when help could not be made.
    engine::Vec2 helpAt{win.width - kMargin, win.height - kMargin};
    if (help) {
        help->setName("help");
        const engine::Size s = sizeOf(help);
        helpAt = {win.width - kMargin - s.width / 2.f, win.height - kMargin - s.height / 2.f};
        help->setPosition(helpAt);
    }

    if (engine::MenuItemSprite* task =
            AxGameUtils::createMenuItemSprite("btn_taskicon1.png", "btn_taskicon1.png", this,
                                              menu_selector(AxHomeScene::onClickTask), menu, 0.8f)) {
        task->setName("task");
        // Takes off a whole task width, which equals half of help plus half of task when both are
        // equally wide. With 80 wide buttons and help centred at 1076, task lands at 976: its
        // right edge is at 1016 and help's left edge at 1036, a gap of kMargin.
        task->setPosition(helpAt.x - kMargin - sizeOf(task).width, helpAt.y);
        const engine::Size s = sizeOf(task);
        // Button space starts at the lower left, so on a 100 x 100 button the badge sits at (75,
        // 25). If the task button is missing, m_taskBadge keeps its null pointers and refresh()
        // has nothing to update.
        m_taskBadge = screen::TaskBadge::addTo(task, {s.width * 0.75f, s.height * 0.25f}, 1.f);
        if (engine::MenuItemSprite* options =
                AxGameUtils::createMenuItemSprite("btn_options.png", "btn_options_clicked.png", this,
                                                  menu_selector(AxHomeScene::onClickOptions), menu, 1.f)) {
            options->setName("options");
            // Unlike the step from help to task, this one uses half of each width, so the gap
            // comes out as kMargin even when the two buttons differ in size.
            options->setPosition(task->getPositionX() - kMargin - s.width / 2.f - sizeOf(options).width / 2.f,
                                 helpAt.y);
        }
    }

    // The toggle is told the current state of the audio switch so that picture and sound start in
    // step; onClickSound() flips only the switch.
    if (engine::MenuItemToggle* sound = AxGameUtils::createMenuItemToggle(
            "btn_sound_on.png", "btn_sound_off.png", this, menu_selector(AxHomeScene::onClickSound), menu,
            1.f, AxAudioManager::instance()->isAudioSwitch())) {
        sound->setName("sound");
        // The left column goes down in steps of 0.175 of the height: 1, 0.825, 0.65 and 0.475. In
        // a 640 high window that is 112 per slot, so a taller button needs wider steps.
        placeOnLeftEdge(sound, win, 1.f);
    }

    if (engine::MenuItemSprite* rank =
            AxGameUtils::createMenuItemSprite("btn_rank.png", "btn_rank_clicked.png", this,
                                              menu_selector(AxHomeScene::onClickRankList), menu, 1.f)) {
        rank->setName("rank");
        placeOnLeftEdge(rank, win, 0.825f);
    }

    // Online play sits under the start button's right, where a thumb finds it after PLAY.
    if (engine::MenuItemSprite* online =
            AxGameUtils::createMenuItemSprite("btn_online.png", "btn_online_clicked.png", this,
                                              menu_selector(AxHomeScene::onClickOnline), menu, 1.f)) {
        online->setName("online");
        const engine::Size s = sizeOf(online);
        online->setPosition(win.width - kMargin - s.width / 2.f, kMargin + s.height / 2.f);
    }

    AxGameCenter* platform = AxGameCenter::getInstance();
    // Kept in a variable because the video button needs it too: it moves up into the 0.65 slot
    // when there is no more-games button.
    const bool moreGames = platform->isExistMoreGame(kPlacement);
    if (moreGames) {
        if (engine::MenuItemSprite* more =
                AxGameUtils::createMenuItemSprite("btn_more.png", "btn_more_clicked.png", this,
                                                  menu_selector(AxHomeScene::onClickMoreGame), menu, 1.f)) {
            more->setName("more");
            placeOnLeftEdge(more, win, 0.65f);
        }
    }

    // Asked once, while the menu is built. Both the platform and the daily allowance must agree;
    // otherwise m_pVideoButton stays null, which its users have to check.
    if (platform->isExistVideoAd(kPlacement) && homevideo::allowed(AxClock::localNow())) {
        m_pVideoButton =
            AxGameUtils::createMenuItemSprite("btn_watchad.png", "btn_watchad_clicked.png", this,
                                              menu_selector(AxHomeScene::onClickWatchVideoAd), menu, 1.f);
        if (m_pVideoButton) {
            m_pVideoButton->setName("video");
            placeOnLeftEdge(m_pVideoButton, win, moreGames ? 0.475f : 0.65f);
            const engine::Size s = sizeOf(m_pVideoButton);
            if (engine::Sprite* free = AxGameUtils::createSprite("free.png")) {
                free->setPosition(s.width / 2.f, s.height / 2.f - 30.f);
                m_pVideoButton->addChild(free, 1);
                // A 3 s loop: 2 s at rest, then four blinks in 1 s. The closing Show makes sure
                // the sign is visible for the next rest, whatever state the blinking ended in.
                free->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::DelayTime::create(2.f), engine::Blink::create(1.f, 4), engine::Show::create())));
            }
        }
    }
}

void AxHomeScene::onEnter() {
    Layer::onEnter();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Looked up by name because entering the stage again must not stack a second logo on the
    // first.
    if (!getChildByName("logo")) {
        if (engine::Sprite* logo = AxGameUtils::createSprite("logo.png")) {
            logo->setName("logo");
            logo->setPosition(win.width * 0.7f, win.height * 0.77f);
            addChild(logo);
        }
    }
    setKeypadEnabled(true);
    // A layer that comes back on stage takes presses again.
    leaving = false;
}

// Music, banner and the sign-in observer wait until the incoming transition is over. The
// observer's lambda holds this, so it has to be matched by the removal in onExit().
void AxHomeScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    AxAudioManager::instance()->playBgMusic("sound/menu.mp3");
    match_banner::show();
    engine::NotificationCenter::getInstance()->addObserver(
        this, AxGameCenter::kSignInSuccess, [this](engine::Ref* sender) { signinSuccess(sender); });
}

// Both observers hold a raw this and must be gone before the layer can be freed. The one for
// kVideoWatched exists only if a video was started and its report has not come yet.
void AxHomeScene::onExit() {
    match_banner::hide();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, AxGameCenter::kSignInSuccess);
    centre->removeObserver(this, AxGameCenter::kVideoWatched);
    Layer::onExit();
}

void AxHomeScene::onClickTwoPlayers(engine::Ref*) {
    if (!startEnabled || leaving) return;
    // The choice travels to the match through the shared AxMatchSetup::next(), as the role screen
    // is created without arguments. It is set before goToRoles() so that it is in place when that
    // screen is built.
    AxMatchSetup::next().opponent = AxSeatKind::Person;
    goToRoles();
}

void AxHomeScene::onClickStart(engine::Ref*) {
    if (!startEnabled || leaving) return;
    // Set even though it is the usual case: otherwise an earlier choice of two players could still
    // be standing in the shared setup.
    AxMatchSetup::next().opponent = AxSeatKind::Computer;
    goToRoles();
}

void AxHomeScene::goToRoles() {
    // One start only: a second press during the fade would ask for a second role screen.
    click();
    // The flag also mutes the back key for the length of the fade.
    leaving = true;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, AxPlayerScene::createScene()));
}

void AxHomeScene::onClickHelp(engine::Ref*) {
    click();
    // The rule for pop-ups on this screen: whatever holds kPopupTag blocks the next one. The click
    // has already sounded by then, so the press is still heard.
    if (getChildByTag(kPopupTag)) return;
    if (AxHelpLayer* help = AxHelpLayer::create()) addChild(help, 0, kPopupTag);
}

void AxHomeScene::onClickOnline(engine::Ref*) {
    click();
    if (getChildByTag(kPopupTag)) return;
    if (AxOnlineLayer* online = AxOnlineLayer::create()) addChild(online, 0, kPopupTag);
}

void AxHomeScene::onClickTask(engine::Ref*) {
    click();
    if (getChildByTag(kPopupTag)) return;
    // The board is not added here, so it is handed the z-order and the shared tag; that way the
    // back key and the other buttons treat it like the pop-ups added directly.
    openTaskBoard(this, 0, kPopupTag, this, menu_selector(AxHomeScene::callbackGetTaskRewards));
}

void AxHomeScene::onClickSound(engine::Ref*) {
    click();
    AxAudioManager* audio = AxAudioManager::instance();
    audio->setAudioSwitch(!audio->isAudioSwitch());
}

void AxHomeScene::onClickOptions(engine::Ref*) {
    click();
    if (getChildByTag(kPopupTag)) return;
    if (AxOptionsLayer* options = AxOptionsLayer::create(false)) addChild(options, 0, kPopupTag);
}

// The phone's leaderboard service is not there on a desktop: the player's own records are.
void AxHomeScene::onClickRankList(engine::Ref*) {
    click();
    // Asked on each press, even while a pop-up is open; only the records panel below follows the
    // one pop-up rule.
    AxGameCenter::getInstance()->showRankList();
    if (getChildByTag(kPopupTag)) return;
    if (AxRecordsLayer* records = AxRecordsLayer::create()) addChild(records, 0, kPopupTag);
}

void AxHomeScene::onClickMoreGame(engine::Ref*) {
    click();
    AxGameCenter::getInstance()->showMoreGame(kPlacement);
}

// The button goes away and the allowance is spent at the press, not at the payout, so a video that
// is broken off still counts as one of the day's three.
void AxHomeScene::onClickWatchVideoAd(engine::Ref*) {
    click();
    if (m_pVideoButton) {
        m_pVideoButton->setEnabled(false);
        m_pVideoButton->setVisible(false);
    }
    homevideo::spend(AxClock::localNow());
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // Dropping an earlier observer first keeps it to one, so one report cannot pay twice.
    centre->removeObserver(this, AxGameCenter::kVideoWatched);
    // Registered before the video is requested, so a report that arrives during that call is not
    // missed.
    centre->addObserver(this, AxGameCenter::kVideoWatched,
                        [this](engine::Ref* sender) { cbWatchedVideoAd(sender); });
    AxGameCenter::getInstance()->showVideoAd(kPlacement);
}

void AxHomeScene::cbWatchedVideoAd(engine::Ref*) {
    // One video pays once, however often the platform reports it.
    engine::NotificationCenter::getInstance()->removeObserver(this, AxGameCenter::kVideoWatched);
    // On failure the method stops before the reward picture, so the player is not shown coins that
    // were not saved.
    if (!AxPayment::payVideoCoins()) {
        engine::logWarning("home: the video's coins could not be saved; nothing paid");
        return;
    }
    // Called for its badge refresh; the sender is not used, so null will do.
    callbackGetTaskRewards(nullptr);
    showRewardTips();
}

// Slides a banner in from above the window and lets it remove itself. In a 640 high window a 100
// high picture starts centred at 690, just out of sight, drops to 590 with its top on the window's
// edge, rests 2 s and goes back up before RemoveSelf.
void AxHomeScene::showRewardTips() {
    engine::Sprite* tips = AxGameUtils::createSprite("rewardtips.png");
    if (!tips) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float h = tips->getContentSize().height;
    tips->setPosition(win.width / 2.f, win.height + h / 2.f);
    addChild(tips, 2);
    tips->runAction(
        engine::Sequence::create(engine::MoveBy::create(0.25f, {0.f, -h}), engine::DelayTime::create(2.f),
                                 engine::MoveBy::create(0.25f, {0.f, h}), engine::RemoveSelf::create()));
}

// Pays nothing itself: the task board and the video path call it once a reward has been given, and
// it brings the badge's count up to date.
void AxHomeScene::callbackGetTaskRewards(engine::Ref*) {
    m_taskBadge.refresh();
}

// Sends the last score kept in the settings as soon as the platform reports a sign-in.
void AxHomeScene::signinSuccess(engine::Ref*) {
    AxGameCenter::getInstance()->submitScore(settings::get(settings::kLastScore));
}

// Works from the innermost thing outwards: nothing during the fade, then a view of the online
// panel, then the pop-up itself, and the exit screen only when no pop-up is open.
void AxHomeScene::keyBackClicked() {
    if (leaving) return;
    if (engine::Node* popup = getChildByTag(kPopupTag)) {
        // The online panel backs out a view at a time.
        if (auto* online = dynamic_cast<AxOnlineLayer*>(popup); online && online->back()) return;
        popup->removeFromParentAndCleanup(true);
        return;
    }
    // Locks the two start buttons for kStartLockSeconds while the exit screen is called up; the
    // other buttons do not look at this flag.
    startEnabled = false;
    AxGameCenter::getInstance()->showExitAd();
    scheduleOnce([this](float) { exitGame(); }, kStartLockSeconds, "exitGame");
}

// Quits nothing: it is the end of the start lock set in keyBackClicked().
void AxHomeScene::exitGame() {
    startEnabled = true;
}

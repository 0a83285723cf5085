/*
 * Plays the game by synthetic touches and back keys from one callback that the scheduler runs on
 * each tick. tick() looks through the running scene by type and hands the turn to one handler: the
 * task board first, then the offers, then the match, or else the shop and the menus. A handler
 * makes at most one press per turn, and pressed() then starts the pause before the next. A press
 * that should pay first leaves a test with expectPayment(), which checkPayment() runs after that
 * pause. Flags for the current menu visit carry the plan from turn to turn; onMatch() clears them
 * on leaving a result.
 */
#include "Scenes/AxGameBot.h"

#include <csignal>
#include <cstdio>
#include <functional>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Data/TxEquipInfo.h"
#include "Data/TxEquipType.h"
#include "Match/AxAutoplayBot.h"
#include "Match/AxBotPress.h"
#include "Match/AxGameResultLayer.h"
#include "Match/AxGameScene.h"
#include "Match/AxPersonSeat.h"
#include "SDK/Cores/AxMsgDialog.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Player/AxEquipLayer.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Player/AxPropsDescLayer.h"
#include "Scenes/Rewards/AxGameTurntableLayer.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "Scenes/Rewards/AxRateLayer.h"
#include "Scenes/Rewards/AxTaskItemLayer.h"
#include "Scenes/Rewards/AxTaskLayer.h"
#include "Scenes/Rewards/AxWatchVideoLayer.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/transition.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_dispatcher.h"

namespace {

// Not owned: the constructor sets it, and the destructor clears it only if no later bot has taken
// its place.
AxGameBot* g_bot = nullptr;

constexpr int kPressPause = 12;        // frames for a screen to answer a press
constexpr int kResultFrames = 60;      // the result's buttons come in with its animation
constexpr int kStuckFrames = 60 * 20;  // nothing to press for this long: the back key
// Turns spent claiming on one opening of the board, so a claim button that stays pressable cannot
// hold the bot there.
constexpr int kMaxBoardPresses = 8;
constexpr int kOfferWaitFrames = 60 * 10;  // the gift box's opening, then away without the gift
constexpr int kMaxFailures = 3;            // payments in a row that did not land before it gives up

// Tasks claimed in memory, which follows the save: a claim that could not be saved is undone there.
int claimedTasks() {
    const AxPublicData* data = AxPublicData::instance();
    int claimed = 0;
    for (int t = 0; t < data->taskTypeCount; ++t)
        for (int i = 0; i < data->taskInfos[t].taskcount; ++i)
            claimed += data->taskInfos[t].tasks[i].taskstatus == kTaskClaimed;
    return claimed;
}

// Every node of the running scene, in drawing order (a transition's two scenes included).
void walk(engine::Node* node, const std::function<void(engine::Node*)>& fn) {
    // Null simply ends the walk, so callers can pass a running scene that may not exist.
    if (!node) return;
    fn(node);
    for (engine::Node* child : node->getChildren()) walk(child, fn);
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(node)) {
        // The incoming scene is walked last, so a search that keeps its last hit prefers it to the
        // outgoing one.
        walk(transition->getOutScene(), fn);
        walk(transition->getInScene(), fn);
    }
}

// The last one drawn (the topmost) of type T.
template <class T>
T* topmost() {
    T* found = nullptr;
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* n) {
        // Each hit replaces the one before. A hidden node is passed over, and subclasses of T
        // count as T.
        if (auto* t = dynamic_cast<T*>(n); t && n->isVisibleInTree()) found = t;
    });
    return found;
}

engine::Node* namedNode(const std::string& name) {
    engine::Node* found = nullptr;
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* n) {
        if (n->getName() == name && n->isVisibleInTree()) found = n;
    });
    return found;
}

using bot_press::pressable;

// Tests the node's centre, the point a tap lands on, and only its height. In a view 400 high a
// centre at y = 410 is outside, even if the button's lower edge still shows.
bool insideView(const engine::ScrollView* view, const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 p =
        view->convertToNodeSpace(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
    return p.y >= 0.f && p.y <= view->getViewSize().height;
}

}  // namespace

AxGameBot::AxGameBot(int matches, unsigned seed)
    : m_matchBot(std::make_unique<AxAutoplayBot>(seed)), m_matches(matches) {
    g_bot = this;
}

AxGameBot::~AxGameBot() {
    // The scheduled callback holds a bare `this`, so it must be gone before the bot is.
    if (m_started) engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    if (g_bot == this) g_bot = nullptr;
}

AxGameBot* AxGameBot::current() {
    return g_bot;
}

void AxGameBot::start() {
    // A second call must not hook tick() up again.
    if (m_started) return;
    m_started = true;
    // The bot plays real matches: no tutorial, no first-play tip.
    settings::set(settings::kTutorial, false);
    settings::set(settings::kFirstPlay, false);
    settings::flush();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float) { tick(); });
}

void AxGameBot::printSummary() const {
    std::printf("game bot: %d matches through the menus, %d items bought, %d tasks claimed\n",
                m_matchesPlayed, m_itemsBought, m_tasksClaimed);
    // The kill countdown runs on even after the bot has finished, and SIGKILL would lose a line
    // still in the buffer.
    std::fflush(stdout);
}

// True means the touch was sent, not that the button did anything. The log line comes before the
// tap, so the log of a killed run names its last press. A null button gives false, which lets
// callers pass an accessor's result straight in.
bool AxGameBot::press(engine::Node* button, const char* what) {
    if (!button) return false;
    engine::log("game bot: %s", what);
    bot_press::tap(button, m_touchId++);
    pressed();
    return true;
}

bool AxGameBot::pressNamed(const std::string& name) {
    engine::Node* node = namedNode(name);
    return node && press(node, name.c_str());
}

void AxGameBot::pressBack() {
    engine::log("game bot: back key");
    engine::KeyboardDispatcher* keys = engine::Director::getInstance()->getKeyboardDispatcher();
    keys->handleKey(engine::KeyCode::Back, true);
    keys->handleKey(engine::KeyCode::Back, false);
    pressed();
}

// Call it before the press, so that `landed` can capture the state to compare with. Only one
// payment is held at a time, and `what` is kept as a pointer, so it must be a string that lives
// on, such as a literal.
void AxGameBot::expectPayment(const char* what, int* counter, std::function<bool()> landed) {
    m_expected = {what, counter, std::move(landed)};
}

void AxGameBot::checkPayment() {
    if (!m_expected.what) return;
    const Expected expected = std::move(m_expected);
    // Moving leaves the plain pointer `what` set, so without this reset the same payment would be
    // judged again on the next turn, with a function already moved from.
    m_expected = {};
    if (expected.landed()) {
        ++*expected.counter;
        m_failures = 0;
        return;
    }
    engine::log("game bot: %s was not saved", expected.what);
    // Two failures in a row return here and the handlers try again; the third ends the run.
    // Purchases and claims share the count, and a success of either kind clears it.
    if (++m_failures < kMaxFailures) return;
    engine::logWarning("game bot: gave up: %s failed %d times in a row", expected.what, m_failures);
    m_finished = true;
    m_exitCode = 1;
    printSummary();
}

void AxGameBot::pressed() {
    m_pause = kPressPause;
    m_idleFrames = 0;
    // The first press counts as 1, so a kill press of 0 never matches. With 0 frames the next line
    // kills at once; otherwise tick() counts down.
    if (++m_presses == m_killPress) m_killIn = m_killFrames;
    if (m_killIn == 0) die();
}

void AxGameBot::die() {
    engine::log("game bot: killed %d ticks after press %d", m_killFrames, m_killPress);
    // SIGKILL cannot be caught: no destructor or exit handler runs, and the save stays as it was
    // at this moment.
    std::raise(SIGKILL);
}

void AxGameBot::killAfterPress(int press, int frames) {
    m_killPress = press;
    m_killFrames = frames;
}

void AxGameBot::tick() {
    // Stands before every early return so that scene changes and pauses count too. Armed with 3
    // frames in tick N, the process dies in tick N + 3.
    if (m_killIn > 0 && --m_killIn == 0) die();
    if (m_finished) return;
    engine::Director* director = engine::Director::getInstance();
    if (director->hasPendingScene() || topmost<engine::TransitionScene>()) return;
    AxGameScene* match = topmost<AxGameScene>();
    // The match bot plays every tick, afresh in each match; the presses on the screens keep their pace.
    if (match != m_match) {
        m_match = match;
        m_matchBot->reset();
    }
    // Sitting a match out, it still serves (nobody else would), then lets the rally go.
    if (match && (!sitsOut() || match->getKickOffState() == 0)) {
        // Its hands on the left seat's buttons: the match takes them at the start of the next tick.
        if (AxPersonSeat* person = match->personSeat(1)) person->hold(m_matchBot->input(*match, 1));
    }
    if (m_pause > 0) {
        // A press in tick N makes ticks N + 1 to N + 12 wait, and N + 13 is the next to act. Ticks
        // spent in a scene change do not count.
        --m_pause;
        return;
    }
    // Must come before the handlers, whose next expectPayment() would overwrite a payment not yet
    // judged.
    checkPayment();
    if (m_finished) return;
    bool acted = false;
    // Pop-ups are asked first, because the screen underneath can still be found by its type.
    if (AxTaskLayer* board = topmost<AxTaskLayer>()) {
        acted = onTaskBoard(*board);
    } else if (onOffers()) {
        acted = true;
    } else if (match) {
        acted = onMatch(*match);
    } else {
        m_boardPresses = 0;
        acted = onShop() || onMenus();
    }
    if (acted) return;
    // Only pressed() clears this count; a turn in which a handler merely waits leaves it as it is.
    if (++m_idleFrames >= kStuckFrames) pressBack();
}

bool AxGameBot::onTaskBoard(AxTaskLayer& board) {
    // Set when the board is really seen, not when its button is pressed, so a press that opened
    // nothing is repeated.
    m_boardSeen = true;
    if (m_boardPresses++ < kMaxBoardPresses) {
        for (int type = 0; type < AxPublicData::instance()->taskTypeCount; ++type) {
            AxTaskItemLayer* row = board.getRow(type);
            engine::MenuItemSprite* claim = row ? row->getClaimButton() : nullptr;
            if (!pressable(claim) || !insideView(board.getScrollView(), claim)) continue;
            // The count is captured before the tap: with 4 tasks claimed before it, the claim has
            // landed once there are 5.
            expectPayment("claim a task", &m_tasksClaimed,
                          [before = claimedTasks()] { return claimedTasks() > before; });
            return press(claim, "claim a task");
        }
    }
    m_boardPresses = 0;
    return press(board.getCloseButton(), "close the task board");
}

// True as long as an offer shows, even when there is nothing to press, so the screen behind it is
// left alone. m_offerPresses is a step counter for the wheel, a frame counter for the gift box and
// a one-try latch for the video.
bool AxGameBot::onOffers() {
    if (auto* wheel = topmost<AxGameTurntableLayer>()) {
        // One spin, then away once the wheel lets go.
        if (pressable(wheel->getGoButton()) && m_offerPresses++ == 0)
            return press(wheel->getGoButton(), "spin the wheel");
        if (pressable(wheel->getCloseButton()) && m_offerPresses > 1) {
            m_offerPresses = 0;
            return press(wheel->getCloseButton(), "close the wheel");
        }
        // The spin left the count at 1. If only the close button can be pressed afterwards, this
        // makes it 2 and the next turn closes the wheel.
        if (pressable(wheel->getCloseButton())) ++m_offerPresses;
        return true;
    }
    if (auto* box = topmost<AxGiftBoxLayer>()) {
        if (sitsOut() && pressable(box->getCloseButton()))
            return press(box->getCloseButton(), "close the gift box");
        if (pressable(box->getOpenButton())) return press(box->getOpenButton(), "open the gift box");
        if (pressable(box->getPlayButton())) return press(box->getPlayButton(), "take the gift");
        // Counts the turns in which the box offers nothing to press, and gives up after more than
        // 600 of them.
        if (m_offerPresses++ > kOfferWaitFrames && pressable(box->getCloseButton())) {
            m_offerPresses = 0;
            return press(box->getCloseButton(), "close the gift box");
        }
        return true;
    }
    if (auto* video = topmost<AxWatchVideoLayer>()) {
        // The increment stands last in the condition, so turns in which the button cannot be
        // pressed do not use up the single try.
        if (pressable(video->getWatchButton()) && !video->isWaitingForVideo() && m_offerPresses++ == 0)
            return press(video->getWatchButton(), "watch the video");
        return true;  // it reports by itself when the video ends or the offer lapses
    }
    if (auto* rate = topmost<AxRateLayer>()) {
        if (pressable(rate->getRateButton())) return press(rate->getRateButton(), "rate the game");
        if (pressable(rate->getCloseButton())) return press(rate->getCloseButton(), "close the rating offer");
        return true;
    }
    if (topmost<AxMsgDialog>()) {
        pressBack();
        return true;
    }
    m_offerPresses = 0;
    return false;
}

bool AxGameBot::onMatch(AxGameScene& match) {
    auto* result = dynamic_cast<AxGameResultLayer*>(match.getChildByTag(AxGameScene::kTagResult));
    if (!result) {
        // Cleared on every turn of play, so the next result is counted and timed afresh.
        m_resultFrames = 0;
        m_matchCounted = false;
        engine::MenuItemSprite* wheel = match.getTurntableButton();
        if (!match.isGameOver() && pressable(wheel)) return press(wheel, "the wheel's button");
        return true;  // the match plays on
    }
    if (!m_matchCounted) {
        m_matchCounted = true;
        ++m_matchesPlayed;
        engine::log("game bot: match %d ended", m_matchesPlayed);
        if (m_matchesPlayed >= m_matches) {
            m_finished = true;
            printSummary();
            return true;
        }
    }
    // Counts turns, not presses: the 60th with the result showing is the first that may press.
    if (++m_resultFrames < kResultFrames || !result->getMenu()) return true;
    // Back to the menus after odd matches, straight on after even ones.
    const auto& buttons = result->getMenu()->getChildren();
    const size_t which = m_matchesPlayed % 2 == 1 ? 0 : 1;
    if (which >= buttons.size()) return false;
    m_boardSeen = m_videoSeen = m_shopDone = false;
    // After match 1 it goes back to the role screen, after 2 straight on, after 3 back and then
    // home, after 4 straight on; match 7 is the next trip home.
    m_homeTrip = which == 0 && m_matchesPlayed % 4 == 3;
    return press(buttons[which], which == 0 ? "result: back" : "result: next");
}

// Takes one step of the shop visit per turn: the task board, the tab, the item, "buy", "equip",
// then "play". The item's description is handled first, as it lies over the list.
bool AxGameBot::onShop() {
    AxEquipLayer* shop = topmost<AxEquipLayer>();
    if (!shop) return false;
    if (topmost<AxPropsDescLayer>()) {
        if (namedNode("buy")) {
            // An item that is no longer locked counts as bought. A type of -1 fails before
            // isLock() is asked.
            expectPayment("buy", &m_itemsBought, [type = m_boughtType, index = m_boughtIndex] {
                return type >= 0 && !AxPublicData::instance()->isLock(type, index);
            });
            return pressNamed("buy");
        }
        if (namedNode("equip")) {
            m_shopDone = true;
            return pressNamed("equip");
        }
        return pressNamed("close");
    }
    if (!m_boardSeen) return pressNamed("task");
    if (m_boughtType >= 0 && !m_shopDone) {
        // Wear what was just bought.
        if (shop->getCategory() == m_boughtType &&
            !AxPublicData::instance()->isLock(m_boughtType, m_boughtIndex)) {
            engine::MenuItemSprite* item = shop->getListItem(m_boughtIndex);
            m_boughtType = -1;
            return press(item, "the item bought");
        }
        // Still locked, or on another tab: forget it and let the search below choose again.
        // checkPayment() limits how often a purchase can fail.
        m_boughtType = -1;
    }
    if (!m_shopDone) {
        // The first item of the first page of any category that the gold pays for.
        AxPublicData* data = AxPublicData::instance();
        const char* const tabs[kWearableTypeCount] = {"tab_hat", "tab_clothes", "tab_pants", "tab_shoes",
                                                      "tab_racket"};
        for (int type = 0; type < kWearableTypeCount; ++type) {
            for (int index = 0; index < AxEquipLayer::kItemsPerPage; ++index) {
                const TxEquipInfo* info = data->getEquipInfo(type, index);
                if (!info || !data->isLock(type, index) || info->price > data->getGold()) continue;
                // Nothing is remembered yet. The next turn searches again, finds the same item
                // with its tab now open, and presses it.
                if (shop->getCategory() != type) return pressNamed(tabs[type]);
                m_boughtType = type;
                m_boughtIndex = index;
                return press(shop->getListItem(index), "an item it can afford");
            }
        }
        m_shopDone = true;
    }
    return pressNamed("play");
}

bool AxGameBot::sitsOut() const {
    // Counts ended matches, so remainders 2 and 3 mean the third and fourth are being played. The
    // count rises when a result first shows, and from then on the answer is for the next match.
    return m_matchesPlayed % 4 >= 2;
}

bool AxGameBot::onMenus() {
    if (topmost<AxPlayerScene>()) {
        if (!m_boardSeen) return pressNamed("task");
        if (m_homeTrip) {
            // Cleared before the press, so coming back from the home screen leads on to "next".
            m_homeTrip = false;
            return pressNamed("back");
        }
        return pressNamed("next");
    }
    if (topmost<AxHomeScene>()) {
        if (!m_onHome) {
            m_onHome = true;
            engine::log("game bot: on the home screen");
        }
        if (!m_boardSeen) return pressNamed("task");
        if (!m_videoSeen) {
            // Set even if there is no video button, in which case the same turn goes on to
            // "start".
            m_videoSeen = true;
            if (pressNamed("video")) return true;
        }
        m_shopDone = false;
        m_onHome = false;
        return pressNamed("start");
    }
    return false;  // a loading scene: it moves on by itself
}

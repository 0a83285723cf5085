#include "Match/AxGameScene.h"
#include "Match/AxShuttleMarker.h"

#include <cmath>
#include <cstdlib>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxAutoplayBot.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameSceneSettings.h"
#include "Match/AxKeptReplay.h"
#include "Match/AxMatchAir.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxMatchWatch.h"
#include "Match/AxOnlineRules.h"
#include "Match/AxPersonSeat.h"
#include "Match/AxReplayBadge.h"
#include "Match/AxShuttleMarker.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGameNet.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameRacket.h"
#include "Objects/AxGameWall.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "SDK/Tools/TxBox2d/b2BuoyancyController.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"

using gbox2d::PTM_RATIO;

namespace {

// The speech bubbles' greetings (the third and the seventh are the same on purpose: "Beat you!"
// comes up twice as often).
const char* const greetings[7] = {"Have at you!", "Come on!",       "Beat you!", "Who is afraid!",
                                  "ungelivable!", "Challenge you!", "Beat you!"};

// Dark ink on the pale bubble.
const engine::Color3B kGreetingColor{27, 36, 64};

// Index 0 carries a point for player 1 and index 1 a point for player 2; initListener subscribes
// in that order.
const char* const kPointNotifications[2] = {"PLAYER1WIN", "PLAYER2WIN"};

}  // namespace

engine::Scene* AxGameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // The match starts from a seed of its own, drawn from the game's numbers, so its replay (the
    // seed and the inputs) plays the same match again.
    const unsigned seed = static_cast<unsigned>(std::rand());
    AxReplay replay = replayOfMatchAboutToStart(seed);
    std::srand(seed);
    if (AxGameScene* layer = create()) {
        layer->m_keptReplay = std::move(replay);
        scene->addChild(layer);
    }
    return scene;
}

AxGameScene* AxGameScene::onStage() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* match = dynamic_cast<AxGameScene*>(child)) return match;
    return nullptr;
}

AxGameScene* AxGameScene::create() {
    return engine::createAutoreleased<AxGameScene>();
}

AxGameScene* AxGameScene::createWatched(std::unique_ptr<AxMatchWatch> watch) {
    auto match = std::make_unique<AxGameScene>(std::move(watch));
    if (!match->init()) return nullptr;
    match->autorelease();
    return match.release();
}

AxGameScene::AxGameScene() : AxGameScene(nullptr) {}

AxGameScene::AxGameScene(std::unique_ptr<AxMatchWatch> watch) : m_watch(std::move(watch)) {
    // Whoever builds a match seeds rand() with the match's seed first (the runner, a replay, online
    // play, the menus): the match's own numbers start from its first draw, and from then on no other
    // screen's rand() moves them.
    m_random.seed(static_cast<std::uint64_t>(std::rand()));
    const AxMatchSetup& setup = AxMatchSetup::next();
    m_seats[0] = std::make_shared<AxPersonSeat>();
    if (setup.opponent == AxSeatKind::Person) {
        m_seats[1] = std::make_shared<AxPersonSeat>();
    } else if (setup.opponent == AxSeatKind::Bot) {
        m_seats[1] = std::make_shared<AxAutoplayBot>(1);
    } else {
        m_seats[1] = std::make_shared<AxComputerSeat>(setup.levelNow());
    }
    reloadKeyBindings();
    m_winSize = engine::Director::getInstance()->getVisibleSize();
    initCurrScore();
    initTurntableTime();
}

namespace {
// Which match built the world there is now: a match that follows another enters the stage before
// the one it replaces is destroyed, and that one must not take the new world with it.
unsigned g_worldOwner = 0;
// Incremented before use, so real numbers start at 1 and 0 can mean no world. Example: match 1 is
// on stage and match 2 enters, making the owner 2; when match 1 is destroyed its 1 differs from 2,
// and the new world stays.
unsigned g_worldsBuilt = 0;
}  // namespace

AxGameScene::~AxGameScene() {
    // The world goes with the match that built it; the wall (outside the node tree) goes right after
    // it, so nothing is left pointing at a deleted world.
    if (m_nWorld != 0 && m_nWorld == g_worldOwner) {
        if (auto* physics = gbox2d::GB2Engine::peekInstance()) physics->deleteME();
        g_worldOwner = 0;
    }
    m_pGameWall.reset();
}

bool AxGameScene::init() {
    if (!engine::Layer::init()) return false;
    m_pControlLayer = engine::Layer::create();
    addChild(m_pControlLayer, 2000);

    char name[64];
    std::snprintf(name, sizeof name,
                  match_settings::isSmallFrame() ? "gamelayer/axGamelayerbgsmall%d.png"
                                                 : "gamelayer/axGamelayerbg%d.png",
                  AxPublicData::instance()->getBackGroundIndex());
    if (engine::Sprite* background = AxGameUtils::createSprite(name)) {
        background->setAnchorPoint({0.5f, 0.f});
        background->setPosition(halfWidth(), 0.f);
        const float width = background->getContentSize().width;
        if (width > 0.f) background->setScale(1136.f / width);
        addChild(background, -1);
    }

    initControlMenu();
    initOptionsMenu();
    initProgressBar();
    initScoreBoard();
    intiWinBallFlag();
    if (isTwoPlayerMatch()) {
        // 1P VS 2P over the two player panels.
        const char* names[2] = {"1P", "2P"};
        for (int side = 0; side < 2; ++side) {
            if (engine::LabelBMFont* name =
                    engine::LabelBMFont::create(names[side], "readyFont/readyfont.fnt")) {
                name->setScale(0.45f);
                // Under the player panels and the round flags, clear of the buttons at the edges.
                name->setPosition(m_winSize.width * (side == 0 ? 0.3f : 0.7f), m_winSize.height * 0.72f);
                addChild(name, 1);
            }
        }
    }
    if (m_watch) {
        if (AxReplayBadge* badge = AxReplayBadge::create([this] { skipReplay(); })) {
            badge->setName("replay badge");
            addChild(badge, 2001);
        }
    }
    setKeyboardEnabled(true);
    return true;
}

void AxGameScene::onEnter() {
    engine::Layer::onEnter();
    initWorld();
    initListener();
    AxPublicData* data = AxPublicData::instance();
    data->rallyEnded = false;
    data->hitInProgress = false;
    // The tutorial belongs to the game against the computer, and its settings are this save's: an
    // online match has none.
    m_bTutorial = isComputer(2) && match_settings::tutorial() && isOwnMatch();
    // The listener's turn opens every tick, ahead of the actions, the world step and this update.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        &m_nTick, engine::Scheduler::kFrameStartPriority, [this](float dt) { matchTick(dt); });
    // Where the engine's actions run (after them: what a rule starts, an effect's animation, is
    // stepped from the next tick on, as when the rules were actions themselves).
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        &m_ruleTimers, engine::Scheduler::kSystemPriority, [this](float dt) { ruleTimersTick(dt); });
    scheduleUpdate(kUpdatePriority);
}

void AxGameScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    setKeypadEnabled(true);
    showBanner();
    if (settings::get(settings::kIsNewer) && isOwnMatch()) {
        settings::set(settings::kIsNewer, false);
        settings::flush();
    }
    showRound();
    // A match between two people gives no gift and brings no spin of the wheel nearer.
    if (!isTwoPlayerMatch() && isOwnMatch()) {
        schedule([this](float dt) { updateTurnTableTime(dt); }, 1.f, "updateTurnTableTime");
        scheduleOnce([this](float dt) { showGiftBoxLayer(dt); }, 2.f, "showGiftBoxLayer");
    }
    AxAudioManager::instance()->playBgMusic("sound/game.mp3");
    m_nTick = 0;
    m_bMatchStarted = true;
    if (AxMatchListener* listener = AxMatchListener::current()) listener->matchStarted(*this);
}

void AxGameScene::onExit() {
    removeListener();
    AxAudioManager::instance()->setEffectTick(0);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&m_nTick);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&m_ruleTimers);
    unschedule("updateTurnTableTime");
    if (isOwnMatch()) settings::set(settings::kTurntableTimes, m_nTurntableTime);
    // Whatever ends a watched match, time runs at its own pace after it.
    if (m_watch) endWatch(*m_watch);
    hideBanner();
    AxGameCenter::getInstance()->hideNativeAd();
    engine::Layer::onExit();
}

// All six are registered with this scene as observer, which lets removeListener drop them in one
// call.
void AxGameScene::initListener() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, kPointNotifications[0], [this](engine::Ref* obj) { player1Win(obj); });
    centre->addObserver(this, kPointNotifications[1], [this](engine::Ref* obj) { player2Win(obj); });
    centre->addObserver(this, "PLAYER1HIT", [this](engine::Ref* obj) { updatePlayer1Hit(obj); });
    centre->addObserver(this, "PLAYER2HIT", [this](engine::Ref* obj) { updatePlayer2Hit(obj); });
    centre->addObserver(this, "AIKICKOFFHIT1", [this](engine::Ref* obj) { player1KickOff(obj); });
    centre->addObserver(this, "AIKICKOFFHIT2", [this](engine::Ref* obj) { player2KickOff(obj); });
}

void AxGameScene::removeListener() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// --- the world

void AxGameScene::initWorld() {
    // Each match builds a fresh world: the one a previous match left is ended first.
    if (auto* previous = gbox2d::GB2Engine::peekInstance()) previous->deleteME();
    m_nWorld = g_worldOwner = ++g_worldsBuilt;
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::sharedInstance();
    physics->getworld()->SetGravity(b2Vec2(0.f, -50.f));
    gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile("HeroPhysics.plist");
    createGameWall();
    createGameNet();
    createGamePlayer1();
    createGamePlayer2();
    createGameBall(m_pGamePlayer1 ? m_pGamePlayer1->viewPosition() : engine::Vec2{});
    // Comes last because it needs the shuttle's body.
    createBuoyance();
}

void AxGameScene::createGameWall() {
    // Not autoreleased and not in the node tree: this field is its one owner.
    AxGameWall* wall = AxGameWall::create();
    m_pGameWall = wall;
    if (!wall) return;
    // create hands over one reference and the field takes a second; giving up the first leaves the
    // count at one, so the reset in the destructor frees the wall.
    wall->release();
    wall->setPhysicsPosition(b2Vec2(100.f / PTM_RATIO, 135.f / PTM_RATIO));
}

void AxGameScene::createGameNet() {
    m_pGameNet = AxGameNet::create("BallNet", "BallNet0001.png");
    if (!m_pGameNet) return;
    m_pGameNet->setPhysicsPosition(b2Vec2(halfWidth() / PTM_RATIO, 196.f / PTM_RATIO));
    m_pGameNet->setParent(this);
}

void AxGameScene::createGamePlayer1() {
    m_pGamePlayer1 = AxGamePlayer::create(true, "A");
    if (!m_pGamePlayer1) return;
    // Physics positions are in metres, hence the division by PTM_RATIO. In a 1136 wide view the
    // players start at x 268 and 868.
    m_pGamePlayer1->setPhysicsPosition(b2Vec2((halfWidth() - 300.f) / PTM_RATIO, 350.f / PTM_RATIO));
    m_pGamePlayer1->setParent(this, 999);
    m_pGamePlayer1->getViewNode()->setZOrder(1000);
    m_pGamePlayer1->showTip();
    m_pGameRacket1 = AxGameRacket::create("racket");
    if (m_pGameRacket1) {
        m_pGameRacket1->setPlayer2(false);
        m_pGameRacket1->setParent(this);
    }
    addBubble(true);
}

void AxGameScene::createGamePlayer2() {
    m_pGamePlayer2 = AxGamePlayer::create(false, "G");
    if (!m_pGamePlayer2) return;
    m_pGamePlayer2->setPhysicsPosition(b2Vec2((halfWidth() + 300.f) / PTM_RATIO, 350.f / PTM_RATIO));
    m_pGamePlayer2->setParent(this, 999);
    m_pGamePlayer2->getViewNode()->setScaleX(-1.f);
    m_pGamePlayer2->getViewNode()->setZOrder(1000);
    m_pGameRacket2 = AxGameRacket::create("racket");
    if (m_pGameRacket2) {
        m_pGameRacket2->setPlayer2(true);
        m_pGameRacket2->setParent(this);
    }
    addBubble(false);
}

void AxGameScene::addBubble(bool player1) {
    engine::Sprite* bubble = axObjectSprite("dialog1.png");
    const float mirror = player1 ? 1.f : -1.f;
    bubble->setScaleX(mirror);
    bubble->setPosition(halfWidth() - 200.f * mirror, 300.f);
    const int pick = static_cast<int>(std::rand() / 2147483648.0 * 7);
    engine::LabelTTF* label = engine::LabelTTF::create(greetings[pick], "Helvetica", 22);
    const engine::Size size = bubble->getContentSize();
    label->setPosition(size.width / 2.f, size.height / 2.f + 10.f);
    label->setScaleX(mirror);
    label->setColor(kGreetingColor);
    bubble->addChild(label);
    // The round banner crosses the court at this height: the greeting waits until it has gone.
    bubble->setVisible(false);
    addChild(bubble, 0, player1 ? kTagGreeting1 : kTagGreeting2);
}

engine::Sprite* AxGameScene::getGreeting(bool player1) const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(player1 ? kTagGreeting1 : kTagGreeting2));
}

void AxGameScene::greet() {
    for (const bool player1 : {true, false}) {
        engine::Sprite* bubble = getGreeting(player1);
        if (!bubble || bubble->isVisible()) continue;
        // A hidden opponent (the tutorial) says nothing.
        if (!player1 && !(m_pGamePlayer2 && m_pGamePlayer2->getViewNode()->isVisible())) {
            bubble->removeFromParent();
            continue;
        }
        bubble->setVisible(true);
        bubble->runAction(engine::Sequence::create(
            engine::DelayTime::create(2.f), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    }
}

void AxGameScene::createGameBall(const engine::Vec2& /*point*/) {
    m_pGameBall = AxGameBall::create();
    if (m_pGameBall) m_pGameBall->setParent(this, 2000);
    addChild(AxShuttleMarker::create(), 1999);  // under the pop-ups
}

void AxGameScene::createBuoyance() {
    if (!m_pGameBall || !m_pGameBall->getBody()) return;
    const b2BuoyancyControllerDef air = matchAir();
    m_pBuoyancy = gbox2d::GB2Engine::sharedInstance()->getControllers()->CreateController(&air);
    // The controller acts only on bodies added to it, so of the objects here just the shuttle
    // feels the air.
    m_pBuoyancy->AddBody(m_pGameBall->getBody());
}

// --- every tick

void AxGameScene::matchTick(float /*dt*/) {
    // A paused match (its timers and actions held) has no ticks.
    if (engine::Director::getInstance()->getScheduler()->isTargetPaused(this)) return;
    // The fingers on the pad hold the left seat's buttons (the pad follows them while it is off).
    if (AxPersonSeat* person = padSeat()) person->setFingers(fingerButtons());
    ++m_nTick;
    // What this tick sounds is heard once, however often the tick is played.
    AxAudioManager::instance()->setEffectTick(m_nTick);
    AxMatchListener* listener = AxMatchListener::current();
    for (int side = 1; side <= 2; ++side) {
        AxSeat* player = seat(side);
        if (!player) continue;
        const AxSeatInput input = player->input(*this, side);
        if (input.held != m_lastInput[side - 1].held || input.pressed) {
            // The kept replay and the listener take the ticks played again too (a restore cut them
            // back to its tick): what the match ends with is what was played last.
            if (m_keptReplay) m_keptReplay->inputs.push_back({m_nTick, side, input});
            if (listener) listener->matchInput(*this, m_nTick, side, input);
        }
        takeSeatInput(side, input);
    }
    if (listener) listener->matchTick(*this, m_nTick);
}

void AxGameScene::ruleTimersTick(float dt) {
    if (engine::Director::getInstance()->getScheduler()->isTargetPaused(this)) return;
    stepSuperHitRise(dt);
    m_ruleTimers.tick([this](const AxRuleTimer& due) { fireRuleTimer(due); });
}

void AxGameScene::update(float dt) {
    if (m_bGameOver || m_nTick < m_nUpdateFrom) return;
    scoreDeferredPoint();
    resolveStuckShuttle();

    updateProgressBar();
    updateScore();
    updatePlayer1Move(dt);
    updatePlayer2Move(dt);
    if (m_bPointOver || m_bWaitKickOff) return;

    if (isPlayer1HitSuccess(dt)) updatePlayer1Hit(nullptr);
    if (isPlayer2HitSuccess(dt)) updatePlayer2Hit(nullptr);
    updateRacket1Swing(dt);
    updateRacket2Swing(dt);
    if (m_nKickOffState != 2 || !m_pGameBall) return;

    addPlayer1Power(0.1f);
    addPlayer2Power(0.1f);
    const float x = m_pGameBall->getLocationX();
    if (!m_bTutorial && x > halfWidth()) {
        if (AxComputerSeat* computer = computerSeat()) computer->rallyTurn(*this, dt);
        addPlayer2Power(0.02f);
    } else if (!m_bTutorial) {
        if (AxComputerSeat* computer = computerSeat()) computer->waitTurn(*this, dt);
    }
    if (x < halfWidth()) {
        addPlayer1Power(0.02f);
        if (m_bAutoMode) updatePlayer1AutoMove(dt);
    }
}

// --- small shared pieces

void AxGameScene::startRuleTimer(float seconds, AxRuleEvent event, int side) {
    m_ruleTimers.start(AxRuleTimers::startTicks(seconds), event, side);
}

// --- the seats

void AxGameScene::setSeat(int side, std::shared_ptr<AxSeat> seat) {
    if (side == 1 || side == 2) m_seats[side - 1] = std::move(seat);
}

AxSeat* AxGameScene::seat(int side) const {
    return side == 1 || side == 2 ? m_seats[side - 1].get() : nullptr;
}

AxSeatKind AxGameScene::seatKind(int side) const {
    const AxSeat* s = seat(side);
    return s ? s->kind() : AxSeatKind::Person;
}

AxPersonSeat* AxGameScene::personSeat(int side) const {
    AxSeat* s = seat(side);
    return s ? s->person() : nullptr;
}

bool AxGameScene::isComputer(int side) const {
    const AxSeat* s = seat(side);
    return s && s->kind() == AxSeatKind::Computer;
}

AxComputerSeat* AxGameScene::computerSeat() const {
    return m_seats[1] ? m_seats[1]->computer() : nullptr;
}

void AxGameScene::reloadKeyBindings() {
    for (int player = 1; player <= 2; ++player) m_keyBindings[player - 1] = storedKeyBindings(player);
}

#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Match/AxGameButtonPadDelegate.h"
#include "Match/AxKeyBindings.h"
#include "Match/AxMatchFields.h"
#include "Match/AxMatchListener.h"
#include "Match/AxReplayFile.h"
#include "Match/AxResultData.h"
#include "Match/AxRuleTimers.h"
#include "Match/AxSeat.h"
#include "Match/AxTreePause.h"
#include "Objects/TxPlayerTypes.h"
#include "SDK/Cores/AxMatchRandom.h"
#include "SDK/Cores/AxNumber.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/nodes/layer.h"

namespace engine {
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemSprite;
class MenuItemToggle;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

class AxGameBall;
class AxGameButtonPad;
class AxGameNet;
class AxGamePlayer;
class AxGameRacket;
class AxGameWall;
class AxMaskLayer;
class AxPersonSeat;
class AxPublicData;
struct AxMatchState;
struct AxMatchWatch;
class b2Controller;

// The match: a best-of-three of rounds to 5 points between player 1 (left) and player 2 (right). It
// owns the physics world for the life of the match, builds the court, the players and the
// shuttlecock, and drives the whole match from its per-frame update.
//
// Each side is played by a seat (AxSeat.h): by default a person on the left (the game pad, the skill
// button, the auto toggle, keys and a controller all press that seat's buttons) and the computer on
// the right. Every tick starts with each seat's input taken through one path (takeSeatInput); the
// match listener then hears the tick and every seat input that changed.
//
// What decides the match lives in its fields (AxMatchFields, a base of its own), so that the whole
// match state can be saved and restored (AxMatchState.h); the nodes only show it.
class AxGameScene : public engine::Layer, public AxGameButtonPadDelegate, private AxMatchFields {
  public:
    static engine::Scene* createScene();
    static AxGameScene* create();
    // The match on the stage now (a child of the running scene), or none.
    static AxGameScene* onStage();
    // A match played again from its replay and watched (AxMatchWatch): seated by whoever builds it.
    static AxGameScene* createWatched(std::unique_ptr<AxMatchWatch> watch);
    AxGameScene();
    explicit AxGameScene(std::unique_ptr<AxMatchWatch> watch);
    ~AxGameScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    void keyBackClicked() override;
    void keyPressed(engine::KeyCode key) override;
    void keyReleased(engine::KeyCode key) override;

    // --- game pad delegate (player 1's controls)
    void onPressedLR(ButtonType type) override;
    void onReleasedLR(ButtonType type) override;
    void onPressedAB(ButtonType type) override;
    void onReleasedAB(ButtonType type) override;

    // --- set-up
    void initWorld();
    void createGameWall();
    void createGameNet();
    void createGamePlayer1();
    void createGamePlayer2();
    void createGameBall(const engine::Vec2& point);
    void createBuoyance();
    void initListener();
    void removeListener();

    // --- serve, points and rounds
    void kickOff();
    void changeBallStatus();
    void player1KickOff(engine::Ref* obj);
    void player2KickOff(engine::Ref* obj);
    void player1WinReay();
    void player2WinReay();
    void showRound();
    void showRoundEnd();
    void player1Win(engine::Ref* obj);
    void player2Win(engine::Ref* obj);
    bool compareResult();
    void reset();
    void replay();
    void setGameButtonPadEnable(bool enabled);
    // Player 2 and its racket on the court, or gone from it whole (the tutorial): seen and in play.
    void showOpponent(bool shown);
    void setHitFinish();
    void initCurrScore();
    void addCurrScore1(bool jump);
    void addCurrScore2(bool jump);
    void updateScore();
    void playWhistleSound();

    // --- player 1: movement, swings and hits
    void updatePlayer1Move(float dt);
    // Player 2's walk when a person plays it (the computer steps by its own rules).
    void updatePlayer2Move(float dt);
    void swing(bool player1);
    bool isPlayer1HitSuccess(float dt);
    bool isPlayer2HitSuccess(float dt);
    void updateRacket1Swing(float dt);
    void updateRacket2Swing(float dt);
    void updatePlayer1Hit(engine::Ref* obj);
    void player1HitOk();
    // A person's accepted hit (player 1's, or player 2's mirrored): the serve, a super hit, or a
    // ground or jump hit's flight.
    void personHitOk(int side);

    // --- the seats
    // Before the match enters the stage. `side` is 1 or 2; a null seat leaves the side unplayed.
    void setSeat(int side, std::shared_ptr<AxSeat> seat);
    AxSeat* seat(int side) const;
    AxSeatKind seatKind(int side) const;
    // The seat of a side if it is a person at this machine, else null.
    AxPersonSeat* personSeat(int side) const;
    // The side this machine's player plays, whose view the screen takes (the win and lose pictures,
    // the pad's lights, the skill button, the "YOU" mark): the right one when joining a match
    // online, else the left (two people at one machine share the left's view).
    int ownSide() const;
    // The seat the on-screen pad presses: player 1's person, or the one person at this machine.
    AxPersonSeat* padSeat() const;
    // The computer on the right, if it plays there.
    AxComputerSeat* computerSeat() const;
    // The replay of this match as it has been played so far (closed when the match ends): kept by
    // every match the game builds itself (createScene), so its result can play it again; none
    // for a match a runner builds, which keeps its own.
    const AxReplay* keptReplay() const { return m_keptReplay ? &*m_keptReplay : nullptr; }
    // What the result can offer to watch again: the kept replay once the match has ended, unless
    // something no input holds steered the match (the tutorial's steps, the gift box's round); in a
    // watched match, the replay it plays.
    const AxReplay* replayToWatch() const;
    // This match plays again from its replay and is watched.
    bool isWatched() const { return m_watch != nullptr; }
    // A match of this save's own: not one over the network (each side's save is its own) and not one
    // watched again. Only such a match counts in the save (its task counters, the wheel's time, the
    // score, coins and unlocks) and offers what comes around a match (the tutorial, the first-play
    // tip, the pause layer, the task board, the wheel, the gift box).
    bool isOwnMatch() const;
    // A watched match runs on to its end at speed (a key or a tap asks for it).
    void skipReplay();
    // One tick of a side's input, taken as the game pad's presses and releases are.
    void takeSeatInput(int side, const AxSeatInput& input);
    // The match's own random numbers: every draw of the rules, the players and the computer.
    AxMatchRandom& random() { return m_random; }
    // A delayed rule: `event` happens after `seconds` of match time, counted in ticks inside the
    // match's state (AxRuleTimers.h).
    void startRuleTimer(float seconds, AxRuleEvent event, int side = 0);
    const AxRuleTimers& getRuleTimers() const { return m_ruleTimers; }

    // --- player 2's hits and auto mode
    void updatePlayer2Hit(engine::Ref* obj);
    void player2HitOk();
    void updatePlayer1AutoMove(float dt);
    void changeOptionMode();

    // --- power and super hits
    void addPlayer1Power(float value);
    void addPlayer2Power(float value);
    void updateProgressBar();
    void onClickSkillRelease(engine::Ref* obj);
    void player1SuperHit();
    void player2SuperHit();
    void showPlayerEffect(AxGamePlayer* player);
    // `player1`: the hitter is player 1.
    void showSuperBall(bool player1);
    // Ignored unless `superBall` is an AxSuperBall.
    void setBallSpeedFaster(engine::Ref* superBall);
    // `receiverIsPlayer2`: the skill the shuttle carries strikes player 2 (else player 1).
    void showSkillAnimation(bool receiverIsPlayer2);

    // --- HUD
    void initScoreBoard();
    void initProgressBar();
    void initControlMenu();
    void initOptionsMenu();
    void intiWinBallFlag();
    // `player1`: player 1 won the round.
    void showWinBallFlag(bool player1);
    void showTips();
    // At the start of a two-player match: both players' keys, for a few seconds.
    void showTwoPlayerKeys();
    // Two people play (a person, or the bot standing in, on the right): the match pays nothing,
    // counts no task, unlocks nothing, submits no score and shows no offer.
    bool isTwoPlayerMatch() const { return !isComputer(2); }
    // Two players share this machine's screen (not one of them at another machine): the screen
    // takes neither side's view, and player 1's auto switch is not offered.
    bool isLocalTwoPlayerMatch() const;
    void showNewerTutorial1();
    void tutorial2();
    void tutorial3();
    void tutorial4();
    void tutorial5();
    void tutorial6();
    void menuCallback(engine::Ref* sender);
    void onClickTask(engine::Ref* obj);
    void callbackGetTaskRewards(engine::Ref* obj);
    void onClickTurntable(engine::Ref* obj);
    void callbackGetTurntableRewards(engine::Ref* layer);
    void initTurntableTime();
    void updateTurnTableTime(float dt);
    void showBanner();
    void hideBanner();

    // --- match end
    // `player1Won`: player 1 won the point; the picture is from this machine's side's view.
    void showWinLose(bool player1Won);
    // `player1Won`: player 1 won the match.
    void setGameOver(bool player1Won);
    // `won`: player 1 won the match.
    void showGameResultLayer(bool won);
    void showWatchVideoAdLayer();
    void cbWatchedVideoAd(engine::Ref* layer);
    void showRateGuideLayer();
    void cbShowRateGuideLayer(engine::Ref* layer);
    void showGiftBoxLayer(float dt);
    void callbackClickOpenGiftBox(engine::Ref* layer);
    void callbackClickPauseReturn(engine::Ref* obj);
    void callbackClickPauseResume(engine::Ref* obj);
    void callbackClickPauseReplay(engine::Ref* obj);
    void gotoLoadresScene(float dt);
    void gotoLoadingScene(float dt);
    // The pause layer over a paused match (the back key, P, a controller's pause, the pause button).
    // Off from the point that decides the match on, and while another pop-up is up.
    void openPauseLayer();
    // The match was decided (a side has two rounds): no pause, no offer, only the way out.
    bool isMatchDecided() const;
    // The tutorial's power step comes once per process; tests start it afresh with the services.
    static void resetTutorialPowerStep();
    // The summary's characters and winner, at the match's end.
    void noteMatchEnd(bool player1Won);
    // The result layer's numbers now (score, rounds).
    AxResultData resultData() const;
    engine::Sprite* getTaskTips() const { return m_pTaskTips; }
    engine::LabelAtlas* getTaskCountLabel() const { return m_pTaskCountLabel; }
    engine::LabelTTF* getTurntableTimeLabel() const { return m_pTurntableTimeLabel; }
    engine::Sprite* getTurntableNew() const { return m_pTurntableNew; }

    // --- taps on the menu buttons as a finger would give them (keys, a controller, the bot): nothing
    // while the button is hidden, disabled or under a pop-up. True when it went through.
    bool tapSkillButton();
    bool tapAutoToggle();
    bool tapPauseButton();

    // --- holding the match still under a pop-up: the physics world and the timers and actions of the
    // scene and of its nodes as they stand; resuming lets go of exactly those.
    void pauseMatch();
    void resumeMatch();
    void removeChild(engine::Node* child, bool cleanup = true) override;
    bool isMatchPaused() const { return m_bMatchPaused; }
    // What the match has counted so far (complete once it is over).
    const AxMatchSummary& getSummary() const { return m_summary; }

    // --- the match as one state (rollback): saved, restored, and played a tick at a time
    // The whole match state now into `state` (its buffers reused). False (logged) when the world
    // cannot be saved (see GB2Engine::saveWorld).
    bool saveState(AxMatchState& state) const;
    // The match as `state` holds it, exactly (the hash equal), and the HUD as it shows that state.
    // False, and nothing changed, for a state of another match or a world that refuses it.
    bool restoreState(const AxMatchState& state);
    // One match tick, as the director's tick plays it for the match: the seats' inputs, the skills'
    // clocks and the rule timers, the physics step and the match's update; the engine's actions
    // (looks only) and the release pool are left to the frame. Nothing while paused.
    void playTick();
    // While true, the ticks played are ticks played again: no sound starts and no effect is shown;
    // they were heard and seen when first played. The listener (the recorder) hears them again,
    // told by the restore what to forget.
    void setReplaying(bool replaying);
    bool isReplaying() const { return m_bReplaying; }
    // The match's own fields (its part of the state), for the hasher.
    const AxMatchFields& matchFields() const { return *this; }

    // --- state, for tests, the autoplay bot and the replay hasher
    int getWinBallCount() const { return m_nWinBallCount; }
    int getLoseBallCount() const { return m_nLoseBallCount; }
    int getJumpHitCount() const { return m_nJumpHitCount; }
    int getSkillHitCount() const { return m_nSkillHitCount; }
    int getPlayer1Rounds() const { return m_nPlayer1Rounds; }
    int getPlayer2Rounds() const { return m_nPlayer2Rounds; }
    int getPlayer1Score() const { return m_nPlayer1Score; }
    int getPlayer2Score() const { return m_nPlayer2Score; }
    int getHitCount() const { return m_nHitCount; }
    // What a side's seat gave in the last tick, as the match took it.
    const AxSeatInput& getLastSeatInput(int side) const { return m_lastInput[side == 2 ? 1 : 0]; }
    bool getAutoMode() const { return m_bAutoMode; }
    bool getPointOver() const { return m_bPointOver; }
    bool getServeHit() const { return m_bServeHit; }
    bool getFullSoundPlayed() const { return m_bFullSoundPlayed; }
    bool getWaitKickOff() const { return m_bWaitKickOff; }
    bool getTutorial() const { return m_bTutorial; }
    bool getPowerLocked() const { return m_bPowerLocked; }
    float getRacket1Angle() const { return m_fRacket1Angle; }
    float getRacket2Angle() const { return m_fRacket2Angle; }
    float getSwing1Time() const { return m_fSwing1Time; }
    float getSwing2Time() const { return m_fSwing2Time; }
    int getCurrScore1() const { return m_currScore1.getCurrentValue(); }
    int getCurrScore2() const { return m_currScore2.getCurrentValue(); }
    int getMoveDirection() const { return m_nMoveDirection; }
    int getMoveDirection2() const { return m_nMoveDirection2; }
    // Whether the right side's person takes input now (the left side's is the pad's enabled state).
    bool getControls2() const { return m_bControls2; }
    // True when the computer plays that side.
    bool isComputer(int side) const;
    AxGameBall* getGameBall() const { return m_pGameBall; }
    AxGameRacket* getGameRacket1() const { return m_pGameRacket1; }
    AxGameRacket* getGameRacket2() const { return m_pGameRacket2; }
    AxGamePlayer* getGamePlayer1() const { return m_pGamePlayer1; }
    AxGamePlayer* getGamePlayer2() const { return m_pGamePlayer2; }
    AxGameWall* getGameWall() const { return m_pGameWall.get(); }
    const engine::Size& getWinSize() const { return m_winSize; }
    int getTurntableCount() const { return m_nTurntableCount; }
    int getTurntableTime() const { return m_nTurntableTime; }
    engine::Sprite* getScoreBoard() const { return m_pScoreBoard; }
    engine::LabelAtlas* getCurrScoreLabel1() const { return m_pCurrScoreLabel1; }
    engine::LabelAtlas* getCurrScoreLabel2() const { return m_pCurrScoreLabel2; }
    engine::LabelAtlas* getScoreLabel1() const { return m_pScoreLabel1; }
    engine::LabelAtlas* getScoreLabel2() const { return m_pScoreLabel2; }
    engine::ProgressTimer* getPowerBar1() const { return m_pPowerBar1; }
    engine::ProgressTimer* getPowerBar2() const { return m_pPowerBar2; }
    engine::Sprite* getSkillReady1() const { return m_pSkillReady1; }
    engine::Sprite* getSkillReady2() const { return m_pSkillReady2; }
    engine::Sprite* getWinBallFlag(int i) const { return i >= 0 && i < 4 ? m_pWinBallFlags[i] : nullptr; }
    AxMaskLayer* getTutorialMask() const { return m_pTutorialMask; }
    engine::Sprite* getTutorialHand() const { return m_pTutorialHand; }
    engine::MenuItemToggle* getAutoToggle() const { return m_pAutoToggle; }
    engine::MenuItemSprite* getSkillButton() const { return m_pSkillButton; }
    engine::MenuItemSprite* getTurntableButton() const { return m_pTurntableButton; }
    engine::Layer* getControlLayer() const { return m_pControlLayer; }
    AxGameButtonPad* getGameButtonPad() const { return m_pButtonPad; }
    int getKickOffState() const { return m_nKickOffState; }
    // Match ticks since the scene entered the stage (the listener's clock).
    std::uint64_t getTick() const { return m_nTick; }
    // Ticks the shuttle has been at rest in the current rally (see resolveStuckShuttle).
    int getRestTicks() const { return m_nRestTicks; }
    // Player 1's (true) or 2's greeting bubble until it has faded, else none.
    engine::Sprite* getGreeting(bool player1) const;
    bool isGameOver() const { return m_bGameOver; }

    // The child tags of the scene's layers and of the pad's buttons.
    enum Tag {
        kTagOverlay = 5,
        kTagPause = 6,
        kTagResult = 7,
        kTagWatchVideo = 8,
        kTagRate = 9,
        kTagTaskBoard = 10,
        kTagTurntable = 11,
        kTagGiftBox = 12,
        kTagPad = 0,
        kTagPadLeft = 1,
        kTagPadRight = 2,
        kTagPadJump = 3,
        kTagPadHit = 4,
        kTagPauseButton = 14,
        kTagAutoToggle = 15,
        kTagGreeting1 = 16,
        kTagGreeting2 = 17,
        kTagOwnMark = 18,
    };
    // Against a player at another machine, "YOU" over this machine's player at the start of each
    // point (two sides that look alike need telling apart); else none.
    engine::LabelTTF* getOwnMark() const;

  private:
    // After the world step and the players' own updates of the same tick.
    static constexpr int kUpdatePriority = 1;

    // The first thing of every tick: the listener's turn, before physics, actions and the update.
    void matchTick(float dt);
    // Right after the engine's actions: the rule timers count and the super hitter rises.
    void ruleTimersTick(float dt);
    void fireRuleTimer(const AxRuleTimer& timer);
    // The super hitter's sprite rises off the physics for the shot (the rules read it back): a step
    // of it a tick, from the state.
    void stepSuperHitRise(float dt);
    // False when the point is not to be scored now: one is already being played out, or the world
    // is stepping (then it waits for scoreDeferredPoint).
    bool pointToScoreNow(int winner);
    void notePointInSummary();
    // A point posted from inside the world step waits here and is scored right after the step.
    void scoreDeferredPoint();
    // A shuttle at rest that no landing decided (on the net's tape, on a prop, or on the floor after
    // an ignored touch) ends the rally after 2 s: the side it rests over loses the point.
    void resolveStuckShuttle();
    // One tick of a racket: a step of the swing, or following its player at its last angle.
    void updateRacketSwing(bool player1);
    // The racket follows its player at the swing angle; its velocity is zeroed at every placement.
    void placeRacket(AxGameRacket* racket, AxGamePlayer* player, float radians);
    // The shared launch of both players' hits: transform, velocity, flash and spark.
    void launchShuttle(float bx, float by, float vx, float vy);
    void showHitEffects(float vx, float vy);
    // The jump hit's shout of the equipped character of player 1 (true) or 2.
    void playJumpHitShout(bool player1);
    // A round's statistic joins its progress counter (the key of its task type), and the task
    // system hears the new total.
    void addStatistic(int taskType, int roundValue, void (AxPublicData::*report)(int, int));
    void strikeWithSkill(AxGamePlayer* receiver, AxGamePlayer* hitter, TxSkillType skill);
    void superHit(bool player1);
    void addBubble(bool player1);
    // The players' greetings show once the first round banner has gone (the opponent's only when it
    // is on the court), then fade.
    void greet();
    // What one side's buttons do, once taken.
    void pressDirection(int side, ButtonType type);
    void releaseDirection(int side, ButtonType type);
    void pressAction(int side, ButtonType type);
    void releaseAction(int side, ButtonType type);
    void releaseSkill(int side);
    // Pressing a control hides the tutorial's spotlight and pointer until its next step.
    void hideTutorialPointer();
    // The pad's buttons a finger is on now.
    std::uint8_t fingerButtons() const;
    // Held direction keys are forgotten when their buttons hide.
    void forgetHeldDirectionKeys();
    // A tap on a menu item, if a finger could reach it now.
    bool tapMenuItem(engine::MenuItem* item);
    bool tapMenuItemTest(engine::MenuItem* item) const;
    float halfWidth() const { return m_winSize.width / 2.f; }

    AxGameBall* m_pGameBall = nullptr;  // nodes of the scene's tree, which owns them
    AxGameRacket* m_pGameRacket1 = nullptr;
    AxGameRacket* m_pGameRacket2 = nullptr;
    AxGamePlayer* m_pGamePlayer1 = nullptr;
    AxGamePlayer* m_pGamePlayer2 = nullptr;
    engine::Size m_winSize;
    // HUD (all nodes of the scene's tree).
    int m_nTurntableCount = 0;
    int m_nTurntableTime = 0;
    engine::Sprite* m_pScoreBoard = nullptr;
    engine::LabelAtlas* m_pCurrScoreLabel1 = nullptr;
    engine::LabelAtlas* m_pCurrScoreLabel2 = nullptr;
    engine::LabelAtlas* m_pScoreLabel1 = nullptr;
    engine::LabelAtlas* m_pScoreLabel2 = nullptr;
    engine::ProgressTimer* m_pPowerBar1 = nullptr;
    engine::ProgressTimer* m_pPowerBar2 = nullptr;
    engine::Sprite* m_pSkillReady1 = nullptr;
    engine::Sprite* m_pSkillReady2 = nullptr;
    engine::Sprite* m_pWinBallFlags[4] = {};
    engine::Sprite* m_pTutorialHand = nullptr;
    AxMaskLayer* m_pTutorialMask = nullptr;
    engine::MenuItemToggle* m_pAutoToggle = nullptr;
    engine::MenuItemSprite* m_pSkillButton = nullptr;
    engine::MenuItemSprite* m_pTurntableButton = nullptr;
    engine::Layer* m_pControlLayer = nullptr;
    AxGameButtonPad* m_pButtonPad = nullptr;  // a child of the control layer for the whole match
    engine::Sprite* m_pTaskTips = nullptr;
    engine::LabelAtlas* m_pTaskCountLabel = nullptr;
    engine::LabelTTF* m_pTurntableTimeLabel = nullptr;
    engine::Sprite* m_pTurntableNew = nullptr;

    // Beyond the match's own state.
    engine::RefPtr<AxGameWall> m_pGameWall;  // not in the node tree: held here, released with the scene
    AxGameNet* m_pGameNet = nullptr;
    b2Controller* m_pBuoyancy = nullptr;  // lives in the world's controller list
    unsigned m_nWorld = 0;                // the number of the world this match built (0: none)
    int m_nShownScore1 = INT_MIN;         // the running scores the labels show
    int m_nShownScore2 = INT_MIN;
    bool m_bMatchPaused = false;
    bool m_bReplaying = false;
    bool m_bEndShown = false;  // the match's end was shown (not the state's: it happens once)
    // The bodies whose sprites are state (AxMatchState::views), in a fixed order.
    template <class Fn>
    void forEachStateView(Fn&& fn) const;
    // The HUD as the fields now say (after a restore).
    void showStateOnHud();
    // A side's points on its score board, in two digits.
    static void showScore(engine::LabelAtlas* label, int score);
    bool m_bMatchStarted = false;
    // A key held now: which device (0 the keyboard, else a controller), which key, and what it plays.
    struct HeldKey {
        int device = 0;
        engine::KeyCode key = engine::KeyCode::None;
        int side = 1;
        AxControl control = AxControl::Left;
    };
    // The side and control a key of a device plays in this match, if any.
    bool routeKey(int device, engine::KeyCode key, HeldKey& out) const;
    std::vector<HeldKey> m_heldKeys;

  public:
    // The keys as the settings hold them now (the options changed them under a paused match).
    void reloadKeyBindings();

  private:
    AxKeyBindings m_keyBindings[2];      // each player's keys, from the settings when the match is built
    std::shared_ptr<AxSeat> m_seats[2];  // shared: a runner keeps its bot from match to match
    void offerSkill(int side, bool offered);
    void markOwnPlayer();
    engine::Menu* m_pControlMenu = nullptr;  // the menu of the pause button and the auto toggle
    std::optional<AxReplay> m_keptReplay;
    bool m_bKeptReplayWatchable = true;
    void keepEndOfReplay();
    // What happens now is no input the kept replay holds: it is not offered to watch.
    void forgetKeptReplay() { m_bKeptReplayWatchable = false; }
    std::unique_ptr<AxMatchWatch> m_watch;
    // The end of a watched match: the result it was watched from, again.
    void endWatchedMatch();
    // What pop-ups over the match hold still, and let go of when they close.
    AxTreePause m_scenePause;
};

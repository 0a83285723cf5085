// The serve cycle, points, rounds and the match's result.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"
#include "Match/AxGameSceneSettings.h"
#include "Match/AxOnlineRules.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameRacket.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu_item.h"

using gbox2d::PTM_RATIO;

namespace {

constexpr int kPointsToWinRound = 5;
constexpr int kRoundsToWinMatch = 2;
// A shuttle that has stayed within this many points of one place for kRestTicks ticks while a rally
// is in play is stuck: on the net's tape, on a prop, wedged between a player and a wall, or on the
// floor after a landing that went unreported (the shuttle ignores the floor while a hit is being
// launched). Where it went is asked, not its speed: a body squeezed against a wall keeps reporting a
// fall it never makes.
constexpr float kRestDistance = 3.f;
constexpr int kRestTicks = 120;  // 2 s
// "YOU" over this machine's player: the "1P" tip's orange, where that tip stands, above the greetings.
constexpr float kOwnMarkY = 395.f;
// The round banner's times (s): it opens and closes in kBandOpen each and holds kBandHold between;
// play starts kBandAfterWhistle after it has closed.
constexpr float kBandOpen = 0.3f;
constexpr float kBandHold = 1.f;
constexpr float kBandAfterWhistle = 0.2f;
const engine::Color3B kOwnMarkColor{255, 160, 30};
const engine::Color3B kOwnMarkShadow{27, 36, 64};

// A point notification posted from a contact handler arrives while Box2D steps.
bool worldIsStepping() {
    // With no engine or no world nothing can be stepping, so the answer is false and the point is
    // scored at once.
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::peekInstance();
    return physics && physics->getworld() && physics->getworld()->IsLocked();
}

}  // namespace

void AxGameScene::showScore(engine::LabelAtlas* label, int score) {
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", score);
    label->setString(text);
}

// --- serve

void AxGameScene::kickOff() {
    m_bWaitKickOff = false;
    m_nHitCount = 0;
    changeBallStatus();
    AxPublicData::instance()->rallyEnded = false;
    m_nRestTicks = 0;

    const float y = 171.f / PTM_RATIO;
    const float xs[2] = {halfWidth() - 300.f, halfWidth() + 300.f};
    AxGamePlayer* players[2] = {m_pGamePlayer1, m_pGamePlayer2};
    for (int i = 0; i < 2; ++i) {
        AxGamePlayer* player = players[i];
        if (!player || !player->getBody()) continue;
        player->setTransform(b2Vec2(xs[i] / PTM_RATIO, y), 0.f);
        player->setLinearVelocity(b2Vec2(0.f, 0.f));
        player->getBody()->SetAwake(true);
        player->setKickOffReady();
    }
    if (m_pGameBall) {
        m_pGameBall->setKickOffReady();
        m_pGameBall->setVisible(false);
        m_pGameBall->setTransform(b2Vec2(0.f, 0.f), 0.f);
    }
    for (const int side : {1, 2}) offerSkill(side, false);
    markOwnPlayer();
}

void AxGameScene::markOwnPlayer() {
    if (engine::Node* old = getChildByTag(kTagOwnMark)) old->removeFromParent();
    const int side = ownSide();
    if (seatKind(3 - side) != AxSeatKind::Remote) return;
    // "YOU" stands where the "1P" tip would: that tip tells two people at one machine apart.
    if (m_pGamePlayer1 && m_pGamePlayer1->getViewNode())
        if (engine::Node* tip = m_pGamePlayer1->getViewNode()->getChildByName(AxGamePlayer::kTipName))
            tip->removeFromParent();
    engine::LabelTTF* mark = engine::LabelTTF::create("YOU", "Helvetica", 34);
    engine::LabelTTF* shadow = engine::LabelTTF::create("YOU", "Helvetica", 34);
    if (!mark || !shadow) return;
    // Over the head of the player where the serve puts them; drawn only, so both machines play alike.
    mark->setPosition(halfWidth() + (side == 1 ? -300.f : 300.f), kOwnMarkY);
    mark->setColor(kOwnMarkColor);
    mark->setCascadeOpacityEnabled(true);
    const engine::Size size = mark->getContentSize();
    shadow->setPosition(size.width / 2.f + 2.f, size.height / 2.f - 2.f);
    shadow->setColor(kOwnMarkShadow);
    mark->addChild(shadow, -1);
    addChild(mark, 1000, kTagOwnMark);
    mark->runAction(engine::Sequence::create(engine::DelayTime::create(2.f), engine::FadeOut::create(0.5f),
                                             engine::RemoveSelf::create()));
}

engine::LabelTTF* AxGameScene::getOwnMark() const {
    return dynamic_cast<engine::LabelTTF*>(getChildByTag(kTagOwnMark));
}

// Brings shuttle, players and jump button in line with m_nKickOffState: 0 means player 1 serves, 1
// means player 2 serves, 2 means the rally is on. It changes no state itself, so it has to be
// called after each change of that value.
void AxGameScene::changeBallStatus() {
    engine::Node* jump = getGameButtonPad() ? getGameButtonPad()->getChildByTag(kTagPadJump) : nullptr;
    const bool inPlay = m_nKickOffState == 2;
    if (m_pGameBall) {
        m_pGameBall->setActive(inPlay);
        m_pGameBall->setVisible(inPlay);
    }
    if (m_pGamePlayer1) m_pGamePlayer1->setKickoff(m_nKickOffState == 0);
    if (m_pGamePlayer2) m_pGamePlayer2->setKickoff(m_nKickOffState == 1);
    if (inPlay) {
        if (jump) jump->setVisible(true);
        return;
    }
    // Only the server may hit: the receiver counts as having hit last.
    m_bServeHit = true;
    if (m_pGamePlayer1) m_pGamePlayer1->setHitLast(m_nKickOffState == 1);
    if (m_pGamePlayer2) m_pGamePlayer2->setHitLast(m_nKickOffState == 0);
    // The jump button goes away only while player 1 serves, and the branch for state 2 brings it
    // back once the shuttle is in play.
    if (jump && m_nKickOffState == 0) jump->setVisible(false);
}

void AxGameScene::player1KickOff(engine::Ref* /*obj*/) {
    swing(true);
}

void AxGameScene::player2KickOff(engine::Ref* /*obj*/) {
    swing(false);
}

void AxGameScene::player1WinReay() {
    m_bServeHit = true;
    m_bPointOver = false;
    kickOff();
    m_nKickOffState = 0;
    changeBallStatus();
    AxPublicData::instance()->rallyEnded = false;
    if (m_bTutorial) {
        tutorial5();
        return;
    }
    // The computer takes its power for the lost point at this serve; a person took it at once.
    if (isComputer(2)) addPlayer2Power(20.f);
    AxAudioManager::instance()->playGameEffect("sound/E_LEVELUP.ogg");
}

void AxGameScene::player2WinReay() {
    kickOff();
    m_nKickOffState = 1;
    changeBallStatus();
    m_bPointOver = false;
    AxPublicData::instance()->rallyEnded = false;
    if (AxComputerSeat* computer = computerSeat()) computer->serveSetUp(*this);
}

// --- points

bool AxGameScene::pointToScoreNow(int winner) {
    // Gate for both win methods. A rally gives one point, so further reports are dropped until
    // m_bPointOver is cleared for the next serve or round.
    if (m_bPointOver) return false;
    // Scored right after the step: the point's reaction may create bodies (the monkey's bananas),
    // which the world refuses while it steps.
    if (worldIsStepping()) {
        // The first report of a step wins. If contacts name player 1 and then player 2 within the
        // same step, the slot keeps 1 and scoreDeferredPoint scores that one.
        if (m_nDeferredPoint == 0) m_nDeferredPoint = winner;
        return false;
    }
    return true;
}

void AxGameScene::notePointInSummary() {
    ++m_summary.rallies;
    // A skill still on the shuttle: a super shot the receiver never touched.
    if (m_pGameBall && m_pGameBall->getTxSkillType() != kSkillNone) ++m_summary.superHitPoints;
    m_summary.ticks = m_nTick;
}

void AxGameScene::player1Win(engine::Ref* /*obj*/) {
    if (!pointToScoreNow(1)) return;
    m_bWaitKickOff = true;
    if (!isComputer(2)) addPlayer2Power(20.f);
    AxAudioManager::instance()->playGameEffect("sound/score.ogg");
    ++m_nPlayer1Score;
    ++m_nWinBallCount;
    showScore(m_pScoreLabel1, m_nPlayer1Score);
    notePointInSummary();
    showSkillAnimation(true);
    showWinLose(true);
    m_bPointOver = true;
    if (compareResult()) return;
    startRuleTimer(2.f, AxRuleEvent::Serve, 1);
}

void AxGameScene::player2Win(engine::Ref* /*obj*/) {
    if (!pointToScoreNow(2)) return;
    m_bWaitKickOff = true;
    if (m_bTutorial) {
        startRuleTimer(2.f, AxRuleEvent::Serve, 1);
        return;
    }
    addPlayer1Power(20.f);
    AxAudioManager::instance()->playGameEffect("sound/score.ogg");
    notePointInSummary();
    showSkillAnimation(false);
    showWinLose(false);
    m_bPointOver = true;
    ++m_nPlayer2Score;
    ++m_nLoseBallCount;
    showScore(m_pScoreLabel2, m_nPlayer2Score);
    if (compareResult()) return;
    startRuleTimer(2.f, AxRuleEvent::Serve, 2);
}

void AxGameScene::scoreDeferredPoint() {
    // The slot is emptied before scoring. Should the world still be stepping, pointToScoreNow
    // finds it at 0 and can store the same winner again instead of losing the point.
    const int winner = std::exchange(m_nDeferredPoint, 0);
    if (winner == 1) player1Win(nullptr);
    if (winner == 2) player2Win(nullptr);
}

void AxGameScene::resolveStuckShuttle() {
    // Awards a point when a rally would otherwise never end. Any state other than a live rally
    // sets the count back to 0, so time spent in a serve, a pause or a hit does not count as rest.
    AxPublicData* data = AxPublicData::instance();
    if (m_nKickOffState != 2 || m_bPointOver || m_bWaitKickOff || data->rallyEnded || data->hitInProgress ||
        !m_pGameBall || m_pGameBall->isInactive() || !m_pGameBall->getHeadBody()) {
        m_nRestTicks = 0;
        return;
    }
    const engine::Vec2 here{m_pGameBall->getLocationX(), m_pGameBall->getLocationY()};
    // The place is kept while the shuttle stays near it, so slow creeping adds up: two moves of 2
    // points in the same direction make 4, more than 3, and the count starts again at 1 from the
    // new place.
    if (m_nRestTicks == 0 || here.distance(m_restPlace) > kRestDistance) {
        m_restPlace = here;
        m_nRestTicks = 1;
        return;
    }
    if (++m_nRestTicks < kRestTicks) return;
    // The side it rests over loses the point, as if it had dropped straight down.
    const float x = m_pGameBall->getLocationX();
    const bool player1Wins = x > halfWidth();
    engine::log("shuttlecock at rest with no landing at %.0f,%.0f: point to player %d", x,
                m_pGameBall->getLocationY(), player1Wins ? 1 : 2);
    m_nRestTicks = 0;
    // Marked before scoring, so the rally already counts as ended while the point is handled.
    data->rallyEnded = true;
    if (player1Wins) {
        player1Win(nullptr);
    } else {
        player2Win(nullptr);
    }
}

void AxGameScene::addStatistic(int taskType, int roundValue, void (AxPublicData::*report)(int, int)) {
    if (!isOwnMatch()) return;
    const settings::Key<int>& key = *settings::kTaskCounters[taskType];
    const int total = settings::added(key, roundValue);
    (AxPublicData::instance()->*report)(taskType, total);
    settings::set(key, total);
    settings::flush();
}

bool AxGameScene::compareResult() {
    if (m_nPlayer1Score != kPointsToWinRound && m_nPlayer2Score != kPointsToWinRound) return false;
    const bool player1Won = m_nPlayer1Score == kPointsToWinRound;
    m_summary.player1Smashes += m_nJumpHitCount;
    m_summary.player1SuperHits += m_nSkillHitCount;
    // A match between two people counts no task.
    if (!isTwoPlayerMatch()) {
        addStatistic(6, m_nJumpHitCount, &AxPublicData::setJumpToHitBallStatus);
        addStatistic(7, m_nSkillHitCount, &AxPublicData::setSkillToHitBallStatus);
        addStatistic(8, m_nWinBallCount, &AxPublicData::setWinBallStatus);
        addStatistic(9, m_nLoseBallCount, &AxPublicData::setLoseBallStatus);
        callbackGetTaskRewards(nullptr);
    }
    m_summary.roundPoints.emplace_back(m_nPlayer1Score, m_nPlayer2Score);

    int& rounds = player1Won ? m_nPlayer1Rounds : m_nPlayer2Rounds;
    ++rounds;
    if (rounds == kRoundsToWinMatch) {
        AxGamePlayer* loser = player1Won ? m_pGamePlayer2 : m_pGamePlayer1;
        if (loser && loser->getViewNode()) {
            engine::Sprite* face = axObjectSprite("face.png");
            face->setPosition(80.f, 160.f);
            loser->getViewNode()->addChild(face);
        }
        startRuleTimer(1.5f, AxRuleEvent::GameOver, player1Won ? 1 : 2);
        return true;
    }
    reset();
    m_nKickOffState = (m_nPlayer1Rounds + m_nPlayer2Rounds) % 2;
    startRuleTimer(2.5f, AxRuleEvent::WinBallFlag, player1Won ? 1 : 2);
    return true;
}

void AxGameScene::reset() {
    m_nWinBallCount = m_nLoseBallCount = m_nJumpHitCount = m_nSkillHitCount = 0;
    m_nPlayer1Score = m_nPlayer2Score = 0;
    for (AxGamePlayer* player : {m_pGamePlayer1, m_pGamePlayer2}) {
        if (!player) continue;
        player->setPowerValue(0.f);
        player->removeHalo();
        player->setSuperHit(false);
        player->setKickoff(false);
    }
    for (engine::Sprite* marker : {m_pSkillReady1, m_pSkillReady2})
        if (marker) marker->setVisible(false);
    for (engine::ProgressTimer* bar : {m_pPowerBar1, m_pPowerBar2})
        if (bar) bar->setPercentage(0.f);
    showScore(m_pScoreLabel1, 0);
    showScore(m_pScoreLabel2, 0);
    // A skill button left showing between rounds would arm a super hit from an empty bar.
    for (const int side : {1, 2}) offerSkill(side, false);
    m_bPointOver = false;
    AxPublicData::instance()->hitInProgress = false;
    if (m_pGamePlayer2) m_pGamePlayer2->setHitLast(false);
    m_nMoveDirection = 0;
    m_nMoveDirection2 = 0;
    setGameButtonPadEnable(false);
}

void AxGameScene::replay() {
    m_currScore1.reset(0);
    m_currScore2.reset(0);
    // Has to happen before showRound, which prints the rounds won by both plus one: 0 + 0 + 1
    // gives "Round 1".
    m_nPlayer1Rounds = m_nPlayer2Rounds = 0;
    m_nKickOffState = 0;
    m_summary = AxMatchSummary{};
    reset();
    showRound();
}

// --- rounds

void AxGameScene::showRound() {
    m_ruleTimers.start(AxRuleTimers::startTicks(kBandOpen + kBandHold + kBandOpen + kBandAfterWhistle),
                       AxRuleEvent::RoundStart);
    if (m_bReplaying) return;  // seen when the tick was first played
    engine::LayerColor* band = engine::LayerColor::create({0, 0, 0, 210}, m_winSize.width, 128.f);
    band->ignoreAnchorPointForPosition(false);
    band->setAnchorPoint({0.5f, 0.5f});
    band->setPosition(m_winSize.width / 2.f, m_winSize.height / 2.f);
    band->setScaleY(0.1f);
    char text[24];
    std::snprintf(text, sizeof text, "Round %d", m_nPlayer1Rounds + m_nPlayer2Rounds + 1);
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, "readyFont/readyfont.fnt")) {
        label->setPosition(m_winSize.width / 2.f, 64.f);
        band->addChild(label);
    }
    addChild(band, 1002);
    // The band opens, holds a second and closes; the whistle goes and play starts 0.2 s later.
    band->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::ScaleTo::create(kBandOpen, 1.f, 1.f), kBandOpen),
        engine::DelayTime::create(kBandHold),
        engine::EaseIn::create(engine::ScaleTo::create(kBandOpen, 1.f, 0.05f), kBandOpen),
        engine::CallFunc::create([this] { playWhistleSound(); }),
        engine::DelayTime::create(kBandAfterWhistle), engine::RemoveSelf::create()));
}

void AxGameScene::showRoundEnd() {
    setGameButtonPadEnable(true);
    // The match's update starts again from the next tick (as scheduling it anew once did).
    m_nUpdateFrom = m_nTick + 1;
    m_bWaitKickOff = false;
    kickOff();
    m_bTutorial = isComputer(2) && match_settings::tutorial() && isOwnMatch();
    if (m_bTutorial) {
        forgetKeptReplay();
        settings::set(settings::kTutorial, false);
        settings::flush();
        showNewerTutorial1();
        showOpponent(false);
        greet();
        return;
    }
    if (m_pAutoToggle) m_pAutoToggle->setEnabled(true);
    showOpponent(true);
    greet();
    if (m_nKickOffState != 1) return;
    AxPublicData::instance()->rallyEnded = false;
    if (AxComputerSeat* computer = computerSeat()) computer->serveSetUp(*this);
}

void AxGameScene::intiWinBallFlag() {
    // The first call only creates the four hidden markers. Later calls show as many as there are
    // rounds won: slots 0 and 1 belong to player 1, 2 and 3 to player 2, the outer one of each
    // pair first.
    if (!m_pWinBallFlags[0]) {
        const float y = m_winSize.height * 0.8f;
        const engine::Vec2 places[4] = {{m_winSize.width * 0.3f - 40.f, y},
                                        {m_winSize.width * 0.3f, y},
                                        {m_winSize.width * 0.7f + 40.f, y},
                                        {m_winSize.width * 0.7f, y}};
        for (int i = 0; i < 4; ++i) {
            engine::Sprite* flag = axObjectSprite("shuttlecock3.png");
            flag->setScale(0.6f);
            flag->setPosition(places[i]);
            flag->setVisible(false);
            addChild(flag);
            m_pWinBallFlags[i] = flag;
        }
        return;
    }
    for (int i = 0; i < 4; ++i) m_pWinBallFlags[i]->setVisible(false);
    for (int i = 0; i < m_nPlayer1Rounds && i < 2; ++i) m_pWinBallFlags[i]->setVisible(true);
    for (int i = 0; i < m_nPlayer2Rounds && i < 2; ++i) m_pWinBallFlags[2 + i]->setVisible(true);
}

void AxGameScene::showWinBallFlag(bool player1) {
    if (m_pGameBall) m_pGameBall->setVisible(false);
    const int newest = player1 ? m_nPlayer1Rounds - 1 : 2 + m_nPlayer2Rounds - 1;
    engine::Sprite* target = newest >= 0 && newest < 4 ? m_pWinBallFlags[newest] : nullptr;
    const engine::Vec2 centre{m_winSize.width / 2.f, m_winSize.height / 2.f};
    const engine::Vec2 end = target ? target->getPosition() : centre;
    engine::log("end position %f,%f", end.x, end.y);
    const float t = std::hypot(end.x - centre.x, end.y - centre.y) / 500.f;
    m_ruleTimers.start(AxRuleTimers::startTicks(t), AxRuleEvent::FlagLanded);
    if (m_bReplaying) return;  // seen when the tick was first played
    engine::Sprite* flyer = axObjectSprite("shuttlecock3.png");
    flyer->setScale(3.f);
    flyer->setPosition(centre);
    addChild(flyer);
    flyer->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseOut::create(engine::MoveTo::create(t, end), t),
                              engine::EaseOut::create(engine::ScaleTo::create(t, 0.6f), t)),
        engine::RemoveSelf::create()));
}

// --- small services of the match

void AxGameScene::showOpponent(bool shown) {
    // Hidden, its bodies would still stop the shuttle in mid-air (the tutorial's serve came to
    // rest on the racket of an opponent nobody could see).
    if (m_pGamePlayer2) {
        m_pGamePlayer2->setVisible(shown);
        m_pGamePlayer2->setActive(shown);
    }
    if (m_pGameRacket2) m_pGameRacket2->setActive(shown);
}

void AxGameScene::setGameButtonPadEnable(bool enabled) {
    if (AxGameButtonPad* pad = getGameButtonPad()) pad->setEnabled(enabled);
    m_bControls2 = enabled;
}

void AxGameScene::setHitFinish() {
    AxPublicData::instance()->hitInProgress = false;
}

void AxGameScene::initCurrScore() {
    // Two players start from nothing: the carried score is the single-player game's.
    if (isTwoPlayerMatch()) {
        m_currScore1.reset(0);
        m_currScore2.reset(0);
        return;
    }
    const int score = AxPublicData::instance()->getScore();
    m_currScore1.reset(score);
    m_currScore2.reset(score == 0 ? 0 : score + static_cast<int>((m_random.unit() * 2.0 - 1) * 1000));
}

void AxGameScene::addCurrScore1(bool jump) {
    m_currScore1.add(jump ? 300 + m_random.draw() % 100 : 150 + m_random.draw() % 50);
}

void AxGameScene::addCurrScore2(bool jump) {
    m_currScore2.add(jump ? 300 + m_random.draw() % 100 : 150 + m_random.draw() % 50);
}

void AxGameScene::updateScore() {
    // Labels are redrawn only when the rolling value moves (most ticks it does not).
    struct Shown {
        AxNumber& number;
        engine::LabelAtlas* label;
        int& last;
    };
    Shown shown[2] = {{m_currScore1, m_pCurrScoreLabel1, m_nShownScore1},
                      {m_currScore2, m_pCurrScoreLabel2, m_nShownScore2}};
    for (Shown& s : shown) {
        const int value = s.number.getTickValue();
        if (value == s.last || !s.label) continue;
        s.last = value;
        s.label->setString(std::to_string(value));
    }
}

void AxGameScene::playWhistleSound() {
    AxAudioManager::instance()->playGameEffect("sound/whistle.ogg");
}

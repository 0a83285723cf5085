// Player 1's movement, both players' swings, reach and rackets, and the flight of player 1's hits.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Data/AxPublicData.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxGameScene.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameRacket.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxMatchRandom.h"
#include "engine/actions/animate.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"

using gbox2d::PTM_RATIO;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegrees = 57.29578f;
// The jump hit's angle is a sum of radians and degrees turned into radians as a whole: the game's
// own feel, kept as it is.
constexpr float kToRadians = 0.0174532924f;

// One row of the racket swing table.
struct SwingRow {
    // Angles are in degrees and `step` is added once per call of updateRacketSwing, not scaled by
    // time. Player 1's normal swing goes from -260 by 15, is still short at -20 after 16 steps,
    // and ends at -5 after the 17th.
    float start;
    float step;
    float end;  // the swing is over once the angle has passed this
};
// Rows: player 1; player 2 played by the computer; player 2 played by a person (player 1's swing
// mirrored).
constexpr SwingRow kSwings[3][2] = {
    {{-260.f, 15.f, -10.f}, {90.f, -10.f, -140.f}},  // normal, overhead
    {{260.f, -10.f, 10.f}, {-90.f, 10.f, 140.f}},
    {{260.f, -15.f, 10.f}, {-90.f, 10.f, 140.f}},
};
// Seconds in which a swing may still meet the shuttle, by the same rows as kSwings. The racket's
// picture of the swing runs apart from this.
constexpr float kHitWindow[3] = {0.4f, 0.3f, 0.4f};
// How far above the player's feet the shuttle must be for an overhead swing.
constexpr float kOverheadAbove[3] = {60.f, 90.f, 60.f};

// The sign of `step` tells from which side the end is approached; reaching it exactly counts.
bool arrived(const SwingRow& row, float angle) {
    return row.step > 0.f ? angle >= row.end : angle <= row.end;
}

// In points, not physics units. A missing player gives the zero vector, so callers check the
// player first.
engine::Vec2 place(AxGamePlayer* player) {
    return player ? player->viewPosition() : engine::Vec2{};
}

}  // namespace

namespace {

// A person's walk: the pressed direction (1 left, 2 right; 0 stands, 3 is held by a super hit),
// swapped while a skill reverses the hands.
void walk(AxGamePlayer* player, int direction, float dt) {
    if (!player) return;
    const bool reversed = player->getHandReverse();
    switch (direction) {
        case 1:
        case 2: {
            // Reversed hands flip the comparison: direction 1 with `reversed` set gives false, so
            // the player moves right.
            const bool left = (direction == 1) != reversed;
            if (left) {
                player->moveLeft(dt, 0.f, false);
            } else {
                player->moveRight(dt, 0.f, false);
            }
            break;
        }
        case 0:
            player->setType(kPlayerStand);
            break;
        default:
            break;
    }
}

}  // namespace

void AxGameScene::updatePlayer1Move(float dt) {
    if (m_bAutoMode) return;
    walk(m_pGamePlayer1, m_nMoveDirection, dt);
}

void AxGameScene::updatePlayer2Move(float dt) {
    if (isComputer(2)) return;
    walk(m_pGamePlayer2, m_nMoveDirection2, dt);
}

// Starts a swing only: it serves if the serve is this side's, picks low or overhead, then sets the
// racket angle and hit window that updateRacketSwing and the isPlayer…HitSuccess tests use up.
void AxGameScene::swing(bool player1) {
    AxGamePlayer* player = player1 ? m_pGamePlayer1 : m_pGamePlayer2;
    AxGameRacket* racket = player1 ? m_pGameRacket1 : m_pGameRacket2;
    if (!player || !m_pGameBall) return;
    AxAudioManager::instance()->playGameEffect("sound/swing_spike.ogg");
    player->setSwinging(true);

    // The row of the swing tables: player 1, the computer, or a person on the right.
    const int rules = player1 ? 0 : isComputer(2) ? 1 : 2;
    const engine::Vec2 p = place(player);
    // State 0 is player 1's serve and 1 is player 2's. Going to 2 at once keeps the next swing
    // from putting the shuttle back in the hand.
    if (m_nKickOffState == (player1 ? 0 : 1)) {
        m_nKickOffState = 2;
        changeBallStatus();
        const engine::Vec2 at = player1      ? engine::Vec2{p.x + 60.f, p.y + 60.f}
                                : rules == 1 ? engine::Vec2{p.x - 60.f, p.y + 80.f}
                                             : engine::Vec2{p.x - 60.f, p.y + 60.f};
        m_pGameBall->setTransform(b2Vec2(at.x / PTM_RATIO, at.y / PTM_RATIO), 0.f);
        if (player1)
            engine::log("m_pGamePlayer1 swing,shuttlecock %.2f,player y %.2f", m_pGameBall->getLocationY(),
                        p.y);
    }

    // Judged after the serve has moved the shuttle, so a serve is measured from its new place: the
    // computer's is 80 above the feet, under its limit of 90, which makes it a low swing.
    const bool overhead = m_pGameBall->getLocationY() > p.y + kOverheadAbove[rules];
    player->setType(overhead ? kPlayerOverheadSwing : kPlayerLowSwing);
    player->setSwingUp(overhead);
    // updateRacketSwing looks its row up again through getSwingUp, so the flag set above and the
    // start angle taken here must belong to the same row.
    const SwingRow& row = kSwings[rules][overhead ? 1 : 0];
    (player1 ? m_fRacket1Angle : m_fRacket2Angle) = row.start;
    (player1 ? m_fSwing1Time : m_fSwing2Time) = kHitWindow[rules];
    if (racket) racket->setSwinging(true);
}

namespace {

// Within reach: 160 points when the shuttle is in front of the player, 130 behind.
bool inReach(AxGamePlayer* player, bool player1, float bx, float by) {
    const engine::Vec2 p = place(player);
    // A shuttle level with the player counts as in front. With the shuttle 90 across and 120 up
    // the distance is 150: in reach in front, out of reach behind.
    const bool inFront = player1 ? bx >= p.x : bx <= p.x;
    return std::hypot(bx - p.x, by - p.y) < (inFront ? 160.f : 130.f);
}

}  // namespace

// The window is left open on success, unlike player 2's. What stops a second hit is the hit-last
// flag that updatePlayer1Hit sets.
bool AxGameScene::isPlayer1HitSuccess(float dt) {
    if (!m_pGamePlayer1 || !m_pGameBall || m_pGamePlayer1->getHitLast()) return false;
    // Time runs out even while the shuttle is out of reach, but not while this player was the last
    // to hit, as that returns earlier. With 0.01 left and a dt of 0.016 the window closes at 0 and
    // the test fails.
    m_fSwing1Time = std::max(0.f, m_fSwing1Time - dt);
    if (m_fSwing1Time <= 0.f) return false;
    if (!m_pGameBall->active()) return false;
    const float bx = m_pGameBall->getLocationX();
    // A serve is exempt from the half-court test.
    if (!m_bServeHit && bx > halfWidth()) return false;
    return inReach(m_pGamePlayer1, true, bx, m_pGameBall->getLocationY());
}

bool AxGameScene::isPlayer2HitSuccess(float dt) {
    if (!m_pGamePlayer2 || !m_pGameBall || m_pGamePlayer2->getHitLast()) return false;
    m_fSwing2Time = std::max(0.f, m_fSwing2Time - dt);
    if (m_fSwing2Time <= 0.f) return false;
    if (!m_pGameBall->active()) return false;
    // A person reaches only over its own half, as player 1 does; the computer's reach has no such test.
    if (!isComputer(2) && !m_bServeHit && m_pGameBall->getLocationX() < halfWidth()) return false;
    if (!inReach(m_pGamePlayer2, false, m_pGameBall->getLocationX(), m_pGameBall->getLocationY()))
        return false;
    // Closing the window makes one swing report at most one hit.
    m_fSwing2Time = 0.f;
    return true;
}

// `radians` is the absolute angle, not a turn; the racket's centre of placement is 40 points above
// the player's position.
void AxGameScene::placeRacket(AxGameRacket* racket, AxGamePlayer* player, float radians) {
    if (!racket || !player) return;
    const engine::Vec2 p = place(player);
    racket->setTransform(b2Vec2(p.x / PTM_RATIO, (p.y + 40.f) / PTM_RATIO), radians);
    // A dynamic body placed by hand keeps the velocity gravity gave it, growing tick after tick.
    racket->setLinearVelocity(b2Vec2(0.f, 0.f));
    racket->setAngularVelocity(0.f);
}

void AxGameScene::updateRacket1Swing(float /*dt*/) {
    updateRacketSwing(true);
}

void AxGameScene::updateRacket2Swing(float /*dt*/) {
    updateRacketSwing(false);
}

// Moves the racket one step per call and carries it along with the player. It follows the racket's
// own swinging flag, so the swing is played to its end even after a hit has cleared the player's
// flag.
void AxGameScene::updateRacketSwing(bool player1) {
    AxGameRacket* racket = player1 ? m_pGameRacket1 : m_pGameRacket2;
    AxGamePlayer* player = player1 ? m_pGamePlayer1 : m_pGamePlayer2;
    if (!racket || !player) return;
    float& angle = player1 ? m_fRacket1Angle : m_fRacket2Angle;
    const SwingRow& row = kSwings[player1 ? 0 : isComputer(2) ? 1 : 2][player->getSwingUp() ? 1 : 0];
    if (racket->getSwinging() && !arrived(row, angle)) {
        angle += row.step;
        placeRacket(racket, player, angle * kPi / 180.f);
        return;
    }
    // The end is noticed on the call after the last step; from then on the racket keeps the angle
    // it stopped at.
    if (racket->getSwinging()) {
        racket->setSwinging(false);
        player->setSwinging(false);
    }
    placeRacket(racket, player, racket->angle());
}

void AxGameScene::updatePlayer1Hit(engine::Ref* /*obj*/) {
    AxPublicData* data = AxPublicData::instance();
    // hitInProgress, set below, turns away further calls until it is cleared, so one contact
    // cannot start two launches.
    if (m_bPointOver || data->rallyEnded || data->hitInProgress) return;
    if (!m_pGamePlayer1 || !m_pGamePlayer1->getSwinging()) return;
    m_pGamePlayer1->setKickoff(false);
    m_pGamePlayer1->setSwinging(false);
    // The two flags make the players alternate: a player whose flag is set fails its hit test
    // until the other's hit clears it.
    m_pGamePlayer1->setHitLast(true);
    if (m_pGamePlayer2) m_pGamePlayer2->setHitLast(false);
    data->hitInProgress = true;
    // Launched at the start of the next tick.
    m_ruleTimers.start(1, AxRuleEvent::HitOk, 1);
}

void AxGameScene::playJumpHitShout(bool player1) {
    AxPublicData* data = AxPublicData::instance();
    const int character = data->getCheckedEquip(player1, 5);
    const char* shout = !data->isMan(character) ? "sound/jumpHit_Female.ogg"
                        : character >= 1        ? "sound/jumpHit_Male.ogg"
                                                : "sound/screamMale.ogg";
    AxAudioManager::instance()->playGameEffect(shout);
}

void AxGameScene::player1HitOk() {
    personHitOk(1);
}

void AxGameScene::personHitOk(int side) {
    // Started before any return, so the hit is finished on every path below, even with no hitter
    // or shuttle.
    startRuleTimer(0.1f, AxRuleEvent::HitFinish);
    const bool player1 = side == 1;
    AxGamePlayer* hitter = player1 ? m_pGamePlayer1 : m_pGamePlayer2;
    if (!hitter || !m_pGameBall) return;
    if (player1 && m_bTutorial && hitter->getSuperHit()) {
        player1SuperHit();
        startRuleTimer(4.f, AxRuleEvent::TutorialReplay);
        setGameButtonPadEnable(false);
        return;
    }
    // Tested before the super hit, so outside the tutorial a serve flies as an ordinary hit even
    // when a super hit is ready.
    if (m_bServeHit) {
        m_bServeHit = false;
    } else if (hitter->getSuperHit()) {
        (player1 ? m_currScore1 : m_currScore2).add(300 + m_random.draw() % 100);
        if (player1) {
            ++m_nSkillHitCount;
            player1SuperHit();
        } else {
            player2SuperHit();
        }
        return;
    }

    // A skill the shuttle carries strikes the hitter touching it.
    showSkillAnimation(!player1);
    AxAudioManager::instance()->playGameEffect("sound/sound_shot_clear.ogg");
    const b2Vec2 b =
        m_pGameBall->getHeadBody() ? m_pGameBall->getHeadBody()->GetPosition() : b2Vec2(0.f, 0.f);
    m_pGameBall->setLinearVelocity(b2Vec2(0.f, 0.f));
    // Player 2's flights are player 1's mirrored: worked out on the mirrored court, sent back.
    const float mirror = player1 ? 1.f : -1.f;
    const float width = m_winSize.width;
    // On a court 800 wide, player 2 at 700 is worked out as standing at 100.
    const float px = player1 ? place(hitter).x : width - place(hitter).x;
    const float half = halfWidth();
    const bool jumping = hitter->isInAir();
    float vx = 0.f, vy = 0.f;
    if (!jumping) {
        // The value is dropped, but the draw still advances the generator; removing it would shift
        // the later draws and change their flights.
        m_random.draw();
        const int r = m_random.draw();
        // The further from the net, the faster: with half at 400 and the player at 200, (10 + 35)
        // * 1.1 = 49.5.
        vx = ((half - px) * 0.05f + 35.f) * 1.1f;
        vy = (static_cast<float>(r % 30) + 55.f) * 0.9f;
        if (AxComputerSeat* computer = computerSeat(); computer && player1) computer->considerJump(*this);
    } else {
        playJumpHitShout(player1);
        const float X = player1 ? b.x * PTM_RATIO : width - b.x * PTM_RATIO, Y = b.y * PTM_RATIO;
        const int skill = static_cast<int>(hitter->getTxSkillType());
        const float speed = static_cast<float>(skill + 1) * 3.f + hitter->getPower();
        // Zero up to 300 points before the net, then falling to -70 as the shuttle is met closer
        // to it. With half at 400, X = 130 gives -30.
        const float g = std::clamp((half - 300.f) - X, -70.f, 0.f);
        const float a0 = std::atan2(Y - 300.f, half - X);
        const float r1 = m_random.unit();
        // a0 is in radians but counts as degrees here, so it adds at most about 3 degrees. The
        // spread shrinks as handing nears 50: at 30 it is up to 2 degrees either way.
        const float theta = (a0 + (2.f * r1 - 1.f) * (50.f - hitter->getHanding()) * 0.1f) * kToRadians;
        const float r2 = m_random.unit();
        // Integer division: the threshold stays 0.6 until skill reaches 19.
        const float threshold = 0.6f + static_cast<float>((skill + 1) / 20);
        const float vx0 = speed * std::cos(theta);
        const float vy0 = speed * std::sin(theta);
        // A safe return: a plain clear from where the player stands.
        auto safeReturn = [&] {
            vx = (half - px) * 0.05f + 35.f;
            vy = static_cast<float>(m_random.draw() % 30) + 50.f;
        };
        bool decided = false;
        const int r3 = m_random.draw();
        const int r4 = m_random.draw();
        // Only a shuttle met near enough to the net (g not zero) can take this attacking flight;
        // the others fall to the higher one below.
        if (r2 <= threshold && std::fabs(g) > 0.0001f) {
            if (m_random.unit() < 0.1f) {
                safeReturn();
            } else {
                // Closer to the net means faster and flatter: g = -44 adds 10 to vx and takes 22
                // from vy.
                vx = vx0 + static_cast<float>(r3 % 25) - g / 4.4f;
                vy = vy0 - static_cast<float>(r4 % 10) + g * 0.5f;
            }
            decided = true;
        }
        if (!decided) {
            // Fresh draws, though r3 and r4 went unused: the number and order of draws on each
            // path are part of how a match unfolds.
            const int r3b = m_random.draw();
            const int r4b = m_random.draw();
            if (m_random.unit() < 0.2f) {
                safeReturn();
            } else {
                vx = vx0 + 10.f + static_cast<float>(r3b % 20);
                vy = vy0 + 20.f + static_cast<float>(r4b % 10);
            }
        }
        if (player1) ++m_nJumpHitCount;
    }
    // Only the velocity is mirrored back; `b` was never mirrored and is passed on as it is.
    vx *= mirror;
    engine::log("m_pGamePlayer%d vx = %.2f, vy = %.2f", side, vx, vy);
    launchShuttle(b.x, b.y, vx, vy);
    if (player1) {
        addPlayer1Power(1.8f);
        addCurrScore1(jumping);
    } else {
        addPlayer2Power(1.8f);
        addCurrScore2(jumping);
    }
}

// Position in physics units. The shuttle is turned 90 degrees on from its heading: vx equal to vy,
// both positive, is 45 degrees, so it is set to 135. The effects come last because they read the
// shuttle's new place.
void AxGameScene::launchShuttle(float bx, float by, float vx, float vy) {
    const float heading = std::atan2(vy, vx);
    m_pGameBall->setTransform(b2Vec2(bx, by), (heading * kDegrees + 90.f) * kToRadians);
    m_pGameBall->setLinearVelocity(b2Vec2(vx, vy));
    showHitEffects(vx, vy);
}

void AxGameScene::showHitEffects(float vx, float vy) {
    if (m_bReplaying) return;  // seen when the tick was first played
    const float degrees = std::atan2(vy, vx) * kDegrees;
    const engine::Vec2 at{m_pGameBall->getLocationX(), m_pGameBall->getLocationY()};

    engine::Sprite* flash = axObjectSprite("hiteff.png");
    flash->setPosition(at);
    flash->setRotation(degrees + 90.f);
    flash->setBlendFunc(engine::BlendFunc::additive());
    addChild(flash, 2001);
    flash->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 2.5f), engine::RemoveSelf::create()));

    engine::Sprite* spark = axObjectSprite("BigSpark_mc0001.png");
    // Anchored at the middle of its lower edge, so the rotation swings the spark around the point
    // of contact.
    spark->setAnchorPoint({0.5f, 0.f});
    spark->setPosition(at);
    spark->setRotation(degrees);
    addChild(spark, 2001);
    spark->runAction(
        engine::Sequence::create(axObjectAnimate("BigSpark_mc00", 1, 6, 0.1f), engine::RemoveSelf::create()));
}

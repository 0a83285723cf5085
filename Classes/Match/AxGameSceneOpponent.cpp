// The computer opponent: steering, jumps, which of its hits connect and their flight; and auto mode,
// the same steering for player 1.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Data/AxPublicData.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxAudioManager.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

using gbox2d::PTM_RATIO;

namespace {

// Pi divided by 180, to turn degrees into radians.
constexpr float kToRadians = 0.0174532924f;
// The opponent's first hit attempts after a serve always connect.
constexpr int kSureHits = 3;

// Divides by 2^31, so the full 0 to 1 range needs a RAND_MAX of 2^31 - 1; a smaller one gives a
// narrower range. The cast to float can round the largest value up to exactly 1.
float unitRand() {
    return static_cast<float>(std::rand() / 2147483648.0);
}

}  // namespace

void AxGameScene::updatePlayer2AutoMove(float dt) {
    // The opponent's own hit sets this flag in updatePlayer2Hit, so it stops chasing the shuttle
    // it has just sent away.
    if (!m_pGamePlayer2 || !m_pGameBall || m_pGamePlayer2->getHitLast()) return;
    // The slack allowed before it moves grows with the skill number: 0 gives 40 and 5 gives 50.
    const float d = (static_cast<float>(m_pGamePlayer2->getTxSkillType()) + 20.f) * 2.f;
    const float px = m_pGamePlayer2->viewPosition().x;
    const float bx = m_pGameBall->getLocationX();
    const float limit = m_pGameBall->getHeadBody() ? m_pGameBall->getHeadBody()->GetLinearVelocity().x : 0.f;
    const bool reversed = m_pGamePlayer2->getHandReverse();
    // Between the two limits it stands still, which stops it jittering under the shuttle. The 10
    // in the second test makes the band uneven: with d = 40 it goes left above an offset of 40 and
    // right below -30.
    if (px - bx > d) {
        // When the hand is reversed, the two move calls swap places.
        if (reversed) {
            m_pGamePlayer2->moveRight(dt, limit, true);
        } else {
            m_pGamePlayer2->moveLeft(dt, limit, true);
        }
    } else if (px - 10.f - bx < -d) {
        if (reversed) {
            m_pGamePlayer2->moveLeft(dt, limit, true);
        } else {
            m_pGamePlayer2->moveRight(dt, limit, true);
        }
    }
}

void AxGameScene::updatePlayer2AutoHit() {
    if (!m_pGamePlayer2 || !m_pGameBall) return;
    const engine::Vec2 p = m_pGamePlayer2->viewPosition();
    const float distance = std::hypot(m_pGameBall->getLocationX() - p.x, m_pGameBall->getLocationY() - p.y);
    const bool hitLast = m_pGamePlayer2->getHitLast();
    // It jumps within 300 and swings within 120. A shuttle 90 across and 80 up is about 120.4
    // away, so it brings a jump but no swing yet. A pending serve blocks the jump but not the
    // swing.
    if (distance < 300.f && !m_pGamePlayer2->isInAir() && !hitLast && !m_bServeHit) m_pGamePlayer2->jump();
    if (distance < 120.f && !hitLast && !m_pGamePlayer2->getSwinging()) swing(false);
}

void AxGameScene::updatePlayer2Hit(engine::Ref* /*obj*/) {
    if (!m_pGamePlayer2) return;
    if (m_bServeHit) {
        ++m_nHitCount;
    } else {
        // The counter goes up whether or not the attempt connects. Up to a count of 3 the answer
        // is overruled; from 4 on, a false result ends the attempt here.
        const bool connects = m_pGamePlayer2->isHitSuccess();
        ++m_nHitCount;
        if (!connects && m_nHitCount > kSureHits) return;
    }
    AxPublicData* data = AxPublicData::instance();
    // Ignores contact while another hit is being handled, after the rally has ended, or without a
    // swing. The attempt has already been counted by then.
    if (data->hitInProgress || data->rallyEnded || !m_pGamePlayer2->getSwinging()) return;
    // Ending the swing here means one swing cannot strike twice.
    m_pGamePlayer2->setSwinging(false);
    m_pGamePlayer2->setHitLast(true);
    if (m_pGamePlayer1) m_pGamePlayer1->setHitLast(false);
    data->hitInProgress = true;
    // Wrapped in an action, so player2HitOk runs when the player's actions are next stepped and
    // not inside this call.
    m_pGamePlayer2->runAction(engine::Sequence::create(engine::CallFunc::create([this] { player2HitOk(); })));
}

void AxGameScene::player2HitOk() {
    // Scheduled ahead of the returns below, so setHitFinish also follows a super hit or a missing
    // ball.
    scheduleOnScene(0.1f, [this] { setHitFinish(); });
    // From an empty bar, 55 of these hits give 99 and the 56th passes 100.
    addPlayer2Power(1.8f);
    if (!m_pGamePlayer2 || !m_pGameBall) return;
    // A serve is always played as an ordinary shot, even when a super hit is armed; the super hit
    // stays armed for a later stroke.
    if (!m_bServeHit && m_pGamePlayer2->getSuperHit()) {
        player2SuperHit();
        return;
    }
    AxAudioManager::instance()->playGameEffect("sound/sound_shot_clear.ogg");
    m_bServeHit = false;
    // Player 2 has returned the shuttle, so any skill it carried takes effect now and is cleared
    // from it.
    showSkillAnimation(true);
    m_pGameBall->setLinearVelocity(b2Vec2(0.f, 0.f));
    const b2Vec2 b =
        m_pGameBall->getHeadBody() ? m_pGameBall->getHeadBody()->GetPosition() : b2Vec2(0.f, 0.f);
    const float X = b.x * PTM_RATIO, Y = b.y * PTM_RATIO;
    const float half = halfWidth();
    float vx = 0.f, vy = 0.f;
    if (!m_pGamePlayer2->isInAir()) {
        addCurrScore2(false);
        // The result is dropped, but the call still advances the random sequence; removing it
        // would shift every later draw.
        std::rand();
        const int r = std::rand();
        const float px = m_pGamePlayer2->viewPosition().x;
        // The further from the net, the harder the return: 200 past the middle gives -35 - 10 =
        // -45. The upward speed is a whole number from 55 to 84.
        vx = -35.f - (px - half) * 0.05f;
        vy = static_cast<float>(r % 30) + 55.f;
    } else {
        addCurrScore2(true);
        playJumpHitShout(false);
        const int skill = static_cast<int>(m_pGamePlayer2->getTxSkillType());
        const float speed = static_cast<float>(skill + 1) * 3.f + m_pGamePlayer2->getPower();
        // Zero from 300 past the middle outwards, negative nearer the net, and never below -70. At
        // 280 past the middle it is -20.
        const float h = std::clamp(X - (half + 300.f), -70.f, 0.f);
        const float a0 = std::atan2(Y - 300.f, X - half);
        const float r1 = unitRand();
        const float theta =
            (a0 + (2.f * r1 - 1.f) * (50.f - m_pGamePlayer2->getHanding()) * 0.1f) * kToRadians;
        const float vx0 = speed * std::cos(theta);
        const int r2 = std::rand();
        // Any negative h means the shuttle is within 300 of the net, and the shot goes flat. Being
        // closer adds speed, up to 70 / 5 = 14 at the limit.
        if (std::fabs(h) > 0.0001f) {
            // A flat smash.
            vx = -(vx0 + static_cast<float>(r2 % 20) - h / 5.f);
            vy = 0.f;
        } else {
            const int r3 = std::rand();
            vx = -(vx0 + 10.f + static_cast<float>(r3 % 20));
            vy = speed * std::sin(theta) + 20.f + static_cast<float>(std::rand() % 10);
        }
    }
    launchShuttle(b.x, b.y, vx, vy);
}

void AxGameScene::updatePlayer1AutoMove(float dt) {
    if (!m_pGamePlayer1 || !m_pGameBall || m_pGamePlayer1->getHitLast() || !m_bAutoMode) return;
    const float gap = m_pGameBall->getLocationX() - m_pGamePlayer1->viewPosition().x;
    const float limit = m_pGameBall->getHeadBody() ? m_pGameBall->getHeadBody()->GetLinearVelocity().x : 0.f;
    // A gap of up to 16 either way counts as being under the shuttle, so player 1 does not twitch
    // left and right.
    if (gap > 16.f) {
        m_pGamePlayer1->moveRight(dt, limit, true);
    } else if (gap < -16.f) {
        m_pGamePlayer1->moveLeft(dt, limit, true);
    }
}

void AxGameScene::changeOptionMode() {
    m_bAutoMode = !m_bAutoMode;
    // A direction held while its button hides would never be released.
    m_nMoveDirection = 0;
    forgetHeldDirectionKeys();
    // The mode has already flipped by now, so a missing pad only skips the change to its buttons.
    AxGameButtonPad* pad = getGameButtonPad();
    if (!pad) return;
    for (int tag : {kTagPadLeft, kTagPadRight}) {
        if (auto* button = dynamic_cast<AxGameButton*>(pad->getChildByTag(tag))) {
            button->setVisible(!m_bAutoMode);
            button->setEnabled(!m_bAutoMode);
            button->unselected();
        }
    }
    // With the direction buttons hidden, jump moves to the left side: on a screen 960 wide it goes
    // from x = 600 to x = 120.
    if (engine::Node* jump = pad->getChildByTag(kTagPadJump))
        jump->setPosition(m_winSize.width * (m_bAutoMode ? 0.125f : 0.625f), 100.f);
}

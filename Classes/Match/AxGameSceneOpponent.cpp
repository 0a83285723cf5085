// Player 2's hits as the match accepts and launches them (the computer's own rules are its seat's,
// AxComputerSeat); and auto mode, the steering of player 1 by the match.
#include "Data/AxPublicData.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxAudioManager.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

using gbox2d::PTM_RATIO;

// Takes player 2's hit in two steps and steers player 1 in auto mode. updatePlayer2Hit accepts or
// refuses the hit, marks player 2 as the last hitter and sets a HitOk timer one tick ahead;
// player2HitOk then launches the shuttle, with a person, a super hit and an ordinary computer shot
// taking separate ways. updatePlayer1AutoMove works only while m_bAutoMode is on, which
// changeOptionMode flips.
void AxGameScene::updatePlayer2Hit(engine::Ref* /*obj*/) {
    if (!m_pGamePlayer2) return;
    ++m_nHitCount;
    AxComputerSeat* computer = computerSeat();
    // The count was raised first, so it includes this attempt even when the computer's seat
    // refuses it.
    if (computer && !computer->hitConnects(*this, m_nHitCount)) return;
    AxPublicData* data = AxPublicData::instance();
    if (data->hitInProgress || data->rallyEnded || !m_pGamePlayer2->getSwinging()) return;
    // A person's hit is accepted as player 1's is.
    if (!computer) {
        if (m_bPointOver) return;
        m_pGamePlayer2->setKickoff(false);
    }
    m_pGamePlayer2->setSwinging(false);
    m_pGamePlayer2->setHitLast(true);
    if (m_pGamePlayer1) m_pGamePlayer1->setHitLast(false);
    data->hitInProgress = true;
    // Launched at the start of the next tick.
    m_ruleTimers.start(1, AxRuleEvent::HitOk, 2);
}

void AxGameScene::player2HitOk() {
    if (!isComputer(2)) {
        personHitOk(2);
        return;
    }
    // Started before the returns below, so HitFinish is timed for a super hit as well.
    startRuleTimer(0.1f, AxRuleEvent::HitFinish);
    addPlayer2Power(1.8f);
    if (!m_pGamePlayer2 || !m_pGameBall) return;
    // A serve is never a super hit; one already armed stays armed for a later hit.
    if (!m_bServeHit && m_pGamePlayer2->getSuperHit()) {
        player2SuperHit();
        return;
    }
    AxAudioManager::instance()->playGameEffect("sound/sound_shot_clear.ogg");
    m_bServeHit = false;
    // The skill carried by the incoming shuttle strikes player 2 before the return shot is worked
    // out.
    showSkillAnimation(true);
    m_pGameBall->setLinearVelocity(b2Vec2(0.f, 0.f));
    const b2Vec2 b =
        m_pGameBall->getHeadBody() ? m_pGameBall->getHeadBody()->GetPosition() : b2Vec2(0.f, 0.f);
    const bool jumping = m_pGamePlayer2->isInAir();
    addCurrScore2(jumping);
    if (jumping) playJumpHitShout(false);
    float vx = 0.f, vy = 0.f;
    // The body's position is in physics units; PTM_RATIO turns it into the scene's units for the
    // seat, which fills in vx and vy.
    if (AxComputerSeat* computer = computerSeat())
        computer->shot(*this, b.x * PTM_RATIO, b.y * PTM_RATIO, jumping, vx, vy);
    launchShuttle(b.x, b.y, vx, vy);
}

void AxGameScene::updatePlayer1AutoMove(float dt) {
    if (!m_pGamePlayer1 || !m_pGameBall || m_pGamePlayer1->getHitLast() || !m_bAutoMode) return;
    const float gap = m_pGameBall->getLocationX() - m_pGamePlayer1->viewPosition().x;
    const float limit = m_pGameBall->getHeadBody() ? m_pGameBall->getHeadBody()->GetLinearVelocity().x : 0.f;
    // Within 16 units either way player 1 stands still, which keeps it from jittering under the
    // shuttle: a gap of 20 moves it right, a gap of 10 does not.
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
    AxGameButtonPad* pad = getGameButtonPad();
    if (!pad) return;
    for (int tag : {kTagPadLeft, kTagPadRight}) {
        if (auto* button = dynamic_cast<AxGameButton*>(pad->getChildByTag(tag))) {
            button->setVisible(!m_bAutoMode);
            button->setEnabled(!m_bAutoMode);
            button->unselected();
        }
    }
    // On a window 960 wide, jump sits at 120 in auto mode and at 600 otherwise.
    if (engine::Node* jump = pad->getChildByTag(kTagPadJump))
        jump->setPosition(m_winSize.width * (m_bAutoMode ? 0.125f : 0.625f), 100.f);
}

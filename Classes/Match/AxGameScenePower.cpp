// Power bars, the skill button and super hits: the staged shot that carries the hitter's skill to the
// receiver.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Data/AxPublicData.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"
#include "Match/AxPersonSeat.h"
#include "Match/AxSuperBall.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxActionTime.h"
#include "SDK/Cores/AxAudioManager.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu_item.h"

using gbox2d::PTM_RATIO;

namespace {

constexpr float kFullPower = 100.f;
constexpr float kDegrees = 57.29578f;
constexpr float kToRadians = 0.0174532924f;
// The super hit's stages (s): the hitter waits kRiseWait, rises to kRiseTop in kRiseTime, raises its
// racket and holds kRiseHold; the beam then runs kBeamWait before it sweeps in kBeamSweep, and the
// shuttle leaves kBeamLeave into the sweep.
constexpr float kRiseWait = 0.1f;
constexpr float kRiseTime = 0.3f;
constexpr float kRiseHold = 1.f;
constexpr float kRiseTop = 400.f;
constexpr float kBeamWait = 0.1f;
constexpr float kBeamSweep = 0.5f;
constexpr float kBeamLeave = 0.45f;
constexpr float kBeamFade = 0.2f;

}  // namespace

// Adds without a cap, since updateProgressBar trims the value later. Nothing is added while a
// super hit is being staged.
void AxGameScene::addPlayer1Power(float value) {
    if (!m_bPowerLocked && m_pGamePlayer1)
        m_pGamePlayer1->setPowerValue(m_pGamePlayer1->getPowerValue() + value);
}

void AxGameScene::addPlayer2Power(float value) {
    if (m_bPowerLocked || !m_pGamePlayer2) return;
    const AxComputerSeat* computer = computerSeat();
    m_pGamePlayer2->setPowerValue(m_pGamePlayer2->getPowerValue() +
                                  (computer ? computer->powerGain(value) : value));
}

void AxGameScene::updateProgressBar() {
    if (!m_pGamePlayer1 || !m_pGamePlayer2) return;
    if (m_pGamePlayer1->getPowerValue() > kFullPower) {
        m_pGamePlayer1->setPowerValue(kFullPower);
        if (!m_pGamePlayer1->getSuperHit()) {
            offerSkill(1, true);
            if (m_pSkillReady1) m_pSkillReady1->setVisible(true);
            if (!m_bFullSoundPlayed) {
                m_bFullSoundPlayed = true;
                AxAudioManager::instance()->playGameEffect("sound/full.ogg");
            }
        }
    }
    if (m_pGamePlayer2->getPowerValue() > kFullPower) {
        m_pGamePlayer2->setPowerValue(kFullPower);
        // The computer arms its super hit itself; a person's waits for the skill key.
        if (isComputer(2)) {
            m_pGamePlayer2->setHalo1();
            m_pGamePlayer2->setSuperHit(true);
        } else if (!m_pGamePlayer2->getSuperHit()) {
            offerSkill(2, true);
        }
        if (m_pSkillReady2) m_pSkillReady2->setVisible(true);
    }
    if (m_pPowerBar1) m_pPowerBar1->setPercentage(m_pGamePlayer1->getPowerValue());
    if (m_pPowerBar2) m_pPowerBar2->setPercentage(m_pGamePlayer2->getPowerValue());
}

void AxGameScene::onClickSkillRelease(engine::Ref* /*obj*/) {
    // The button is this machine's player's: it fires at the start of the next tick.
    if (AxPersonSeat* person = personSeat(ownSide())) person->tap(kSeatSkill);
}

void AxGameScene::offerSkill(int side, bool offered) {
    if (side != 1 && side != 2) return;
    m_bSkillOffered[side - 1] = offered;
    if (m_pSkillButton && side == ownSide()) m_pSkillButton->setVisible(offered);
}

void AxGameScene::releaseSkill(int side) {
    if (side == 2) {
        // Player 2's skill key: a full bar, once, while its controls take input.
        if (isComputer(2) || !m_bControls2 || !m_pGamePlayer2 || m_pGamePlayer2->getSuperHit() ||
            m_pGamePlayer2->getPowerValue() < kFullPower)
            return;
        m_pGamePlayer2->setHalo1();
        m_pGamePlayer2->setSuperHit(true);
        offerSkill(2, false);
        return;
    }
    // The left side's offer is the rules' on every machine; the button only where it is shown.
    if (side != 1 || !m_bSkillOffered[0] || (ownSide() == 1 && !tapMenuItemTest(m_pSkillButton))) return;
    // Only a full bar arms, and only once: a press in the break between rounds, or a second press,
    // must not arm a super hit the bar never paid for.
    if (!m_pGamePlayer1 || m_pGamePlayer1->getSuperHit() || m_pGamePlayer1->getPowerValue() < kFullPower)
        return;
    tutorial6();
    m_pGamePlayer1->setHalo1();
    m_pGamePlayer1->setSuperHit(true);
    offerSkill(1, false);
}

void AxGameScene::player1SuperHit() {
    m_bFullSoundPlayed = false;
    // The hitter's controls are off while the shot is staged (the other side's stay on).
    if (AxGameButtonPad* pad = getGameButtonPad()) pad->setEnabled(false);
    m_nMoveDirection = 3;
    superHit(true);
}

void AxGameScene::player2SuperHit() {
    if (!isComputer(2)) {
        m_bControls2 = false;
        m_nMoveDirection2 = 3;
    }
    superHit(false);
}

void AxGameScene::superHit(bool player1) {
    AxGamePlayer* hitter = player1 ? m_pGamePlayer1 : m_pGamePlayer2;
    if (!hitter || !m_pGameBall) return;
    m_pGameBall->setVisible(false);
    m_pGameBall->setActive(false);
    m_bPowerLocked = true;

    hitter->setSuperHit(false);
    hitter->setActive(false);
    hitter->setPowerValue(0.f);
    if (engine::Sprite* marker = player1 ? m_pSkillReady1 : m_pSkillReady2) marker->setVisible(false);
    hitter->stopUpdatePhysics();
    hitter->setSuperHitReady();
    hitter->removeHalo();
    m_pGameBall->setTxSkillType(hitter->getTxSkillType());

    if (!m_bReplaying) {
        engine::LayerColor* overlay = engine::LayerColor::create({0, 0, 0, 0});
        overlay->setOpacity(0);
        addChild(overlay, 998, kTagOverlay);
        overlay->runAction(engine::FadeTo::create(0.4f, 200));
    }

    engine::Node* sprite = hitter->getViewNode();
    if (!sprite) return;
    // The sprite leaves the physics and rises; the rules read where it stands, so the rise is the
    // state's (stepSuperHitRise), and so are the stages after it.
    const int side = player1 ? 1 : 2;
    m_nRiseSide = side;
    m_fRiseElapsed = 0.f;
    m_riseFrom = sprite->getPosition();
    const float total = kRiseWait + kRiseTime + kRiseHold;
    m_ruleTimers.start(AxRuleTimers::startTicks(kRiseWait + kRiseTime, total), AxRuleEvent::PlayerEffect,
                       side);
    m_ruleTimers.start(AxRuleTimers::startTicks(total), AxRuleEvent::SuperBall, side);
}

void AxGameScene::stepSuperHitRise(float dt) {
    if (m_nRiseSide == 0) return;
    AxGamePlayer* hitter = m_nRiseSide == 1 ? m_pGamePlayer1 : m_pGamePlayer2;
    engine::Node* sprite = hitter ? hitter->getViewNode() : nullptr;
    if (!sprite) {
        m_nRiseSide = 0;
        return;
    }
    // As a wait, a move and a hold in one sequence step it: the same sums, the same slack.
    const float total = kRiseWait + kRiseTime + kRiseHold;
    m_fRiseElapsed += dt;
    if (!sequenceReached(m_fRiseElapsed, total, kRiseWait)) return;
    const float end = kRiseWait + kRiseTime;
    const float u = sequenceReached(m_fRiseElapsed, total, end)
                        ? 1.f
                        : (sequenceNow(m_fRiseElapsed, total) - kRiseWait) / kRiseTime;
    const engine::Vec2 top{m_riseFrom.x, kRiseTop};
    sprite->setPosition(m_riseFrom + (top - m_riseFrom) * u);
    if (u >= 1.f) m_nRiseSide = 0;
}

void AxGameScene::showPlayerEffect(AxGamePlayer* player) {
    AxAudioManager::instance()->playGameEffect("sound/superHit.ogg");
    if (!player) return;
    player->setType(kPlayerRacketRaised);
    player->setHalo2();
}

void AxGameScene::showSuperBall(bool player1) {
    AxGamePlayer* hitter = player1 ? m_pGamePlayer1 : m_pGamePlayer2;
    if (!hitter || !hitter->getViewNode()) return;
    AxPublicData* data = AxPublicData::instance();
    AxAudioManager::instance()->playGameEffect(
        data->isMan(data->getCheckedEquip(player1, 5)) ? "sound/screamMale.ogg" : "sound/screamFemale.ogg");
    setGameButtonPadEnable(true);
    hitter->setSuperHitFinish();
    hitter->setType(kPlayerOverheadSwing);

    char name[32];
    std::snprintf(name, sizeof name, "effect_light%02d.png", static_cast<int>(hitter->getTxSkillType()));
    engine::Sprite* beam = axObjectSprite(name);
    beam->setAnchorPoint({1.f, 0.5f});
    const engine::Vec2 h = hitter->getViewNode()->getPosition();
    const engine::Vec2 from{player1 ? h.x + 80.f : h.x - 80.f, h.y + 80.f};
    beam->setPosition(from);

    const float r = m_random.unit();
    const engine::Vec2 target{player1 ? halfWidth() + 260.f + r * 200.f : halfWidth() - 250.f - r * 200.f,
                              160.f};
    const float g = std::atan2(from.y - target.y, from.x - target.x);
    beam->setRotation(180.f - g * kDegrees);
    beam->setScaleY(0.f);
    // The shuttle leaves from where the beam ends, kBeamLeave into its sweep.
    m_ruleTimers.start(AxRuleTimers::startTicks(kBeamWait + kBeamLeave, kBeamWait + kBeamSweep + kBeamFade),
                       AxRuleEvent::BallFaster, player1 ? 1 : 2, target.x, target.y, g);
    if (m_bReplaying) return;  // seen when the tick was first played
    beam->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBeamWait),
                                 engine::Spawn::create(engine::ScaleTo::create(kBeamSweep, 1.f, 1.f),
                                                       engine::MoveTo::create(kBeamSweep, target)),
                                 engine::FadeOut::create(kBeamFade), engine::RemoveSelf::create()));
    addChild(beam, 1000);
}

void AxGameScene::setBallSpeedFaster(engine::Ref* superBall) {
    auto* shot = dynamic_cast<AxSuperBall*>(superBall);
    if (!shot || !m_pGameBall) return;
    const bool player1 = shot->isPlayer1();
    const float dx = player1 ? 100.f : -100.f;
    const float vx = player1 ? 20.f : -20.f;
    // Power can be gained again from here on, as the staged part is over.
    m_bPowerLocked = false;
    m_pGameBall->setActive(true);
    removeChildByTag(kTagOverlay);

    if (AxGamePlayer* hitter = player1 ? m_pGamePlayer1 : m_pGamePlayer2) {
        hitter->removeHalo();
        const engine::Vec2 p = hitter->viewPosition();
        // The action moved only the sprite, so the body is brought to the sprite's place before
        // physics updates resume. Otherwise the hitter would jump back to where the body was left.
        hitter->setTransform(b2Vec2(p.x / PTM_RATIO, p.y / PTM_RATIO), 0.f);
        hitter->setActive(true);
        if (hitter->getBody()) hitter->getBody()->SetAwake(true);
        hitter->resumeUpdatePhysics();
    }

    const engine::Vec2 t = shot->getPosition();
    const float g = shot->getAngle();
    // Puts the shuttle 100 short of the target on the hitter's side, raised to lie on the beam's
    // line. At 152 degrees the tangent is about -0.53, so it sits some 53 higher.
    const engine::Vec2 at{t.x - dx, t.y + std::fabs(std::tan(g) * 100.f)};
    m_pGameBall->setTransform(b2Vec2(at.x / PTM_RATIO, at.y / PTM_RATIO), g * kToRadians);
    m_pGameBall->setVisible(true);
    // Sends it down and onwards into the receiver's half, to the right for player 1 and to the
    // left for player 2.
    m_pGameBall->setLinearVelocity(b2Vec2(vx, -20.f));
}

// Called when a shuttle is returned: the side that has just hit it is the receiver of the skill,
// and the other side is the one that sent it.
void AxGameScene::showSkillAnimation(bool receiverIsPlayer2) {
    m_bPowerLocked = false;
    if (!m_pGameBall) return;
    AxGamePlayer* receiver = receiverIsPlayer2 ? m_pGamePlayer2 : m_pGamePlayer1;
    AxGamePlayer* hitter = receiverIsPlayer2 ? m_pGamePlayer1 : m_pGamePlayer2;
    strikeWithSkill(receiver, hitter, m_pGameBall->getTxSkillType());
    // Cleared after use, so a skill strikes once and the next ordinary shot carries none.
    m_pGameBall->setTxSkillType(kSkillNone);
}

void AxGameScene::strikeWithSkill(AxGamePlayer* receiver, AxGamePlayer* hitter, TxSkillType skill) {
    if (!receiver || !hitter) return;
    switch (skill) {
        case kSkillFist:
            receiver->fist();
            break;
        case kSkillAccelerate:
            hitter->accelerate();  // speeds the hitter up instead of striking the receiver
            break;
        case kSkillMonkey:
            receiver->monkey(m_random);
            break;
        case kSkillFog:
            receiver->fog();
            break;
        case kSkillMagic:
            receiver->magic();
            break;
        case kSkillVampire:
            receiver->vampire();
            break;
        case kSkillScientist:
            receiver->scientist();
            break;
        case kSkillAmazon:
            receiver->amazon();
            break;
        case kSkillAssassin:
            receiver->assassin();
            break;
        case kSkillIce:
            receiver->ice();
            break;
        default:
            break;
    }
}

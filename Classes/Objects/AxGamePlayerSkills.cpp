// The ten character skills as they strike a player, and how their effects end.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "Objects/AxGameBanana.h"
#include "Objects/AxGameJavelin.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxActionTime.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxMatchRandom.h"
#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"
#include "engine/actions/animate.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/sprite.h"

using gbox2d::GB2Collision;
using gbox2d::GB2Node;
using gbox2d::PTM_RATIO;

// Brings the start of a contact between a player and a banana to beginContactWithAxGameBanana.
GB2_REGISTER_CONTACT(AxGamePlayer, begin, AxGameBanana);

namespace {

// The neutral tint: it shows a sprite in its own colours, so resumeSpeed uses it to undo
// changeColor.
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kKnockBack = 20.f;  // m/s, towards the struck player's own back wall

// The frames "<prefix>NN.png", first to first + count - 1, `delay` seconds each, played once.
engine::FiniteTimeAction* frames(const char* prefix, unsigned count, float delay) {
    return AxGameUtils::createAnimate(prefix, 0, count, delay, false);
}

// Takes a decoration off the player; the slot is cleared first, because the node may be the one
// whose action is running this very call.
template <class N>
void removeAndForget(N*& slot) {
    if (!slot) return;
    N* gone = slot;
    slot = nullptr;
    // The cleanup also stops the node's actions, so later steps of its sequence, such as a pending
    // resumeSpeed, no longer run.
    gone->removeFromParentAndCleanup(true);
}

// What a skill's effect does at a moment of its time line.
enum class SkillStep : std::uint8_t { Resume, Hide, Dizzy, Question, Blue, DeepBlue };
struct TimedStep {
    float end;  // seconds into the effect, summed as a sequence of actions sums its parts
    SkillStep step;
};
// A skill's effect, start to end: its frames, then what follows them.
struct SkillTimeline {
    float total = 0.f;
    TimedStep steps[3] = {};
    int count = 0;
};

// The seconds of `count` frames of `delay` each, as the frame animation counts them.
float framesTime(unsigned count, float delay) {
    return static_cast<float>(count) * delay * 1.f;
}

// `framesAt` seconds of frames, the steps `atFrames` at their end, then `hold` seconds to Resume.
SkillTimeline afterFrames(float frames, std::initializer_list<SkillStep> atFrames, float hold) {
    SkillTimeline t;
    for (SkillStep s : atFrames) t.steps[t.count++] = {frames, s};
    const float end = frames + hold;
    t.steps[t.count++] = {end, SkillStep::Resume};
    t.total = end;
    return t;
}

// The fog drifts in over its first kFogDrift seconds, stays, fades; then the player is free.
constexpr float kFogDrift = 1.2f;
constexpr float kFogStay = 3.f;
constexpr float kFogFade = 1.f;
constexpr float kFogTravel = 350.f;
// The dizzy stars turn kStarTurns times, then fade.
constexpr unsigned kStarFrames = 6;
constexpr float kStarFrame = 0.1f;
constexpr unsigned kStarTurns = 8;
constexpr float kStarFade = 0.3f;
// A banana lies kBananaLies seconds, then fades in kBananaFades.
constexpr float kBananaLies = 5.f;
constexpr float kBananaFades = 1.f;

const SkillTimeline& timelineOf(TxSkillType skill) {
    static const SkillTimeline none;
    static const SkillTimeline lines[] = {
        afterFrames(framesTime(15, 0.1f), {}, 0.f),                                       // fist
        afterFrames(framesTime(11, 0.1f), {SkillStep::Hide}, 8.f),                        // accelerate
        none,                                                                             // monkey
        afterFrames(kFogDrift + kFogStay + kFogFade, {SkillStep::Hide}, 0.f),             // fog
        afterFrames(framesTime(19, 0.15f), {SkillStep::Dizzy, SkillStep::Hide}, 2.f),     // magic
        afterFrames(framesTime(15, 0.15f), {SkillStep::Question, SkillStep::Hide}, 5.f),  // vampire
        afterFrames(framesTime(11, 0.1f), {}, 4.f),                                       // scientist
        afterFrames(framesTime(12, 0.2f), {SkillStep::Dizzy, SkillStep::Hide}, 5.f),      // amazon
        afterFrames(framesTime(13, 0.15f), {SkillStep::Hide, SkillStep::Blue}, 5.f),      // assassin
        afterFrames(framesTime(22, 0.1f), {SkillStep::Hide, SkillStep::DeepBlue}, 5.f),   // ice
    };
    const int i = static_cast<int>(skill);
    return i >= 0 && i < 10 ? lines[i] : none;
}

}  // namespace

// Refuses only a missing parent. Whether another effect is still running is checked by each skill
// through m_pEffect, before it changes speed, freeze or controls.
bool AxGamePlayer::startEffect(engine::Node* effect, engine::Node* parent, const engine::Vec2& position,
                               bool anchorBottom, int z) {
    if (!parent) return false;
    if (anchorBottom) effect->setAnchorPoint({0.5f, 0.f});
    effect->setPosition(position);
    parent->addChild(effect, z);
    // The parent owns the node; this pointer also marks the player as taken, so other effect
    // skills are refused until resumeSpeed clears it.
    m_pEffect = effect;
    return true;
}

void AxGamePlayer::startSkillClock(TxSkillType skill, float x) {
    m_skill.skill = skill;
    m_skill.elapsed = 0.f;
    m_skill.stage = 0;
    m_skill.effectX = x;
    m_skill.fogFrom = x;
}

void AxGamePlayer::onEnter() {
    GB2Node::onEnter();
    // Where the engine's actions run, after them: an effect the step starts is stepped from the
    // next tick on, as when the steps were actions of their own.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        &m_skill, engine::Scheduler::kSystemPriority, [this](float dt) {
            if (!engine::Director::getInstance()->getScheduler()->isTargetPaused(this)) skillTick(dt);
        });
}

void AxGamePlayer::onExit() {
    if (auto* director = engine::Director::peekInstance())
        director->getScheduler()->unscheduleUpdate(&m_skill);
    GB2Node::onExit();
}

void AxGamePlayer::skillTick(float dt) {
    // The stars, then the bananas, then the effect: what one of them starts counts from the next tick.
    if (m_skill.dizzy) {
        m_skill.dizzyElapsed += dt;
        const float total = framesTime(kStarFrames, kStarFrame) * static_cast<float>(kStarTurns) + kStarFade;
        if (sequenceReached(m_skill.dizzyElapsed, total, total)) {
            m_skill.dizzy = false;
            removeBananas();
        }
    }
    for (int slot = 0; slot < 2; ++slot) {
        if (!m_skill.banana[slot]) continue;
        m_skill.bananaElapsed[slot] += dt;
        const float total = kBananaLies + kBananaFades;
        if (!sequenceReached(m_skill.bananaElapsed[slot], total, total)) continue;
        m_skill.banana[slot] = false;
    }
    putAwayBananas();  // those whose time ran out, and one a trip took during the last step
    if (m_skill.skill == kSkillNone) return;
    const TxSkillType skill = m_skill.skill;
    const SkillTimeline& line = timelineOf(skill);
    m_skill.elapsed += dt;
    const float now = sequenceNow(m_skill.elapsed, line.total);
    if (skill == kSkillFog) {
        // The drift, as a move inside the sequence's first part would place it.
        float drift = 1.f;
        if (!sequenceReached(m_skill.elapsed, line.total, kFogDrift)) {
            const float part = now / kFogDrift;
            const float partNow = part * kFogDrift;
            drift = part >= 1.f || partNow + kActionSlack >= kFogDrift ? 1.f : partNow / kFogDrift;
        }
        m_skill.effectX = m_skill.fogFrom + (m_bPlayer1 ? kFogTravel : -kFogTravel) * drift;
        if (m_pEffect) m_pEffect->setPositionX(m_skill.effectX);
    }
    while (m_skill.skill == skill && m_skill.stage < line.count) {
        const TimedStep& step = line.steps[m_skill.stage];
        if (!sequenceReached(m_skill.elapsed, line.total, step.end)) break;
        ++m_skill.stage;
        switch (step.step) {
            case SkillStep::Resume:
                resumeSpeed();
                break;
            case SkillStep::Hide:
                removeEffect();
                break;
            case SkillStep::Dizzy:
                setDizziness();
                break;
            case SkillStep::Question:
                setVampireQuestion();
                break;
            case SkillStep::Blue:
                changeColor(bodySprite(), {0, 0, 200});
                break;
            case SkillStep::DeepBlue:
                changeColor(bodySprite(), {0, 0, 255});
                break;
        }
    }
}

void AxGamePlayer::setFields(const AxPlayerFields& fields) {
    static_cast<AxPlayerFields&>(*this) = fields;
    setSkillClock(fields.m_skill);
}

void AxGamePlayer::setSkillClock(const AxSkillClock& clock) {
    m_skill = clock;
    // An effect the clock no longer has goes with its sprites; one it has keeps what shows of it.
    if (m_skill.skill == kSkillNone && m_pEffect) removeAndForget(m_pEffect);
    if (!m_skill.dizzy) removeAndForget(m_pDizzyStars);
    putAwayBananas();
}

void AxGamePlayer::putAwayBananas() {
    const b2World* world = getBody() ? getBody()->GetWorld() : nullptr;
    if (world && world->IsLocked()) return;  // the next tick's skillTick does it
    for (int slot = 0; slot < 2; ++slot)
        if (!m_skill.banana[slot] && m_pBananas[slot] && m_pBananas[slot]->active())
            m_pBananas[slot]->putAway();
}

void AxGamePlayer::fist() {
    engine::Node* body = bodySprite();
    if (m_skill.skill != kSkillNone || !body) return;
    engine::Sprite* effect = axObjectSprite("effect0000.png");
    if (!m_bPlayer1) effect->setScaleX(-1.f);
    if (!startEffect(effect, body->getParent(), {body->getPositionX(), 160.f}, true)) return;
    startSkillClock(kSkillFist, effect->getPositionX());
    effect->runAction(frames("effect00", 15, 0.1f));
    GB2Node::setLinearVelocity(b2Vec2(m_bPlayer1 ? -kKnockBack : kKnockBack, 0.f));
}

void AxGamePlayer::accelerate() {
    if (m_skill.skill != kSkillNone || !bodySprite()) return;
    m_fSpeedFactor = 1.5f;
    engine::Sprite* effect = axObjectSprite("effect0100.png");
    if (!m_bPlayer1) effect->setScaleX(-1.f);
    startEffect(effect, bodySprite(), {0.f, 0.f}, true);
    startSkillClock(kSkillAccelerate, effect->getPositionX());
    effect->runAction(frames("effect01", 11, 0.1f));
}

void AxGamePlayer::makeBananas() {
    for (int tag = 0; tag < 2; ++tag) {
        AxGameBanana* banana = AxGameBanana::create();
        if (!banana) continue;
        banana->setTag(tag);
        banana->setParent(this);
        m_pBananas[tag] = engine::RefPtr<AxGameBanana>(banana);
    }
}

void AxGamePlayer::monkey(AxMatchRandom& random) {
    if (m_skill.bananaHeld[0] || m_skill.bananaHeld[1]) return;
    m_bBananasOut = true;
    for (int tag = 0; tag < 2; ++tag) {
        AxGameBanana* banana = m_pBananas[tag].get();
        if (!banana) continue;
        float x, vx, vy;
        if (m_bPlayer1) {
            x = -100.f - static_cast<float>(random.draw() % 20);
            vx = static_cast<float>(random.draw() % 5 + 10);
        } else {
            x = m_winSize.width + 100.f + static_cast<float>(random.draw() % 20);
            vx = -10.f - static_cast<float>(random.draw() % 5);
        }
        vy = static_cast<float>(random.draw() % 10 + 20);
        banana->throwFrom(b2Vec2(x / PTM_RATIO, 180.f / PTM_RATIO), b2Vec2(vx, vy));
        m_skill.bananaHeld[tag] = true;
        m_skill.banana[tag] = true;
        m_skill.bananaElapsed[tag] = 0.f;
    }
}

void AxGamePlayer::beginContactWithAxGameBanana(GB2Node* other, GB2Collision* /*collision*/) {
    auto* banana = dynamic_cast<AxGameBanana*>(other);
    if (!banana || !banana->isLanded() || !m_bBananasOut) return;
    const int tag = banana->getTag();
    if (tag != 0 && tag != 1) return;
    if (m_pBananas[tag].get() != banana || !m_skill.bananaHeld[tag]) return;  // the other player's banana
    // Put away at the next tick's start (the world is stepping now).
    m_skill.bananaHeld[tag] = false;
    m_skill.banana[tag] = false;
    setDizziness();
    m_bFrozen = true;
}

void AxGamePlayer::fog() {
    engine::Node* body = bodySprite();
    if (m_skill.skill != kSkillNone || !body || !body->getParent()) return;
    m_fSpeedFactor = 0.5f;
    engine::Sprite* effect = axObjectSprite("axFog.png");
    effect->setScale(1.4f);
    effect->setOpacity(0);
    const float x = m_bPlayer1 ? -100.f : m_winSize.width + 100.f;
    startEffect(effect, body->getParent(), {x, m_winSize.height / 2.f}, false, 1001);
    // It drifts as the clock has it (skillTick): the walk goes round where it stands.
    startSkillClock(kSkillFog, x);
    effect->runAction(engine::Sequence::create(engine::FadeIn::create(kFogDrift),
                                               engine::DelayTime::create(kFogStay),
                                               engine::FadeOut::create(kFogFade)));
}

void AxGamePlayer::magic() {
    if (m_skill.skill != kSkillNone || !bodySprite()) return;
    m_bFrozen = true;
    engine::Sprite* effect = axObjectSprite("effect0400.png");
    startEffect(effect, bodySprite(), {20.f, -40.f}, true);
    startSkillClock(kSkillMagic, effect->getPositionX());
    effect->runAction(frames("effect04", 19, 0.15f));
}

void AxGamePlayer::vampire() {
    if (m_skill.skill != kSkillNone || !bodySprite()) return;
    m_bHandReverse = true;
    engine::Sprite* effect = axObjectSprite("effect0500.png");
    startEffect(effect, bodySprite(), {20.f, 120.f}, false);
    startSkillClock(kSkillVampire, effect->getPositionX());
    effect->runAction(frames("effect05", 15, 0.15f));
}

void AxGamePlayer::setVampireQuestion() {
    if (!bodySprite() || m_pQuestion) return;
    m_pQuestion = axObjectSprite("question.png");
    m_pQuestion->setPosition(0.f, 160.f);
    // Flipped against the mirrored body of player 2, so that the question mark reads the right way
    // round.
    if (!m_bPlayer1) m_pQuestion->setScaleX(-1.f);
    // Blinks without end; resumeSpeed is what removes it.
    m_pQuestion->runAction(engine::RepeatForever::create(engine::Blink::create(0.6f, 1)));
    bodySprite()->addChild(m_pQuestion);
}

void AxGamePlayer::scientist() {
    engine::Node* body = bodySprite();
    if (m_skill.skill != kSkillNone || !body) return;
    const float half = m_winSize.width / 2.f;
    float x = body->getPositionX();
    if (m_bPlayer1) {
        x = x - 100.f < half - 460.f ? x + 100.f : x - 100.f;
    } else {
        x = x + 100.f > half + 460.f ? x - 100.f : x + 100.f;
    }
    engine::Sprite* effect = axObjectSprite("effect0600.png");
    if (m_bPlayer1) effect->setScaleX(-1.f);
    startEffect(effect, this, {x, 135.f}, true);
    startSkillClock(kSkillScientist, x);
    effect->runAction(frames("effect06", 11, 0.1f));
}

void AxGamePlayer::amazon() {
    if (m_skill.skill != kSkillNone || !bodySprite()) return;
    m_bFrozen = true;
    engine::Sprite* effect = axObjectSprite("effect0700.png");
    startEffect(effect, bodySprite(), {0.f, -30.f}, true);
    startSkillClock(kSkillAmazon, effect->getPositionX());
    effect->runAction(frames("effect07", 12, 0.2f));
}

void AxGamePlayer::assassin() {
    if (m_skill.skill != kSkillNone || !bodySprite()) return;
    m_fSpeedFactor = 0.4f;
    engine::Sprite* effect = axObjectSprite("effect0800.png");
    startEffect(effect, bodySprite(), {0.f, 100.f}, false);
    startSkillClock(kSkillAssassin, effect->getPositionX());
    effect->runAction(frames("effect08", 13, 0.15f));
}

void AxGamePlayer::ice() {
    if (m_skill.skill != kSkillNone || !bodySprite()) return;
    m_fSpeedFactor = 0.4f;
    engine::Sprite* effect = axObjectSprite("effect0900.png");
    startEffect(effect, bodySprite(), {0.f, -45.f}, true);
    startSkillClock(kSkillIce, effect->getPositionX());
    effect->runAction(frames("effect09", 22, 0.1f));
}

void AxGamePlayer::javelin() {
    if (m_pJavelin) return;
    AxGameJavelin* j = AxGameJavelin::create();
    if (!j) return;
    j->setTransform(b2Vec2(m_winSize.width / 2.f / PTM_RATIO, 160.f / PTM_RATIO), 0.f);
    j->setParent(this);
    m_pJavelin = engine::RefPtr<AxGameJavelin>(j);
    if (engine::Node* view = j->getViewNode())
        view->runAction(engine::Sequence::create(engine::DelayTime::create(3.f),
                                                 engine::CallFunc::create([this] { removeJavelin(); })));
}

void AxGamePlayer::removeJavelin() {
    if (!m_pJavelin) return;
    // Called before the slot is emptied, while the player's reference still keeps the javelin
    // alive.
    m_pJavelin->deleteMe();
    m_pJavelin.reset();
}

void AxGamePlayer::removeEffect() {
    // Hides the node but keeps it, because its sequence still has to wait and call resumeSpeed.
    // Removing it here would stop that sequence and leave the player slowed, frozen or reversed.
    if (m_pEffect) m_pEffect->setVisible(false);
}

void AxGamePlayer::setDizziness() {
    if (m_skill.dizzy || !bodySprite()) return;
    m_skill.dizzy = true;
    m_skill.dizzyElapsed = 0.f;
    AxAudioManager::instance()->playGameEffect("sound/dizzy.ogg");
    m_pDizzyStars = axObjectSprite("DizzinessStar0001.png");
    m_pDizzyStars->setPosition(0.f, 165.f);
    bodySprite()->addChild(m_pDizzyStars);
    m_pDizzyStars->runAction(engine::Sequence::create(
        engine::Repeat::create(frames("DizzinessStar00", kStarFrames, kStarFrame), kStarTurns),
        engine::FadeOut::create(kStarFade)));
}

// The node passed in is ignored; the tint goes to the player's own body, and the flag tells
// resumeSpeed to undo it.
void AxGamePlayer::changeColor(engine::Node* /*node*/, const engine::Color3B& colour) {
    m_bColourChanged = true;
    setBodyColor(bodySprite(), colour);
}

void AxGamePlayer::setBodyColor(engine::Node* node, const engine::Color3B& colour) {
    if (!node) return;
    engine::log("set body color %d,color(%d,%d,%d)", static_cast<int>(reinterpret_cast<std::uintptr_t>(node)),
                colour.r, colour.g, colour.b);
    // Colours the sprites below `node` at every depth, such as arm, hand and racket, but not
    // `node` itself. A child that is not a sprite is skipped together with everything under it.
    for (engine::Node* child : node->getChildren()) {
        if (!dynamic_cast<engine::Sprite*>(child)) continue;
        child->setColor(colour);
        setBodyColor(child, colour);
    }
}

void AxGamePlayer::resumeSpeed() {
    if (m_pEffect) {
        removeAndForget(m_pEffect);
        if (m_bColourChanged) {
            setBodyColor(bodySprite(), kWhite);
            m_bColourChanged = false;
        }
    }
    m_bFrozen = false;
    m_bHandReverse = false;
    m_fSpeedFactor = 1.f;
    m_skill.skill = kSkillNone;
    m_skill.dizzy = false;
    removeAndForget(m_pQuestion);
    removeAndForget(m_pDizzyStars);
}

// Also ends the dizziness (resumeSpeed takes the stars away).
void AxGamePlayer::removeBananas() {
    m_bFrozen = false;
    m_bBananasOut = false;
    for (int slot = 0; slot < 2; ++slot) m_skill.banana[slot] = m_skill.bananaHeld[slot] = false;
    putAwayBananas();
    resumeSpeed();
}

// Clears everything a skill left: removeBananas ends with resumeSpeed, which resets the speed factor.
void AxGamePlayer::setKickOffReady() {
    removeBananas();
}

// The ten character skills as they strike a player, and how their effects end.
#include <cstdint>
#include <cstdlib>

#include "Objects/AxGameBanana.h"
#include "Objects/AxGameJavelin.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxMatchRandom.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"
#include "engine/actions/animate.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"

using gbox2d::GB2Collision;
using gbox2d::GB2Node;
using gbox2d::PTM_RATIO;

GB2_REGISTER_CONTACT(AxGamePlayer, begin, AxGameBanana);

namespace {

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
    gone->removeFromParentAndCleanup(true);
}

engine::FiniteTimeAction* call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}
engine::FiniteTimeAction* wait(float seconds) {
    return engine::DelayTime::create(seconds);
}

}  // namespace

bool AxGamePlayer::startEffect(engine::Node* effect, engine::Node* parent, const engine::Vec2& position,
                               bool anchorBottom, int z) {
    if (!parent) return false;
    if (anchorBottom) effect->setAnchorPoint({0.5f, 0.f});
    effect->setPosition(position);
    parent->addChild(effect, z);
    m_pEffect = effect;
    return true;
}

void AxGamePlayer::fist() {
    engine::Node* body = bodySprite();
    if (m_pEffect || !body) return;
    engine::Sprite* effect = axObjectSprite("effect0000.png");
    if (!m_bPlayer1) effect->setScaleX(-1.f);
    if (!startEffect(effect, body->getParent(), {body->getPositionX(), 160.f}, true)) return;
    effect->runAction(
        engine::Sequence::create(frames("effect00", 15, 0.1f), call([this] { resumeSpeed(); })));
    GB2Node::setLinearVelocity(b2Vec2(m_bPlayer1 ? -kKnockBack : kKnockBack, 0.f));
}

void AxGamePlayer::accelerate() {
    if (m_pEffect || !bodySprite()) return;
    m_fSpeedFactor = 1.5f;
    engine::Sprite* effect = axObjectSprite("effect0100.png");
    if (!m_bPlayer1) effect->setScaleX(-1.f);
    startEffect(effect, bodySprite(), {0.f, 0.f}, true);
    effect->runAction(engine::Sequence::create(frames("effect01", 11, 0.1f), call([this] { removeEffect(); }),
                                               wait(8.f), call([this] { resumeSpeed(); })));
}

void AxGamePlayer::monkey(AxMatchRandom& random) {
    if (m_pBananas[0] || m_pBananas[1]) return;
    m_bBananasOut = true;
    for (int tag = 0; tag < 2; ++tag) {
        AxGameBanana* banana = AxGameBanana::create();
        if (!banana) continue;
        banana->setTag(tag);
        float x, vx, vy;
        if (m_bPlayer1) {
            x = -100.f - static_cast<float>(random.draw() % 20);
            vx = static_cast<float>(random.draw() % 5 + 10);
        } else {
            x = m_winSize.width + 100.f + static_cast<float>(random.draw() % 20);
            vx = -10.f - static_cast<float>(random.draw() % 5);
        }
        vy = static_cast<float>(random.draw() % 10 + 20);
        banana->setTransform(b2Vec2(x / PTM_RATIO, 180.f / PTM_RATIO), 0.f);
        banana->setLinearVelocity(b2Vec2(vx, vy));
        banana->setParent(this);
        m_pBananas[tag] = engine::RefPtr<AxGameBanana>(banana);
    }
}

void AxGamePlayer::beginContactWithAxGameBanana(GB2Node* other, GB2Collision* /*collision*/) {
    auto* banana = dynamic_cast<AxGameBanana*>(other);
    if (!banana || !banana->isLanded() || !m_bBananasOut) return;
    const int tag = banana->getTag();
    if (tag != 0 && tag != 1) return;
    if (m_pBananas[tag].get() != banana) return;  // the other player's banana
    engine::RefPtr<AxGameBanana> hold = m_pBananas[tag];
    m_pBananas[tag].reset();
    banana->deleteMe();
    setDizziness();
    m_bFrozen = true;
}

void AxGamePlayer::fog() {
    engine::Node* body = bodySprite();
    if (m_pEffect || !body || !body->getParent()) return;
    m_fSpeedFactor = 0.5f;
    engine::Sprite* effect = axObjectSprite("axFog.png");
    effect->setScale(1.4f);
    effect->setOpacity(0);
    const float x = m_bPlayer1 ? -100.f : m_winSize.width + 100.f;
    startEffect(effect, body->getParent(), {x, m_winSize.height / 2.f}, false, 1001);
    effect->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(1.2f),
                              engine::MoveBy::create(1.2f, {m_bPlayer1 ? 350.f : -350.f, 0.f})),
        wait(3.f), engine::FadeOut::create(1.f), call([this] { removeEffect(); }),
        call([this] { resumeSpeed(); })));
}

void AxGamePlayer::magic() {
    if (m_pEffect || !bodySprite()) return;
    m_bFrozen = true;
    engine::Sprite* effect = axObjectSprite("effect0400.png");
    startEffect(effect, bodySprite(), {20.f, -40.f}, true);
    effect->runAction(engine::Sequence::create(
        frames("effect04", 19, 0.15f), call([this] { setDizziness(); }), call([this] { removeEffect(); }),
        wait(2.f), call([this] { resumeSpeed(); })));
}

void AxGamePlayer::vampire() {
    if (m_pEffect || !bodySprite()) return;
    m_bHandReverse = true;
    engine::Sprite* effect = axObjectSprite("effect0500.png");
    startEffect(effect, bodySprite(), {20.f, 120.f}, false);
    effect->runAction(engine::Sequence::create(
        frames("effect05", 15, 0.15f), call([this] { setVampireQuestion(); }),
        call([this] { removeEffect(); }), wait(5.f), call([this] { resumeSpeed(); })));
}

void AxGamePlayer::setVampireQuestion() {
    if (!bodySprite() || m_pQuestion) return;
    m_pQuestion = axObjectSprite("question.png");
    m_pQuestion->setPosition(0.f, 160.f);
    if (!m_bPlayer1) m_pQuestion->setScaleX(-1.f);
    m_pQuestion->runAction(engine::RepeatForever::create(engine::Blink::create(0.6f, 1)));
    bodySprite()->addChild(m_pQuestion);
}

void AxGamePlayer::scientist() {
    engine::Node* body = bodySprite();
    if (m_pEffect || !body) return;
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
    effect->runAction(
        engine::Sequence::create(frames("effect06", 11, 0.1f), wait(4.f), call([this] { resumeSpeed(); })));
}

void AxGamePlayer::amazon() {
    if (m_pEffect || !bodySprite()) return;
    m_bFrozen = true;
    engine::Sprite* effect = axObjectSprite("effect0700.png");
    startEffect(effect, bodySprite(), {0.f, -30.f}, true);
    effect->runAction(engine::Sequence::create(frames("effect07", 12, 0.2f), call([this] { setDizziness(); }),
                                               call([this] { removeEffect(); }), wait(5.f),
                                               call([this] { resumeSpeed(); })));
}

void AxGamePlayer::assassin() {
    if (m_pEffect || !bodySprite()) return;
    m_fSpeedFactor = 0.4f;
    engine::Sprite* effect = axObjectSprite("effect0800.png");
    startEffect(effect, bodySprite(), {0.f, 100.f}, false);
    effect->runAction(engine::Sequence::create(frames("effect08", 13, 0.15f),
                                               call([this] { removeEffect(); }), call([this] {
                                                   changeColor(bodySprite(), {0, 0, 200});
                                               }),
                                               wait(5.f), call([this] { resumeSpeed(); })));
}

void AxGamePlayer::ice() {
    if (m_pEffect || !bodySprite()) return;
    m_fSpeedFactor = 0.4f;
    engine::Sprite* effect = axObjectSprite("effect0900.png");
    startEffect(effect, bodySprite(), {0.f, -45.f}, true);
    effect->runAction(engine::Sequence::create(frames("effect09", 22, 0.1f), call([this] { removeEffect(); }),
                                               call([this] {
                                                   changeColor(bodySprite(), {0, 0, 255});
                                               }),
                                               wait(5.f), call([this] { resumeSpeed(); })));
}

void AxGamePlayer::javelin() {
    if (m_pJavelin) return;
    AxGameJavelin* j = AxGameJavelin::create();
    if (!j) return;
    j->setTransform(b2Vec2(m_winSize.width / 2.f / PTM_RATIO, 160.f / PTM_RATIO), 0.f);
    j->setParent(this);
    m_pJavelin = engine::RefPtr<AxGameJavelin>(j);
    if (engine::Node* view = j->getViewNode())
        view->runAction(engine::Sequence::create(wait(3.f), call([this] { removeJavelin(); })));
}

void AxGamePlayer::removeJavelin() {
    if (!m_pJavelin) return;
    m_pJavelin->deleteMe();
    m_pJavelin.reset();
}

void AxGamePlayer::removeEffect() {
    if (m_pEffect) m_pEffect->setVisible(false);
}

void AxGamePlayer::setDizziness() {
    if (m_pDizzyStars || !bodySprite()) return;
    AxAudioManager::instance()->playGameEffect("sound/dizzy.ogg");
    m_pDizzyStars = axObjectSprite("DizzinessStar0001.png");
    m_pDizzyStars->setPosition(0.f, 165.f);
    bodySprite()->addChild(m_pDizzyStars);
    m_pDizzyStars->runAction(engine::Sequence::create(
        engine::Repeat::create(frames("DizzinessStar00", 6, 0.1f), 8), engine::FadeOut::create(0.3f),
        call([this] { removeBananas(); }), engine::RemoveSelf::create()));
}

void AxGamePlayer::changeColor(engine::Node* /*node*/, const engine::Color3B& colour) {
    m_bColourChanged = true;
    setBodyColor(bodySprite(), colour);
}

void AxGamePlayer::setBodyColor(engine::Node* node, const engine::Color3B& colour) {
    if (!node) return;
    engine::log("set body color %d,color(%d,%d,%d)", static_cast<int>(reinterpret_cast<std::uintptr_t>(node)),
                colour.r, colour.g, colour.b);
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
    removeAndForget(m_pQuestion);
    removeAndForget(m_pDizzyStars);
}

// Also ends the dizziness (resumeSpeed takes the stars away).
void AxGamePlayer::removeBananas() {
    m_bFrozen = false;
    m_bBananasOut = false;
    for (engine::RefPtr<AxGameBanana>& banana : m_pBananas) {
        if (!banana) continue;
        banana->deleteMe();
        banana.reset();
    }
    resumeSpeed();
}

// Clears everything a skill left: removeBananas ends with resumeSpeed, which resets the speed factor.
void AxGamePlayer::setKickOffReady() {
    removeBananas();
}

/*
 * Builds one of the court's characters and turns walk and jump orders into changes of its physics
 * body. initPlayer makes the body first, because the part sprites hang on the body's sprite.
 * Shadow and halos are children of this node instead, so update has to move them after the body
 * sprite every frame. A jump sets the in-air flag and a wall contact clears it, which allows the
 * next jump. Chances are drawn from the AxMatchRandom passed in.
 */
#include "Objects/AxGamePlayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Data/AxPublicData.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxMatchRandom.h"
#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"
#include "engine/actions/animate.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite.h"

using gbox2d::GB2Collision;
using gbox2d::GB2Node;
using gbox2d::PTM_RATIO;

GB2_REGISTER_CONTACT(AxGamePlayer, begin, AxGameWall);

namespace {

// Each side's half of the court, from the middle: a player stands between 40 and 420 points out.
constexpr float kNearNet = 40.f;
constexpr float kNearWall = 420.f;
// An obstacle blocks steps that end this close to it.
constexpr float kObstacleReach = 80.f;
constexpr float kJumpSpeed = 20.f;  // m/s: under 50 m/s^2 a jump rises 4 m and lasts 0.8 s
constexpr float kHaloFrameDelay = 1.f / 6.f;

// One row of the paper doll: which picture, from which worn item, pinned where on which parent.
struct PartRow {
    int tag;
    const char* frame;  // printf pattern taking the item index
    int equipType;      // 0 hat, 1 clothes, 2 pants, 3 shoes, 4 racket, 5 hero
    engine::Vec2 anchor;
    // A parent must stand in an earlier row than its children: initPlayerEquipment looks it up
    // among the parts already made, and would find null for a later one.
    int parentTag;  // -1: the body sprite
    int z;
    // When false, the part gets its place from the pose tables. Even a fixed place can be
    // overwritten by a pose: the left hand starts at {4, 2} and the standing pose moves it to {5,
    // 3}.
    bool fixedPosition;
    engine::Vec2 position;
    float rotation;
};

// In the order they are added: parts of equal z-order draw in this order.
const PartRow kParts[] = {
    {AxGamePlayer::kHead, "head%04d.png", 5, {0.56f, 0.21f}, -1, 0, false, {}, 0.f},
    {AxGamePlayer::kHat, "g_h%04d.png", 0, {0.5f, 0.5f}, AxGamePlayer::kHead, 0, true, {48, 64}, 0.f},
    {AxGamePlayer::kArmLeft, "arm_L%04d.png", 1, {0.5f, 0.82f}, -1, 0, false, {}, 0.f},
    {AxGamePlayer::kHandLeft,
     "hand_L%04d.png",
     1,
     {0.45f, 0.65f},
     AxGamePlayer::kArmLeft,
     10,
     true,
     {4, 2},
     0.f},
    {AxGamePlayer::kLegLeft, "leg_L%04d.png", 2, {0.58f, 0.654f}, -1, 0, false, {}, 0.f},
    {AxGamePlayer::kFootLeft, "foot_L%04d.png", 3, {0.25f, 0.91f}, AxGamePlayer::kLegLeft, 0, false, {}, 0.f},
    {AxGamePlayer::kLegRight, "leg_R%04d.png", 2, {0.6f, 0.7225f}, -1, 0, false, {}, 0.f},
    {AxGamePlayer::kFootRight,
     "foot_R%04d.png",
     3,
     {0.32f, 0.934f},
     AxGamePlayer::kLegRight,
     0,
     false,
     {},
     0.f},
    {AxGamePlayer::kTrunk, "trunk%04d.png", 1, {0.5f, 0.906f}, -1, 0, false, {}, 0.f},
    {AxGamePlayer::kButtock, "buttock%04d.png", 2, {0.5f, 1.13f}, -1, 0, false, {}, 0.f},
    {AxGamePlayer::kArmRight, "arm_R%04d.png", 1, {0.5f, 0.82f}, -1, 0, false, {}, 0.f},
    {AxGamePlayer::kHandRight,
     "hand_R%04d.png",
     1,
     {0.575f, 0.82f},
     AxGamePlayer::kArmRight,
     10,
     true,
     {5, 3},
     0.f},
    {AxGamePlayer::kRacket,
     "racket%04d.png",
     4,
     {0.29f, 0.1f},
     AxGamePlayer::kHandRight,
     -1,
     true,
     {7, 4},
     60.f},
};

}  // namespace

// Returns an autoreleased player, or nullptr when init fails, so the caller must retain it or add
// it to a parent to keep it.
AxGamePlayer* AxGamePlayer::create(bool isPlayer1, std::string name) {
    auto* player = new AxGamePlayer(isPlayer1);
    if (!player->init(isPlayer1, name)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

AxGamePlayer::~AxGamePlayer() = default;

bool AxGamePlayer::initPlayer(bool isPlayer1, const std::string& /*name*/) {
    m_winSize = engine::Director::getInstance()->getWinSize();
    engine::Sprite* body = axObjectSprite("player1.png");
    body->setAnchorPoint({0.f, 0.f});
    if (!GB2Node::init() || !initWithShapeNameAndSprite("player1", b2_dynamicBody, body)) return false;
    if (getBody()) getBody()->SetAwake(true);
    m_bPlayer1 = isPlayer1;
    initPlayerProperty(isPlayer1);
    initPlayerEquipment(isPlayer1);

    m_pKickOffMark = axObjectSprite("shuttlecock3.png");
    m_pKickOffMark->setRotation(45.f);
    m_pKickOffMark->setPosition(60.f, 60.f);
    m_pKickOffMark->setVisible(isPlayer1);
    body->addChild(m_pKickOffMark);

    // Box2D never lets two fixtures with the same negative group collide, so the players pass
    // through each other.
    setCollisionGroupIndex(-1);
    setFixedRotation(true);
    createShadow();
    scheduleUpdate();
    m_nSkillType = static_cast<TxSkillType>(AxPublicData::instance()->getCheckedEquip(isPlayer1, 5));
    createHalo();
    makeBananas();
    return true;
}

// Without a property record the field defaults stay, such as a move speed of 4. With one, a speed
// of 3 gives 3 + 5 = 8.
void AxGamePlayer::initPlayerProperty(bool isPlayer1) {
    const TxPlayerProperty* p = AxPublicData::instance()->getPlayerProperty(isPlayer1);
    if (!p) return;
    m_fMoveSpeed = p->speed + 5.f;
    m_fPower = p->power;
    m_fHanding = p->handing;
}

void AxGamePlayer::initPlayerEquipment(bool isPlayer1) {
    engine::Node* body = bodySprite();
    if (!body) return;
    AxPublicData* data = AxPublicData::instance();
    // Indexed by part tag, not by row; 13 slots hold tags 0 to 12, so a higher tag needs a longer
    // array.
    engine::Sprite* made[13] = {};
    for (const PartRow& row : kParts) {
        char name[64];
        std::snprintf(name, sizeof name, row.frame, data->getCheckedEquip(isPlayer1, row.equipType));
        engine::Sprite* part = axObjectSprite(name);
        part->setAnchorPoint(row.anchor);
        if (row.fixedPosition) part->setPosition(row.position);
        if (row.rotation != 0.f) part->setRotation(row.rotation);
        engine::Node* parent = row.parentTag < 0 ? body : static_cast<engine::Node*>(made[row.parentTag]);
        parent->addChild(part, row.z, row.tag);
        made[row.tag] = part;
    }
    // The first pose has to wait until all parts are attached, because setType looks them up by
    // tag and fills m_pParts. It is not refused as a repeat, since the type starts as
    // kPlayerNoPoseYet.
    setType(kPlayerStand);
}

// Adds to the present values, so calling it twice for one item counts that item twice. An item
// speed of 10 adds 1.8 to the move speed.
void AxGamePlayer::addProperty(const TxEquipInfo& info) {
    m_fMoveSpeed += info.speed * 0.18f;
    m_fHanding += info.handing;
    m_fPower += info.power;
}

void AxGamePlayer::createShadow() {
    m_pShadow = axObjectSprite("projection.png");
    const float x = bodySprite() ? bodySprite()->getPositionX() : 0.f;
    m_pShadow->setPosition(x, 163.f);
    addChild(m_pShadow);
}

void AxGamePlayer::createHalo() {
    struct HaloSpec {
        engine::Sprite** slot;
        const char* first;
        const char* prefix;
        int frames;
    };
    const HaloSpec halos[] = {{&m_pHalo1, "halo0000.png", "halo00", 8},
                              {&m_pHalo2, "halo0100.png", "halo01", 7}};
    const engine::Vec2 at = bodySprite() ? bodySprite()->getPosition() : engine::Vec2{};
    // Both animations run from the start, even while hidden; setHalo1, setHalo2 and removeHalo
    // only change which one is seen.
    for (const HaloSpec& h : halos) {
        engine::Sprite* halo = axObjectSprite(h.first);
        halo->runAction(
            engine::RepeatForever::create(axObjectAnimate(h.prefix, 0, h.frames, kHaloFrameDelay)));
        halo->setPosition(at);
        halo->setVisible(false);
        addChild(halo);
        *h.slot = halo;
    }
}

// m_pParts holds tags 0 to 11 only. The hat is looked up under the head on each call, and is
// nullptr if the head is missing.
engine::Sprite* AxGamePlayer::getPart(int tag) const {
    if (tag >= 0 && tag < 12) return m_pParts[tag];
    if (tag == kHat && m_pParts[kHead])
        return static_cast<engine::Sprite*>(m_pParts[kHead]->getChildByTag(kHat));
    return nullptr;
}

// --- movement

void AxGamePlayer::moveLeft(float dt, float limit, bool automatic) {
    step(-1.f, dt, limit, automatic);
}
void AxGamePlayer::moveRight(float dt, float limit, bool automatic) {
    step(1.f, dt, limit, automatic);
}

// Works in points and moves the body directly, setting no velocity. At speed 9 and a dt of 1/60 s
// a step is 9 points. In a window 960 wide, player 1 is kept between 60 and 440 and player 2
// between 520 and 900. The run pose is asked for first, so it shows even when the step is then
// refused.
void AxGamePlayer::step(float direction, float dt, float limit, bool automatic) {
    if (m_bFrozen || !bodySprite()) return;
    setType(kPlayerRun);
    // The cap lets an automatic walk stop on its goal: with 4 points left and a 9-point step, it
    // moves 4.
    const float distance = automatic ? std::min(m_fMoveSpeed * dt * 60.f, std::fabs(limit))
                                     : m_fSpeedFactor * m_fMoveSpeed * dt * 60.f;
    const float from = bodySprite()->getPositionX();
    const float target = from + direction * distance;
    const float lo = m_bPlayer1 ? halfWidth() - kNearWall : halfWidth() + kNearNet;
    const float hi = m_bPlayer1 ? halfWidth() - kNearNet : halfWidth() + kNearWall;
    // A knock-back can leave the player outside its bound: only steps further out are refused,
    // so it can always walk back.
    if ((target < lo && target < from) || (target > hi && target > from)) return;
    // A refused step is dropped whole, not shortened to reach the edge of the obstacle.
    if (!canMove(target)) return;
    // The body counts in metres and the sprite in points, hence the division.
    setTransform(b2Vec2(target / PTM_RATIO, bodySprite()->getPositionY() / PTM_RATIO), 0.f);
}

// Judges only where the step ends. With the effect at 300, an x of 380 is refused and 381 is
// allowed.
bool AxGamePlayer::canMove(float x) const {
    if (m_skill.skill == kSkillNone) return true;
    return std::fabs(x - m_skill.effectX) > kObstacleReach;
}

// A jump needs the last one to have ended in a wall contact. The velocity is set, not added, so
// sideways speed is lost; a bonus of 2 gives 22 m/s upwards. A static body gets no velocity but
// still counts as in the air.
void AxGamePlayer::jump() {
    if (m_bInAir || !m_bCanJump) return;
    if (getBody() && getBody()->GetType() != b2_staticBody)
        GB2Node::setLinearVelocity(b2Vec2(0.f, kJumpSpeed + static_cast<float>(m_nJumpBonus)));
    m_bInAir = true;
}

void AxGamePlayer::checkJump(AxMatchRandom& random) {
    // Player 1 returns before the draw and so uses up no random number; drawing here would shift
    // the results of later draws.
    if (m_bPlayer1) {
        m_bCanJump = true;
        return;
    }
    const float r = random.unit();
    engine::log("jump random %.2f", r);
    // For skill type 3 the chance is 4 / 20 + 0.2 = 0.4, so a draw of 0.35 allows the jump and 0.5
    // does not.
    m_bCanJump = (static_cast<float>(m_nSkillType) + 1.f) / 20.f + 0.2f >= r;
}

bool AxGamePlayer::isHitSuccess(AxMatchRandom& random) const {
    return hitChance() > random.unit();
}

// --- marks and decorations

void AxGamePlayer::setKickoff(bool b) {
    if (m_pKickOffMark) m_pKickOffMark->setVisible(b);
}

void AxGamePlayer::setSuperHitReady() {
    if (!m_pKickOffMark) return;
    m_pKickOffMark->setVisible(true);
    m_pKickOffMark->setRotation(135.f);
}

// Turns the mark back to 45 degrees as well as hiding it, because setKickoff shows the same sprite
// without setting its angle.
void AxGamePlayer::setSuperHitFinish() {
    removeHalo();
    if (!m_pKickOffMark) return;
    m_pKickOffMark->setVisible(false);
    m_pKickOffMark->setRotation(45.f);
}

void AxGamePlayer::setHalo1() {
    if (m_bPlayer1) AxAudioManager::instance()->playGameEffect("sound/superClick.ogg");
    if (m_pHalo1) m_pHalo1->setVisible(true);
    if (m_pHalo2) m_pHalo2->setVisible(false);
}

void AxGamePlayer::setHalo2() {
    if (m_pHalo1) m_pHalo1->setVisible(false);
    if (m_pHalo2) m_pHalo2->setVisible(true);
    // Marking the player as in the air makes jump refuse until the next wall contact.
    m_bInAir = true;
}

void AxGamePlayer::removeHalo() {
    if (m_pHalo1) m_pHalo1->setVisible(false);
    if (m_pHalo2) m_pHalo2->setVisible(false);
}

// The tip waits 1 s at a tenth of its size, grows for 0.3 s, holds for 3 s and fades for 0.5 s,
// 4.8 s in all. It then stays on the body sprite, fully transparent.
void AxGamePlayer::showTip() {
    engine::Node* body = bodySprite();
    if (!body) return;
    engine::Sprite* tip = axObjectSprite("1player.png");
    tip->setName(kTipName);
    tip->setPosition(0.f, 220.f);
    tip->setScale(0.1f);
    body->addChild(tip);
    tip->runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                            engine::ScaleTo::create(0.3f, 1.f),
                                            engine::DelayTime::create(3.f), engine::FadeOut::create(0.5f)));
}

void AxGamePlayer::setVisible(bool visible) {
    GB2Node::setVisible(visible);
    // The shadow hangs on this node, not on the body sprite, so it is switched along with it here.
    if (m_pShadow) m_pShadow->setVisible(visible);
}

// --- per frame

void AxGamePlayer::update(float /*dt*/) {
    engine::Node* body = bodySprite();
    if (!body) return;
    const engine::Vec2 p = body->getPosition();
    if (m_pShadow) {
        m_pShadow->setPosition(p.x, 171.f);
        // The shadow shrinks as the player rises: full size at y = 200, 0.6 at 260 and nothing at
        // 350.
        m_pShadow->setScale((150.f - (p.y - 200.f)) / 150.f);
    }
    engine::Sprite* halo = m_pHalo1 && m_pHalo1->isVisible()   ? m_pHalo1
                           : m_pHalo2 && m_pHalo2->isVisible() ? m_pHalo2
                                                               : nullptr;
    if (halo) halo->setPosition(p.x, p.y + 55.f);
}

void AxGamePlayer::updateViewFromPhysics(float dt) {
    // While this is off the base class does not move the sprite to the body, so the sprite can be
    // placed by other means.
    if (m_bUpdatePhysics) GB2Node::updateViewFromPhysics(dt);
}

// Which wall was touched is not checked: contact with any AxGameWall ends the jump.
void AxGamePlayer::beginContactWithAxGameWall(GB2Node* /*other*/, GB2Collision* /*collision*/) {
    m_bInAir = false;
}

/*
 * Shows a wheel of prizes, spins it once and pays what it stops on. onClickGo draws one of 100
 * slots and so fixes the result before anything moves; the rotation merely brings the wheel to
 * that segment. When it ends, cbClickGo pays the prize and shows it, and closing reports to the
 * owner. spun blocks a second spin for this layer, while spinning tells update when to run the
 * chase lights. Slots, pictures, payment and angle all go by the same segment number, 0 to 9.
 */
#include "Scenes/Rewards/AxGameTurntableLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxNotice.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kChaseRate = 20.f;  // chase steps per second

// Where the slots of a type with nothing left to unlock point instead.
struct Repoint {
    // A zero in segments is a real target, segment 0, so count and not the contents says how many
    // entries of a row are used.
    int type;
    int firstSlot;
    std::array<int, 6> segments;
    int count;
};
// Each row covers exactly one segment's run of slots, so firstSlot and count must agree with
// kShares. Shoes start at 20 because segment 0 has the first 20 slots, and have 6 entries because
// segment 1 has 6. Changing a share moves the rows after it. The targets are even segments, which
// no row redirects in turn.
const Repoint kRepoints[] = {
    {kEquipShoes, 20, {0, 0, 0, 0, 2, 2}, 6},
    {kEquipPants, 56, {0, 0, 2, 2, 2}, 5},
    {kEquipHat, 83, {0, 0, 2, 4}, 4},
    {kEquipClothes, 92, {2, 4, 6}, 3},
    {kEquipRacket, 98, {6, 8}, 2},
};

// The segments' shares of the 100 slots, in slot order.
const int kShares[AxGameTurntableLayer::kSegments] = {20, 6, 30, 5, 22, 4, 5, 3, 3, 2};

// The picture of an item type when none is locked.
const char* const kNoneLeftPictures[kWearableTypeCount] = {"hat0022.png", "clothes0022.png", "pants0022.png",
                                                           "shoes0022.png", "r0009.png"};

// Racket 3 is "r0003.png" on the wheel and "racket0003.png" as the prize; the other types have one
// name for both.
std::string itemPicture(int type, int index, bool onWheel) {
    char name[32];
    // The wheel shows rackets by their short sheet name; the prize picture by the full one.
    const char* prefix = type == kEquipRacket ? (onWheel ? "r" : "racket") : equipName[type];
    std::snprintf(name, sizeof name, "%s%04d.png", prefix, index);
    return name;
}

}  // namespace

AxGameTurntableLayer* AxGameTurntableLayer::create() {
    return engine::createAutoreleased<AxGameTurntableLayer>();
}

// Fills the slots by share, 100 in total, then redirects the types with nothing left to unlock.
// Without locked shoes, slots 20 to 23 go to segment 0 and 24 and 25 to segment 2, so the wheel
// can no longer stop on segment 1.
std::array<int, AxGameTurntableLayer::kSlots> AxGameTurntableLayer::odds() {
    std::array<int, kSlots> slots{};
    int slot = 0;
    for (int segment = 0; segment < kSegments; ++segment)
        for (int i = 0; i < kShares[segment]; ++i) slots[slot++] = segment;
    AxPublicData* data = AxPublicData::instance();
    for (const Repoint& r : kRepoints) {
        if (data->getLockEquipCount(r.type) > 0) continue;
        for (int i = 0; i < r.count; ++i) slots[r.firstSlot + i] = r.segments[i];
    }
    return slots;
}

// Segment 0 gives 4662, twelve full turns and 342 degrees; segment 9 gives 4338, twelve turns and
// 18. The whole turns don't affect where the wheel stops, and 36 degrees less per segment brings
// the next one to the same place.
float AxGameTurntableLayer::stopAngle(int segment) {
    return 4662.f - 36.f * segment;
}

// Three neighbouring lights move round the ten in twelve phases: phase 3 lights 1, 2 and 3, phase
// 11 lights 9, 0 and 1, and phases 0 to 2 all hold 0, 1 and 2. The double remainder brings a
// negative phase into range, -1 becoming 11.
std::array<bool, AxGameTurntableLayer::kSegments> AxGameTurntableLayer::chaseLights(int phase) {
    std::array<bool, kSegments> lit{};
    const int p = ((phase % 12) + 12) % 12;
    if (p <= 2) {
        lit[0] = lit[1] = lit[2] = true;
    } else {
        for (int k = p - 2; k <= p; ++k) lit[k % kSegments] = true;
    }
    return lit;
}

std::string AxGameTurntableLayer::segmentPicture(int segment) {
    const AxPayment::Prize prize = AxPayment::wheelPrize(segment);
    if (prize.isNothing()) return "turntable_next.png";
    if (!prize.isItem()) return "turntable_coin" + std::to_string(segment) + ".png";
    const int id = AxPublicData::instance()->getLockEquipment(prize.itemType);
    // The id counts from 1, with 0 for none locked, while pictures count from 0: id 5 shows
    // picture 4.
    return id > 0 ? itemPicture(prize.itemType, id - 1, true) : kNoneLeftPictures[prize.itemType];
}

void AxGameTurntableLayer::build() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_pBackground = addCentred(this, AxGameUtils::createSprite("turntable_bg.png"));
    if (!m_pBackground) return;
    const engine::Size bg = m_pBackground->getContentSize();

    // An empty node as the hub: turning it carries the segments and their pictures along, while
    // the pointer and the lights, children of the background, stand still.
    m_pWheel = engine::Node::create();
    m_pWheel->setPosition(bg.width / 2 - 2, bg.height / 2 + 5);
    m_pBackground->addChild(m_pWheel);
    for (int i = 0; i < kSegments; ++i) {
        engine::Sprite* segment =
            AxGameUtils::createSprite(i % 2 == 0 ? "turntable_item2.png" : "turntable_item1.png");
        if (!segment) continue;
        // The bottom centre is the pivot, so the segments fan out from the hub.
        segment->setAnchorPoint({0.5f, 0});
        segment->setPosition(0, 0);
        segment->setRotation(segmentAngle(i));
        m_pWheel->addChild(segment);
        if (engine::Sprite* picture = AxGameUtils::createSprite(segmentPicture(i))) {
            const engine::Size s = segment->getContentSize();
            picture->setPosition(s.width / 2, s.height * 0.75f);
            segment->addChild(picture);
        }
    }

    if (engine::Sprite* pointer = AxGameUtils::createSprite("turntable_pointer.png")) {
        pointer->setAnchorPoint({0.5f, 1});
        pointer->setPosition(bg.width / 2, bg.height);
        m_pBackground->addChild(pointer);
    }

    for (int i = 0; i < kSegments; ++i) {
        // Light 0 is at 90 degrees, the top, and the others follow clockwise, light 1 at 54.
        const float a = (90.f - 36.f * i) * kPi / 180.f;
        const engine::Vec2 at{bg.width / 2 + (bg.width / 2 - 15) * std::cos(a),
                              bg.height / 2 + (bg.height / 2 - 20) * std::sin(a)};
        if (engine::Sprite* light = AxGameUtils::createSprite("turntable_light.png")) {
            light->setPosition(at);
            m_pBackground->addChild(light);
        }
        m_pLightEffects[i] = AxGameUtils::createSprite("turntable_lighteffect.png");
        if (!m_pLightEffects[i]) continue;
        m_pLightEffects[i]->setPosition(at);
        m_pLightEffects[i]->setVisible(false);
        m_pBackground->addChild(m_pLightEffects[i]);
    }

    engine::Menu* menu = addTouchMenu(getLayerTouchPriority());
    m_pGoButton =
        AxGameUtils::createMenuItemSprite("turntable_go.png", "turntable_go_clicked.png", this,
                                          menu_selector(AxGameTurntableLayer::onClickGo), menu, 1.f);
    if (m_pGoButton) m_pGoButton->setPosition(win.width / 2, win.height / 2);
    m_pCloseButton =
        AxGameUtils::createMenuItemSprite("turntable_close.png", "turntable_close_clicked.png", this,
                                          menu_selector(AxGameTurntableLayer::onClickClose), menu, 1.f);
    if (m_pCloseButton)
        m_pCloseButton->setPosition(win.width / 2 + bg.width / 2, win.height / 2 + bg.height / 2 - 50);

    startIdleLights();
    scheduleUpdate();
}

// Each light's cycle lasts ten seconds, so the separate loops stay in step and one light is on at
// a time: light 3 waits 3, shows for 1 and waits 6. The first and last leave out their wait of
// zero.
void AxGameTurntableLayer::startIdleLights() {
    for (int k = 0; k < kSegments; ++k) {
        if (!m_pLightEffects[k]) continue;
        std::vector<engine::FiniteTimeAction*> steps;
        if (k > 0) steps.push_back(engine::DelayTime::create(static_cast<float>(k)));
        steps.push_back(engine::Show::create());
        steps.push_back(engine::DelayTime::create(1.f));
        steps.push_back(engine::Hide::create());
        if (k < kSegments - 1)
            steps.push_back(engine::DelayTime::create(static_cast<float>(kSegments - 1 - k)));
        m_pLightEffects[k]->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    }
}

void AxGameTurntableLayer::onEnterTransitionDidFinish() {
    AxRewardPanel::onEnterTransitionDidFinish();
    AxGameCenter::getInstance()->hideBanner();
}

void AxGameTurntableLayer::onExit() {
    unscheduleUpdate();
    AxGameCenter::getInstance()->showBanner(2, 0);
    AxRewardPanel::onExit();
}

void AxGameTurntableLayer::update(float dt) {
    if (!spinning) return;
    // The fraction is kept between frames: at 60 frames a second each adds a third of a step,
    // which would be lost as a whole number. One round of twelve phases takes 0.6 seconds.
    m_fChase += kChaseRate * dt;
    const std::array<bool, kSegments> lit = chaseLights(static_cast<int>(m_fChase) % 12);
    // Sets every light anew in each frame, because the idle actions run on until cbClickGo stops
    // them.
    for (int i = 0; i < kSegments; ++i)
        if (m_pLightEffects[i]) m_pLightEffects[i]->setVisible(lit[i]);
}

void AxGameTurntableLayer::onClickGo(engine::Ref*) {
    if (spun) return;
    spun = true;
    if (m_pGoButton) {
        m_pGoButton->setEnabled(false);
        // Keeps the pressed picture on the button although it is now disabled.
        m_pGoButton->selected();
    }
    // Stays disabled until cbClickGo, so the button can't take the layer away between the draw and
    // the payment.
    if (m_pCloseButton) m_pCloseButton->setEnabled(false);

    const std::array<int, kSlots> slots = odds();
    std::srand(static_cast<unsigned>(AxClock::nowMilliseconds()));
    result = slots[std::rand() % kSlots];
    spinning = true;
    if (m_pWheel)
        m_pWheel->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(engine::RotateTo::create(kSpinSeconds, stopAngle(result))),
            engine::CallFunc::create([this] { cbClickGo(); })));

    AxAudioManager* audio = AxAudioManager::instance();
    if (audio->isAudioSwitch()) audio->pauseBgMusic();
    audio->playGameEffect("sound/turntable.ogg");
}

void AxGameTurntableLayer::cbClickGo() {
    spinning = false;
    for (engine::Sprite* effect : m_pLightEffects) {
        if (!effect) continue;
        // Stopped before hiding, or a waiting idle step would show the light again.
        effect->stopAllActions();
        effect->setVisible(false);
    }
    // The top light, beside the pointer, marks the winning segment.
    if (m_pLightEffects[0]) m_pLightEffects[0]->setVisible(true);
    if (m_pCloseButton) m_pCloseButton->setEnabled(true);

    AxAudioManager* audio = AxAudioManager::instance();
    const AxPayment::Prize prize = AxPayment::wheelPrize(result);
    int itemId = 0;
    // Only a prize that has been saved is shown as won.
    if (!prize.isNothing() && AxPayment::payWheelPrize(result, &itemId)) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        if (m_pGoButton) m_pGoButton->setVisible(false);
        if (engine::Sprite* glow = addCentred(this, AxGameUtils::createSprite("turntable_rewardbg.png"))) {
            if (engine::ParticleSystem* sparks =
                    engine::ParticleSystem::create("turntablelayer/particle_texture.plist")) {
                const engine::Size g = glow->getContentSize();
                sparks->setPosition(g.width / 2, g.height / 2);
                glow->addChild(sparks);
            }
        }
        audio->playGameEffect(prize.isItem() ? "sound/turntablerewards.ogg" : "sound/coin_update1.ogg");
        // An item's picture comes from the id the payment gave, counted from 1. segmentPicture
        // asks afresh what is locked, and could name another item now that this one is paid.
        const std::string picture =
            prize.isItem() ? itemPicture(prize.itemType, itemId - 1, false) : segmentPicture(result);
        m_pPrize = AxGameUtils::createSprite(picture);
        if (m_pPrize) {
            m_pPrize->setPosition(win.width / 2, win.height / 2);
            addChild(m_pPrize);
            m_pPrize->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.8f, 1.2f), engine::ScaleTo::create(0.8f, 1.f))));
        }
    }
    // A spin that stopped on nothing says so: the centre button, still lit, would read as a hang.
    if (prize.isNothing()) AxNotice::showString(kNothingWonText);
    if (audio->isAudioSwitch()) audio->resumeBgMusic();
}

void AxGameTurntableLayer::onClickClose(engine::Ref*) {
    // Holds the layer until the method ends, even if the owner lets go of it on hearing the
    // report.
    engine::RefPtr<AxGameTurntableLayer> self(this);
    reportToOwner();
    removeFromParentAndCleanup(true);
}

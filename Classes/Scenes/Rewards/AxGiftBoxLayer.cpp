/*
 * Runs the gift box from its waiting animation to a single drawn prize, then hands the outcome to
 * the owner. The contents are built after the scene transition; the open button starts
 * "Animation3", whose completion schedules showGift, and that draws the prize, stores it in the
 * public fields and brings up the play button. Play and close share one handler, which reports to
 * the owner before removing the panel, so the owner can still read those fields.
 */
#include "Scenes/Rewards/AxGiftBoxLayer.h"

#include <cstdio>
#include <cstdlib>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/ui/menu.h"

namespace {

// Also the fallback when an item kind is drawn but no item of its type is left to unlock.
constexpr int kRoundWinKind = 1;
constexpr int kRoundWinScore = 5;
constexpr float kShowDelay = 0.1f;

// Gives nullptr when there is no parent or it is not a layer, so callers test the result before
// touching the keypad.
engine::Layer* parentLayer(engine::Node* node) {
    return node ? dynamic_cast<engine::Layer*>(node->getParent()) : nullptr;
}

}  // namespace

AxGiftBoxLayer* AxGiftBoxLayer::create() {
    return engine::createAutoreleased<AxGiftBoxLayer>();
}

// Loads the animation data and sprite frames up front, because build() later creates the armature
// and pictures by name alone.
bool AxGiftBoxLayer::init() {
    if (!AxRewardPanel::init()) return false;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "giftbox/giftboxAnim0.png", "giftbox/giftboxAnim0.plist", "giftbox/giftboxAnim.ExportJson");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("giftbox/giftbox.plist");
    return true;
}

// The tests run upwards, so each limit closes the range left by the one before. Kind 10 gets 1
// draw in 100, kinds 9 to 6 get 2 each, then 3, 4, 5 and 30 for kinds 5 to 2, and the remaining 49
// (51 to 99) are round wins.
int AxGiftBoxLayer::kindForDraw(int b) {
    if (b == 0) return 10;
    if (b <= 2) return 9;
    if (b <= 4) return 8;
    if (b <= 6) return 7;
    if (b <= 8) return 6;
    if (b <= 11) return 5;
    if (b <= 15) return 4;
    if (b <= 20) return 3;
    if (b <= 50) return 2;
    return kRoundWinKind;
}

// Kinds outside 2 to 5 give 0. With the 0 to 49 added in showGift, kind 2 pays 1 to 50 coins, kind
// 3 50 to 99, kind 4 100 to 149 and kind 5 150 to 199.
int AxGiftBoxLayer::coinBase(int coinKind) {
    static const int kBases[] = {1, 50, 100, 150};
    return coinKind >= 2 && coinKind <= 5 ? kBases[coinKind - 2] : 0;
}

void AxGiftBoxLayer::onEnterTransitionDidFinish() {
    AxRewardPanel::onEnterTransitionDidFinish();
    buildOnce();
    // The panel takes the back key and does nothing with it.
    if (engine::Layer* parent = parentLayer(this)) parent->setKeypadEnabled(false);
    setKeypadEnabled(true);
}

// Calls AxModalLayer directly, passing over AxRewardPanel's own version.
void AxGiftBoxLayer::onEnter() {
    // The box is built once the transition in has finished, not on entering.
    AxModalLayer::onEnter();
}

void AxGiftBoxLayer::onExit() {
    if (engine::Layer* parent = parentLayer(this)) parent->setKeypadEnabled(true);
    AxRewardPanel::onExit();
}

// One cycle lasts 3.4 s: a 3 s rest, then two quick swells of 5%. It repeats until stopAllActions,
// which both click handlers call on their button.
void AxGiftBoxLayer::pulse(engine::Node* button) {
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(3.f), engine::ScaleTo::create(0.1f, 1.05f),
                                 engine::ScaleTo::create(0.1f, 1.f), engine::ScaleTo::create(0.1f, 1.05f),
                                 engine::ScaleTo::create(0.1f, 1.f))));
}

void AxGiftBoxLayer::build() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_pBackground = addCentred(this, AxGameUtils::createSprite("giftbox_bg.png"));
    // Without a background nothing else is created, so the members stay null and later code checks
    // them.
    if (!m_pBackground) return;
    const engine::Size bg = m_pBackground->getContentSize();

    m_pArmature = engine::Armature::create("giftboxAnim");
    if (m_pArmature) {
        m_pArmature->setPosition(bg.width / 2, bg.height * 0.6f);
        m_pArmature->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(AxGiftBoxLayer::openGiftBoxAnimation));
        m_pArmature->getAnimation()->play("Animation2");
        m_pBackground->addChild(m_pArmature);
    }

    engine::Menu* menu = addTouchMenu(getLayerTouchPriority());
    m_pCloseButton = AxGameUtils::createMenuItemSprite("giftbox_close.png", "giftbox_close_clicked.png", this,
                                                       menu_selector(AxGiftBoxLayer::onClickPlay), menu, 1.f);
    if (m_pCloseButton) {
        const engine::Size s = m_pCloseButton->getContentSize();
        // The button belongs to the menu, not the background, so its place is worked out from the
        // window centre. It sits 0.6 of its own size in from the background's top right corner.
        m_pCloseButton->setPosition(win.width / 2 + bg.width / 2 - 0.6f * s.width,
                                    win.height / 2 + bg.height / 2 - 0.6f * s.height);
    }
    const engine::Vec2 buttonAt{win.width / 2, win.height / 2 - bg.height * 0.32f};
    m_pPlayButton = AxGameUtils::createMenuItemSprite("giftbox_play.png", "giftbox_play_clicked.png", this,
                                                      menu_selector(AxGiftBoxLayer::onClickPlay), menu, 1.f);
    if (m_pPlayButton) {
        m_pPlayButton->setPosition(buttonAt);
        // Play shares its spot with the open button and stays hidden and disabled until showGift
        // has a prize to collect.
        m_pPlayButton->setEnabled(false);
        m_pPlayButton->setVisible(false);
    }
    m_pOpenButton = AxGameUtils::createMenuItemSprite("giftbox_open.png", "giftbox_open_clicked.png", this,
                                                      menu_selector(AxGiftBoxLayer::onClickOpen), menu, 1.f);
    if (m_pOpenButton) {
        m_pOpenButton->setPosition(buttonAt);
        pulse(m_pOpenButton);
    }
}

void AxGiftBoxLayer::onClickOpen(engine::Ref*) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    if (m_pOpenButton) {
        m_pOpenButton->setEnabled(false);
        m_pOpenButton->setVisible(false);
        m_pOpenButton->stopAllActions();
    }
    if (m_pArmature) m_pArmature->getAnimation()->play("Animation3");
    AxGameCenter::getInstance()->showGiftAd(0);
}

void AxGiftBoxLayer::openGiftBoxAnimation(engine::Armature*, engine::MovementEventType type,
                                          const std::string& movement) {
    // The waiting "Animation2" reports through this callback too; only the end of the opening
    // movement counts.
    if (type != engine::MovementEventType::Complete || movement != "Animation3") return;
    // The flag covers the time after the draw, isScheduled the short wait before it, so repeated
    // events cannot queue a second draw.
    if (m_bGiftDrawn || isScheduled("showGift")) return;
    // showGift removes the armature, so it runs later from the scheduler and not inside the
    // armature's own callback. The key must match the one tested above.
    scheduleOnce([this](float dt) { showGift(dt); }, kShowDelay, "showGift");
}

void AxGiftBoxLayer::showGift(float) {
    if (m_bGiftDrawn || !m_pBackground) return;
    m_bGiftDrawn = true;
    const engine::Size bg = m_pBackground->getContentSize();
    if (m_pArmature) {
        m_pArmature->removeFromParentAndCleanup(true);
        // Cleared because the removal may free the armature, and getArmature() hands this pointer
        // out.
        m_pArmature = nullptr;
    }
    if (m_pPlayButton) {
        m_pPlayButton->setEnabled(true);
        m_pPlayButton->setVisible(true);
        pulse(m_pPlayButton);
    }
    if (engine::Sprite* light = AxGameUtils::createSprite("giftbox_light.png")) {
        light->setPosition(bg.width / 2, bg.height * 0.55f);
        m_pBackground->addChild(light);
    }

    std::srand(static_cast<unsigned>(AxClock::now()));
    kind = kindForDraw(std::rand() % 100);
    amount = 0;
    itemId = 0;
    // A negative type means the kind is not an item; otherwise the type selects both the locked
    // item and its picture name.
    const int type = AxPayment::giftBoxItemType(kind);
    if (type >= 0) {
        itemId = AxPublicData::instance()->getLockEquipment(type);
        // Nothing of that type left to unlock: the box holds a round win instead.
        if (itemId <= 0) kind = kRoundWinKind;
    } else if (kind != kRoundWinKind) {
        // For example, a draw of 18 is kind 3 with base 50, and a second draw of 20 makes 70
        // coins.
        amount = coinBase(kind) + std::rand() % 50;
    }

    // The type keeps its value when the fallback changes the kind, so both must be tested here.
    if (type >= 0 && kind != kRoundWinKind) {
        char name[32];
        // Item ids start at 1 but picture numbers at 0: racket id 5 uses "r0004.png".
        std::snprintf(name, sizeof name, "%s%04d.png", type == kEquipRacket ? "r" : equipName[type],
                      itemId - 1);
        m_pPrize = AxGameUtils::createSprite(name);
        if (m_pPrize) m_pPrize->setPosition(bg.width / 2, bg.height * 0.55f);
    } else if (kind == kRoundWinKind) {
        itemId = 0;
        amount = kRoundWinScore;
        m_pPrize = AxGameUtils::createSprite("giftbox_num_winball.png");
        if (m_pPrize) m_pPrize->setPosition(bg.width / 2, bg.height * 0.6f);
    } else {
        m_pPrize = AxGameUtils::createSprite("giftbox_icon.png");
        if (m_pPrize) {
            // With the anchor at the lower left corner, the digits can start at the icon's right
            // edge and the pair can be centred by its total width. With a background 400 wide, an
            // icon of 60 and three digits of 29, the left edge lies at (400 - 147) / 2 = 126.5.
            m_pPrize->setAnchorPoint({0, 0});
            const engine::Size icon = m_pPrize->getContentSize();
            engine::LabelAtlas* digits = AxGameUtils::createLabelAtlas(
                std::to_string(amount), "giftbox/axGiftbox_num.png", 29, 35, '0');
            digits->setAnchorPoint({0, 0});
            digits->setPosition(icon.width, icon.height * 0.15f);
            m_pPrize->addChild(digits);
            // Icon and number centred together.
            m_pPrize->setPosition((bg.width - (icon.width + digits->getContentSize().width)) / 2,
                                  bg.height / 2);
        }
    }
    // A missing picture only leaves the prize undrawn; kind, itemId and amount are already set and
    // still reach the owner.
    if (m_pPrize) m_pBackground->addChild(m_pPrize);
}

void AxGiftBoxLayer::onClickPlay(engine::Ref*) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    if (m_pPlayButton) {
        m_pPlayButton->setEnabled(false);
        m_pPlayButton->stopAllActions();
    }
    // Holds a reference until the function ends, since the owner's handler or the removal below
    // may drop the last other one.
    engine::RefPtr<AxGiftBoxLayer> self(this);
    reportToOwner();
    removeFromParentAndCleanup(true);
}

/*
 * Lays a dark modal layer over a match and turns one tap or key press into one of the three
 * callbacks given to setCallBack, which has to be called before the player can choose. The panel
 * and its buttons are built when the enter transition has finished, at which point the parent's
 * keypad is switched off and the layer's own on; onExit gives the keypad back. Resume, replay and
 * return all end in choose, which calls the owner and then removes the layer. The options button
 * instead opens a child layer, found again by its tag, and the pause goes on beneath it.
 */
#include "Match/AxGamePauseLayer.h"

#include <memory>

#include "Match/AxMatchBanner.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "Scenes/Options/AxOptionsLayer.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/owner_callback.h"

namespace {
// The native advertisement's box (668 x 217 in a 320-point-high screen) above the lowered panel.
constexpr float kAdWidth = 668.f, kAdHeight = 217.f, kAdScreenHeight = 320.f;
// Makes room for the advertisement: in a window 640 high the panel's centre goes from 320 down to
// 230.
constexpr float kPanelDropWithAd = 90.f;

void grow(engine::Node* node, float seconds) {
    node->setScale(0.f);
    node->runAction(engine::ScaleTo::create(seconds, 1.f));
}
}  // namespace

AxGamePauseLayer* AxGamePauseLayer::create() {
    auto layer = std::make_unique<AxGamePauseLayer>();
    if (!layer->init()) return nullptr;
    layer->autorelease();
    return layer.release();
}

// The platform is asked about the advertisement once, so the panel's place and showAd agree even
// if the answer would change later.
AxGamePauseLayer::AxGamePauseLayer()
    : AxModalLayer(kTouchPriority), m_bNativeAd(AxGameCenter::getInstance()->isExistNativeAd(2, 1)) {}

bool AxGamePauseLayer::init() {
    if (!AxModalLayer::init()) return false;
    setColor({0, 0, 0});
    setOpacity(200);
    return true;
}

void AxGamePauseLayer::setCallBack(engine::Ref* target, engine::SEL_MenuHandler onReturn,
                                   engine::SEL_MenuHandler onResume, engine::SEL_MenuHandler onReplay) {
    m_pTarget = target;
    m_pfnReturn = onReturn;
    m_pfnResume = onResume;
    m_pfnReplay = onReplay;
}

void AxGamePauseLayer::onEnterTransitionDidFinish() {
    AxModalLayer::onEnterTransitionDidFinish();
    // On a second entry the menu is already there and is kept, while the advertisement and the
    // keys are set up again because onExit undid them.
    if (!m_pMenu) createMenu();
    showAd();
    // With the parent's keypad left on, one press of Escape could reach both the match and this
    // layer.
    setParentKeypad(false);
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
}

// Escape and P, the keys that paused, resume; over the options, Escape closes them first.
void AxGamePauseLayer::keyBackClicked() {
    if (engine::Node* options = getChildByTag(AxOptionsLayer::kTag)) {
        options->removeFromParentAndCleanup(true);
        return;
    }
    onClickResume(nullptr);
}

void AxGamePauseLayer::keyPressed(engine::KeyCode key) {
    // P does nothing while the options are open, so the match cannot resume underneath them.
    if (key == engine::keyForChar('P') && !getChildByTag(AxOptionsLayer::kTag)) onClickResume(nullptr);
}

void AxGamePauseLayer::onClickOptions(engine::Ref*) {
    if (getChildByTag(AxOptionsLayer::kTag)) return;
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    // Order 10 puts the options above the menu, which is at 1, and the tag is what the key
    // handlers look for.
    if (AxOptionsLayer* options = AxOptionsLayer::create(true)) addChild(options, 10, AxOptionsLayer::kTag);
}

void AxGamePauseLayer::onExit() {
    // Undoes what showing the layer changed, whichever way it leaves the stage.
    AxGameCenter::getInstance()->hideNativeAd();
    showBanner();
    setParentKeypad(true);
    AxModalLayer::onExit();
}

void AxGamePauseLayer::createMenu() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 centre{win.width * 0.5f, win.height * 0.5f};
    if (m_bNativeAd) centre.y -= kPanelDropWithAd;
    m_pPanel = AxGameUtils::createSprite("pausebg.png");
    if (m_pPanel) {
        m_pPanel->setPosition(centre);
        addChild(m_pPanel);
    }

    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(0.f, 0.f);
    m_pMenu->setTouchPriority(m_nTouchPriority);
    addChild(m_pMenu, 1);

    struct Button {
        const char* normal;
        const char* pressed;
        engine::SEL_MenuHandler handler;
        float x;
        float growSeconds;
    };
    // The x values are fractions of the window's width, so resume stands on the right and return
    // on the left. The buttons start growing together and finish 0.1 s apart: resume at 0.2 s,
    // replay at 0.3 s, return at 0.4 s.
    const Button buttons[] = {
        {"btn_pauseresume.png", "btn_pauseresume_clicked.png", menu_selector(AxGamePauseLayer::onClickResume),
         0.7f, 0.2f},
        {"btn_pausereplay.png", "btn_pausereplay_clicked.png", menu_selector(AxGamePauseLayer::onClickReplay),
         0.5f, 0.3f},
        {"btn_pausereturn.png", "btn_pausereturn_clicked.png", menu_selector(AxGamePauseLayer::onClickRetuen),
         0.3f, 0.4f},
    };
    for (const Button& b : buttons) {
        engine::MenuItemSprite* item =
            AxGameUtils::createMenuItemSprite(b.normal, b.pressed, this, b.handler, m_pMenu, 1.f);
        // A button that could not be made is left out and the others still work.
        if (!item) continue;
        item->setPosition(win.width * b.x, centre.y);
        item->setKeyboardDefault(b.handler == menu_selector(AxGamePauseLayer::onClickResume));
        grow(item, b.growSeconds);
    }
    // The options, under the panel's middle.
    if (engine::MenuItemSprite* options =
            AxGameUtils::createMenuItemSprite("btn_pauseoptions.png", "btn_pauseoptions_clicked.png", this,
                                              menu_selector(AxGamePauseLayer::onClickOptions), m_pMenu, 1.f)) {
        options->setName("pause_options");
        options->setPosition(win.width * 0.5f, centre.y - 120.f);
    }
}

void AxGamePauseLayer::showAd() {
    if (!m_bNativeAd) return;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // Half the design size, scaled to the window's height. In a window of 1136 by 640 the scale is
    // 640 / 320 * 0.5 = 1, so the box is 668 by 217 and its left edge is at (1136 - 668) / 2 =
    // 234, passed on as about 0.206.
    const float scale = win.height / kAdScreenHeight * 0.5f;
    const float width = kAdWidth * scale, height = kAdHeight * scale;
    // The panel's position is its middle, so half its height is added to reach the top edge.
    // Without a panel picture the middle of the window stands in.
    const float panelTop =
        m_pPanel ? m_pPanel->getPositionY() + m_pPanel->getContentSize().height / 2.f : win.height * 0.5f;
    // The platform takes the box as fractions of the window.
    AxGameCenter::getInstance()->showNativeAd((win.width - width) / 2.f / win.width,
                                              (panelTop + 10.f) / win.height, width / win.width,
                                              height / win.height, 2);
    // The banner gives way to the native advertisement until onExit brings it back.
    hideBanner();
}

void AxGamePauseLayer::showBanner() {
    match_banner::show();
}

void AxGamePauseLayer::hideBanner() {
    match_banner::hide();
}

void AxGamePauseLayer::onClickRetuen(engine::Ref*) {
    choose(m_pfnReturn);
}

void AxGamePauseLayer::onClickResume(engine::Ref*) {
    choose(m_pfnResume);
}

void AxGamePauseLayer::onClickReplay(engine::Ref*) {
    choose(m_pfnReplay);
}

void AxGamePauseLayer::choose(engine::SEL_MenuHandler handler) {
    if (m_bChosen) return;
    m_bChosen = true;
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    // The owner may hold the last reference but one; keep the layer alive until it is off the tree.
    engine::RefPtr<AxGamePauseLayer> self(this);
    // The owner is called while the layer is still its child. The removal afterwards runs onExit,
    // so the parent's keypad comes back on after the handler has done its work.
    engine::OwnerCallback{m_pTarget, handler}(this);
    removeFromParentAndCleanup(true);
}

void AxGamePauseLayer::setParentKeypad(bool enabled) {
    // A parent that is not a Layer, or no parent, gives null and nothing is switched.
    if (auto* parent = dynamic_cast<engine::Layer*>(getParent())) parent->setKeypadEnabled(enabled);
}

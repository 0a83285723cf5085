/*
 * Shows a help picture over a dimmed screen and takes itself away after a touch. init loads the
 * sheet if needed and starts the pop-in; the first touch starts the shrink, whose end calls
 * deleteMe. m_helpSheet is set only when this layer loaded the sheet, and onExit uses it to decide
 * whether to unload.
 */
#include "SDK/Cores/AxHelpLayer.h"

#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxInputMode.h"
#include "SDK/Cores/AxInterNational.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"

AxHelpLayer* AxHelpLayer::create() {
    return engine::createAutoreleased<AxHelpLayer>();
}

bool AxHelpLayer::init() {
    if (!AxModalLayer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_pDimLayer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 190});
    addChild(m_pDimLayer);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->findSpriteFrame("helpbg.png")) {
        m_helpSheet = "common/" + AxInterNational::instance()->getFileName("help");
        frames->addSpriteFramesWithFile(m_helpSheet + ".plist");
    }
    // The keys' words for a player on the keyboard.
    const bool keys = AxInputMode::instance()->usingKeys() && frames->findSpriteFrame("helpbg_keys.png");
    m_pHelpSprite = AxGameUtils::createSprite(keys ? "helpbg_keys.png" : "helpbg.png");
    if (m_pHelpSprite) {
        m_pHelpSprite->setPosition(win.width / 2.f, win.height / 2.f);
        m_pHelpSprite->setScale(0.f);
        addChild(m_pHelpSprite);
        m_pHelpSprite->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.f)));
    }
    m_bClosing = false;
    return true;
}

void AxHelpLayer::onExit() {
    AxModalLayer::onExit();
    if (m_helpSheet.empty()) return;
    // The picture keeps its texture for as long as it lives; the caches let go of it now.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(m_helpSheet + ".plist");
    engine::TextureCache::getInstance()->removeTextureForKey(m_helpSheet + ".png");
    // Emptied so that a second onExit does not unload the sheet again.
    m_helpSheet.clear();
}

bool AxHelpLayer::touchBegan(engine::Touch*) {
    if (m_bClosing) return true;
    m_bClosing = true;
    removeChild(m_pDimLayer, true);
    // The parent's reference is gone, so the pointer is dropped with it.
    m_pDimLayer = nullptr;
    if (!m_pHelpSprite) {
        deleteMe();  // nothing to shrink away
        return true;
    }
    // deleteMe runs only once the 0.2 second shrink has ended.
    m_pHelpSprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.f),
                                                      engine::CallFunc::create([this] { deleteMe(); })));
    return true;
}

// The layer may be destroyed here, so callers must not touch its members afterwards.
void AxHelpLayer::deleteMe() {
    removeFromParentAndCleanup(true);
}

/*
 * Runs a loading screen as a small state machine driven by a timer. init chooses the sheet list
 * and the first phase from the loading type, then schedules step, which does one piece of work per
 * call and moves the percentage on. When the sheets run out, step stops its own timer and either
 * opens the home scene at once or leaves the change to changeScene, delayed while an advertisement
 * is up. A second, independent action swaps the tip every second.
 */
#include "Scenes/Loading/AxLoadresScene.h"

#include <cstdio>
#include <cstdlib>

#include "Match/AxGameScene.h"
#include "Match/AxMatchResources.h"
#include "SDK/Cores/AxInterNational.h"
#include "Scenes/AxScreenParts.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Loading/AxLoadingResources.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"

namespace {

constexpr float kFontSize = 20.f;
constexpr int kTipCount = 4;
// Frames narrower than this cannot hold the menus' and the match's textures together.
constexpr float kNarrowFrameWidth = 340.f;

// Without a view the frame counts as wide, so step does not empty the whole texture cache.
bool narrowFrame() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getFrameSize().width < kNarrowFrameWidth;
}

}  // namespace

engine::Scene* AxLoadresScene::createScene(AxLoadingType type) {
    return screen::sceneOf(create(type));
}

AxLoadresScene* AxLoadresScene::create(AxLoadingType type) {
    return engine::createAutoreleased<AxLoadresScene>(type);
}

bool AxLoadresScene::init(AxLoadingType type) {
    if (!Layer::init()) return false;
    m_eType = type;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const bool towardsMenusOrMatch = m_eType == AxLoadingType::Role || m_eType == AxLoadingType::Match;
    // Low on the screen when an advertisement may fill the middle, centred otherwise.
    const float y = win.height * (towardsMenusOrMatch ? 0.1f : 0.5f);
    const engine::Vec2 at{win.width / 2.f, y};

    if (engine::Sprite* background = engine::Sprite::create("axLoadingbar_bg.png")) {
        background->setPosition(at);
        addChild(background);
    }
    if (engine::Sprite* mask = engine::Sprite::create("axLoadingbar_mask.png")) {
        m_pProgressBar = engine::ProgressTimer::create(mask);
        m_pProgressBar->setType(engine::ProgressTimer::Type::Bar);
        // Midpoint x 0 with a change rate on x alone makes the bar grow from its left edge to the
        // right at full height.
        m_pProgressBar->setMidpoint({0.f, 1.f});
        m_pProgressBar->setBarChangeRate({1.f, 0.f});
        m_pProgressBar->setPosition(at);
        m_pProgressBar->setPercentage(0.f);
        addChild(m_pProgressBar);
    }
    m_pPercentLabel = engine::LabelTTF::create("0%", "", kFontSize);
    m_pPercentLabel->setPosition(at);
    addChild(m_pPercentLabel);

    // Has to be known before the caption below is added, since the caption is left out when the
    // advertisement is shown; step reads it again to choose the final delay.
    if (towardsMenusOrMatch) m_bNativeAdShown = loading::showNativeAdIfAny();
    if (!m_bNativeAdShown) {
        if (engine::Sprite* text = engine::Sprite::create("axLoadingbar_text.png")) {
            text->setPosition(at.x, y + 20.f + text->getContentSize().height * 2.f / 3.f);
            addChild(text);
        }
    }

    m_sheets = m_eType == AxLoadingType::Match ? noteMatchSheets() : loading::menuSheets();

    // showLoadTiops places the tip from m_fTextY, so this is set before the first call. That call
    // is made directly because the repeating action waits a second before its first one.
    m_fTextY = y;
    showLoadTiops();
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::CallFunc::create([this] { showLoadTiops(); }))));

    m_nStepsDone = 0;
    m_nNextSheet = 0;
    const int sheets = static_cast<int>(m_sheets.size());
    // The total counts the steps that advance the bar. The 8 menu sheets give 10 at the start of
    // the app (sounds, purge, sheets) and 9 for Home or Role, which skip the sounds. It is at
    // least 1, so showProgress never divides by zero.
    if (m_eType == AxLoadingType::AppStart) {
        m_nPhase = 0;
        m_nTotalSteps = sheets + 2;
    } else {
        m_nPhase = 1;
        m_nTotalSteps = sheets + 1;
    }
    schedule([this](float) { step(); }, kStepInterval, "step");
    return true;
}

void AxLoadresScene::showLoadTiops() {
    char key[32];
    std::snprintf(key, sizeof key, "tips_text%d", std::rand() % kTipCount);
    const std::string tip = AxInterNational::instance()->getWords(key);
    // The first call creates the label and later ones only change its text. The position is set
    // again each time because it depends on the height of the new text.
    if (!m_pTipLabel) {
        m_pTipLabel = engine::LabelTTF::create(tip, "", kFontSize);
        addChild(m_pTipLabel);
    } else {
        m_pTipLabel->setString(tip);
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_pTipLabel->setPosition(win.width / 2.f,
                             m_fTextY - 20.f - m_pTipLabel->getContentSize().height * 2.f / 3.f);
}

void AxLoadresScene::showProgress() {
    const float p = static_cast<float>(m_nStepsDone) / static_cast<float>(m_nTotalSteps) * 100.f;
    char text[16];
    // Rounded to a whole number: 2 steps of 9 are 22.2 and read 22%.
    std::snprintf(text, sizeof text, "%.f%%", p);
    m_pPercentLabel->setString(text);
    if (m_pProgressBar) m_pProgressBar->setPercentage(p);
}

// Each phase returns after its own work so that a frame can be drawn before the next one. The
// final part runs in a call of its own, one interval after the last sheet.
void AxLoadresScene::step() {
    if (m_nPhase == 0) {
        loading::preloadSounds();
        ++m_nStepsDone;
        showProgress();
        m_nPhase = 1;
        return;
    }
    if (m_nPhase == 1) {
        if (narrowFrame()) engine::TextureCache::getInstance()->removeAllTextures();
        // The purge has to come before the first loadSheet, as it would throw away frames loaded
        // earlier. It counts as a step but leaves the label alone, so its share appears together
        // with the first sheet's.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        // The sheets of the screen left behind go too, or every screen's atlases would pile up.
        engine::TextureCache::getInstance()->removeUnusedTextures();
        ++m_nStepsDone;
        m_nPhase = 2;
        return;
    }
    if (m_nNextSheet < m_sheets.size()) {
        loading::loadSheet(m_sheets[m_nNextSheet]);
        ++m_nStepsDone;
        ++m_nNextSheet;
        showProgress();
        return;
    }
    m_pPercentLabel->setString("100%");
    if (m_pProgressBar) m_pProgressBar->setPercentage(100.f);
    // Stopped before the scene change, otherwise step would run again during the advertisement's
    // delay and schedule the change anew.
    unschedule("step");
    switch (m_eType) {
        case AxLoadingType::Home:
        case AxLoadingType::AppStart:
            engine::Director::getInstance()->replaceScene(AxHomeScene::createScene());
            break;
        case AxLoadingType::Role:
        case AxLoadingType::Match:
            scheduleOnce([this](float) { changeScene(); }, m_bNativeAdShown ? kAdLinger : 0.f, "change");
            break;
    }
}

void AxLoadresScene::changeScene() {
    loading::hideNativeAd();
    // Every type but Role leads to the match here; Home and AppStart do not reach this method
    // because step replaces the scene for them itself.
    engine::Scene* next =
        m_eType == AxLoadingType::Role ? AxPlayerScene::createScene() : AxGameScene::createScene();
    engine::Director::getInstance()->replaceScene(next);
}

std::string AxLoadresScene::getPercentText() const {
    return m_pPercentLabel ? m_pPercentLabel->getString() : std::string();
}

float AxLoadresScene::getPercentage() const {
    return m_pProgressBar ? m_pProgressBar->getPercentage() : 0.f;
}

std::string AxLoadresScene::getTipText() const {
    return m_pTipLabel ? m_pTipLabel->getString() : std::string();
}

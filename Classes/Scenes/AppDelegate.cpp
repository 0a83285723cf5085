/*
 * Brings the game up and handles its move to and from the background. Launch attaches the view to
 * the director, picks a design size from the screen's shape, settles the language, resets the
 * per-launch settings and sets up input, and only then runs the first scene, which can thus rely
 * on all of it. The destructor releases the shared managers.
 */
#include "Scenes/AppDelegate.h"

#include <array>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameScene.h"
#include "Match/AxKeyBindings.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxInputMode.h"
#include "SDK/Cores/AxInterNational.h"
#include "Scenes/AxFirstScene.h"
#include "Scenes/AxGameBot.h"
#include "Scenes/AxKeyboardGate.h"
#include "Scenes/AxLaunchOptions.h"
#include "Scenes/Rewards/AxPanelSampleLayer.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"

namespace {

// Filled at load time, before any other code of the game runs; walked in order.
const std::array<engine::Size, 4> kDesignSizes = {{
    {1024.f, 768.f},
    {960.f, 640.f},
    {1066.f, 640.f},
    {1136.f, 640.f},
}};

// Lets rounded sizes match their nominal shape: a 5:3 screen is 1.6667 and 1066 by 640 only
// 1.6656, so without the tolerance it would get 1136 by 640.
constexpr float kAspectTolerance = 0.01f;
constexpr double kAnimationInterval = 1.0 / 60.0;

}  // namespace

// Returns the first size at least as wide in proportion as the screen, so the table must stay in
// order of rising aspect. A screen wider than all of them, such as 2.0, gets the last.
engine::Size AppDelegate::designResolutionForAspect(float aspect) {
    for (const engine::Size& size : kDesignSizes) {
        if (size.width / size.height + kAspectTolerance >= aspect) return size;
    }
    return kDesignSizes.back();
}

AppDelegate::~AppDelegate() {
    AxPublicData::releaseInstance();
    AxInterNational::releaseInstance();
    AxAudioManager::releaseInstance();
    AxGameCenter::releaseInstance();
    AxInputMode::releaseInstance();
    AxGameScene::resetTutorialPowerStep();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    director->setOpenGLView(view);

    const engine::Size frame = view->getFrameSize();
    // A frame without height counts as aspect 0, which avoids the division and selects the first
    // size.
    const engine::Size design =
        designResolutionForAspect(frame.height > 0.f ? frame.width / frame.height : 0.f);
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);

    // The options' language, unless the command line chose one.
    const std::string stored = settings::get(settings::kLanguage);
    // The setting says "cn" where the override takes "zh". This comes before the current language
    // is queried for the file prefix.
    if (!hasLanguageOverride() && (stored == "en" || stored == "cn")) setLanguageOverride(stored == "cn" ? "zh" : "en");
    AxInterNational::instance()->setFileHead(getCurrentLanguage() == engine::LanguageType::Chinese ? "cn_"
                                                                                                   : "en_");

    // Per-launch settings, written before any scene exists so every screen sees them reset.
    settings::set(settings::kShowChartboost, !settings::get(settings::kIsNewer));
    settings::set(settings::kVideoRewardCoin, 0);
    settings::set(settings::kRateRewardCoin, 0);

    // Skipped when there is no backend to switch.
    if (settings::get(settings::kFullscreen) && getBackend()) getBackend()->setFullscreen(true);
    axGateKeyboardFocus();
    AxInputMode::instance()->listen();
    AxInterNational::instance()->setKeyNamer(keyCapsFor);
    director->setDisplayStats(false);
    director->setAnimationInterval(kAnimationInterval);
    const std::string& panel = AxLaunchOptions::current().panel;
    // The bot, if there is one, starts before any scene runs.
    if (AxGameBot* bot = AxGameBot::current()) bot->start();
    director->runWithScene(panel.empty() ? createFirstScene() : AxPanelSampleLayer::createScene(panel));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    AxAudioManager::instance()->pauseBgMusic();
    AxAudioManager::instance()->pauseAllGameEffect();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    AxAudioManager::instance()->resumeBgMusic();
}

// The match's menu buttons (auto mode, pause), the turntable countdown and the platform banner.
// The task and turntable buttons, their pop-ups and the first-play tip come with the HUD.
#include <ctime>

#include "Data/AxSettingsKeys.h"
#include "Match/AxGameScene.h"
#include "Match/AxGameSceneSettings.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxMenuItemScale.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

void AxGameScene::initControlMenu() {
    m_pControlMenu = engine::Menu::create();
    m_pControlMenu->setPosition(0.f, 0.f);
    const engine::Vec2 autoPlace{m_winSize.width * 0.925f, m_winSize.height * 0.7f};
    if (engine::Sprite* back = AxGameUtils::createSprite("automodebg.png")) {
        back->setPosition(autoPlace);
        addChild(back);
    }
    m_pAutoToggle = AxGameUtils::createMenuItemToggle("btn_auto_on.png", "btn_auto_off.png", this,
                                                      menu_selector(AxGameScene::menuCallback),
                                                      m_pControlMenu, 1.f, m_bAutoMode);
    if (m_pAutoToggle) {
        m_pAutoToggle->setPosition(autoPlace);
        m_pAutoToggle->setEnabled(false);
        m_pAutoToggle->setTag(kTagAutoToggle);
    }
    if (AxMenuItemScale* pause = AxGameUtils::createMenuItemScale(
            "btn_pause.png", this, menu_selector(AxGameScene::menuCallback), m_pControlMenu, 1.f, true)) {
        pause->setPosition(m_winSize.width - pause->getContentSize().width / 2.f - 20.f,
                           m_winSize.height * 0.91f);
        pause->setTag(kTagPauseButton);
    }
    addChild(m_pControlMenu, 1);
    showTips();
}

void AxGameScene::menuCallback(engine::Ref* sender) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    if (item->getTag() == kTagPauseButton) keyBackClicked();
    if (item->getTag() == kTagAutoToggle) {
        noteInput(AxMatchInput::AutoToggle, 0);
        changeOptionMode();
    }
}

void AxGameScene::onClickTask(engine::Ref* /*obj*/) {}

void AxGameScene::callbackGetTaskRewards(engine::Ref* /*obj*/) {}

void AxGameScene::onClickTurntable(engine::Ref* /*obj*/) {}

void AxGameScene::callbackGetTurntableRewards(engine::Ref* /*layer*/) {}

void AxGameScene::initTurntableTime() {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    const int year = today.tm_year + 1900, month = today.tm_mon + 1, day = today.tm_mday;
    if (settings::get(settings::kTurntableYear) != year ||
        settings::get(settings::kTurntableMonth) != month || settings::get(settings::kTurntableDay) != day) {
        settings::set(settings::kTurntableYear, year);
        settings::set(settings::kTurntableMonth, month);
        settings::set(settings::kTurntableDay, day);
        settings::set(settings::kTurntableCount, 0);
        settings::set(settings::kTurntableTimes, 180);
    }
    m_nTurntableCount = settings::get(settings::kTurntableCount);
    m_nTurntableTime =
        settings::get(settings::kTurntableTimes, settings::turntableWaitDefault(m_nTurntableCount));
}

void AxGameScene::updateTurnTableTime(float /*dt*/) {
    if (m_bTutorial || m_nTurntableTime < 1) return;
    --m_nTurntableTime;
}

void AxGameScene::showBanner() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view && view->getFrameSize().width > 320.f) AxGameCenter::getInstance()->showBanner(2, 0);
}

void AxGameScene::hideBanner() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view && view->getFrameSize().width > 320.f) AxGameCenter::getInstance()->hideBanner();
}

void AxGameScene::showTips() {}

/*
 * Offers the player a choice between rating the game and closing the offer, and hands the answer
 * to the opener. Either button stores the answer in `rated` and then reports through the base
 * class, which lets only the first report through. The panel neither pays nor removes itself; both
 * are left to the opener's handler.
 */
#include "Scenes/Rewards/AxRateLayer.h"

#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

AxRateLayer* AxRateLayer::create() {
    return engine::createAutoreleased<AxRateLayer>();
}

void AxRateLayer::build() {
    m_pBackground = addCentred(this, AxGameUtils::createSprite("common/axRatelayerbg.png"));
    // Without the background there is nothing to place the buttons on, so the panel stays empty.
    if (!m_pBackground) return;
    const engine::Size bg = m_pBackground->getContentSize();
    // The text is a child of the background and uses its inner size; the buttons belong to the
    // menu and use this box, given in the panel's coordinates. A rate button 80 high gets its
    // centre 60 above the box's lower edge.
    const engine::Rect rect = m_pBackground->boundingBox();
    if (engine::Sprite* desc = AxGameUtils::createSprite("ratedesc.png")) {
        desc->setPosition(bg.width / 2, bg.height / 2 - 10);
        m_pBackground->addChild(desc);
    }
    engine::Menu* menu = addTouchMenu(getLayerTouchPriority());
    m_pRateButton = AxGameUtils::createMenuItemSprite("btn_rate.png", "btn_rate_clicked.png", this,
                                                      menu_selector(AxRateLayer::onClickRate), menu, 1.f);
    if (m_pRateButton)
        m_pRateButton->setPosition(rect.getMidX(),
                                   rect.getMinY() + m_pRateButton->getContentSize().height / 2 + 20);
    m_pCloseButton = AxGameUtils::createMenuItemSprite("btn_close.png", "btn_close_clicked.png", this,
                                                       menu_selector(AxRateLayer::onClickClose), menu, 1.f);
    if (m_pCloseButton) {
        const engine::Size s = m_pCloseButton->getContentSize();
        m_pCloseButton->setPosition(rect.getMaxX() - s.width / 2 - 10, rect.getMaxY() - s.height / 2 - 5);
    }
}

void AxRateLayer::onClickRate(engine::Ref*) {
    // Checked before any effect, so a second tap does not open the review page again.
    if (hasReported()) return;
    rated = true;
    AxGameCenter::getInstance()->showGameReviews();
    settings::set(settings::kClickRateButton, true);
    reportToOwner();
}

void AxRateLayer::onClickClose(engine::Ref*) {
    // Keeps a late tap from turning `rated` back to false after the player chose to rate.
    if (hasReported()) return;
    rated = false;
    reportToOwner();
}

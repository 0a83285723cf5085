/*
 * Builds the shop's pop-up for one list item and reports the player's decision back to the shop.
 * init takes the lock state and the item; setData must follow, since it creates the picture, the
 * values and the buttons. The lock state picks the button, and with it the notification: kPaid
 * after buying, kChecked after equipping. No gold is taken here: buying compares the purse with
 * the price and hands the price on with the item.
 */
#include "Scenes/Player/AxPropsDescLayer.h"

#include <cstdio>

#include "Data/AxPublicData.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxMsgDialog.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

namespace {

const engine::Color3B kNameColor{183, 135, 255};
constexpr float kNameFontSize = 25.f;
constexpr float kNameWidth = 300.f;
constexpr const char* kDigits = "common/axPricenum.png";
// The price box's centre right of the gold icon: the icon stands at its left end, the price after it.
constexpr float kPriceBoxCentre = 55.f;

// The strip starts at '+', which comes before '.' and the digits in ASCII, so both "+1.5" and
// "120" can be drawn from it. The left-middle anchor lets a number grow to the right of the icon
// it stands beside, whatever its length.
engine::LabelAtlas* digits(const std::string& text) {
    engine::LabelAtlas* label = AxGameUtils::createLabelAtlas(text, kDigits, 18, 26, '+');
    if (label) label->setAnchorPoint({0.f, 0.5f});
    return label;
}

std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

AxPropsDescLayer* AxPropsDescLayer::create(bool locked, engine::MenuItem* item) {
    return engine::createAutoreleased<AxPropsDescLayer>(locked, item);
}

bool AxPropsDescLayer::init(bool locked, engine::MenuItem* item) {
    if (!AxModalLayer::init()) return false;
    m_bLocked = locked;
    // Held by a counted reference, because the item is needed again when a button is pressed, and
    // the list could have dropped it by then.
    m_pItem = engine::RefPtr<engine::MenuItem>(item);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    initWithColor(engine::Color4B{0, 0, 0, 200}, win.width, win.height);
    return true;
}

void AxPropsDescLayer::setData(const std::string& imageName, const std::string& name, float power,
                               float speed, float handing, unsigned int price) {
    // Kept for onClickBuy, which compares it with the player's gold and passes it on to the shop.
    m_nPrice = price;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("common/axEquipdescbg.png");
    if (!background) return;
    background->setPosition(win.width / 2.f, win.height / 2.f);
    addChild(background);
    const engine::Size size = background->getContentSize();
    const float w = size.width, h = size.height;

    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(imageName)) {
        picture->setPosition(0.225f * w, 0.5f * h);
        background->addChild(picture);
    }
    const char* icons[3] = {"equippower.png", "equipspeed.png", "equiphanding.png"};
    const float rows[3] = {0.725f, 0.585f, 0.445f};
    const float values[3] = {power, speed, handing};
    // One row per attribute, at the same index in all three arrays. A missing icon drops its value
    // too, because the value is placed from the icon's right edge.
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(icons[i]);
        if (!icon) continue;
        icon->setPosition(0.6f * w, rows[i] * h);
        background->addChild(icon);
        // A power of 1.5 reads "+1.5" and starts 5 points right of the icon.
        if (engine::LabelAtlas* value = digits(formatted("+%.1f", values[i]))) {
            value->setPosition(icon->getPositionX() + icon->getContentSize().width / 2.f + 5.f,
                               icon->getPositionY());
            background->addChild(value);
        }
    }
    if (m_bLocked) {
        // The box is the price's: an owned item shows none (it read as a price gone missing).
        if (engine::Sprite* box = engine::Sprite::create("common/axEquippricebg.png")) {
            box->setName("price_box");
            box->setPosition(0.125f * w + kPriceBoxCentre, 0.215f * h);
            background->addChild(box);
        }
        if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("goldicon.png")) {
            coin->setPosition(0.125f * w, 0.215f * h);
            background->addChild(coin);
            if (engine::LabelAtlas* cost = digits(std::to_string(price))) {
                cost->setPosition(coin->getPositionX() + coin->getContentSize().width / 2.f,
                                  coin->getPositionY());
                background->addChild(cost);
            }
        }
    }
    if (engine::LabelTTF* title = engine::LabelTTF::create(name, "", kNameFontSize, {kNameWidth, 0.f},
                                                           engine::TextHAlignment::Center)) {
        title->setColor(kNameColor);
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(0.5f * w, 0.925f * h);
        background->addChild(title);
    }

    // The menu hangs on this layer and not on the background, so the buttons below are placed from
    // the background's bounding box in the layer's coordinates.
    engine::Menu* menu = addTouchMenu(getLayerTouchPriority(), 1);
    const engine::Rect box = background->boundingBox();
    engine::MenuItemSprite* action =
        m_bLocked ? AxGameUtils::createMenuItemSprite("btn_buy.png", "btn_buy_clicked.png", this,
                                                      menu_selector(AxPropsDescLayer::onClickBuy), menu, 1.f)
                  : AxGameUtils::createMenuItemSprite("btn_equip.png", "btn_equip_clicked.png", this,
                                                      menu_selector(AxPropsDescLayer::onClickOk), menu, 1.f);
    if (action) {
        action->setName(m_bLocked ? "buy" : "equip");
        // Half the button's height plus 20 leaves a gap of 20 points between the button and the
        // panel's lower edge.
        action->setPosition(box.getMinX() + 0.69f * w,
                            box.getMinY() + action->getContentSize().height / 2.f + 20.f);
    }
    if (engine::MenuItemSprite* close =
            AxGameUtils::createMenuItemSprite("btn_close.png", "btn_close_clicked.png", this,
                                              menu_selector(AxPropsDescLayer::onClickClose), menu, 1.f)) {
        close->setName("close");
        const engine::Size c = close->getContentSize();
        close->setPosition(box.getMaxX() - c.width / 2.f - 10.f, box.getMaxY() - c.height / 2.f - 5.f);
    }
}

void AxPropsDescLayer::onClickOk(engine::Ref*) {
    engine::RefPtr<AxPropsDescLayer> self(this);  // the shop may take the pop-up away while it hears
    // Posted before the pop-up is removed, with the pressed item as the object, so the shop learns
    // which item to put on.
    engine::NotificationCenter::getInstance()->postNotification(kChecked, m_pItem.get());
    removeFromParentAndCleanup(true);
}

void AxPropsDescLayer::onClickBuy(engine::Ref*) {
    // Gold equal to the price is enough: at a price of 500, 499 brings up the message and 500 goes
    // on.
    if (AxPublicData::instance()->getGold() < static_cast<int>(m_nPrice)) {
        const std::string text = AxInterNational::instance()->getString("no_money");
        // The dialog's priority is one below this layer's, -130 against -129, so it gets touches
        // ahead of the buttons under it. The pop-up itself stays open after a refusal.
        if (AxMsgDialog* dialog = AxMsgDialog::create("btn_cancle", text, getLayerTouchPriority() - 1))
            addChild(dialog, 10);
        return;
    }
    engine::RefPtr<AxPropsDescLayer> self(this);
    // The notification carries just the item, so the price has to be attached to it before the
    // post.
    if (m_pItem) m_pItem->setUserObject(AxItemPrice::create(m_nPrice));
    engine::NotificationCenter::getInstance()->postNotification(kPaid, m_pItem.get());
    removeFromParentAndCleanup(true);
}

// Posts nothing, so closing leaves the item as it was.
void AxPropsDescLayer::onClickClose(engine::Ref*) {
    removeFromParentAndCleanup(true);
}

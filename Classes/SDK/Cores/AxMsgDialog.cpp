/*
 * Builds the whole box in init(): a dimming sheet, the board image, the message and a menu with
 * one button, added in that order so that later parts are drawn over earlier ones. The board's
 * size fixes the message box and the button's height. Pressing the button leads to onClickClose(),
 * which ends the dialog.
 */
#include "SDK/Cores/AxMsgDialog.h"

#include "SDK/Cores/AxGameUtils.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

namespace {
const engine::Color3B kMessageColor{75, 21, 41};
constexpr float kMessageFontSize = 27.f;
}  // namespace

AxMsgDialog* AxMsgDialog::create(const char* button, const std::string& message, int touchPriority) {
    return engine::createAutoreleased<AxMsgDialog>(button, message, touchPriority);
}

bool AxMsgDialog::init(const char* button, const std::string& message, int touchPriority) {
    if (!AxBasicLayer::init()) return false;
    setLayerTouchPriority(touchPriority);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre{win.width / 2.f, win.height / 2.f};

    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 200}));

    // Without its background the dialog is laid out around the window's centre.
    engine::Size board;
    if (engine::Sprite* background = engine::Sprite::create("common/axConfirmbg.png")) {
        background->setPosition(centre);
        addChild(background);
        board = background->getContentSize();
    }

    engine::LabelTTF* label =
        engine::LabelTTF::create(message, "", kMessageFontSize, {board.width - 50.f, board.height - 100.f},
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (label) {
        label->setColor(kMessageColor);
        label->setPosition(centre.x, centre.y + 50.f);
        addChild(label);
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->setAnchorPoint({0.f, 0.f});
    // The menu has to be asked before the dialog, which would otherwise swallow the touch meant
    // for the button: a dialog at -200 gets its menu at -201.
    menu->setTouchPriority(touchPriority - 1);
    addChild(menu);

    // A std::string must not be built from a null pointer, so a null name becomes an empty one.
    const std::string name = button ? button : "";
    engine::MenuItemSprite* close =
        AxGameUtils::createMenuItemSprite((name + ".png").c_str(), (name + "_clicked.png").c_str(), this,
                                          menu_selector(AxMsgDialog::onClickClose), menu, 1.f);
    if (close) {
        const float bottom = centre.y - board.height / 2.f;
        // Leaves 20 units between the board's lower edge and the button. With the centre at y =
        // 400, a board 300 high and a button 60 high, bottom is 250 and the button's middle goes
        // to 250 + 30 + 20 = 300.
        close->setPosition(centre.x, bottom + close->getContentSize().height / 2.f + 20.f);
    } else {
        // Creation still succeeds without the button, so the message is shown either way.
        engine::logWarning("AxMsgDialog: no button image %s.png", name.c_str());
    }
    return true;
}

// Removal may drop the last reference to the dialog, so it comes last and no member is used after
// it.
void AxMsgDialog::onClickClose(engine::Ref*) {
    stopAllActions();
    removeFromParentAndCleanup(true);
}

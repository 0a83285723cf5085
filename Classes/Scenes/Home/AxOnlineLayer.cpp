/*
 * Runs the online panel as four views that replace one another inside m_content. show() records
 * the view and builds it, and startView() first clears the old one, so m_field and m_status are
 * good only for the view that made them. The connection belongs to online_menus: start() has to
 * succeed before the Host or Calling view appears, and leaving either of them calls cancel(). An
 * address or call refused on the spot is reported in the join view's status line, while a line
 * that fails or ends later goes through returnHome(), which builds a new home screen.
 */
#include "Scenes/Home/AxOnlineLayer.h"

#include "Data/AxSettingsKeys.h"
#include "Match/AxOnlineFromMenus.h"
#include "Net/AxNetAddress.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxLocalAddresses.h"
#include "SDK/Cores/AxMsgDialog.h"
#include "Scenes/AxScreenParts.h"
#include "Scenes/Home/AxHomeScene.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/text_field.h"

namespace {

const engine::Color3B kInk{75, 21, 41};
// For a refused address or a call that could not be started. A new view's labels begin in kInk
// again.
const engine::Color3B kRefused{170, 30, 30};
constexpr float kTitleSize = 34.f;
constexpr float kTextSize = 24.f;
constexpr float kCaptionSize = 28.f;

// The panel's words in the game's language.
std::string text(const char* key) {
    return AxInterNational::instance()->getString(key);
}

void click() {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
}

// Puts the separator before each part but the first: "a" and "b" give "a,  b", and an empty list
// gives "".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ",  ") + p;
    return out;
}

}  // namespace

AxOnlineLayer* AxOnlineLayer::create() {
    return engine::createAutoreleased<AxOnlineLayer>();
}

bool AxOnlineLayer::init() {
    if (!AxModalLayer::init()) return false;
    setColor({0, 0, 0});
    // Black at 170 of 255, about two thirds, so the home screen stays dimly visible behind the
    // panel.
    setOpacity(170);
    // Has to exist before show(), which clears and fills it.
    m_content = engine::Node::create();
    addChild(m_content);
    show(View::Choose);
    return true;
}

void AxOnlineLayer::onExit() {
    // The panel closed (the back key, the home screen leaving) while waiting or calling: stop.
    if (m_view == View::Host || m_view == View::Calling) online_menus::cancel();
    AxModalLayer::onExit();
}

// Clears the panel and lays the parts common to the views: board, title and an empty menu, which
// it returns for the caller's buttons.
engine::Menu* AxOnlineLayer::startView(const std::string& title) {
    m_content->removeAllChildrenWithCleanup(true);
    // Both pointed at children that were just removed. A view that needs them sets them again, and
    // the other methods take null to mean that the view has none.
    m_field = nullptr;
    m_status = nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* board = engine::Sprite::create("common/axRatelayerbg.png")) {
        board->setPosition(win.width / 2.f, win.height / 2.f);
        board->setScale(1.25f);
        m_content->addChild(board);
    }
    if (engine::LabelTTF* t = addText(title, win.height / 2.f + 160.f, kTitleSize)) t->setName("title");
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    // -201 against the panel's own -200, which puts the buttons ahead of the modal layer they lie
    // on.
    menu->setTouchPriority(kTouchPriority - 1);
    m_content->addChild(menu, 1);
    return menu;
}

// Adds a centred line to the current view and returns it so the caller can name it or keep it as
// m_status; null when the label could not be made. The box is 640 wide with no fixed height, which
// leaves room for long text to wrap.
engine::LabelTTF* AxOnlineLayer::addText(const std::string& text, float y, float size) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::LabelTTF* label = engine::LabelTTF::create(text, "", size, {640.f, 0.f}, engine::TextHAlignment::Center);
    if (!label) return nullptr;
    label->setColor(kInk);
    label->setPosition(win.width / 2.f, y);
    m_content->addChild(label, 1);
    return label;
}

// Returns nothing, so a caller that needs the button looks it up in the menu by name. When its
// pictures are missing the button is simply absent.
void AxOnlineLayer::addButton(engine::Menu* menu, const char* name, const std::string& caption, bool red, float x,
                              float y, engine::SEL_MenuHandler handler) {
    const char* normal = red ? "btn_pill_red.png" : "btn_pill.png";
    const char* pressed = red ? "btn_pill_red_clicked.png" : "btn_pill_clicked.png";
    engine::MenuItemSprite* item = AxGameUtils::createMenuItemSprite(normal, pressed, this, handler, menu, 1.f);
    if (!item) return;
    item->setName(name);
    item->setPosition(x, y);
    const engine::Size s = item->getContentSize();
    if (engine::LabelTTF* label = engine::LabelTTF::create(caption, "", kCaptionSize)) {
        // In the button's own space, 4 above its middle.
        label->setPosition(s.width / 2.f, s.height / 2.f + 4.f);
        item->addChild(label, 5);
    }
}

// Each case starts with startView() and must set m_status or m_field itself if the view has them.
// The vertical places are offsets from the window's centre, with the bottom row at -150.
void AxOnlineLayer::show(View view) {
    m_view = view;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float cx = win.width / 2.f, cy = win.height / 2.f;
    switch (view) {
        case View::Choose: {
            engine::Menu* menu = startView(text("online_title"));
            addText(text("online_intro"), cy + 85.f, kTextSize);
            addButton(menu, "host", text("online_host"), false, cx - 130.f, cy - 10.f, menu_selector(AxOnlineLayer::onClickHost));
            addButton(menu, "join", text("online_join"), false, cx + 130.f, cy - 10.f, menu_selector(AxOnlineLayer::onClickJoin));
            addButton(menu, "close", text("online_back"), true, cx, cy - 150.f, menu_selector(AxOnlineLayer::onClickClose));
            // Null when the button could not be made. The cast holds because addButton() gives
            // this name to a MenuItemSprite.
            if (engine::Node* host = menu->getChildByName("host"))
                static_cast<engine::MenuItem*>(host)->setKeyboardDefault(true);
            break;
        }
        case View::Host: {
            engine::Menu* menu = startView(text("online_hosting"));
            // Hosting asks for port 0, so the real number is known only once start() has
            // succeeded; onClickHost() therefore calls it before showing this view.
            const std::string port = std::to_string(online_menus::port());
            m_status = addText(text("online_your_address") + joined(localAddresses()), cy + 100.f, kTextSize);
            if (engine::LabelTTF* p = addText(text("online_port") + port, cy + 52.f, kTitleSize)) p->setName("port");
            addText(text("online_joins_at") + localAddresses(1).front() + ":" + port, cy + 4.f, kTextSize);
            if (engine::LabelTTF* w = addText(text("online_waiting"), cy - 52.f, kTextSize))
                w->setName("waiting");
            addButton(menu, "cancel", text("online_cancel"), true, cx, cy - 150.f, menu_selector(AxOnlineLayer::onClickCancel));
            break;
        }
        case View::Join: {
            engine::Menu* menu = startView(text("online_join_title"));
            addText(text("online_join_hint"), cy + 100.f, kTextSize);
            m_field = engine::TextField::create({520.f, 64.f}, kCaptionSize);
            if (m_field) {
                m_field->setName("address");
                m_field->setAllowedCharacters(kAddressCharacters);
                m_field->setMaxLength(kAddressLength);
                m_field->setPlaceholder("192.168.1.20:40000");
                // Filled with the address join() saved last, so a retry after a cancelled call
                // needs no typing.
                m_field->setText(settings::get(settings::kOnlineJoinAddress));
                m_field->setPosition(cx, cy + 35.f);
                // Submitting the field takes the same path as the join button, through join().
                m_field->setSubmitHandler([this](const std::string& text) { join(text); });
                menu->addChild(m_field);
            }
            // Empty at first, but made now so that join() has a line to write a refusal into.
            m_status = addText("", cy - 45.f, kTextSize);
            addButton(menu, "go", text("online_join"), false, cx - 130.f, cy - 150.f, menu_selector(AxOnlineLayer::onClickJoinGo));
            addButton(menu, "cancel", text("online_cancel"), true, cx + 130.f, cy - 150.f,
                      menu_selector(AxOnlineLayer::onClickCancel));
            // Last, once the status line is there, so the player can type without touching the
            // field first.
            if (m_field) m_field->beginEditing();
            break;
        }
        case View::Calling: {
            engine::Menu* menu = startView(text("online_joining"));
            // Reads the address back from the settings, which works because join() stores it
            // before it shows this view.
            m_status = addText(text("online_calling") + settings::get(settings::kOnlineJoinAddress), cy + 60.f, kTextSize);
            addButton(menu, "cancel", text("online_cancel"), true, cx, cy - 150.f, menu_selector(AxOnlineLayer::onClickCancel));
            break;
        }
    }
}

std::string AxOnlineLayer::statusText() const {
    return m_status ? m_status->getString() : std::string();
}

// Checks the address, remembers it, starts the call and only then changes view. Both failures
// return early and leave the join view open with the typed text still in its field.
void AxOnlineLayer::join(const std::string& typed) {
    const std::optional<AxNetEndpoint> endpoint = parseNetEndpoint(typed, true);
    if (!endpoint) {
        engine::log("online: \"%s\" is no address to join", typed.c_str());
        if (m_status) {
            m_status->setString(typed.empty() ? text("online_type_first") : "\"" + typed + "\" " + text("online_not_address"));
            m_status->setColor(kRefused);
        }
        return;
    }
    // Saved before the call is tried, so an address that parses is remembered even if nobody
    // answers there.
    settings::set(settings::kOnlineJoinAddress, typed);
    settings::flush();
    std::string error;
    online_menus::Handlers handlers;
    // The handlers capture nothing and call a static method, since the panel may be gone by the
    // time the line fails or ends.
    handlers.failed = [](const std::string& why) { returnHome(why); };
    handlers.ended = [](const std::string& why) { returnHome(why); };
    // False and the parsed endpoint mean joining; onClickHost() passes true with no address and
    // port 0.
    if (!online_menus::start({false, endpoint->address, endpoint->port}, std::move(handlers), error)) {
        engine::logWarning("online: cannot call %s: %s", typed.c_str(), error.c_str());
        if (m_status) {
            m_status->setString(text("online_cannot_call") + typed + ": " + error);
            m_status->setColor(kRefused);
        }
        return;
    }
    show(View::Calling);
}

void AxOnlineLayer::onClickHost(engine::Ref*) {
    click();
    std::string error;
    online_menus::Handlers handlers;
    handlers.failed = [](const std::string& why) { returnHome(why); };
    handlers.ended = [](const std::string& why) { returnHome(why); };
    if (!online_menus::start({true, "", 0}, std::move(handlers), error)) {
        engine::logWarning("online: cannot wait for a player: %s", error.c_str());
        // The choose view has no status line to write to, so the reason is shown in a message box
        // on a new home screen.
        returnHome(text("online_cannot_host") + error);
        return;
    }
    show(View::Host);
}

void AxOnlineLayer::onClickJoin(engine::Ref*) {
    click();
    show(View::Join);
}

void AxOnlineLayer::onClickJoinGo(engine::Ref*) {
    click();
    if (m_field) join(m_field->getText());
}

void AxOnlineLayer::onClickCancel(engine::Ref*) {
    click();
    // The result can be ignored: cancel buttons exist only in views where back() returns true.
    back();
}

void AxOnlineLayer::onClickClose(engine::Ref*) {
    click();
    removeFromParentAndCleanup(true);
}

bool AxOnlineLayer::back() {
    if (m_view == View::Choose) return false;
    if (m_view == View::Host || m_view == View::Calling) online_menus::cancel();
    // m_view still holds the old view while the next is chosen: Calling goes back to Join, while
    // Host and Join go back to Choose.
    show(m_view == View::Calling ? View::Join : View::Choose);
    return true;
}

// Static, so it works without a live panel. If the new home screen cannot be made, the current
// scene stays.
void AxOnlineLayer::returnHome(const std::string& why) {
    AxHomeScene* home = AxHomeScene::create();
    if (!home) return;
    if (!why.empty())
        if (AxMsgDialog* dialog = AxMsgDialog::create("btn_cancle", why, kTouchPriority))
            home->addChild(dialog, 0, AxHomeScene::kPopupTag);
    engine::Director::getInstance()->replaceScene(screen::sceneOf(home));
}

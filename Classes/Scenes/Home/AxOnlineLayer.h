#pragma once

#include <string>

#include "SDK/Cores/AxModalLayer.h"
#include "engine/ui/menu_item.h"

namespace engine {
class LabelTTF;
class Menu;
class TextField;
}  // namespace engine

// The home screen's online panel: host (waits for a player on a port the system picks and shows
// this machine's addresses and that port) or join (an address typed in, remembered in the settings
// for next time). Once the other player is on the line the match comes on; a line that fails puts
// the game back home with a message saying why. The back key backs out of each view, and out of
// the panel from the first.
class AxOnlineLayer : public AxModalLayer {
  public:
    static constexpr int kTouchPriority = -200;
    // Characters an address and port can be typed with.
    static constexpr const char* kAddressCharacters =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.:-[]";
    static constexpr std::size_t kAddressLength = 64;

    static AxOnlineLayer* create();
    AxOnlineLayer() : AxModalLayer(kTouchPriority) {}
    bool init() override;
    void onExit() override;

    // The back key: a view back, or false when the panel should close.
    bool back();

    // The home screen again, with `why` in a message box when it is not "".
    static void returnHome(const std::string& why);

    void onClickHost(engine::Ref* sender);
    void onClickJoin(engine::Ref* sender);
    void onClickJoinGo(engine::Ref* sender);
    void onClickCancel(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);

    enum class View { Choose, Host, Join, Calling };
    View view() const { return m_view; }
    // The join view's address box, or nullptr.
    engine::TextField* addressField() const { return m_field; }
    // The line under the views' title (the addresses, an address refused...).
    std::string statusText() const;

  private:
    void show(View view);
    void join(const std::string& typed);
    engine::Menu* startView(const std::string& title);
    engine::LabelTTF* addText(const std::string& text, float y, float size);
    void addButton(engine::Menu* menu, const char* name, const std::string& caption, bool red, float x, float y,
                   engine::SEL_MenuHandler handler);

    View m_view = View::Choose;
    engine::Node* m_content = nullptr;  // child: the current view
    engine::TextField* m_field = nullptr;
    engine::LabelTTF* m_status = nullptr;
};

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Match/AxKeyBindings.h"
#include "SDK/Cores/AxModalLayer.h"

namespace engine {
class LabelTTF;
class LayerColor;
class Menu;
class MenuItem;
}  // namespace engine

// The options, from the home screen and from the pause layer: music and effects volume (heard as
// they move), full screen, the language (English or Chinese, from the home screen: the game starts
// its screens again in it), the computer's level, the keys of player 1 and player 2 (press a key to
// bind it; a key bound twice is refused with a word; back to the defaults) and which controller plays
// which side. Everything is kept in the settings file at once. Its owner takes it away on Escape.
class AxOptionsLayer : public AxModalLayer {
  public:
    static constexpr int kTouchPriority = -140;
    static constexpr int kMenuPriority = -141;
    static constexpr int kTag = 10500;
    static constexpr int kVolumeSteps = 10;

    // `inMatch`: opened from the pause layer, where the language cannot change under the match.
    static AxOptionsLayer* create(bool inMatch);
    explicit AxOptionsLayer(bool inMatch) : AxModalLayer(kTouchPriority), m_bInMatch(inMatch) {}
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyPressed(engine::KeyCode key) override;

    // While a key is being bound the keys are the layer's (the keyboard focus stays still).
    static bool isBindingKey();

    // What the buttons do, for the keyboard and for tests as well.
    void changeMusicVolume(int steps);
    void changeEffectsVolume(int steps);
    void chooseFullscreen(bool on);
    void chooseLanguage(const std::string& code);  // "en" or "cn"
    void chooseLevel(int level);                   // 0 easy, 1 normal, 2 hard
    void chooseControllerSwap(bool swapped);
    void startBinding(int player, AxControl control);
    // The key for the control being bound: false (and a word on screen) when it is refused.
    bool bindKey(engine::KeyCode key);
    void restoreDefaultKeys();

    // The key caps shown for a player's control, "..." while it waits for a key.
    std::string keyCaption(int player, AxControl control) const;
    bool isWaitingForKey() const { return m_binding.has_value(); }
    engine::Menu* getMenu() const { return m_pMenu; }

  private:
    struct Choice {
        engine::MenuItem* item = nullptr;
        engine::LayerColor* box = nullptr;
        engine::LabelTTF* label = nullptr;
    };
    struct Binding {
        int player;
        AxControl control;
        bool armed;  // the key that pressed the button is not the key bound
    };

    Choice addButton(const std::string& text, float x, float y, float width, std::function<void()> action);
    void addRowTitle(const std::string& key, float y);
    void addVolumeRow(const std::string& key, float y, bool music);
    void refresh();
    void keysChanged();
    static void setChosen(Choice& c, bool chosen);

    bool m_bInMatch;
    engine::Menu* m_pMenu = nullptr;
    engine::LayerColor* m_pMusicBar = nullptr;
    engine::LayerColor* m_pEffectsBar = nullptr;
    engine::LabelTTF* m_pMusicValue = nullptr;
    engine::LabelTTF* m_pEffectsValue = nullptr;
    Choice m_fullscreen[2];
    Choice m_language[2];
    Choice m_level[3];
    Choice m_controllers[2];
    Choice m_keys[2][kControlCount];
    std::optional<Binding> m_binding;
};

/*
 * Builds the options panel and writes each choice straight to where it belongs: the audio manager,
 * the settings store, the window backend or the stored key bindings. The layer keeps no copy of
 * these values; refresh reads them back and redraws the buttons, bars and captions. Changing a key
 * takes two stages: startBinding marks a cell as waiting, then keyPressed passes the next key to
 * bindKey, which stores or refuses it. Changing the language is the exception to redrawing, as it
 * replaces the running scene.
 */
#include "Scenes/Options/AxOptionsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "Data/AxSettingsKeys.h"
#include "Match/AxGameScene.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxNotice.h"
#include "Scenes/AxFirstScene.h"
#include "engine/actions/instant_actions.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/backend.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

namespace {

// Kept outside the class instance so that the static isBindingKey can answer without a layer. It
// is set together with m_binding in startBinding and must be cleared with it, or it would go on
// reporting a wait that has ended.
AxOptionsLayer* g_binding = nullptr;  // the layer waiting for a key, if any

constexpr float kPanelWidth = 900.f, kPanelHeight = 600.f;
constexpr float kTitleSize = 32.f, kTextSize = 22.f, kButtonHeight = 40.f;
constexpr float kRowTitleX = 150.f;  // from the panel's left edge
const engine::Color4B kPanel{28, 30, 64, 240};
const engine::Color4B kPanelEdge{240, 190, 60, 255};
const engine::Color4B kButton{78, 84, 130, 255};
const engine::Color4B kChosen{60, 150, 70, 255};
const engine::Color4B kWaiting{200, 120, 30, 255};
const engine::Color4B kBarTrough{16, 16, 36, 255};
const engine::Color4B kBarFill{90, 200, 110, 255};
constexpr float kBarWidth = 260.f, kBarHeight = 18.f;

// Indexed by the number of an AxControl, as are the key columns and the bindings, so the order
// here must follow that enum.
const char* const kControlWords[kControlCount] = {"options_left", "options_right", "options_jump",
                                                  "options_swing", "options_skill"};

std::string words(const char* key) {
    return AxInterNational::instance()->getString(key);
}

engine::LabelTTF* label(const std::string& text, float size) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, "", size);
    if (l) l->setColor({255, 255, 255});
    return l;
}

// The text with each mark replaced by its value (the strings file is read as text, never as a format).
std::string filled(std::string text, std::initializer_list<std::pair<const char*, std::string>> marks) {
    // The search goes on behind the inserted value, so a value that contains its own mark is not
    // replaced again and cannot loop forever.
    for (const auto& [mark, value] : marks)
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, std::strlen(mark), value);
    return text;
}

int volumeSteps(float volume) {
    // Rounds instead of cutting off, so a volume saved as step / kVolumeSteps comes back as the
    // same step even when the float lies slightly below it. With ten steps 0.74 gives 7; values
    // outside the range end at 0 or at the last step.
    return std::clamp(static_cast<int>(std::lround(volume * AxOptionsLayer::kVolumeSteps)), 0,
                      AxOptionsLayer::kVolumeSteps);
}

// Null when there is no application; callers check for it.
engine::Backend* backend() {
    engine::Application* app = engine::Application::getInstance();
    return app ? app->getBackend() : nullptr;
}

}  // namespace

AxOptionsLayer* AxOptionsLayer::create(bool inMatch) {
    auto layer = std::make_unique<AxOptionsLayer>(inMatch);
    // When init fails the unique_ptr deletes the half-built layer. Otherwise the autorelease pool
    // takes over, so the caller has to add the layer to a parent to keep it.
    if (!layer->init()) return nullptr;
    layer->autorelease();
    return layer.release();
}

bool AxOptionsLayer::isBindingKey() {
    return g_binding != nullptr;
}

// Rows are laid out from the top down by lowering y. Measured from the panel's bottom they stand
// at 500, 448, 396, 344, 292 and 240, the key headings at 184, the two players at 142 and 94 and
// the defaults button at 40. A new row therefore has to take its height from these gaps or from a
// taller panel.
bool AxOptionsLayer::init() {
    if (!AxModalLayer::init()) return false;
    setColor({0, 0, 0});
    setOpacity(150);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float left = (win.width - kPanelWidth) / 2.f, bottom = (win.height - kPanelHeight) / 2.f;
    // Eight points larger than the panel and moved by four, so a rim of four points shows on each
    // side once the panel is drawn over it.
    engine::LayerColor* edge = engine::LayerColor::create(kPanelEdge, kPanelWidth + 8.f, kPanelHeight + 8.f);
    edge->setPosition(left - 4.f, bottom - 4.f);
    addChild(edge);
    engine::LayerColor* panel = engine::LayerColor::create(kPanel, kPanelWidth, kPanelHeight);
    panel->setPosition(left, bottom);
    addChild(panel);

    // Must exist before the first addButton, which puts its item into this menu.
    m_pMenu = addTouchMenu(kMenuPriority, 2);
    const float top = bottom + kPanelHeight;
    if (engine::LabelTTF* title = label(words("options_title"), kTitleSize)) {
        title->setPosition(win.width / 2.f, top - 36.f);
        addChild(title, 1);
    }
    Choice close = addButton("X", left + kPanelWidth - 40.f, top - 36.f, 48.f, [this] {
        AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
        // Comes last in the handler, because removal may delete the layer.
        removeFromParentAndCleanup(true);
    });
    close.item->setName("options_close");

    const float x0 = left + 320.f;  // the first column of buttons
    float y = top - 100.f;
    addVolumeRow("options_music", y, true);
    y -= 52.f;
    addVolumeRow("options_effects", y, false);
    y -= 52.f;

    addRowTitle("options_fullscreen", y);
    m_fullscreen[0] = addButton(words("options_on"), x0, y, 120.f, [this] { chooseFullscreen(true); });
    m_fullscreen[1] =
        addButton(words("options_off"), x0 + 130.f, y, 120.f, [this] { chooseFullscreen(false); });
    y -= 52.f;

    addRowTitle("options_language", y);
    m_language[0] = addButton("English", x0, y, 120.f, [this] { chooseLanguage("en"); });
    m_language[1] = addButton("\u4e2d\u6587", x0 + 130.f, y, 120.f, [this] { chooseLanguage("cn"); });
    if (m_bInMatch) {
        // The match's pictures are in the language it started with: the home screen changes it.
        for (Choice& c : m_language) c.item->setEnabled(false);
        if (engine::LabelTTF* hint = label(words("options_language_home"), 16.f)) {
            hint->setAnchorPoint({0.f, 0.5f});
            // The second language button is centred at x0 + 130 and 120 wide, so it ends at x0 +
            // 190 and the hint starts ten points after it.
            hint->setPosition(x0 + 200.f, y);
            addChild(hint, 1);
        }
    }
    y -= 52.f;

    addRowTitle("options_level", y);
    const char* const levels[] = {"options_easy", "options_normal", "options_hard"};
    for (int i = 0; i < 3; ++i)
        m_level[i] = addButton(words(levels[i]), x0 + 130.f * i, y, 120.f, [this, i] { chooseLevel(i); });
    y -= 52.f;

    addRowTitle("options_controllers", y);
    // Two buttons of 250 centred at 95 and 355 cover -30 to 220 and 230 to 480 from x0, which
    // leaves ten points between them.
    m_controllers[0] = addButton(words("options_controllers_left"), x0 + 95.f, y, 250.f,
                                 [this] { chooseControllerSwap(false); });
    m_controllers[1] = addButton(words("options_controllers_right"), x0 + 355.f, y, 250.f,
                                 [this] { chooseControllerSwap(true); });
    y -= 56.f;

    // The keys: a column per control, a row per player.
    const float keyX = left + 250.f, keyStep = 118.f;
    for (int c = 0; c < kControlCount; ++c)
        if (engine::LabelTTF* head = label(words(kControlWords[c]), 18.f)) {
            head->setPosition(keyX + keyStep * c, y);
            addChild(head, 1);
        }
    y -= 42.f;
    for (int player = 1; player <= 2; ++player) {
        addRowTitle(player == 1 ? "options_player1" : "options_player2", y);
        for (int c = 0; c < kControlCount; ++c) {
            // Players count from 1 and the m_keys rows from 0. The control is captured by value,
            // so each button keeps its own.
            const auto control = static_cast<AxControl>(c);
            m_keys[player - 1][c] =
                addButton(keyCaption(player, control), keyX + keyStep * c, y, keyStep - 10.f,
                          [this, player, control] { startBinding(player, control); });
        }
        y -= 48.f;
    }
    Choice defaults = addButton(words("options_default_keys"), win.width / 2.f, y - 6.f, 260.f, [this] {
        AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
        restoreDefaultKeys();
    });
    defaults.item->setName("options_default_keys");
    // Last, since it fills in the volume bars and marks the current choices on nodes the rows
    // above have created.
    refresh();
    return true;
}

void AxOptionsLayer::onEnter() {
    AxModalLayer::onEnter();
    // Without this keyPressed would get no keys and a waiting cell could not be filled.
    setKeyboardEnabled(true);
}

void AxOptionsLayer::onExit() {
    // Only this layer's own wait is cleared, as another options layer may have started one since.
    // Leaving the pointer set would keep isBindingKey true after this layer is gone.
    if (g_binding == this) g_binding = nullptr;
    m_binding.reset();
    AxModalLayer::onExit();
}

// The font size is chosen once from the first text; refresh later changes the string but not the
// size. The length is in bytes, so two Chinese characters in UTF-8 count as 6 and keep the large
// size. A 108 point key button changes to the small one from 7 bytes, a button of 120 or more from
// 15.
AxOptionsLayer::Choice AxOptionsLayer::addButton(const std::string& text, float x, float y, float width,
                                                 std::function<void()> action) {
    Choice c;
    c.box = engine::LayerColor::create(kButton, width, kButtonHeight);
    // Long captions (a row of keys, the controllers' sides) in a smaller size to fit their button.
    c.label = label(text, text.size() > 14 || (text.size() > 6 && width < 120.f) ? 17.f : kTextSize);
    if (c.label) {
        c.label->setPosition(width / 2.f, kButtonHeight / 2.f);
        c.box->addChild(c.label);
    }
    c.box->setContentSize({width, kButtonHeight});
    auto* item = engine::MenuItemLabel::create(c.box, [action](engine::Ref*) { action(); });
    item->setPosition(x, y);
    m_pMenu->addChild(item);
    c.item = item;
    return c;
}

void AxOptionsLayer::addRowTitle(const std::string& key, float y) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::LabelTTF* title = label(words(key.c_str()), kTextSize)) {
        title->setAnchorPoint({0.f, 0.5f});
        // 150 - 110 puts the start of each title 40 points inside the panel's left edge.
        title->setPosition((win.width - kPanelWidth) / 2.f + kRowTitleX - 110.f, y);
        addChild(title, 1);
    }
}

void AxOptionsLayer::addVolumeRow(const std::string& key, float y, bool music) {
    addRowTitle(key, y);
    const float left = (engine::Director::getInstance()->getWinSize().width - kPanelWidth) / 2.f;
    const float x0 = left + 320.f;
    addButton("-", x0, y, 50.f, [this, music] {
        music ? changeMusicVolume(-1) : changeEffectsVolume(-1);
    }).item->setName(music ? "options_music_down" : "options_effects_down");
    engine::LayerColor* trough = engine::LayerColor::create(kBarTrough, kBarWidth, kBarHeight);
    // The trough covers x0 + 40 to x0 + 300. The minus button ends at x0 + 25 and the plus button
    // starts at x0 + 315, so both stay 15 points clear of it.
    trough->setPosition(x0 + 40.f, y - kBarHeight / 2.f);
    addChild(trough, 1);
    engine::LayerColor* fill = engine::LayerColor::create(kBarFill, kBarWidth, kBarHeight);
    // A child of the trough, so it starts at the trough's left end and refresh only has to change
    // its width.
    trough->addChild(fill);
    addButton("+", x0 + kBarWidth + 80.f, y, 50.f, [this, music] {
        music ? changeMusicVolume(1) : changeEffectsVolume(1);
    }).item->setName(music ? "options_music_up" : "options_effects_up");
    engine::LabelTTF* value = label("", kTextSize);
    if (value) {
        value->setPosition(x0 + kBarWidth + 150.f, y);
        addChild(value, 1);
    }
    (music ? m_pMusicBar : m_pEffectsBar) = fill;
    (music ? m_pMusicValue : m_pEffectsValue) = value;
}

// Changes the colour but not the opacity, and does nothing for a button without a box.
void AxOptionsLayer::setChosen(Choice& c, bool chosen) {
    if (c.box)
        c.box->setColor(
            {chosen ? kChosen.r : kButton.r, chosen ? kChosen.g : kButton.g, chosen ? kChosen.b : kButton.b});
}

// Called at the end of init and after changes to the settings or keys. It tolerates labels that
// could not be created.
void AxOptionsLayer::refresh() {
    AxAudioManager* audio = AxAudioManager::instance();
    const std::pair<float, std::pair<engine::LayerColor*, engine::LabelTTF*>> bars[] = {
        {audio->getBgMusicVolume(), {m_pMusicBar, m_pMusicValue}},
        {audio->getGameEffectVolume(), {m_pEffectsBar, m_pEffectsValue}}};
    for (const auto& [volume, nodes] : bars) {
        const int steps = volumeSteps(volume);
        if (nodes.first) nodes.first->setContentSize({kBarWidth * steps / kVolumeSteps, kBarHeight});
        // Multiplies before dividing because these are integers: with ten steps, 3 * 100 / 10 is
        // 30, while 3 / 10 first would give 0.
        if (nodes.second) nodes.second->setString(std::to_string(steps * 100 / kVolumeSteps) + "%");
    }
    const engine::Backend* b = backend();
    // The real state of the window wins over the stored setting, which is used only when there is
    // no backend.
    const bool full = b ? b->isFullscreen() : settings::get(settings::kFullscreen);
    setChosen(m_fullscreen[0], full);
    setChosen(m_fullscreen[1], !full);
    // Any other file head marks English as chosen.
    const bool chinese = AxInterNational::instance()->getFileHead() == "cn_";
    setChosen(m_language[0], !chinese);
    setChosen(m_language[1], chinese);
    const int level = settings::get(settings::kDifficulty);
    // A stored level outside 0 to 2 would leave all three buttons unmarked; chooseLevel limits
    // what it stores for that reason.
    for (int i = 0; i < 3; ++i) setChosen(m_level[i], i == level);
    const bool swapped = settings::get(settings::kControllerSwap);
    setChosen(m_controllers[0], !swapped);
    setChosen(m_controllers[1], swapped);
    for (int player = 1; player <= 2; ++player)
        for (int c = 0; c < kControlCount; ++c) {
            Choice& cell = m_keys[player - 1][c];
            if (cell.label) cell.label->setString(keyCaption(player, static_cast<AxControl>(c)));
            const bool waiting =
                m_binding && m_binding->player == player && static_cast<int>(m_binding->control) == c;
            if (cell.box)
                cell.box->setColor(waiting ? engine::Color3B{kWaiting.r, kWaiting.g, kWaiting.b}
                                           : engine::Color3B{kButton.r, kButton.g, kButton.b});
        }
}

// The cell that waits shows dots instead of its keys. Otherwise a control with several keys lists
// them with spaces between, and one without keys gives an empty caption.
std::string AxOptionsLayer::keyCaption(int player, AxControl control) const {
    if (m_binding && m_binding->player == player && m_binding->control == control) return "...";
    std::string out;
    const AxKeyBindings bindings = storedKeyBindings(player);
    for (engine::KeyCode key : bindings.keys[static_cast<int>(control)]) {
        if (!out.empty()) out += " ";
        out += engine::keyLabel(key);
    }
    return out;
}

void AxOptionsLayer::changeMusicVolume(int steps) {
    AxAudioManager* audio = AxAudioManager::instance();
    // Starts from the rounded step, so a volume between two steps first snaps to the nearest: with
    // ten steps, 0.74 plus one step becomes 0.8. At either end the clamp makes further presses
    // change nothing.
    const int now = std::clamp(volumeSteps(audio->getBgMusicVolume()) + steps, 0, kVolumeSteps);
    // The music playing under the options follows at once.
    audio->setBgMusicVolume(static_cast<float>(now) / kVolumeSteps);
    refresh();
}

void AxOptionsLayer::changeEffectsVolume(int steps) {
    AxAudioManager* audio = AxAudioManager::instance();
    const int now = std::clamp(volumeSteps(audio->getGameEffectVolume()) + steps, 0, kVolumeSteps);
    audio->setGameEffectVolume(static_cast<float>(now) / kVolumeSteps);
    // An effect at the new volume, so the player hears where it is.
    audio->playGameEffect("sound/normalClick.ogg");
    refresh();
}

void AxOptionsLayer::chooseFullscreen(bool on) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    // Stored before the backend is asked, so the choice is kept even when there is none to apply
    // it.
    settings::set(settings::kFullscreen, on);
    settings::flush();
    if (engine::Backend* b = backend()) b->setFullscreen(on);
    refresh();
}

void AxOptionsLayer::chooseLanguage(const std::string& code) {
    // Repeats the rule of the disabled buttons, so a direct call cannot change the language during
    // a match either.
    if (m_bInMatch || (code != "en" && code != "cn")) return;
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    settings::set(settings::kLanguage, code);
    settings::flush();
    const std::string head = code + "_";
    // The choice is already saved at this point; if the game runs in that language there is no
    // reason to restart its screens.
    if (AxInterNational::instance()->getFileHead() == head) return;
    if (engine::Application* app = engine::Application::getInstance())
        app->setLanguageOverride(code == "cn" ? "zh" : "en");
    // The override and the file head are both set before createFirstScene, so that the new screens
    // are built in the new language.
    AxInterNational::instance()->setFileHead(head);
    // Every screen's pictures and words are in the language they were loaded in: the game starts its
    // screens again, through the start's loading, in the new one.
    engine::log("options: language %s", code.c_str());
    engine::Director::getInstance()->replaceScene(createFirstScene());
}

void AxOptionsLayer::chooseLevel(int level) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    settings::set(settings::kDifficulty, std::clamp(level, 0, 2));
    settings::flush();
    refresh();
}

void AxOptionsLayer::chooseControllerSwap(bool swapped) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    settings::set(settings::kControllerSwap, swapped);
    settings::flush();
    refresh();
}

void AxOptionsLayer::startBinding(int player, AxControl control) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    // Pressing another cell while one is waiting simply moves the wait there, and refresh gives
    // the first cell its caption and colour back.
    m_binding = Binding{player, control, false};
    g_binding = this;
    // The key that pressed the button (Return) is still being handed out: the next one counts.
    runAction(engine::CallFunc::create([this] {
        // The wait may have ended before this action runs, for instance through
        // restoreDefaultKeys.
        if (m_binding) m_binding->armed = true;
    }));
    refresh();
}

void AxOptionsLayer::keyPressed(engine::KeyCode key) {
    // A key that arrives before the wait is armed is dropped and the cell goes on waiting.
    if (m_binding && m_binding->armed) bindKey(key);
}

// Returns true only when the key was stored. The target is copied and the wait ended first, so
// every outcome closes it and the refresh shows real keys again instead of dots. After a refusal
// the player has to press the cell once more.
bool AxOptionsLayer::bindKey(engine::KeyCode key) {
    if (!m_binding) return false;
    const Binding target = *m_binding;
    m_binding.reset();
    g_binding = nullptr;
    auto refuse = [this](const std::string& text) {
        AxNotice::show(text);
        refresh();
        return false;
    };
    // Escape gives up; P and the window's keys keep their jobs.
    if (key == engine::KeyCode::Back) return refuse(words("options_key_kept"));
    if (key == engine::keyForChar('P') || keyName(key).empty())
        return refuse(engine::keyLabel(key) + " " + words("options_key_reserved"));
    for (int player = 1; player <= 2; ++player) {
        const AxKeyBindings b = storedKeyBindings(player);
        for (int c = 0; c < kControlCount; ++c) {
            // Both players' keys are searched, because they share one keyboard. The target cell is
            // left out, so pressing a key it already has is accepted.
            if (player == target.player && c == static_cast<int>(target.control)) continue;
            const auto& keys = b.keys[c];
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
            return refuse(filled(words("options_key_taken"), {{"{key}", engine::keyLabel(key)},
                                                              {"{player}", std::to_string(player)},
                                                              {"{control}", words(kControlWords[c])}}));
        }
    }
    AxKeyBindings b = storedKeyBindings(target.player);
    // Replaces the whole list: a control that had two keys answers only to the new one afterwards.
    b.keys[static_cast<int>(target.control)] = {key};
    storeKeyBindings(target.player, b);
    // After storing, so the match finds the new bindings when it reloads.
    keysChanged();
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    refresh();
    return true;
}

// A match paused under the options plays on with the new keys.
void AxOptionsLayer::keysChanged() {
    // Walks up through all ancestors, since the layer need not be a direct child of the match.
    // Opened from elsewhere it finds none and does nothing.
    for (engine::Node* n = getParent(); n; n = n->getParent())
        if (auto* match = dynamic_cast<AxGameScene*>(n)) match->reloadKeyBindings();
}

void AxOptionsLayer::restoreDefaultKeys() {
    // Ends a running wait first; otherwise its cell would still show dots and the next key would
    // overwrite one of the restored defaults.
    m_binding.reset();
    g_binding = nullptr;
    for (int player = 1; player <= 2; ++player) storeKeyBindings(player, defaultKeyBindings(player));
    keysChanged();
    refresh();
}

/*
 * Shows the computer's level between two arrows and steps through the levels in a circle. init()
 * reads the stored level and puts the arrows in the caller's menu; both handlers go through
 * choose(), which updates the text and saves the setting at once.
 */
#include "Scenes/Player/AxLevelChooser.h"

#include <cctype>
#include <string>

#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxMenuItemScale.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/ui/menu.h"

namespace {

constexpr int kLevels = 3;
constexpr float kTextScale = 0.42f;
constexpr float kArrowScale = 0.55f;
constexpr float kArrowGap = 115.f;  // from the centre to each arrow

std::string shownName(AxLevel level) {
    std::string name = levelName(level);
    // The cast to unsigned char is needed because toupper() is undefined for negative values other
    // than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

AxLevelChooser* AxLevelChooser::create(engine::Menu* menu, engine::Vec2 centre) {
    return engine::createAutoreleased<AxLevelChooser>(menu, centre);
}

// Fails without a menu, since the arrows have to live in one.
bool AxLevelChooser::init(engine::Menu* menu, engine::Vec2 centre) {
    if (!engine::Node::init() || !menu) return false;
    // Read into range where it is read: a damaged settings file gets a line and the nearest level.
    m_level = static_cast<AxLevel>(settings::get(settings::kDifficulty));
    setPosition(centre);
    m_pLabel = engine::LabelBMFont::create(shownName(m_level), "readyFont/readyfont.fnt");
    if (m_pLabel) {
        m_pLabel->setScale(kTextScale);
        addChild(m_pLabel);
    }
    struct Arrow {
        const char* name;
        engine::SEL_MenuHandler handler;
        float dx, scaleX, scaleY;
    };
    // The right arrow is the same picture mirrored by a negative horizontal scale.
    const Arrow arrows[] = {
        {"level_easier", menu_selector(AxLevelChooser::onClickEasier), -kArrowGap, kArrowScale, kArrowScale},
        {"level_harder", menu_selector(AxLevelChooser::onClickHarder), kArrowGap, -kArrowScale, kArrowScale},
    };
    for (const Arrow& a : arrows) {
        AxMenuItemScale* arrow =
            AxGameUtils::createMenuItemScale("btn_arrow.png", this, a.handler, menu, 1.f, true);
        if (!arrow) continue;
        arrow->setName(a.name);
        // The arrows are children of the menu, not of this node, so the centre is added here and
        // moving the node later leaves them behind.
        arrow->setPosition(centre.x + a.dx, centre.y);
        arrow->setScale(a.scaleX, a.scaleY);
    }
    return true;
}

void AxLevelChooser::onClickEasier(engine::Ref*) {
    choose(-1);
}

void AxLevelChooser::onClickHarder(engine::Ref*) {
    choose(1);
}

void AxLevelChooser::choose(int by) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    // Adding kLevels keeps the sum from going negative, as -1 % 3 is -1 in C++. From level 0 a
    // step of -1 gives 2 % 3 = 2, and from level 2 a step of 1 gives 6 % 3 = 0.
    const int next = (static_cast<int>(m_level) + by + kLevels) % kLevels;
    m_level = static_cast<AxLevel>(next);
    if (m_pLabel) m_pLabel->setString(shownName(m_level));
    settings::set(settings::kDifficulty, next);
    settings::flush();
}

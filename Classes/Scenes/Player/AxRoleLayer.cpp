/*
 * Runs the role screen: it builds two character panels with their arrows and lets "next" through
 * when both choices are unlocked. Every arrow or paging key ends in step, which changes m_nPlayer
 * or m_nOpponent and then has the stars, the pictures, the stored choice and the padlocks follow.
 * Locked characters can be paged to, except by player 2; onClickNext is where they are refused. A
 * message or the task board sits under kPopupTag, and while a child has that tag, "next", the task
 * button and the keys do nothing. m_bLeaving does the same once the way home has begun.
 */
#include "Scenes/Player/AxRoleLayer.h"

#include <algorithm>
#include <cstdio>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxKeyBindings.h"
#include "Match/AxMatchSetup.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxMenuItemScale.h"
#include "SDK/Cores/AxMsgDialog.h"
#include "Scenes/AxTaskBoard.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Player/AxLevelChooser.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/transition.h"
#include "engine/ui/menu.h"

namespace {

constexpr const char* kClick = "sound/normalClick.ogg";

void click() {
    AxAudioManager::instance()->playGameEffect(kClick);
}

// Character 3 gives "body0003.png".
std::string bodyName(int character) {
    char name[32];
    std::snprintf(name, sizeof name, "body00%02d.png", character);
    return name;
}

std::string skillIconName(int character) {
    char name[32];
    std::snprintf(name, sizeof name, "skill_icon%02d.png", character);
    return name;
}

// Changes the picture of a sprite already on the screen. Both a sprite that was never made and a
// name without a frame are passed over, and in the second case the old picture stays.
void showFrame(engine::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        sprite->setDisplayFrame(frame);
}

}  // namespace

AxRoleLayer* AxRoleLayer::create() {
    return engine::createAutoreleased<AxRoleLayer>();
}

// Has to be set before "next" can lead anywhere; onClickNext calls it with this layer as the
// sender.
void AxRoleLayer::setCallBack(engine::Ref* target, engine::SEL_MenuHandler handler) {
    m_callback = {target, handler};
}

// The order matters: the gold display and the menu are placed from the title bar, addMenu needs
// the right panel and m_bTwoPlayers from addRole, and the stars need both panels.
bool AxRoleLayer::init() {
    if (!AxModalLayer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    screen::addBackground(this, "rolelayer/axRolelayerbg.png", "rolelayer/axRolelayerbgsmall.png");
    m_pTitleBar = screen::addTitleBar(this);
    // The title art reads 1P VS CPU; two players read 1P VS 2P.
    if (AxMatchSetup::next().twoPlayers()) {
        if (engine::LabelBMFont* title = engine::LabelBMFont::create("1P VS 2P", "readyFont/readyfont.fnt")) {
            title->setName("title");
            title->setScale(0.6f);
            title->setPosition(m_pTitleBar->getPosition());
            addChild(title);
        }
    } else if (engine::Sprite* title = AxGameUtils::createSprite("roleselect.png")) {
        title->setPosition(m_pTitleBar->getPosition());
        addChild(title);
    }
    const float titleHeight = m_pTitleBar->getContentSize().height;
    m_pGoldLabel =
        screen::addGoldDisplay(this, win.height - 0.75f * titleHeight, AxPublicData::instance()->getGold());
    addRole();
    addMenu();
    updateStar();
    // m_bTwoPlayers has its value since addRole; the title above had to ask the match setup itself
    // because it is made earlier.
    if (m_bTwoPlayers) setKeyboardEnabled(true);
    return true;
}

// Builds one side and files its skill icon, body and padlock in that side's members, where
// updateView and updateLocks find them. The characters and m_bTwoPlayers must be set beforehand.
// Any picture may be missing; its member is then null, and the later users check for that.
engine::Sprite* AxRoleLayer::addPanel(float x, bool player) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* panel = AxGameUtils::createSprite("rolebg.png");
    if (!panel) return nullptr;
    panel->setPosition(x, 0.5f * win.height);
    addChild(panel);
    const engine::Size p = panel->getContentSize();
    if (!player && m_bTwoPlayers) {
        if (engine::LabelBMFont* who = engine::LabelBMFont::create("2P", "readyFont/readyfont.fnt")) {
            who->setScale(0.6f);
            who->setPosition(0.5f * p.width, 0.93f * p.height);
            panel->addChild(who);
        }
    } else if (engine::Sprite* who = AxGameUtils::createSprite(player ? "you.png" : "ai.png")) {
        who->setPosition(0.5f * p.width, 0.93f * p.height);
        panel->addChild(who);
    }
    const int character = player ? m_nPlayer : m_nOpponent;
    engine::Sprite* skill = nullptr;
    if (engine::Sprite* holder = AxGameUtils::createSprite("skilliconbg.png")) {
        // 0.9 on the left panel and 0.1 on the right put both skill icons on the side towards the
        // middle of the screen.
        holder->setPosition((player ? 0.9f : 0.1f) * p.width, 0.93f * p.height);
        panel->addChild(holder, 1);
        if ((skill = AxGameUtils::createSprite(skillIconName(character)))) {
            const engine::Size h = holder->getContentSize();
            skill->setPosition(h.width / 2.f, 0.52f * h.height);
            holder->addChild(skill);
        }
    }
    engine::Sprite* body = AxGameUtils::createSprite(bodyName(character));
    if (body) {
        body->setPosition(0.5f * p.width, 0.5f * p.height);
        // Both sides use the same body pictures, so the player's is mirrored to face the other way
        // from the opponent's.
        if (player) body->setScaleX(-1.f);
        panel->addChild(body);
    }
    // Made for every panel and visible at first; updateLocks decides whether it shows.
    engine::Sprite* padlock = AxGameUtils::createSprite("rolelock.png");
    if (padlock) {
        padlock->setPosition(0.5f * p.width, 0.35f * p.height);
        panel->addChild(padlock, 2);
    }
    (player ? m_pPlayerSkill : m_pOpponentSkill) = skill;
    (player ? m_pPlayerBody : m_pOpponentBody) = body;
    (player ? m_pPlayerLock : m_pOpponentLock) = padlock;
    return panel;
}

// Loads the stored choices and unlocks before the panels are made, because addPanel draws the
// characters it finds in the members.
void AxRoleLayer::addRole() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    AxPublicData* data = AxPublicData::instance();
    m_nPlayer = data->getCheckedEquip(true, kEquipHero);
    m_nOpponent = data->getCheckedEquip(false, kEquipHero);
    // Both unlock values are the highest character that may be used, not a count: at 3, characters
    // 0 to 3 are open and 4 is locked.
    m_nUnlockedPlayer = settings::get(settings::kUnlock1);
    m_nUnlockedOpponent = settings::get(settings::kUnlock2);
    m_bTwoPlayers = AxMatchSetup::next().twoPlayers();
    // Player 2 plays a character of this save's own: none beyond the player's newest.
    if (m_bTwoPlayers && m_nOpponent > m_nUnlockedPlayer) {
        // A stored 7 with 3 unlocked becomes 3. It is stored at once, since updateView takes a
        // difference from the stored choice for a new pick and would play the sound for player 2
        // when player 1 pages.
        m_nOpponent = m_nUnlockedPlayer;
        data->setCheckedEquip(false, kEquipHero, m_nOpponent);
    }
    if (engine::Sprite* vs = AxGameUtils::createSprite("rolelayer/axVSlight.png")) {
        vs->setPosition(0.5f * win.width, 0.7f * win.height);
        addChild(vs);
    }
    m_pLeftPanel = addPanel(0.23125f * win.width, true);
    m_pRightPanel = addPanel(0.76875f * win.width, false);
    updateLocks();
}

void AxRoleLayer::addMenu() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Menu* menu = addTouchMenu(getLayerTouchPriority(), 3);
    const float titleY = m_pTitleBar->getPositionY();

    engine::MenuItemSprite* back = AxGameUtils::createMenuItemSprite(
        "btn_back.png", "btn_back_clicked.png", this, menu_selector(AxRoleLayer::onClickBack), menu, 1.f);
    // Starting values for a missing back button: the task button is placed from these two and then
    // starts from the 30 point margin.
    float backX = win.width - 30.f, backWidth = 0.f;
    if (back) {
        back->setName("back");
        backWidth = back->getContentSize().width;
        backX = win.width - 30.f - backWidth / 2.f;
        back->setPosition(backX, titleY - 15.f);
    }
    if (engine::MenuItemSprite* task =
            AxGameUtils::createMenuItemSprite("btn_taskicon2.png", "btn_taskicon2.png", this,
                                              menu_selector(AxRoleLayer::onClickTask), menu, 1.f)) {
        task->setName("task");
        const engine::Size s = task->getContentSize();
        task->setPosition(backX - backWidth / 2.f - 40.f - s.width / 2.f, titleY - 0.75f * s.height);
        m_taskBadge = screen::TaskBadge::addTo(task, {0.98f * s.width, 0.35f * s.height}, 0.7f);
    }
    if (engine::MenuItemSprite* next =
            AxGameUtils::createMenuItemSprite("btn_next.png", "btn_next_clicked.png", this,
                                              menu_selector(AxRoleLayer::onClickNext), menu, 1.f)) {
        next->setName("next");
        next->setKeyboardDefault(true);
        // Half the height of the panel's lower edge centres "next" in the strip below the panels.
        const float panelBottom = m_pRightPanel ? m_pRightPanel->boundingBox().getMinY() : 0.f;
        next->setPosition(win.width - 20.f - next->getContentSize().width / 2.f, panelBottom / 2.f);
    }
    struct Arrow {
        const char* name;
        engine::SEL_MenuHandler handler;
        float x;
        float scaleX, scaleY;
    };
    // One picture serves all four, mirrored by a negative x scale for the right-hand ones. Each
    // pair is centred on its panel: 0.042 and 0.42 lie evenly about 0.231, 0.58 and 0.958 about
    // 0.769. Moving a panel means moving its pair.
    const Arrow arrows[] = {
        {"player_left", menu_selector(AxRoleLayer::onClickArrowL1), 0.042f, 1.f, 1.f},
        {"player_right", menu_selector(AxRoleLayer::onClickArrowR1), 0.42f, -1.f, -1.f},
        {"ai_left", menu_selector(AxRoleLayer::onClickArrowL2), 0.58f, 1.f, 1.f},
        {"ai_right", menu_selector(AxRoleLayer::onClickArrowR2), 0.958f, -1.f, 1.f},
    };
    for (const Arrow& a : arrows) {
        AxMenuItemScale* arrow =
            AxGameUtils::createMenuItemScale("btn_arrow.png", this, a.handler, menu, 1.f, true);
        if (!arrow) continue;
        arrow->setName(a.name);
        arrow->setPosition(a.x * win.width, 0.4f * win.height);
        arrow->setScale(a.scaleX, a.scaleY);
    }
    // The computer's level, under its panel and clear of "next".
    if (m_pRightPanel && !m_bTwoPlayers) {
        // The chooser adds its arrows to this same menu, so they share its touch priority. Its
        // centre lies 75 points left of the panel's, because "next" takes the right end of the
        // strip.
        const engine::Rect panel = m_pRightPanel->boundingBox();
        if ((m_pLevelChooser = AxLevelChooser::create(menu, {panel.getMidX() - 75.f, panel.getMinY() / 2.f})))
            addChild(m_pLevelChooser, 3);
    }
}

// Draws the rating in five slots, two characters to a slot. Character 4 gives n = 2 and is even:
// star2 in slots 0 and 1, star1 in slot 2, bare star0 in 3 and 4. Character 5 has star2 in slot 2
// as well. Characters 0 to 9 keep n within the five slots.
void AxRoleLayer::addStars(engine::Sprite* panel, int character) {
    if (!panel) return;
    // The previous rating goes first, or the stars would pile up with each page. kStarsTag has the
    // same value as kPopupTag, but the stars are children of a panel and the pop-ups children of
    // the layer, so the lookups don't meet.
    panel->removeChildByTag(kStarsTag, true);
    const engine::Size p = panel->getContentSize();
    engine::Layer* stars = engine::Layer::create();
    stars->setContentSize(p);
    panel->addChild(stars, 0, kStarsTag);
    const int n = character / 2;
    const bool even = character % 2 == 0;
    auto put = [&](const char* name, int slot) {
        if (engine::Sprite* star = AxGameUtils::createSprite(name)) {
            // Slots are 40 points apart with slot 2 in the panel's middle: slot 0 lies 80 to the
            // left, slot 4 80 to the right.
            star->setPosition(p.width / 2.f - 80.f + 40.f * static_cast<float>(slot), 0.09f * p.height);
            stars->addChild(star);
        }
    };
    for (int s = 0; s < 5; ++s)
        if (!(s == n && even)) put("star0.png", s);
    for (int s = 0; s <= n; ++s) {
        put("star0.png", s);
        put(s == n && even ? "star1.png" : "star2.png", s);
    }
}

void AxRoleLayer::updateStar() {
    addStars(m_pLeftPanel, m_nPlayer);
    addStars(m_pRightPanel, m_nOpponent);
}

// Takes the member itself by reference, so the two updates already see the new value. Adding the
// count before the remainder keeps a step back from going negative: with ten characters, 0 - 1 +
// 10 gives 9, and 9 + 1 + 10 gives 0.
void AxRoleLayer::step(int& character, int by) {
    character = (character + by + kCharacterCount) % kCharacterCount;
    updateStar();
    updateView();
}

void AxRoleLayer::onClickArrowL1(engine::Ref*) {
    step(m_nPlayer, -1);
}
void AxRoleLayer::onClickArrowR1(engine::Ref*) {
    step(m_nPlayer, 1);
}
void AxRoleLayer::onClickArrowL2(engine::Ref*) {
    stepOpponent(-1);
}
void AxRoleLayer::onClickArrowR2(engine::Ref*) {
    stepOpponent(1);
}

void AxRoleLayer::stepOpponent(int by) {
    if (!m_bTwoPlayers) {
        step(m_nOpponent, by);
        return;
    }
    // Player 2's arrows skip the characters this save has not unlocked.
    int next = m_nOpponent;
    // With 3 unlocked, a step forward from 3 passes 4 to 9 and stops at 0; a step back from 0
    // passes 9 to 4 and stops at 3. The loop ends because character 0 is open at any unlock value
    // from 0 up.
    do {
        next = (next + by + kCharacterCount) % kCharacterCount;
    } while (next > m_nUnlockedPlayer);
    // Handed over as a distance, so the change goes through step and its updates: from 3 to 0 it
    // is -3.
    step(m_nOpponent, next - m_nOpponent);
}

void AxRoleLayer::keyPressed(engine::KeyCode key) {
    if (!m_bTwoPlayers || m_bLeaving || getChildByTag(kPopupTag)) return;
    // Fetched at each key press instead of being kept in the layer.
    const AxKeyBindings keys[2] = {storedKeyBindings(1), storedKeyBindings(2)};
    for (int player = 0; player < 2; ++player) {
        const std::optional<AxControl> control = keys[player].controlOf(key);
        if (!control) continue;
        if (*control == AxControl::Left) player == 0 ? step(m_nPlayer, -1) : stepOpponent(-1);
        if (*control == AxControl::Right) player == 0 ? step(m_nPlayer, 1) : stepOpponent(1);
        if (*control == AxControl::Swing) onClickNext(nullptr);
        // The first player whose bindings know the key gets it, so a key bound for both acts for
        // player 1 alone.
        return;
    }
}

// Compares each side with the stored choice, so just the side that changed plays the sound, is
// stored and gets new pictures. A locked character is stored like any other.
void AxRoleLayer::updateView() {
    AxPublicData* data = AxPublicData::instance();
    AxAudioManager* audio = AxAudioManager::instance();
    if (m_nPlayer != data->getCheckedEquip(true, kEquipHero)) {
        audio->playGameEffect("sound/choosePlayer.ogg");
        data->setCheckedEquip(true, kEquipHero, m_nPlayer);
        showFrame(m_pPlayerSkill, skillIconName(m_nPlayer));
        showFrame(m_pPlayerBody, bodyName(m_nPlayer));
    }
    if (m_nOpponent != data->getCheckedEquip(false, kEquipHero)) {
        audio->playGameEffect("sound/choosePlayer.ogg");
        data->setCheckedEquip(false, kEquipHero, m_nOpponent);
        showFrame(m_pOpponentSkill, skillIconName(m_nOpponent));
        showFrame(m_pOpponentBody, bodyName(m_nOpponent));
    }
    // Done whichever side changed, because the computer's padlock depends on the player's
    // character too.
    updateLocks();
}

void AxRoleLayer::updateLocks() {
    // An opponent shows its padlock only while the player's character is the newest one; "next"
    // still refuses an opponent beyond "unlock2" whatever the player's character.
    if (m_pPlayerLock) m_pPlayerLock->setVisible(m_nUnlockedPlayer < m_nPlayer);
    // Against the computer, take unlocks of 3 for the player and 1 for the opponent, with opponent
    // 2 chosen. Player 3 shows the opponent's padlock and player 2 hides it. Player 4, itself
    // locked, shows it whatever the opponent. For two players the right side is measured by the
    // player's unlock, as the left is.
    if (m_pOpponentLock)
        m_pOpponentLock->setVisible(
            m_bTwoPlayers ? m_nUnlockedPlayer < m_nOpponent
                          : m_nUnlockedPlayer < m_nPlayer ||
                                (m_nPlayer == m_nUnlockedPlayer && m_nUnlockedOpponent < m_nOpponent));
}

// Adds the message under kPopupTag, which is what holds back "next", the task button and the keys
// until it is gone.
void AxRoleLayer::showRefusal(const char* key) {
    const std::string text = AxInterNational::instance()->getString(key);
    if (AxMsgDialog* dialog = AxMsgDialog::create("btn_cancle", text, getLayerTouchPriority()))
        addChild(dialog, kPopupZ, kPopupTag);
}

void AxRoleLayer::onClickNext(engine::Ref*) {
    click();
    if (m_bLeaving || getChildByTag(kPopupTag)) return;
    // The player's side is checked first, so with both sides locked the message is about the
    // player's. Player 2 is held to the player's unlock, the computer to its own.
    if (m_nUnlockedPlayer < m_nPlayer) {
        showRefusal("lockme");
    } else if (m_bTwoPlayers ? m_nUnlockedPlayer < m_nOpponent : m_nUnlockedOpponent < m_nOpponent) {
        showRefusal("lockai");
    } else {
        m_callback(this);
    }
}

void AxRoleLayer::onClickBack(engine::Ref*) {
    click();
    leaveForHome(true);
}

void AxRoleLayer::leaveForHome(bool fade) {
    // The fade takes a second: a second tap or the back key meanwhile must not ask for another home.
    if (m_bLeaving) return;
    m_bLeaving = true;
    engine::Scene* home = AxHomeScene::createScene();
    engine::Director::getInstance()->replaceScene(fade ? engine::TransitionFade::create(kFadeSeconds, home)
                                                       : home);
}

void AxRoleLayer::onClickTask(engine::Ref*) {
    click();
    if (m_bLeaving || getChildByTag(kPopupTag)) return;
    // Opened with the pop-up tag, which the guards look for. Collected rewards come back through
    // callbackGetTaskRewards.
    openTaskBoard(this, kPopupZ, kPopupTag, this, menu_selector(AxRoleLayer::callbackGetTaskRewards));
}

// Reads the gold afresh instead of adding a reward, so the label shows the stored amount however
// many rewards were taken.
void AxRoleLayer::callbackGetTaskRewards(engine::Ref*) {
    if (m_pGoldLabel) m_pGoldLabel->setString(screen::goldText(AxPublicData::instance()->getGold()));
    m_taskBadge.refresh();
}

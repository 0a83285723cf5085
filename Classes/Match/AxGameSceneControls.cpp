// Player 1's controls: the game pad and the skill button on screen, the player panels and the score
// board, the pad's delegate calls, and the desktop keys and controller, which press the same buttons.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameButton.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"
#include "Match/AxPadFade.h"
#include "Match/AxPersonSeat.h"
#include "Match/AxPopupCover.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "engine/actions/animate.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/touch_dispatcher.h"

namespace {

// `flip` mirrors both pictures, so one arrow image serves both directions and the pressed state
// faces the same way as the normal one. The result is null if the button can't be made.
AxGameButton* padButton(const char* normal, const char* selected, const engine::Vec2& anchor,
                        const engine::Vec2& position, int tag, bool flip) {
    engine::Sprite* up = axObjectSprite(normal);
    engine::Sprite* down = axObjectSprite(selected);
    up->setFlipX(flip);
    down->setFlipX(flip);
    AxGameButton* button = AxGameButton::create(up, down);
    if (!button) return nullptr;
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setTag(tag);
    return button;
}

engine::LabelAtlas* digits(const char* text, const char* image, int width, int height) {
    return AxGameUtils::createLabelAtlas(text, image, width, height, '+');
}

}  // namespace

// --- on-screen controls

void AxGameScene::initOptionsMenu() {
    const float w = m_winSize.width;
    AxGameButton* left = padButton("btn_move.png", "btn_move_clicked.png", {0.5f, 0.21f}, {w * 0.15f, 100.f},
                                   kTagPadLeft, false);
    AxGameButton* right = padButton("btn_move.png", "btn_move_clicked.png", {0.5f, 0.21f}, {w * 0.35f, 100.f},
                                    kTagPadRight, true);
    AxGameButton* jump = padButton("btn_jump.png", "btn_jump_clicked.png", {0.5f, 0.5f}, {w * 0.675f, 100.f},
                                   kTagPadJump, false);
    AxGameButton* hit =
        padButton("btn_hit.png", "btn_hit_clicked.png", {0.5f, 0.5f}, {w * 0.85f, 100.f}, kTagPadHit, false);
    if (AxGameButtonPad* pad = AxGameButtonPad::create(left, right, jump, hit, this)) {
        pad->setPosition(0.f, 45.f);
        pad->setEnabled(false);
        pad->addChild(AxPadFade::create());
        m_pControlLayer->addChild(pad, 1001, kTagPad);
        m_pButtonPad = pad;
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    m_pSkillButton =
        AxGameUtils::createMenuItemSprite("btn_skill.png", "btn_skill_clicked.png", this,
                                          menu_selector(AxGameScene::onClickSkillRelease), menu, 1.f);
    if (m_pSkillButton) {
        m_pSkillButton->setPosition(w * 0.925f, 300.f);
        m_pSkillButton->setVisible(false);
    }
    m_pControlLayer->addChild(menu, 1002);
}

void AxGameScene::initProgressBar() {
    // Both panels are placed on this one point. Player 1's is anchored by its right edge and
    // player 2's by its left, so they meet in the middle whatever their widths.
    const engine::Vec2 centre{m_winSize.width * 0.5f, m_winSize.height * 0.9f};
    AxPublicData* data = AxPublicData::instance();
    for (int side = 0; side < 2; ++side) {
        const bool player1 = side == 0;
        engine::Sprite* panel = axObjectSprite(player1 ? "scoreboardl.png" : "scoreboardr.png");
        panel->setAnchorPoint({player1 ? 1.f : 0.f, 0.5f});
        panel->setPosition(centre);
        addChild(panel);
        const engine::Size size = panel->getContentSize();
        // Positions are written for player 1's panel and mirrored for player 2: a fraction of 0.27
        // across becomes 0.73. The height is the same on both sides.
        auto at = [&](float fx, float fy) {
            return engine::Vec2{size.width * (player1 ? fx : 1.f - fx), size.height * fy};
        };

        engine::Sprite* plate = axObjectSprite(player1 ? "gamescorel.png" : "gamescorer.png");
        plate->setAnchorPoint({player1 ? 0.f : 1.f, 0.5f});
        plate->setPosition(at(0.27f, 0.33f));
        panel->addChild(plate);
        char text[16];
        std::snprintf(text, sizeof text, "%d", (player1 ? m_currScore1 : m_currScore2).getCurrentValue());
        engine::LabelAtlas* score = digits(text, "gamelayer/axPointnum.png", 14, 22);
        // The number starts 5 points beyond the plate's right edge for player 1 and ends 5 points
        // before its left edge for player 2, so more digits grow away from the plate. The label
        // may be null, and is stored as such.
        if (score) {
            const float plateWidth = plate->getContentSize().width;
            score->setAnchorPoint({player1 ? 0.f : 1.f, 0.5f});
            score->setPosition(
                player1 ? plate->getPositionX() + plateWidth + 5.f : plate->getPositionX() - plateWidth - 5.f,
                plate->getPositionY());
            panel->addChild(score);
        }
        (player1 ? m_pCurrScoreLabel1 : m_pCurrScoreLabel2) = score;

        // Equipment slot 5 holds the character number, padded to two digits here: character 3
        // shows skill_icon03.png.
        char icon[32];
        std::snprintf(icon, sizeof icon, "skill_icon%02d.png", data->getCheckedEquip(player1, 5));
        engine::Sprite* skill = axObjectSprite(icon);
        skill->setScale(0.9f);
        skill->setPosition(at(0.125f, 0.52f));
        panel->addChild(skill);

        // The flame's animation runs from the start while the sprite is hidden, so showing it
        // takes only a change of visibility.
        engine::Sprite* ready = axObjectSprite("fire0000.png");
        ready->setPosition(skill->getPositionX(), skill->getContentSize().height + 20.f);
        ready->runAction(engine::RepeatForever::create(axObjectAnimate("fire00", 0, 7, 0.1f)));
        ready->setVisible(false);
        panel->addChild(ready);
        (player1 ? m_pSkillReady1 : m_pSkillReady2) = ready;

        engine::Sprite* back = axObjectSprite("gamelayer/axSkillbar_bg.png");
        back->setPosition(at(0.475f, 0.715f));
        back->setFlipX(!player1);
        panel->addChild(back);
        engine::ProgressTimer* bar =
            engine::ProgressTimer::create(axObjectSprite("gamelayer/axSkillbar_mask.png"));
        if (bar) {
            // A midpoint at x 0 with change along x only makes the bar grow from its left edge at
            // full height: at 25 percent the left quarter shows.
            bar->setType(engine::ProgressTimer::Type::Bar);
            bar->setMidpoint({0.f, 0.5f});
            bar->setBarChangeRate({1.f, 0.f});
            bar->setPosition(back->getPosition());
            // Player 2's bar is the mirror image: it fills from the right.
            if (!player1) bar->setScaleX(-1.f);
            bar->setPercentage(0.f);
            panel->addChild(bar);
        }
        (player1 ? m_pPowerBar1 : m_pPowerBar2) = bar;
    }
}

void AxGameScene::initScoreBoard() {
    // The two scores are anchored by their inner edges at 42.5 and 57.5 percent of the board,
    // which keeps the gap between them constant however wide the numbers are.
    m_pScoreBoard = axObjectSprite("scoreboardbg.png");
    m_pScoreBoard->setAnchorPoint({0.5f, 0.5f});
    m_pScoreBoard->setPosition(m_winSize.width * 0.5f, m_winSize.height * 0.91f);
    addChild(m_pScoreBoard);
    const engine::Size size = m_pScoreBoard->getContentSize();
    m_pScoreLabel1 = digits("00", "gamelayer/axScorenum.png", 32, 54);
    m_pScoreLabel2 = digits("00", "gamelayer/axScorenum.png", 32, 54);
    if (m_pScoreLabel1) {
        m_pScoreLabel1->setAnchorPoint({1.f, 0.5f});
        m_pScoreLabel1->setPosition(size.width * 0.425f, size.height * 0.5f);
        m_pScoreBoard->addChild(m_pScoreLabel1);
    }
    if (m_pScoreLabel2) {
        m_pScoreLabel2->setAnchorPoint({0.f, 0.5f});
        m_pScoreLabel2->setPosition(size.width * 0.575f, size.height * 0.5f);
        m_pScoreBoard->addChild(m_pScoreLabel2);
    }
}

// --- the pad's delegate calls: a finger on the pad presses the left seat's buttons

namespace {

std::uint8_t seatButtonOf(ButtonType type) {
    switch (type) {
        case ButtonLeft:
            return kSeatLeft;
        case ButtonRight:
            return kSeatRight;
        case ButtonA:
            return kSeatJump;
        case ButtonB:
            return kSeatSwing;
        default:
            return 0;
    }
}

struct SeatButtonRow {
    std::uint8_t bit;
    ButtonType type;
};
constexpr SeatButtonRow kDirectionButtons[2] = {{kSeatLeft, ButtonLeft}, {kSeatRight, ButtonRight}};
constexpr SeatButtonRow kActionButtons[2] = {{kSeatJump, ButtonA}, {kSeatSwing, ButtonB}};

// The walk the held direction buttons ask for (1 left, 2 right: the first row held), 0 for none.
int heldWalk(std::uint8_t held) {
    for (const SeatButtonRow& b : kDirectionButtons)
        if (held & b.bit) return b.type == ButtonLeft ? 1 : 2;
    return 0;
}

}  // namespace

void AxGameScene::onPressedLR(ButtonType type) {
    if (AxPersonSeat* person = padSeat()) person->press(seatButtonOf(type));
}

void AxGameScene::onReleasedLR(ButtonType type) {
    if (AxPersonSeat* person = padSeat()) person->release(seatButtonOf(type));
}

void AxGameScene::onPressedAB(ButtonType type) {
    if (AxPersonSeat* person = padSeat()) person->press(seatButtonOf(type));
}

void AxGameScene::onReleasedAB(ButtonType type) {
    if (AxPersonSeat* person = padSeat()) person->release(seatButtonOf(type));
}

int AxGameScene::ownSide() const {
    return personSeat(1) || !personSeat(2) ? 1 : 2;
}

AxPersonSeat* AxGameScene::padSeat() const {
    return personSeat(ownSide());
}

// --- a seat's input, taken

void AxGameScene::takeSeatInput(int side, const AxSeatInput& in) {
    if (side != 1 && side != 2) return;
    const AxSeatInput last = std::exchange(m_lastInput[side - 1], in);
    // Most ticks change nothing: the same buttons held, none pressed, and the side walking the way
    // its held direction asks (or holding none). Nothing below acts on such a tick.
    const int asked = heldWalk(in.held);
    if (in.pressed == 0 && in.held == last.held &&
        (asked == 0 || asked == (side == 1 ? m_nMoveDirection : m_nMoveDirection2)))
        return;
    std::uint8_t& taken = m_takenButtons[side - 1];
    AxGameButtonPad* pad = getGameButtonPad();
    // The left side's buttons are the pad's; the right side has none on screen, and takes input while
    // its controls are on and no pop-up covers the court.
    const bool rightOpen =
        side == 2 && m_bControls2 && !(pad && isCoveredByPopup(pad, pad->getTouchPriority()));
    // The pad lights with this machine's player's presses only: the other side's are not theirs.
    const bool lights = pad && side == ownSide();
    auto padLight = [&](ButtonType type) { return lights ? pad->buttonOfType(type) : nullptr; };
    auto press = [&](const SeatButtonRow& b) {
        if (side == 1 ? !pad || !pad->canPress(b.type) : !rightOpen) return;
        taken |= b.bit;
        if (AxGameButton* lit = padLight(b.type)) lit->selected();
        if (b.bit & (kSeatLeft | kSeatRight)) {
            pressDirection(side, b.type);
        } else {
            pressAction(side, b.type);
        }
    };
    auto release = [&](const SeatButtonRow& b) {
        if (!(taken & b.bit) || (side == 1 ? !pad || !pad->canRelease(b.type) : !rightOpen)) return;
        taken &= ~b.bit;
        if (AxGameButton* lit = padLight(b.type)) lit->unselected();
        if (b.bit & (kSeatLeft | kSeatRight)) {
            releaseDirection(side, b.type);
        } else {
            releaseAction(side, b.type);
        }
    };
    const auto wasHeld = [&](std::uint8_t bit) { return (last.held & bit) != 0; };
    const auto isHeld = [&](std::uint8_t bit) { return (in.held & bit) != 0; };
    const auto isPressed = [&](std::uint8_t bit) { return (in.pressed & bit) != 0; };

    // In the order a person's hands give them: taps let go, the skill, the walk, then new taps.
    for (const SeatButtonRow& b : kActionButtons)
        if (wasHeld(b.bit) && (!isHeld(b.bit) || isPressed(b.bit))) release(b);
    if (isPressed(kSeatSkill)) releaseSkill(side);
    if (isPressed(kSeatAuto) && side == 1) {
        if (tapMenuItemTest(m_pAutoToggle)) changeOptionMode();
        if (m_pAutoToggle) m_pAutoToggle->setSelectedIndex(m_bAutoMode ? 1 : 0);
    }
    for (const SeatButtonRow& b : kDirectionButtons)
        if (wasHeld(b.bit) && !isHeld(b.bit)) release(b);
    // A held direction the side is not walking is pressed (again): a press the match could not take
    // (its pad off during a super hit) takes once it can.
    const int walking = side == 1 ? m_nMoveDirection : m_nMoveDirection2;
    for (const SeatButtonRow& b : kDirectionButtons) {
        if (isHeld(b.bit)) {
            if (walking != (b.type == ButtonLeft ? 1 : 2)) press(b);
            break;
        }
        if (isPressed(b.bit)) {
            press(b);
            release(b);
        }
    }
    for (const SeatButtonRow& b : kActionButtons) {
        if (isPressed(b.bit) || (isHeld(b.bit) && !wasHeld(b.bit))) press(b);
        if (isPressed(b.bit) && !isHeld(b.bit)) release(b);
    }
}

void AxGameScene::hideTutorialPointer() {
    // Called on presses throughout the match, so it returns at once when there is no mask or it is
    // already hidden. The hand is optional.
    if (!m_pTutorialMask || !m_pTutorialMask->isVisible()) return;
    m_pTutorialMask->setVisible(false);
    if (m_pTutorialHand) m_pTutorialHand->setVisible(false);
}

void AxGameScene::pressDirection(int side, ButtonType type) {
    int& direction = side == 1 ? m_nMoveDirection : m_nMoveDirection2;
    if (type == ButtonLeft) direction = 1;
    if (type == ButtonRight) direction = 2;
    if (side == 1) hideTutorialPointer();
}

void AxGameScene::releaseDirection(int side, ButtonType type) {
    (side == 1 ? m_nMoveDirection : m_nMoveDirection2) = 0;
    if (side != 1) return;
    if (type == ButtonLeft) tutorial2();
    if (type == ButtonRight) tutorial3();
}

void AxGameScene::pressAction(int side, ButtonType type) {
    AxGamePlayer* player = side == 1 ? m_pGamePlayer1 : m_pGamePlayer2;
    if (type == ButtonA) {
        if (side == 1 && m_bTutorial && player) player->jump();
        if (side == 1) hideTutorialPointer();
        if (m_nKickOffState == 2 && player) player->jump();
    } else if (type == ButtonB) {
        swing(side == 1);
        if (side == 1) hideTutorialPointer();
    }
}

void AxGameScene::releaseAction(int side, ButtonType type) {
    if (side == 1 && type == ButtonA) tutorial4();
}

// --- menu buttons as a finger would tap them

bool AxGameScene::tapMenuItemTest(engine::MenuItem* item) const {
    return item && item->isVisibleInTree() && item->isEnabled() &&
           !isCoveredByPopup(item, engine::TouchDispatcher::kMenuPriority);
}

bool AxGameScene::tapMenuItem(engine::MenuItem* item) {
    if (!tapMenuItemTest(item)) return false;
    item->activate();
    return true;
}

bool AxGameScene::tapSkillButton() {
    return tapMenuItem(m_pSkillButton);
}

bool AxGameScene::tapAutoToggle() {
    return tapMenuItem(m_pAutoToggle);
}

bool AxGameScene::tapPauseButton() {
    // A missing menu or a child of another type gives null, which tapMenuItem() answers with
    // false.
    return tapMenuItem(m_pControlMenu
                           ? dynamic_cast<engine::MenuItem*>(m_pControlMenu->getChildByTag(kTagPauseButton))
                           : nullptr);
}

// --- keys and controllers: each key plays a control of a side by the players' bindings; a
// controller plays the side of its slot

namespace {

constexpr std::uint8_t kControlButtons[kControlCount] = {kSeatLeft, kSeatRight, kSeatJump, kSeatSwing,
                                                         kSeatSkill};

// A controller presses the keys of the desktop controls (the backend's mapping), whichever side it
// plays.
std::optional<AxControl> controllerControl(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Left:
            return AxControl::Left;
        case engine::KeyCode::Right:
            return AxControl::Right;
        case engine::KeyCode::Up:
            return AxControl::Jump;
        case engine::KeyCode::Space:
            return AxControl::Swing;
        default:
            if (key == engine::keyForChar('J')) return AxControl::Swing;
            if (key == engine::keyForChar('K')) return AxControl::Skill;
            return std::nullopt;
    }
}

}  // namespace

bool AxGameScene::routeKey(int device, engine::KeyCode key, HeldKey& out) const {
    const bool twoPeople = personSeat(1) && personSeat(2);
    std::optional<AxControl> control;
    // One player alone plays whichever side is theirs (the right one when joining a match online).
    int side = ownSide();
    if (device == 0) {
        // One player alone plays with both tables' keys.
        control = m_keyBindings[0].controlOf(key);
        if (!control) {
            control = m_keyBindings[1].controlOf(key);
            if (twoPeople) side = 2;
        }
    } else {
        // Controllers by identity: the first plugged in plays the left side, the second the right (the
        // other way round when the options swap them).
        control = controllerControl(key);
        const int slot = engine::Director::getInstance()->getKeyboardDispatcher()->controllerSlot(device);
        if (twoPeople) {
            if (slot != 0 && slot != 1) return false;
            side = settings::get(settings::kControllerSwap) ? 2 - slot : slot + 1;
        }
    }
    if (!control) return false;
    out = HeldKey{device, key, side, *control};
    return true;
}

void AxGameScene::keyPressed(engine::KeyCode key) {
    // A match watched again plays from its replay: any key runs it to its end.
    if (m_watch) {
        skipReplay();
        return;
    }
    if (key == engine::keyForChar('P')) {
        tapPauseButton();
        return;
    }
    HeldKey k;
    if (!routeKey(engine::Director::getInstance()->getKeyboardDispatcher()->keyDevice(), key, k)) return;
    bool alreadyDown = false;
    for (const HeldKey& h : m_heldKeys) {
        if (h.device == k.device && h.key == k.key) return;  // a repeat is not a new press
        alreadyDown = alreadyDown || (h.side == k.side && h.control == k.control);
    }
    m_heldKeys.push_back(k);
    if (alreadyDown) return;  // another key of the same control is down
    AxPersonSeat* person = personSeat(k.side);
    if (!person) return;
    // The direction pressed last is the one walked.
    if (k.control == AxControl::Left) person->release(kSeatRight);
    if (k.control == AxControl::Right) person->release(kSeatLeft);
    person->press(kControlButtons[static_cast<int>(k.control)]);
}

void AxGameScene::keyReleased(engine::KeyCode key) {
    const int device = engine::Director::getInstance()->getKeyboardDispatcher()->keyDevice();
    const auto it = std::find_if(m_heldKeys.begin(), m_heldKeys.end(),
                                 [&](const HeldKey& h) { return h.device == device && h.key == key; });
    if (it == m_heldKeys.end()) return;
    const HeldKey k = *it;
    m_heldKeys.erase(it);
    auto held = [&](AxControl control) {
        return std::any_of(m_heldKeys.begin(), m_heldKeys.end(),
                           [&](const HeldKey& h) { return h.side == k.side && h.control == control; });
    };
    if (held(k.control)) return;
    AxPersonSeat* person = personSeat(k.side);
    if (!person) return;
    person->release(kControlButtons[static_cast<int>(k.control)]);
    // Letting go of one of two held directions leaves the other one in effect.
    const bool direction = k.control == AxControl::Left || k.control == AxControl::Right;
    const AxControl other = k.control == AxControl::Left ? AxControl::Right : AxControl::Left;
    if (direction && held(other)) person->press(kControlButtons[static_cast<int>(other)]);
}

void AxGameScene::forgetHeldDirectionKeys() {
    std::erase_if(m_heldKeys, [](const HeldKey& h) {
        return h.side == 1 && (h.control == AxControl::Left || h.control == AxControl::Right);
    });
    if (AxPersonSeat* person = personSeat(1)) person->release(kSeatLeft | kSeatRight);
    m_takenButtons[0] &= ~(kSeatLeft | kSeatRight);
}

std::uint8_t AxGameScene::fingerButtons() const {
    const AxGameButtonPad* pad = getGameButtonPad();
    if (!pad) return 0;
    std::uint8_t bits = 0;
    for (const SeatButtonRow& b : kDirectionButtons)
        if (pad->isHeldByFinger(b.type)) bits |= b.bit;
    for (const SeatButtonRow& b : kActionButtons)
        if (pad->isHeldByFinger(b.type)) bits |= b.bit;
    return bits;
}

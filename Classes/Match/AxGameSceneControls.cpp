// Player 1's controls: the game pad and the skill button on screen, the player panels and the score
// board, the pad's delegate calls, and the desktop keys and controller, which press the same buttons.
#include <cstdio>
#include <utility>

#include "Data/AxPublicData.h"
#include "Match/AxGameButton.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"
#include "Match/AxPersonSeat.h"
#include "Match/AxPopupCover.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "engine/actions/animate.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/touch_dispatcher.h"

namespace {

// The keys of the match and what each one presses; two keys may press the same control.
enum class Control { Left, Right, Jump, Swing, Skill, Pause };
struct KeyRow {
    engine::KeyCode key;
    Control control;
};
const KeyRow kKeys[] = {
    {engine::KeyCode::Left, Control::Left},    {engine::keyForChar('A'), Control::Left},
    {engine::KeyCode::Right, Control::Right},  {engine::keyForChar('D'), Control::Right},
    {engine::KeyCode::Up, Control::Jump},      {engine::keyForChar('W'), Control::Jump},
    {engine::KeyCode::Space, Control::Swing},  {engine::keyForChar('J'), Control::Swing},
    {engine::keyForChar('K'), Control::Skill}, {engine::keyForChar('S'), Control::Skill},
    {engine::keyForChar('P'), Control::Pause},
};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

int keySlot(engine::KeyCode key) {
    for (int i = 0; i < kKeyCount; ++i)
        if (kKeys[i].key == key) return i;
    return -1;
}

// Held keys (bits by slot) that press `control`.
unsigned heldFor(unsigned held, Control control) {
    unsigned bits = 0;
    for (int i = 0; i < kKeyCount; ++i)
        if (kKeys[i].control == control) bits |= 1u << i;
    return held & bits;
}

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
    return engine::LabelAtlas::create(text, image, width, height, '+');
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
        m_pControlLayer->addChild(pad, 1001, kTagPad);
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
    const engine::Vec2 centre{m_winSize.width * 0.5f, m_winSize.height * 0.9f};
    AxPublicData* data = AxPublicData::instance();
    for (int side = 0; side < 2; ++side) {
        const bool player1 = side == 0;
        engine::Sprite* panel = axObjectSprite(player1 ? "scoreboardl.png" : "scoreboardr.png");
        panel->setAnchorPoint({player1 ? 1.f : 0.f, 0.5f});
        panel->setPosition(centre);
        addChild(panel);
        const engine::Size size = panel->getContentSize();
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
        if (score) {
            const float plateWidth = plate->getContentSize().width;
            score->setAnchorPoint({player1 ? 0.f : 1.f, 0.5f});
            score->setPosition(
                player1 ? plate->getPositionX() + plateWidth + 5.f : plate->getPositionX() - plateWidth - 5.f,
                plate->getPositionY());
            panel->addChild(score);
        }
        (player1 ? m_pCurrScoreLabel1 : m_pCurrScoreLabel2) = score;

        char icon[32];
        std::snprintf(icon, sizeof icon, "skill_icon%02d.png", data->getCheckedEquip(player1, 5));
        engine::Sprite* skill = axObjectSprite(icon);
        skill->setScale(0.9f);
        skill->setPosition(at(0.125f, 0.52f));
        panel->addChild(skill);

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

}  // namespace

void AxGameScene::onPressedLR(ButtonType type) {
    if (AxPersonSeat* person = personSeat(1)) person->press(seatButtonOf(type));
}

void AxGameScene::onReleasedLR(ButtonType type) {
    if (AxPersonSeat* person = personSeat(1)) person->release(seatButtonOf(type));
}

void AxGameScene::onPressedAB(ButtonType type) {
    if (AxPersonSeat* person = personSeat(1)) person->press(seatButtonOf(type));
}

void AxGameScene::onReleasedAB(ButtonType type) {
    if (AxPersonSeat* person = personSeat(1)) person->release(seatButtonOf(type));
}

// --- a seat's input, taken

void AxGameScene::takeSeatInput(int side, const AxSeatInput& in) {
    if (side != 1 && side != 2) return;
    const AxSeatInput last = std::exchange(m_lastInput[side - 1], in);
    std::uint8_t& taken = m_takenButtons[side - 1];
    AxGameButtonPad* pad = side == 1 ? getGameButtonPad() : nullptr;
    auto press = [&](const SeatButtonRow& b) {
        if (!pad || !pad->canPress(b.type)) return;
        taken |= b.bit;
        pad->buttonOfType(b.type)->selected();
        if (b.bit & (kSeatLeft | kSeatRight)) {
            pressDirection(side, b.type);
        } else {
            pressAction(side, b.type);
        }
    };
    auto release = [&](const SeatButtonRow& b) {
        if (!(taken & b.bit) || !pad || !pad->canRelease(b.type)) return;
        taken &= ~b.bit;
        pad->buttonOfType(b.type)->unselected();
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
    const int walking = side == 1 ? m_nMoveDirection : 0;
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
    if (!m_pTutorialMask || !m_pTutorialMask->isVisible()) return;
    m_pTutorialMask->setVisible(false);
    if (m_pTutorialHand) m_pTutorialHand->setVisible(false);
}

void AxGameScene::pressDirection(int side, ButtonType type) {
    if (side != 1) return;
    if (type == ButtonLeft) m_nMoveDirection = 1;
    if (type == ButtonRight) m_nMoveDirection = 2;
    hideTutorialPointer();
}

void AxGameScene::releaseDirection(int side, ButtonType type) {
    if (side != 1) return;
    m_nMoveDirection = 0;
    if (type == ButtonLeft) tutorial2();
    if (type == ButtonRight) tutorial3();
}

void AxGameScene::pressAction(int side, ButtonType type) {
    if (side != 1) return;
    if (type == ButtonA) {
        if (m_bTutorial && m_pGamePlayer1) m_pGamePlayer1->jump();
        hideTutorialPointer();
        if (m_nKickOffState == 2 && m_pGamePlayer1) m_pGamePlayer1->jump();
    } else if (type == ButtonB) {
        swing(true);
        hideTutorialPointer();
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
    return tapMenuItem(m_pControlMenu
                           ? dynamic_cast<engine::MenuItem*>(m_pControlMenu->getChildByTag(kTagPauseButton))
                           : nullptr);
}

// --- keys and the controller (which the backend reports as the same keys)

namespace {

std::uint8_t seatButtonOf(Control control) {
    switch (control) {
        case Control::Left:
            return kSeatLeft;
        case Control::Right:
            return kSeatRight;
        case Control::Jump:
            return kSeatJump;
        case Control::Swing:
            return kSeatSwing;
        case Control::Skill:
            return kSeatSkill;
        default:
            return 0;
    }
}

}  // namespace

void AxGameScene::keyPressed(engine::KeyCode key) {
    const int slot = keySlot(key);
    if (slot < 0 || (m_nHeldKeys & (1u << slot))) return;  // a repeat is not a new press
    const Control control = kKeys[slot].control;
    const bool alreadyDown = heldFor(m_nHeldKeys, control) != 0;
    m_nHeldKeys |= 1u << slot;
    if (alreadyDown) return;  // the other key of the same control is down
    if (control == Control::Pause) {
        tapPauseButton();
        return;
    }
    AxPersonSeat* person = personSeat(1);
    if (!person) return;
    // The direction pressed last is the one walked.
    if (control == Control::Left) person->release(kSeatRight);
    if (control == Control::Right) person->release(kSeatLeft);
    person->press(seatButtonOf(control));
}

void AxGameScene::keyReleased(engine::KeyCode key) {
    const int slot = keySlot(key);
    if (slot < 0 || !(m_nHeldKeys & (1u << slot))) return;
    m_nHeldKeys &= ~(1u << slot);
    const Control control = kKeys[slot].control;
    if (control == Control::Pause || heldFor(m_nHeldKeys, control)) return;
    AxPersonSeat* person = personSeat(1);
    if (!person) return;
    person->release(seatButtonOf(control));
    // Letting go of one of two held directions leaves the other one in effect.
    const Control other = control == Control::Left ? Control::Right : Control::Left;
    if ((control == Control::Left || control == Control::Right) && heldFor(m_nHeldKeys, other))
        person->press(seatButtonOf(other));
}

void AxGameScene::forgetHeldDirectionKeys() {
    m_nHeldKeys &= ~(heldFor(m_nHeldKeys, Control::Left) | heldFor(m_nHeldKeys, Control::Right));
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

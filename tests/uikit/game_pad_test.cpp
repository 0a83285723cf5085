/*
 * Drives a four-button touch pad with simulated fingers and checks which press and release calls
 * reach its delegate, in which order. The GamePad fixture builds the buttons, places them and puts
 * the pad on the scene, while RecordingDelegate turns each callback into a text line. The table
 * test plays several fingers step by step from short letter paths and compares the whole recorded
 * list with the expected one. The remaining tests cover cancelled touches, disabled and hidden
 * states, pressed looks, hit boxes and a pad that has no delegate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Match/AxGameButton.h"
#include "Match/AxGameButtonPad.h"
#include "SDK/Cores/AxGameUtils.h"
#include "tests/uikit/uikit_fixture.h"

namespace {

using engine::Vec2;
using Calls = std::vector<std::string>;

class RecordingDelegate : public AxGameButtonPadDelegate {
  public:
    // The text ends in the enum's numeric value, which is how the expected lists name a button:
    // left is 4, right 8, A 16 and B 32. Renumbering ButtonType would break those strings.
    void onPressedLR(ButtonType t) override { calls.push_back("pressLR " + std::to_string(t)); }
    void onReleasedLR(ButtonType t) override { calls.push_back("releaseLR " + std::to_string(t)); }
    void onPressedAB(ButtonType t) override { calls.push_back("pressAB " + std::to_string(t)); }
    void onReleasedAB(ButtonType t) override { calls.push_back("releaseAB " + std::to_string(t)); }
    Calls calls;
};

// The match's pad: left, right, jump (A) and hit (B), 100-point squares along the bottom.
class GamePad : public uikit_test::UiKitFixture {
  protected:
    void SetUp() override {
        UiKitFixture::SetUp();
        // The frames must exist before the buttons, because button() builds its sprites from these
        // names.
        addFrame("btn.png", 100, 100);
        addFrame("btn_on.png", 100, 100);
        // Left and A get a second picture, right and B do not. PressedLooks depends on this split
        // between left and right.
        m_left = button(true);
        m_right = button(false);
        m_a = button(true);
        m_b = button(false);
        m_pad = AxGameButtonPad::create(m_left, m_right, m_a, m_b, &m_delegate);
        ASSERT_NE(m_pad, nullptr);
        // Buttons are placed with the same at() points that the tests touch, so pad and scene must
        // both keep their origin at zero.
        m_left->setPosition(at('L'));
        m_right->setPosition(at('R'));
        m_a->setPosition(at('A'));
        m_b->setPosition(at('B'));
        scene()->addChild(m_pad);
    }
    static AxGameButton* button(bool withPressedLook) {
        return withPressedLook ? AxGameButton::create(AxGameUtils::createSprite("btn.png"),
                                                      AxGameUtils::createSprite("btn_on.png"))
                               : AxGameButton::create(AxGameUtils::createSprite("btn.png"));
    }
    // Button centres; '-' is empty space.
    static Vec2 at(char where) {
        // With 100-point squares, L covers x from 50 to 150 and R from 200 to 300, which leaves a
        // 50-point gap. A and B are spaced the same way, so no point lies on two buttons.
        switch (where) {
            case 'L':
                return {100, 100};
            case 'R':
                return {250, 100};
            case 'A':
                return {850, 100};
            case 'B':
                return {1000, 100};
            default:
                return {568, 500};
        }
    }

    RecordingDelegate m_delegate;
    AxGameButton *m_left = nullptr, *m_right = nullptr, *m_a = nullptr, *m_b = nullptr;
    AxGameButtonPad* m_pad = nullptr;
};

TEST_F(GamePad, ButtonsTakeTheirTypesInSlotOrder) {
    EXPECT_EQ(m_left->getButtonType(), ButtonLeft);
    EXPECT_EQ(m_right->getButtonType(), ButtonRight);
    EXPECT_EQ(m_a->getButtonType(), ButtonA);
    EXPECT_EQ(m_b->getButtonType(), ButtonB);
    auto* up = button(false);
    auto* down = button(false);
    auto* fifth = button(false);
    // The longer form has four direction slots before the action button. Null slots are skipped,
    // giving three children, but still count as positions: the fifth argument becomes ButtonA
    // although it is only the third real button.
    AxGameButtonPad* six = AxGameButtonPad::create(up, down, nullptr, nullptr, fifth, &m_delegate);
    EXPECT_EQ(up->getButtonType(), ButtonUp);
    EXPECT_EQ(down->getButtonType(), ButtonDown);
    EXPECT_EQ(fifth->getButtonType(), ButtonA);
    EXPECT_EQ(six->getChildrenCount(), 3u);
    EXPECT_EQ(six->getContentSize(), director()->getVisibleSize());
    EXPECT_TRUE(six->getEnabled());
}

// One finger's story: where it begins, where it moves, where it ends.
struct Finger {
    int id;
    // Each letter is a place known to at(). "LRR" begins on left, moves to right and ends on
    // right; a single letter begins a touch that never ends.
    std::string path;  // first letter: begin; middle: moves; last: end
};
struct PadCase {
    const char* what;
    // Order matters: within one step the fingers act in list order, which fixes the order of the
    // expected calls. Two entries may share an id, to begin a touch again while the first is still
    // held.
    std::vector<Finger> fingers;  // played interleaved, one step of each finger in turn
    Calls expected;
};

class GamePadTable : public GamePad, public ::testing::WithParamInterface<PadCase> {};

TEST_P(GamePadTable, ReportsEachPressAndReleaseOnce) {
    const PadCase& c = GetParam();
    size_t longest = 0;
    // The longest path sets the number of rounds, so fingers with shorter paths simply drop out
    // early.
    for (const Finger& f : c.fingers) longest = std::max(longest, f.path.size());
    for (size_t step = 0; step < longest; ++step) {
        for (const Finger& f : c.fingers) {
            if (step >= f.path.size()) continue;
            const Vec2 p = at(f.path[step]);
            // The begin test comes first, so a one-letter path gives a begin and not an end. From
            // then on the last letter is the end and those between are moves.
            if (step == 0)
                touchBegin(f.id, p);
            else if (step + 1 == f.path.size())
                touchEnd(f.id, p);
            else
                touchMove(f.id, p);
        }
    }
    // Comparing the complete list catches extra, repeated and misordered calls as well as missing
    // ones.
    EXPECT_EQ(m_delegate.calls, c.expected) << c.what;
}

// Each finger holds its button independently. In the case where one finger holds while the other
// slides across, finger 1 presses left (4), finger 2 slides onto right (press 8), then onto left
// (release 8, press 4). Both then lift, so left reports two presses and two releases. A lift at a
// new place acts like a move followed by an end: "LR" releases 4, presses 8 and releases 8. Cases
// are named by index because test names cannot contain the spaces in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, GamePadTable,
    ::testing::Values(
        PadCase{"a tap on hit", {{1, "BB"}}, {"pressAB 32", "releaseAB 32"}},
        PadCase{"two fingers on left and hit at once",
                {{1, "LL"}, {2, "BB"}},
                {"pressLR 4", "pressAB 32", "releaseLR 4", "releaseAB 32"}},
        PadCase{"sliding from left onto right",
                {{1, "LRR"}},
                {"pressLR 4", "releaseLR 4", "pressLR 8", "releaseLR 8"}},
        PadCase{"sliding off every button", {{1, "L--"}}, {"pressLR 4", "releaseLR 4"}},
        PadCase{"starting outside and sliding on", {{1, "-AA"}}, {"pressAB 16", "releaseAB 16"}},
        PadCase{"moving within one button", {{1, "LLLL"}}, {"pressLR 4", "releaseLR 4"}},
        PadCase{"two fingers both sliding",
                {{1, "LRR"}, {2, "BAA"}},
                {"pressLR 4", "pressAB 32", "releaseLR 4", "pressLR 8", "releaseAB 32", "pressAB 16",
                 "releaseLR 8", "releaseAB 16"}},
        PadCase{"one finger holds while the other slides across it",
                {{1, "LLLLL"}, {2, "-RLL"}},
                {"pressLR 4", "pressLR 8", "releaseLR 8", "pressLR 4", "releaseLR 4", "releaseLR 4"}},
        PadCase{"a touch on empty space", {{1, "--"}}, {}},
        // The lift is reported somewhere else than the last move: the held button still goes up.
        PadCase{"lifting off the button without a move", {{1, "L-"}}, {"pressLR 4", "releaseLR 4"}},
        PadCase{"lifting over another button without a move",
                {{1, "LR"}},
                {"pressLR 4", "releaseLR 4", "pressLR 8", "releaseLR 8"}},
        // The end of the first touch was lost: the same id begins again elsewhere.
        PadCase{"a new touch on a held id",
                {{1, "L"}, {1, "RR"}},
                {"pressLR 4", "releaseLR 4", "pressLR 8", "releaseLR 8"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(GamePad, ACancelledTouchReleasesLikeAnEnd) {
    touchBegin(1, at('R'));
    // Without a release here, a delegate that tracks held directions would keep moving right after
    // the system takes the touch away.
    touchCancel(1, at('R'));
    EXPECT_EQ(m_delegate.calls, (Calls{"pressLR 8", "releaseLR 8"}));
}

TEST_F(GamePad, ADisabledPadIgnoresTouchesAndNeverReleasesWhatWasHeld) {
    touchBegin(1, at('L'));
    // The pad is switched off while finger 1 holds left, so its lift goes unreported: the expected
    // list has a press of 4 with no release. Code that disables the pad during play has to clear
    // its own held state.
    m_pad->setEnabled(false);
    touchEnd(1, at('L'));
    tap(at('B'), 2);
    m_pad->setEnabled(true);
    // Fingers 2 and 3 have fresh ids, so the tap on A shows that the pad works again after the
    // unreported lift of finger 1.
    tap(at('A'), 3);
    EXPECT_EQ(m_delegate.calls, (Calls{"pressLR 4", "pressAB 16", "releaseAB 16"}));
}

TEST_F(GamePad, AHiddenPadOrAncestorIgnoresTouches) {
    m_pad->setVisible(false);
    tap(at('L'));
    m_pad->setVisible(true);
    // The pad itself is visible again here, so only its parent's state can stop the second tap.
    scene()->setVisible(false);
    tap(at('L'));
    EXPECT_TRUE(m_delegate.calls.empty());
}

TEST_F(GamePad, DisabledOrHiddenButtonsAreNotPressed) {
    m_left->setEnabled(false);
    m_b->setVisible(false);
    tap(at('L'));
    tap(at('B'));
    EXPECT_TRUE(m_delegate.calls.empty());
    // The hit test passes over hidden buttons but still returns disabled ones. Refusing to press a
    // disabled button is therefore a separate decision from finding it.
    EXPECT_EQ(m_pad->itemForTouch(at('B')), nullptr);
    EXPECT_EQ(m_pad->itemForTouch(at('L')), m_left) << "disabled still lies under the finger";
}

TEST_F(GamePad, PressedLooks) {
    // With a pressed picture: the pictures swap.
    touchBegin(1, at('L'));
    // Both sprites stay in the button and only their visibility changes, so the release has to
    // restore both flags.
    EXPECT_FALSE(m_left->getNormalSprite()->isVisible());
    EXPECT_TRUE(m_left->getSelectedSprite()->isVisible());
    touchEnd(1, at('L'));
    EXPECT_TRUE(m_left->getNormalSprite()->isVisible());
    EXPECT_FALSE(m_left->getSelectedSprite()->isVisible());
    // Without one: the picture shrinks to 0.9 while held.
    touchBegin(2, at('R'));
    EXPECT_FLOAT_EQ(m_right->getNormalSprite()->getScale(), 0.9f);
    touchEnd(2, at('R'));
    EXPECT_FLOAT_EQ(m_right->getNormalSprite()->getScale(), 1.f);
}

TEST_F(GamePad, AButtonFillsItsBoxAroundItsCentre) {
    EXPECT_EQ(m_left->getContentSize(), (engine::Size{100, 100}));
    EXPECT_EQ(m_left->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(m_left->getNormalSprite()->getPosition(), (Vec2{50, 50}));
    // The box runs from 50 to 150 on both axes. (51, 51) is just inside its corner, and (49, 100)
    // is one point past the left edge.
    EXPECT_EQ(m_pad->itemForTouch(Vec2{51, 51}), m_left);
    EXPECT_EQ(m_pad->itemForTouch(Vec2{49, 100}), nullptr);
    // A button can be made without any picture. Its type is 0 until a pad gives it a slot.
    EXPECT_EQ(AxGameButton::create(nullptr, nullptr)->getButtonType(), static_cast<ButtonType>(0));
}

TEST_F(GamePad, APadWithoutDelegateIsHarmless) {
    AxGameButtonPad* lone = AxGameButtonPad::create(button(false), nullptr, nullptr, nullptr, nullptr);
    // The fixture's pad has a button at the same point, so it leaves the scene first and the tap
    // can only meet the pad without a delegate.
    m_pad->removeFromParent();
    lone->getChildren()[0]->setPosition(at('L'));
    scene()->addChild(lone);
    tap(at('L'));
    // There is no result to compare: the test passes if the press and release run through without
    // a crash.
    SUCCEED();
}

}  // namespace

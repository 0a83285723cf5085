/*
 * Checks the pop-ups by tapping through them onto a screen-wide menu item that counts its clicks:
 * a tap that adds no click was swallowed. The Dialogs fixture builds that screen from made-up
 * pictures of known size, and MaskLayer puts a spotlight mask over it. WidgetArt uses the game's
 * real art instead, to prove that the pictures exist and are let go. Many tests end by tapping
 * again after the pop-up has gone, because a blocker left behind would be invisible.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxHelpLayer.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "SDK/Cores/AxMsgDialog.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"
#include "engine/ui/menu.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/uikit/click_recorder.h"
#include "tests/uikit/uikit_fixture.h"

namespace {

using engine::Vec2;
using uikit_test::ClickRecorder;

// A screen below the pop-ups: a full-window menu item at the ordinary menu priority.
class Dialogs : public uikit_test::UiKitFixture {
  protected:
    void SetUp() override {
        UiKitFixture::SetUp();
        // The board and button sizes matter: the layout test works out its expected positions from
        // 540 x 340 and 120 x 60.
        addImage("common/axConfirmbg.png", 540, 340);
        addFrame("btn_cancle.png", 120, 60);
        addFrame("btn_cancle_clicked.png", 120, 60);
        addFrame("helpbg.png", 800, 500);
        // As large as the window and centred below, so a tap anywhere that is not swallowed counts
        // as a click.
        addFrame("screen.png", 1136, 640);
        // The fixture holds the reference that new gives and releases it in TearDown.
        m_recorder = new ClickRecorder();
        m_screenMenu = engine::Menu::create();
        m_screenMenu->setPosition(0.f, 0.f);
        m_screenItem = AxGameUtils::createMenuItemSprite(
            "screen.png", m_recorder, menu_selector(ClickRecorder::onClick), m_screenMenu, 1.f);
        m_screenItem->setPosition(568, 320);
        scene()->addChild(m_screenMenu);
    }
    void TearDown() override {
        m_recorder->release();
        UiKitFixture::TearDown();
    }
    Vec2 centre() const { return {568, 320}; }
    int screenClicks() const { return static_cast<int>(m_recorder->clicks.size()); }

    ClickRecorder* m_recorder = nullptr;
    engine::Menu* m_screenMenu = nullptr;
    engine::MenuItemSprite* m_screenItem = nullptr;
};

// --- AxMsgDialog

TEST_F(Dialogs, AMessageDialogLaysOutItsBoardMessageAndButton) {
    // The last argument is the dialog's touch priority. Lower numbers are served first.
    AxMsgDialog* dialog = AxMsgDialog::create("btn_cancle", "Not enough gold", -129);
    ASSERT_NE(dialog, nullptr);
    scene()->addChild(dialog, 1000, 1000);
    engine::LabelTTF* label = nullptr;
    engine::Sprite* board = nullptr;
    engine::Menu* menu = nullptr;
    // The children are told apart by type, so the test does not depend on their order. The label
    // is tried before the sprite, so that it would not be taken for the board if it were a kind of
    // sprite.
    for (engine::Node* child : dialog->getChildren()) {
        if (auto* l = dynamic_cast<engine::LabelTTF*>(child))
            label = l;
        else if (auto* m = dynamic_cast<engine::Menu*>(child))
            menu = m;
        else if (auto* s = dynamic_cast<engine::Sprite*>(child))
            board = s;
    }
    ASSERT_TRUE(label && board && menu);
    EXPECT_EQ(board->getPosition(), centre());
    EXPECT_EQ(label->getString(), "Not enough gold");
    EXPECT_EQ(label->getFontName(), "");
    EXPECT_FLOAT_EQ(label->getFontSize(), 27.f);
    EXPECT_EQ(label->getDimensions(), (engine::Size{490, 240}));
    EXPECT_EQ(label->getColor(), (engine::Color3B{75, 21, 41}));
    // 50 above the centre of the board.
    EXPECT_EQ(label->getPosition(), (Vec2{568, 370}));
    // One lower than the dialog's own -129, so the button gets a touch before the dialog swallows
    // it.
    EXPECT_EQ(menu->getTouchPriority(), -130);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    // Bottom of the board (320 - 170) + half the button (30) + 20.
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), (Vec2{568, 200}));
}

TEST_F(Dialogs, TheDialogsButtonIsReachedFirstAndClosesIt) {
    AxMsgDialog* dialog = AxMsgDialog::create("btn_cancle", "locked", -129);
    scene()->addChild(dialog, 1000, 1000);
    tap({100, 100});  // anywhere else: swallowed by the dialog, not the screen's menu
    EXPECT_EQ(screenClicks(), 0);
    EXPECT_EQ(dialog->getParent(), scene());
    tap({568, 200});  // the close button lies over the screen's item too
    EXPECT_EQ(screenClicks(), 0);
    // The tap removes the dialog at once. The frame and tap that follow show that its blocking
    // went with it.
    EXPECT_EQ(scene()->getChildByTag(1000), nullptr);
    step();
    tap({100, 100});
    EXPECT_EQ(screenClicks(), 1) << "the screen works again once the dialog is gone";
}

TEST_F(Dialogs, ADialogTakenAwayByItsOpenerStopsBlocking) {
    // The back key on the role screen removes the pop-up with tag 1000.
    scene()->addChild(AxMsgDialog::create("btn_cancle", "locked", -129), 1000, 1000);
    tap({100, 100});
    EXPECT_EQ(screenClicks(), 0);
    // Removed from outside, so the dialog's own button handler never runs, and blocking has to end
    // all the same.
    scene()->removeChildByTag(1000);
    step();
    tap({100, 100});
    EXPECT_EQ(screenClicks(), 1);
}

TEST_F(Dialogs, ADialogWithoutItsPicturesStillOpensAndBlocks) {
    AxMsgDialog* dialog = AxMsgDialog::create("no_such_button", "text", -129);
    // A missing picture must not make create fail. The log line below names it with .png added to
    // the name passed in.
    ASSERT_NE(dialog, nullptr);
    scene()->addChild(dialog);
    tap({100, 100});
    EXPECT_EQ(screenClicks(), 0);
    EXPECT_TRUE(m_log.contains("AxMsgDialog: no button image no_such_button.png"));
}

// --- AxHelpLayer

TEST_F(Dialogs, TheHelpPicturePopsInAndClosesOnTheFirstTouch) {
    AxHelpLayer* help = AxHelpLayer::create();
    scene()->addChild(help, 0, 10000);
    ASSERT_EQ(help->getChildrenCount(), 2u);
    // The dimming is the first child and the picture the second.
    engine::Node* picture = help->getChildren()[1];
    EXPECT_FLOAT_EQ(picture->getScale(), 0.f);
    EXPECT_EQ(picture->getPosition(), centre());
    // After 15 frames the picture is past its full size; 20 more let it settle at exactly 1.
    step(15);
    EXPECT_GT(picture->getScale(), 1.f) << "it overshoots on the way in";
    step(20);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.f);

    tap({100, 100});
    EXPECT_EQ(screenClicks(), 0);
    EXPECT_TRUE(help->isClosing());
    EXPECT_EQ(help->getChildrenCount(), 1u) << "the dimming goes at once";
    // The one action is the shrinking. Checked again after the second touch, it shows that closing
    // was not started twice.
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u);
    step(6);
    // Kept for comparison after the second touch, with no step between, so a restarted animation
    // would show as a changed scale.
    const float shrinking = picture->getScale();
    EXPECT_LT(shrinking, 1.f);
    // A second touch while it shrinks is swallowed and changes nothing.
    tap({100, 100});
    EXPECT_EQ(screenClicks(), 0);
    EXPECT_EQ(help->getChildrenCount(), 1u);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(picture->getScale(), shrinking);
    // With the 6 frames above, 16 are enough for the help to shrink and remove itself.
    step(10);
    EXPECT_EQ(scene()->getChildByTag(10000), nullptr);
    step();
    tap({100, 100});
    EXPECT_EQ(screenClicks(), 1);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame("helpbg.png"), nullptr)
        << "a picture some loaded sheet holds stays with that sheet";
}

TEST_F(Dialogs, HelpBlocksTouchesFromCreationAtItsPriority) {
    AxHelpLayer* help = AxHelpLayer::create();
    EXPECT_EQ(help->getLayerTouchPriority(), -129);
    // The layer has no parent here, so the test holds a reference to keep it alive during the tap.
    // Blocking must not depend on being in the scene.
    help->retain();
    tap({100, 100});
    EXPECT_EQ(screenClicks(), 0);
    help->release();
}

// --- AxMaskLayer

class MaskLayer : public Dialogs {
  protected:
    // Puts the mask over the screen with a spotlight of radius 50 around (300, 200); the tests
    // below take their distances from it.
    void SetUp() override {
        Dialogs::SetUp();
        m_mask = AxMaskLayer::create();
        scene()->addChild(m_mask, 2000);
        m_mask->drawCircle(50.f, {300, 200});
    }
    AxMaskLayer* m_mask = nullptr;
};

TEST_F(MaskLayer, OnlyTouchesStrictlyInsideTheSpotlightGetThrough) {
    struct Probe {
        Vec2 at;
        bool passes;
    };
    // The diagonal probes sit close to the rim: (335, 235) is 49.5 from the centre and passes,
    // (336, 236) is 50.9 away and does not.
    const Probe probes[] = {
        {{300, 200}, true},  {{349, 200}, true},  {{300, 151}, true},  {{335, 235}, true},
        {{350, 200}, false},  // exactly on the rim
        {{300, 250}, false}, {{336, 236}, false}, {{100, 100}, false}, {{900, 600}, false},
    };
    // A running total, so each probe is checked both for a click that should come and for one that
    // should not.
    int expected = 0;
    for (const Probe& p : probes) {
        tap(p.at);
        if (p.passes) ++expected;
        EXPECT_EQ(screenClicks(), expected) << "at " << p.at.x << "," << p.at.y;
    }
}

TEST_F(MaskLayer, WhileTheDimmingIsHiddenEveryTouchIsBlocked) {
    // The mask handles this itself: it stays visible as a node and hides only its parts. The
    // centre of the spotlight, which passes otherwise, is blocked meanwhile.
    m_mask->setVisible(false);
    EXPECT_TRUE(m_mask->isVisible()) << "only the dimming and the caption hide";
    EXPECT_FALSE(m_mask->getDimLayer()->isVisible());
    EXPECT_FALSE(m_mask->getLabel()->isVisible());
    tap({300, 200});
    EXPECT_EQ(screenClicks(), 0);
    m_mask->setVisible(true);
    tap({300, 200});
    EXPECT_EQ(screenClicks(), 1);
}

TEST_F(MaskLayer, TheSpotlightIsAThousandPointCircleWithTheCaptionAbove) {
    EXPECT_EQ(m_mask->getLabel()->getString(), "LEFT");
    EXPECT_FLOAT_EQ(m_mask->getLabel()->getFontSize(), 30.f);
    // The caption sits 30 above the rim: 200 + 50 + 30 = 280.
    EXPECT_EQ(m_mask->getLabel()->getPosition(), (Vec2{300, 280}));
    m_mask->setString("Tap to jump");
    EXPECT_EQ(m_mask->getLabel()->getString(), "Tap to jump");
    const auto& triangles = m_mask->getStencilShape()->getTriangles();
    ASSERT_FALSE(triangles.empty());
    for (const engine::Vertex& v : triangles) {
        const float r = std::hypot(v.x - 300.f, v.y - 200.f);
        // A corner may lie at the centre or on the rim, so either way of cutting the circle into
        // triangles is accepted.
        EXPECT_TRUE(r < 0.01f || std::fabs(r - 50.f) < 0.01f) << r;
    }
    // 998 triangles fan out of a 1000-point outline.
    EXPECT_EQ(triangles.size(), 998u * 3u);
}

TEST_F(MaskLayer, ACaptionNearAnEdgeMovesSidewaysToStayOnTheScreen) {
    const float width = director()->getWinSize().width;
    struct Case {
        Vec2 centre;
        const char* where;
    };
    // Both circles are centred 40 from a side, so a caption wider than 80 would run off the screen
    // if it were centred over them.
    for (const Case& c : {Case{{40, 200}, "left"}, Case{{width - 40.f, 200}, "right"}}) {
        // The text is set before the circle here and after it further down, because either call
        // has to keep the caption on the screen.
        m_mask->setString("Tap the left arrow button to run left.");
        m_mask->drawCircle(70.f, c.centre);
        const engine::LabelTTF* label = m_mask->getLabel();
        const float half = label->getContentSize().width / 2.f;
        EXPECT_GE(label->getPositionX() - half, 0.f) << c.where;
        EXPECT_LE(label->getPositionX() + half, width) << c.where;
        // The same rule as for the smaller circle: 200 + 70 + 30 = 300. Only the sideways position
        // gives way.
        EXPECT_FLOAT_EQ(label->getPositionY(), 300.f) << "still above the circle";
        // A longer text set afterwards is kept on the screen too.
        m_mask->setString("Tap the left arrow button to run left, then tap it again.");
        EXPECT_GE(label->getPositionX() - label->getContentSize().width / 2.f, 0.f) << c.where;
    }
}

TEST_F(MaskLayer, ARectangleChangesTheHoleButNotWhatPassesOrTheCaption) {
    m_mask->drawRectangle({200, 100}, {600, 400});
    const auto& triangles = m_mask->getStencilShape()->getTriangles();
    // Two triangles make up the rectangle.
    EXPECT_EQ(triangles.size(), 6u);
    EXPECT_EQ(m_mask->getLabel()->getPosition(), (Vec2{300, 280}));
    // The circle from SetUp still decides: its centre passes, while (600, 400) is far outside it
    // and leaves the count at 1.
    tap({300, 200});
    EXPECT_EQ(screenClicks(), 1);
    tap({600, 400});
    EXPECT_EQ(screenClicks(), 1);
}

TEST_F(MaskLayer, AFreshMaskBlocksEverything) {
    // The fixture's mask has to go first, or it would block these taps by itself and hide what the
    // new one does.
    m_mask->removeFromParent();
    scene()->addChild(AxMaskLayer::create(), 2000);
    // The origin is tried as well, since a circle that was never set might have its centre there.
    tap({0, 0});
    tap({568, 320});
    EXPECT_EQ(screenClicks(), 0);
}

}  // namespace

namespace {

// The pictures the widgets name, from the game's own generated art.
class WidgetArt : public uikit_test::UiKitFixture {};

TEST_F(WidgetArt, TheDialogAndHelpPicturesExist) {
    // Loads the real sheet, so a name the widgets use but the art lacks shows up in the log checks
    // below.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/en_common.plist");
    AxMsgDialog* dialog = AxMsgDialog::create("btn_cancle", "text", -129);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(m_log.contains("AxMsgDialog: no button image"));
    EXPECT_FALSE(m_log.contains("cannot"));
    AxHelpLayer* help = AxHelpLayer::create();
    EXPECT_EQ(help->getChildrenCount(), 2u) << "dimming and picture";
}

TEST_F(WidgetArt, TheHelpHoldsItsLanguagesPictureOnlyWhileOpen) {
    AxInterNational* text = AxInterNational::instance();
    // The language prefix sits in a shared instance, so it is remembered here and put back after
    // the loop.
    const std::string head = text->getFileHead();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const char* language : {"en_", "cn_"}) {
        SCOPED_TRACE(language);
        text->setFileHead(language);
        const std::string texture = std::string("common/") + language + "help.png";
        AxHelpLayer* help = AxHelpLayer::create();
        scene()->addChild(help, 0, 10000);
        ASSERT_EQ(help->getChildrenCount(), 2u);
        auto* picture = dynamic_cast<engine::Sprite*>(help->getChildren()[1]);
        ASSERT_NE(picture, nullptr);
        // The texture must be in the cache under the language's own file name, and the picture
        // must use that very one.
        ASSERT_NE(textures->textureForKey(texture), nullptr);
        EXPECT_EQ(picture->getTexture(), textures->textureForKey(texture)) << "the language's own picture";
        // Long enough for the pop-in to finish, as in the test with made-up art. The 20 frames
        // after the tap cover the closing.
        step(35);
        tap({100, 100});
        step(20);
        EXPECT_EQ(scene()->getChildByTag(10000), nullptr);
        // No loaded sheet holds this frame here, unlike in the Dialogs fixture, so it must leave
        // the cache together with its texture.
        EXPECT_EQ(frames->findSpriteFrame("helpbg.png"), nullptr);
        EXPECT_EQ(textures->textureForKey(texture), nullptr) << "closed, the help holds no texture";
    }
    text->setFileHead(head);
    // Covers both languages, as the log has been collecting since the start of the test.
    EXPECT_FALSE(m_log.contains("not found"));
    EXPECT_FALSE(m_log.contains("cannot"));
}

}  // namespace

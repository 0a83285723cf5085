// TrueType labels drawing from shared pages: texts of one screen in one batch, a text kept once, a
// page that fills opening another, places given back (but not under geometry still waiting to be
// drawn), and the texts that keep a texture of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/release_pool.h"
#include "engine/nodes/label_pages.h"
#include "engine/nodes/label_ttf.h"
#include "tests/nodes/nodes_fixture.h"
#include "tests/support/log_capture.h"

namespace nodes_test {
namespace {

using engine::LabelPages;
using engine::LabelTTF;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

constexpr float kSide = LabelPages::kPageSide;

class LabelPagesTest : public NodesTest {
  protected:
    void SetUp() override {
        NodesTest::SetUp();
        m_scene = runScene();
    }

    // A label on the scene, drawn once so that its picture is made.
    LabelTTF* show(const std::string& text, float size = 20.f) {
        LabelTTF* label = LabelTTF::create(text, "", size);
        m_scene->addChild(label);
        drawOnce();
        return label;
    }

    static bool onPage(const LabelTTF* label) {
        const Rect& r = label->getTextureRect();
        return label->getTexture() && label->getTexture()->getPixelsWide() == int(kSide) &&
               r.origin.x >= 1.f && r.origin.y >= 1.f && r.getMaxX() <= kSide - 1.f &&
               r.getMaxY() <= kSide - 1.f;
    }

    // The places (borders included) of two labels on one page touch or overlap.
    static bool share(const LabelTTF* a, const LabelTTF* b) {
        if (a->getTexture() != b->getTexture()) return false;
        const Rect& p = a->getTextureRect();
        const Rect& q = b->getTextureRect();
        return p.origin.x - 1 < q.getMaxX() + 1 && q.origin.x - 1 < p.getMaxX() + 1 &&
               p.origin.y - 1 < q.getMaxY() + 1 && q.origin.y - 1 < p.getMaxY() + 1;
    }

    engine::Scene* m_scene = nullptr;
};

TEST_F(LabelPagesTest, TheTextsOfAScreenDrawFromOnePageInOneCall) {
    std::vector<LabelTTF*> labels;
    const char* texts[] = {"PLAY", "Gold 1200", "幸运转盘", "Win three in a row", "x"};
    float size = 16.f;
    for (const char* text : texts) {
        LabelTTF* label = LabelTTF::create(text, "", size += 6.f);
        label->setPosition(100.f, 40.f * float(labels.size() + 1));
        label->setColor({uint8_t(40 * labels.size()), 200, 90});
        m_scene->addChild(label);
        labels.push_back(label);
    }
    drawOnce();
    EXPECT_EQ(m_renderer.drawCalls(), 1u);
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_TRUE(onPage(labels[i]));
        EXPECT_EQ(labels[i]->getTexture(), labels[0]->getTexture());
        EXPECT_EQ(labels[i]->getTextureRect().size, labels[i]->getContentSize());
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(share(labels[i], labels[j])) << "with " << texts[j];
    }
    EXPECT_EQ(LabelPages::getInstance()->pageCount(), 1u);
}

TEST_F(LabelPagesTest, TheSameTextInTheSameStyleIsKeptOnce) {
    LabelTTF* you = show("YOU", 34);
    LabelTTF* shadow = show("YOU", 34);
    shadow->setColor({27, 36, 64});
    drawOnce();
    EXPECT_EQ(shadow->getTexture(), you->getTexture());
    EXPECT_EQ(shadow->getTextureRect(), you->getTextureRect()) << "one picture, tinted twice";

    for (LabelTTF* other : {show("YOU", 30), show("YOu", 34)}) {
        EXPECT_TRUE(onPage(other));
        EXPECT_FALSE(share(other, you)) << other->getString() << " at " << other->getFontSize();
    }
    // The first label going leaves the picture to the second: no new text takes its place.
    you->removeFromParent();
    engine::ReleasePool::instance().drain();
    EXPECT_EQ(show("YOU", 34)->getTextureRect(), shadow->getTextureRect());
    for (const char* text : {"ZZZ", "yoU"}) EXPECT_FALSE(share(show(text, 34), shadow)) << text;
}

TEST_F(LabelPagesTest, APageThatFillsOpensAnotherAndTheirPlacesNeverOverlap) {
    std::vector<LabelTTF*> labels;
    for (int i = 0; i < 2000 && LabelPages::getInstance()->pageCount() < 2; ++i)
        labels.push_back(show("score " + std::to_string(i * 7919), 22.f + float(i % 5) * 4.f));
    ASSERT_EQ(LabelPages::getInstance()->pageCount(), 2u);
    ASSERT_GT(labels.size(), 60u) << "a page holds many texts";
    EXPECT_NE(labels.back()->getTexture(), labels.front()->getTexture());
    for (size_t i = 0; i < labels.size(); ++i) {
        ASSERT_TRUE(onPage(labels[i])) << labels[i]->getString();
        for (size_t j = 0; j < i; ++j) ASSERT_FALSE(share(labels[i], labels[j])) << i << " and " << j;
    }
    // The texts of the first page batch together.
    labels.back()->removeFromParent();
    drawOnce();
    EXPECT_EQ(m_renderer.drawCalls(), 1u);
}

TEST_F(LabelPagesTest, AReTextedLabelGivesItsPlaceBack) {
    LabelTTF* label = show("0");
    engine::Texture2D* page = label->getTexture();
    // Far more texts than a page holds at once: each new one takes the place the last gave back.
    for (int i = 1; i <= 3000; ++i) {
        label->setString(std::to_string(i * 104729) + std::string(size_t(i % 7), 'w'));
        drawOnce();
        ASSERT_TRUE(onPage(label)) << label->getString();
    }
    EXPECT_EQ(label->getTexture(), page);
    EXPECT_EQ(LabelPages::getInstance()->pageCount(), 1u);
}

TEST_F(LabelPagesTest, APlaceGivenBackWhileItWaitsToBeDrawnIsNotTakenInThatFrame) {
    LabelTTF* first = show("waiting");
    const Rect old = first->getTextureRect();
    // Mid-frame: the label's quad waits in a batch when it changes its text and another takes one.
    m_renderer.beginFrame(Size{}, Rect{});
    m_scene->visit(m_renderer, engine::AffineTransform::identity(), false);
    first->setString("changed");
    first->visit(m_renderer, engine::AffineTransform::identity(), false);
    // The same picture in another style of the same size: it would fit the place exactly.
    LabelTTF* second = LabelTTF::create("waiting", "", 20, Size{}, TextHAlignment::Left, TextVAlignment::Top);
    m_scene->addChild(second);
    second->visit(m_renderer, engine::AffineTransform::identity(), false);
    EXPECT_NE(second->getTextureRect().origin, old.origin) << "the waiting quad would show the new text";
    m_renderer.endFrame();

    // Drawn: the place is free again.
    LabelTTF* third = show("waiting");
    EXPECT_EQ(third->getTextureRect(), old);
}

TEST_F(LabelPagesTest, TextsTooBigForAPageOrARendererWithoutPagesKeepTexturesOfTheirOwn) {
    struct Case {
        const char* what;
        Size box;
    } cases[] = {
        {"taller than a page's tallest", Size{300, float(LabelPages::kTallest + 1)}},
        {"wider than a page", Size{kSide - 1.f, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelTTF* big =
            LabelTTF::create("big", "", 20, c.box, TextHAlignment::Center, TextVAlignment::Center);
        m_scene->addChild(big);
        drawOnce();
        ASSERT_NE(big->getTexture(), nullptr);
        EXPECT_EQ(big->getTexture()->getContentSize(), c.box);
        EXPECT_EQ(big->getTextureRect(), (Rect{{0, 0}, c.box}));
    }
    LabelTTF* fits = show("fits", 20);
    EXPECT_TRUE(onPage(fits));

    // A renderer that cannot change a texture's pixels: the text is drawn all the same, with one line.
    struct FixedTextures : engine::HeadlessRenderer {
        bool updateTexture(unsigned, int, int, int, int, const uint8_t*) override { return false; }
    } fixed;
    fixed.setCounting(true);
    director()->setRenderer(&fixed);
    testing_support::LogCapture logs;
    LabelTTF* plain = LabelTTF::create("plain", "", 20);
    LabelTTF* other = LabelTTF::create("other", "", 20);
    plain->visit(fixed, engine::AffineTransform::identity(), false);
    other->visit(fixed, engine::AffineTransform::identity(), false);
    ASSERT_NE(plain->getTexture(), nullptr);
    EXPECT_EQ(plain->getTexture()->getContentSize(), plain->getContentSize());
    EXPECT_EQ(other->getTexture()->getContentSize(), other->getContentSize());
    EXPECT_EQ(logs.count("labels draw from textures of their own"), 1);
    director()->setRenderer(&m_renderer);
}

TEST_F(LabelPagesTest, AnotherRendererGetsPagesOfItsOwn) {
    LabelTTF* before = show("before");
    RecordingRenderer next;
    director()->setRenderer(&next);
    LabelTTF* after = LabelTTF::create("before", "", 20);
    after->visit(next, engine::AffineTransform::identity(), false);
    EXPECT_TRUE(onPage(after));
    EXPECT_NE(after->getTexture(), before->getTexture()) << "a page of the renderer that is gone";
    EXPECT_EQ(LabelPages::getInstance()->pageCount(), 1u);
    director()->setRenderer(&m_renderer);
}

TEST_F(LabelPagesTest, AMissingFontOrGlyphFallsBackAsBefore) {
    testing_support::LogCapture logs;
    LabelTTF* missing = show("Serve!");
    missing->setFontName("no-such-face.ttf");
    drawOnce();
    EXPECT_TRUE(logs.contains("cannot find \"no-such-face.ttf\"; using the default font"));
    EXPECT_TRUE(onPage(missing));
    EXPECT_EQ(missing->getContentSize(), show("Serve!")->getContentSize());

    // Tibetan is in neither font: the default font's box stands for it.
    LabelTTF* box = show("A\u0F40B");
    EXPECT_TRUE(onPage(box));
    EXPECT_GT(box->getContentSize().width, show("AB")->getContentSize().width);
}

}  // namespace
}  // namespace nodes_test

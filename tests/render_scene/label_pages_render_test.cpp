// TrueType labels drawn from a shared page look as they did with a texture each: the same texts,
// placed, scaled, turned and tinted alike, once as labels and once as sprites of textures of their
// own, at the design's size and in a window that scales it (so every edge is filtered). The pictures
// are kept as <build>/render/label_pages_*_{shared,own}.png.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/release_pool.h"
#include "engine/core/director.h"
#include "engine/nodes/label_pages.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/texture2d.h"
#include "engine/text/true_type.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::LabelTTF;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

struct Placing {
    LabelTTF* label;
    Vec2 at;
    float scale, rotation;
    engine::Color3B color;
    uint8_t opacity;
};

struct Comparison {
    int differing = 0;  // pixels with any channel not the same
    int largest = 0;    // the largest difference of one channel
    int inked = 0;      // pixels the texts lit up
    size_t sharedCalls = 0, ownCalls = 0;
};

class LabelPagesRender : public RenderFixture {
  protected:
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::LabelPages::destroyInstance();
        engine::ReleasePool::instance().drain();
        RenderFixture::TearDown();
    }

    // Draws the scene with only `shown` visible; the window's pixels and the frame's draw calls.
    size_t drawOnly(const std::vector<engine::Node*>& shown, const std::vector<engine::Node*>& hidden,
                    const std::string& name) {
        for (engine::Node* n : hidden) n->setVisible(false);
        for (engine::Node* n : shown) n->setVisible(true);
        engine::Director::getInstance()->drawScene();
        const size_t calls = renderer().drawCalls();
        capture(name);
        return calls;
    }
    // Draws the labels, then their twins with textures of their own, and compares the two pictures.
    Comparison compare(const std::vector<Placing>& placings, const std::string& name);
};

// The label's text as a texture of its own, on a sprite placed as the label is.
engine::Sprite* ownTextureTwin(const LabelTTF* label) {
    engine::text::Style style;
    style.fontName = label->getFontName();
    style.fontSize = label->getFontSize();
    style.dimensions = label->getDimensions();
    style.hAlign = label->getHorizontalAlignment();
    style.vAlign = label->getVerticalAlignment();
    engine::text::Bitmap bitmap;
    if (!engine::text::render(label->getString(), style, bitmap)) return nullptr;
    engine::Sprite* twin = engine::Sprite::createWithTexture(
        engine::Texture2D::createWithPixels(bitmap.rgba.data(), bitmap.width, bitmap.height));
    if (!twin) return nullptr;
    twin->setPosition(label->getPosition());
    twin->setAnchorPoint(label->getAnchorPoint());
    twin->setScaleX(label->getScaleX());
    twin->setScaleY(label->getScaleY());
    twin->setRotation(label->getRotation());
    twin->setColor(label->getColor());
    twin->setOpacity(label->getOpacity());
    return twin;
}

Comparison LabelPagesRender::compare(const std::vector<Placing>& placings, const std::string& name) {
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(&m_view);
    director->setRenderer(&renderer());
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({30, 40, 70, 255}, 1136, 640), -10);
    std::vector<engine::Node*> labels, twins;
    Comparison c;
    for (const Placing& p : placings) {
        EXPECT_NE(p.label, nullptr);
        if (!p.label) return c;
        p.label->setPosition(p.at);
        p.label->setScale(p.scale);
        p.label->setRotation(p.rotation);
        p.label->setColor(p.color);
        p.label->setOpacity(p.opacity);
        scene->addChild(p.label);
        labels.push_back(p.label);
        engine::Sprite* twin = ownTextureTwin(p.label);
        EXPECT_NE(twin, nullptr);
        if (!twin) return c;
        scene->addChild(twin);
        twins.push_back(twin);
    }
    director->runWithScene(scene);

    c.sharedCalls = drawOnly(labels, twins, name + "_shared");
    const std::vector<uint8_t> shared = m_pixels;
    c.ownCalls = drawOnly(twins, labels, name + "_own");
    EXPECT_EQ(shared.size(), m_pixels.size());
    if (shared.size() != m_pixels.size()) return c;
    for (size_t i = 0; i < shared.size(); i += 4) {
        int most = 0;
        for (size_t k = 0; k < 3; ++k)
            most = std::max(most, std::abs(int(shared[i + k]) - int(m_pixels[i + k])));
        c.differing += most > 0;
        c.largest = std::max(c.largest, most);
        c.inked += m_pixels[i] > 120;
    }
    for (engine::Node* n : labels)
        EXPECT_EQ(static_cast<LabelTTF*>(n)->getTexture(), static_cast<LabelTTF*>(labels[0])->getTexture());
    return c;
}

TEST_F(LabelPagesRender, LabelsAtTheirSizeLookExactlyAsWithATextureEach) {
    OPEN_WINDOW_OR_SKIP(openWindow(1136, 640));
    const Comparison c = compare(
        {
            {LabelTTF::create("PLAY", "", 40), {180.f, 560.f}, 1.f, 0.f, {255, 255, 255}, 255},
            {LabelTTF::create("Gold 12345", "", 22), {520.5f, 580.5f}, 1.f, 0.f, {255, 220, 0}, 255},
            {LabelTTF::create("幸运转盘", "", 30), {860.f, 540.f}, 1.f, 0.f, {120, 255, 160}, 200},
            {LabelTTF::create("YOU", "Helvetica", 34), {300.f, 380.f}, 1.f, 0.f, {27, 36, 64}, 255},
            {LabelTTF::create("YOU", "Helvetica", 34), {298.f, 382.f}, 1.f, 0.f, {255, 255, 255}, 255},
            {LabelTTF::create("win three matches in a row to earn the bonus", "", 20, Size{180, 0},
                              TextHAlignment::Left, TextVAlignment::Top),
             {900.5f, 300.f},
             1.f,
             0.f,
             {200, 200, 255},
             255},
        },
        "label_pages_at_size");
    EXPECT_GT(c.inked, 2000) << "the texts are drawn";
    EXPECT_EQ(c.differing, 0) << "pixels that differ between a shared page and a texture each";
    EXPECT_EQ(c.sharedCalls, 2u) << "the background, then every text of the page";
    EXPECT_EQ(c.ownCalls, 7u);
}

TEST_F(LabelPagesRender, ScaledAndTurnedLabelsDifferOnlyByTheFiltersRounding) {
    // 1000 x 600 shows the 1136 x 640 design at 0.88: nothing lands on whole pixels. A texture
    // coordinate on a page is another float than on a texture of its own, so now and then a filter
    // weight rounds the other way: one level of one channel, and no more.
    OPEN_WINDOW_OR_SKIP(openWindow(1000, 600));
    const Comparison c = compare(
        {
            {LabelTTF::create("PLAY", "", 40), {180.3f, 560.7f}, 1.f, 0.f, {255, 255, 255}, 255},
            {LabelTTF::create("Gold 12345", "", 22), {520.5f, 580.25f}, 1.37f, 0.f, {255, 220, 0}, 255},
            {LabelTTF::create("YOU", "Helvetica", 34), {300.6f, 380.4f}, 1.f, 30.f, {27, 36, 64}, 255},
            {LabelTTF::create("YOU", "Helvetica", 34), {298.6f, 382.4f}, 1.f, 30.f, {255, 255, 255}, 255},
            // Cut by a box too small for it: ink reaches every edge of the picture, where a page
            // without its repeated border would show.
            {LabelTTF::create("WWWW\nMMMM", "", 36, Size{90, 60}, TextHAlignment::Center,
                              TextVAlignment::Center),
             {620.2f, 360.9f},
             1.9f,
             -12.f,
             {255, 120, 90},
             255},
            {LabelTTF::create("1/2", "", 14), {140.1f, 120.9f}, 3.3f, 90.f, {255, 255, 255}, 128},
        },
        "label_pages_scaled");
    EXPECT_GT(c.inked, 2000) << "the texts are drawn";
    EXPECT_LE(c.largest, 1) << "the largest difference of a channel";
    EXPECT_LT(c.differing, c.inked / 100) << "pixels that differ";
    EXPECT_EQ(c.sharedCalls, 2u);
}

}  // namespace
}  // namespace render_test

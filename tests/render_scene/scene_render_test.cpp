// Every kind of node the screens are made of, in one scene drawn through the director by the GL ES
// renderer: sheet frames in colour and in grey, the three kinds of label, a half-full bar, a mask
// with a round hole, sparkles and an additive glow. The pixels read back are checked where each
// node must (and must not) have drawn; the picture is kept as <build>/render/scene_catalogue.png.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/release_pool.h"
#include "engine/core/director.h"
#include "engine/nodes/bmfont_config.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/shader_cache.h"
#include "render_fixture.h"
#include "tests/support/log_capture.h"

namespace render_test {
namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

// A blue-grey that no node of the scene draws, so "differs from it" means "something drew here".
constexpr Color4B kBackground{30, 40, 70, 255};
// What lies under the mask: seen through the hole only.
constexpr Color4B kUnderMask{40, 170, 230, 255};
constexpr Color4B kMask{200, 60, 60, 255};
constexpr Color4B kGlowBase{60, 60, 120, 255};
constexpr uint8_t kGlow = 80;  // the additive sprite's grey level

constexpr Vec2 kHoleCentre{150.f, 170.f};
constexpr float kHoleRadius = 80.f;
constexpr Rect kMaskRect{20.f, 40.f, 260.f, 260.f};
constexpr Rect kParticleArea{360.f, 20.f, 400.f, 340.f};
constexpr Vec2 kGlowCentre{975.f, 180.f};
constexpr float kGlowSide = 120.f;

class SceneRender : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
    }
    void TearDown() override {
        m_art.check();
        // Everything holding textures goes while the renderer that made them is still there.
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::BMFontConfig::purgeCache();
        engine::ReleasePool::instance().drain();
        engine::FileUtils::destroyInstance();
        RenderFixture::TearDown();
    }

    template <class T>
    T* place(T* node, Vec2 at, int z = 0) {
        EXPECT_NE(node, nullptr);
        if (!node) return nullptr;
        node->setPosition(at);
        m_scene->addChild(node, z);
        return node;
    }

    // The node's box in design points (the scene's children are placed in design space).
    static Rect boxOf(const engine::Node* node) { return node ? node->boundingBox() : Rect{}; }

    // Pixels in `box` (sampled at pixel centres) for which `counts` holds.
    template <class Predicate>
    int countIn(const Rect& box, Predicate counts) const {
        int n = 0;
        for (float y = box.getMinY() + 0.5f; y < box.getMaxY(); y += 1.f)
            for (float x = box.getMinX() + 0.5f; x < box.getMaxX(); x += 1.f)
                if (counts(at(x, y))) ++n;
        return n;
    }

    // Pixels in `box` that differ clearly from the background.
    int inkIn(const Rect& box) const {
        return countIn(box, [](const Rgba& p) {
            return std::abs(p.r - kBackground.r) + std::abs(p.g - kBackground.g) +
                       std::abs(p.b - kBackground.b) >
                   60;
        });
    }

    engine::Scene* m_scene = nullptr;
    testing_support::MissingArtGuard m_art;
};

// A white square texture, tinted by the sprite's colour.
engine::Texture2D* solidTexture(uint8_t level) {
    std::vector<uint8_t> px;
    for (int i = 0; i < 16 * 16; ++i) px.insert(px.end(), {level, level, level, 255});
    return engine::Texture2D::createWithPixels(px.data(), 16, 16);
}

TEST_F(SceneRender, EveryKindOfNodeDrawsWhereItShould) {
    OPEN_WINDOW_OR_SKIP(openWindow(1136, 640));
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(&m_view);
    director->setRenderer(&renderer());
    std::srand(7);

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("giftbox/giftbox.plist");
    m_scene = engine::Scene::create();
    m_scene->addChild(engine::LayerColor::create(kBackground, 1136, 640), -10);

    // Sheet frames: the green play button in colour and greyed out.
    engine::Sprite* atlas = place(engine::Sprite::createWithSpriteFrameName("giftbox_play.png"), {140, 560});
    engine::Sprite* grey = place(engine::Sprite::createWithSpriteFrameName("giftbox_play.png"), {400, 560});
    ASSERT_TRUE(atlas && grey);
    grey->setProgramName(engine::ShaderCache::kPositionTextureGray);

    // The three kinds of label.
    engine::LabelTTF* ttf =
        place(engine::LabelTTF::create("Duel 21", "fonts/DejaVuSans.ttf", 40), {680, 590});
    engine::LabelBMFont* bmf =
        place(engine::LabelBMFont::create("READY", "readyFont/readyfont.fnt"), {680, 490});
    engine::LabelAtlas* digits =
        place(engine::LabelAtlas::createWithSpriteFrame(
                  "2048",
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("giftbox/axGiftbox_num.png"),
                  29, 35, '0'),
              {980, 560});
    ASSERT_TRUE(ttf && bmf && digits);
    ttf->setColor({255, 220, 0});
    digits->setAnchorPoint({0.5f, 0.5f});

    // The loading bar at half, filling from the left.
    engine::Sprite* barPicture = engine::Sprite::create("axLoadingbar_mask.png");
    ASSERT_NE(barPicture, nullptr);
    engine::ProgressTimer* bar = place(engine::ProgressTimer::create(barPicture), {568, 400});
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint({0.f, 0.5f});
    bar->setBarChangeRate({1.f, 0.f});
    bar->setPercentage(50.f);

    // A mask with a round hole over a patch of another colour: the patch shows only through the hole.
    place(engine::LayerColor::create(kUnderMask, 200, 200), {kHoleCentre.x - 100, kHoleCentre.y - 100});
    engine::DrawNode* hole = engine::DrawNode::create();
    hole->drawDot(kHoleCentre - kMaskRect.origin, kHoleRadius, {1.f, 1.f, 1.f, 1.f});
    engine::ClippingNode* clip = place(engine::ClippingNode::create(hole), kMaskRect.origin);
    clip->setInverted(true);
    clip->addChild(engine::LayerColor::create(kMask, kMaskRect.size.width, kMaskRect.size.height));

    // The turntable's sparkles, emitting from the middle of their area.
    place(engine::ParticleSystem::create("turntablelayer/particle_texture.plist"),
          {kParticleArea.getMidX(), 100});

    // An additive glow over a known colour.
    place(engine::LayerColor::create(kGlowBase, 250, 240), {850, 60});
    engine::Sprite* glow = place(engine::Sprite::createWithTexture(solidTexture(kGlow)), kGlowCentre);
    glow->setScale(kGlowSide / 16.f);
    glow->setBlendFunc(engine::BlendFunc::additive());

    director->runWithScene(m_scene);
    for (int frame = 0; frame < 40; ++frame) director->drawScene();  // the sparkles get going
    capture("scene_catalogue");
    ASSERT_FALSE(m_pixels.empty());

    expectColor(at(1120, 630), {kBackground.r, kBackground.g, kBackground.b, 255}, 1, "background");

    // The frame is the green button (not some other part of the sheet), and its grey twin is grey.
    for (const float dx : {-70.f, -40.f, 45.f, 80.f}) {
        const Rgba c = at(atlas->getPositionX() + dx, atlas->getPositionY());
        EXPECT_GT(c.g, c.r + 40) << "button body is green at " << dx;
        EXPECT_GT(c.g, c.b + 40) << "button body is green at " << dx;
        const Rgba g = at(grey->getPositionX() + dx, grey->getPositionY());
        EXPECT_LE(std::abs(g.r - g.g) + std::abs(g.g - g.b), 2)
            << "grey at " << dx << ": " << g.r << " " << g.g << " " << g.b;
        EXPECT_GT(g.g, kBackground.b + 20) << "the grey button is drawn at " << dx;
    }

    // Each label has ink in its box; the TrueType one in its tint.
    struct LabelCase {
        const char* name;
        const engine::Node* node;
    };
    for (const LabelCase& c :
         {LabelCase{"TrueType", ttf}, LabelCase{"bitmap font", bmf}, LabelCase{"digits", digits}}) {
        const Rect box = boxOf(c.node);
        ASSERT_GT(box.size.width * box.size.height, 100.f) << c.name;
        const int ink = inkIn(box);
        EXPECT_GT(ink, int(box.size.width * box.size.height * 0.08f)) << c.name << " has ink in its box";
        EXPECT_LT(ink, int(box.size.width * box.size.height * 0.95f)) << c.name << " is glyphs, not a block";
    }
    const int yellow = countIn(boxOf(ttf), [](const Rgba& p) { return p.r > 200 && p.g > 170 && p.b < 90; });
    EXPECT_GT(yellow, 100) << "the TrueType label takes its colour";

    // The bar: filled up to its midpoint, empty beyond it.
    const Rect barBox = boxOf(bar);
    const float barY = barBox.getMidY();
    for (const float f : {0.1f, 0.3f, 0.47f}) {
        const Rgba c = at(barBox.getMinX() + f * barBox.size.width, barY);
        EXPECT_GT(c.r, 200) << "filled (orange) at " << f;
        EXPECT_LT(c.b, 120) << "filled (orange) at " << f;
    }
    for (const float f : {0.53f, 0.7f, 0.9f})
        expectColor(at(barBox.getMinX() + f * barBox.size.width, barY),
                    {kBackground.r, kBackground.g, kBackground.b, 255}, 1,
                    "empty part of the bar at " + std::to_string(f));

    // The hole shows the patch under the mask; around it the mask hides the patch and the background.
    const Rgba under{kUnderMask.r, kUnderMask.g, kUnderMask.b, 255};
    const Rgba mask{kMask.r, kMask.g, kMask.b, 255};
    expectColor(at(kHoleCentre.x, kHoleCentre.y), under, 1, "centre of the hole");
    expectColor(at(kHoleCentre.x + 0.8f * kHoleRadius, kHoleCentre.y), under, 1, "inside the hole's rim");
    expectColor(at(kHoleCentre.x, kHoleCentre.y - 0.8f * kHoleRadius), under, 1,
                "inside the hole's rim, below");
    expectColor(at(kHoleCentre.x + 1.15f * kHoleRadius, kHoleCentre.y), mask, 1, "mask over the patch");
    expectColor(at(kHoleCentre.x + 0.75f * kHoleRadius, kHoleCentre.y + 0.75f * kHoleRadius), mask, 1,
                "mask over the patch, diagonally outside the hole");
    expectColor(at(kMaskRect.getMinX() + 10, kMaskRect.getMinY() + 10), mask, 1, "mask over the background");
    expectColor(at(kMaskRect.getMaxX() + 10, kMaskRect.getMidY()),
                {kBackground.r, kBackground.g, kBackground.b, 255}, 1, "beside the mask");

    // Sparkles: plenty of lit pixels in their area.
    EXPECT_GT(inkIn(kParticleArea), 2000) << "the particles draw in their area";

    // The additive sprite adds its grey to what is under it, and only inside its square.
    expectColor(at(kGlowCentre.x, kGlowCentre.y),
                {kGlowBase.r + kGlow, kGlowBase.g + kGlow, kGlowBase.b + kGlow, 255}, 2,
                "glow over its base colour");
    expectColor(at(kGlowCentre.x - kGlowSide / 2 - 20, kGlowCentre.y),
                {kGlowBase.r, kGlowBase.g, kGlowBase.b, 255}, 1, "base colour beside the glow");
}

}  // namespace
}  // namespace render_test

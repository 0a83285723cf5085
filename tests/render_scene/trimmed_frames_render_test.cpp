// A trimmed frame (only its visible part kept in the atlas, with its offset and original size) must
// draw exactly the pixels the whole picture draws: placed, anchored, flipped, scaled and turned,
// plainly packed or turned a quarter in the atlas, described in every frame-list format the cache
// reads. Each way is drawn through the director by the GL ES renderer and compared pixel by pixel
// with the same sprites showing the untrimmed frame.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/release_pool.h"
#include "engine/core/director.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::Vec2;

// The picture: odd sizes, transparent margins of different widths on each side, and no two
// neighbouring pixels alike, so a shift, a mirror or a quarter turn shows.
constexpr int kW = 37, kH = 29;
constexpr int kLeft = 5, kTop = 3, kRight = 9, kBottom = 6;
// Its kept part: the visible one and a transparent pixel round it, one row taller to keep the
// height odd like the picture's.
constexpr int kKeptX = kLeft - 1, kKeptY = kTop - 1, kKeptW = kW - kLeft - kRight + 2,
              kKeptH = kH - kTop - kBottom + 3;
constexpr int kOffsetX = (2 * kKeptX + kKeptW - kW) / 2, kOffsetY = (kH - 2 * kKeptY - kKeptH) / 2;
constexpr int kAtlas = 64, kAt = 2;  // atlas side; where a picture sits in it

struct Pixel {
    uint8_t r, g, b, a;
};

Pixel pictureAt(int x, int y) {
    if (x < kLeft || x >= kW - kRight || y < kTop || y >= kH - kBottom) return {0, 0, 0, 0};
    const uint8_t a = (x + y) % 5 == 0 ? 128 : 255;  // some half-transparent pixels, premultiplied
    const auto channel = [a](int v) { return static_cast<uint8_t>(v % 256 * a / 255); };
    return {channel(x * 23 + y * 3), channel(y * 29 + x * 7), channel(x * y * 5 + 60), a};
}

// An atlas holding the whole picture at (kAt, kAt), or only its kept part there, as it is or
// turned a quarter clockwise (its left column then is the region's top row). Everything one pixel
// or more away from the region is opaque, as neighbours packed one pixel apart are: none of it may
// bleed into the drawing.
enum class Packing { Whole, Trimmed, TrimmedTurned };

engine::Texture2D* atlasTexture(Packing packing) {
    const int w = packing == Packing::Whole ? kW : packing == Packing::Trimmed ? kKeptW : kKeptH;
    const int h = packing == Packing::Whole ? kH : packing == Packing::Trimmed ? kKeptH : kKeptW;
    std::vector<uint8_t> px(kAtlas * kAtlas * 4, 0);
    auto put = [&](int ax, int ay, Pixel p) {
        uint8_t* d = &px[(static_cast<size_t>(ay) * kAtlas + ax) * 4];
        d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = p.a;
    };
    for (int ay = 0; ay < kAtlas; ++ay)
        for (int ax = 0; ax < kAtlas; ++ax)
            if (ax < kAt - 1 || ay < kAt - 1 || ax > kAt + w || ay > kAt + h) put(ax, ay, {255, 0, 255, 255});
    if (packing == Packing::Whole) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) put(kAt + x, kAt + y, pictureAt(x, y));
    } else {
        for (int y = 0; y < kKeptH; ++y)
            for (int x = 0; x < kKeptW; ++x) {
                const Pixel p = pictureAt(kKeptX + x, kKeptY + y);
                if (packing == Packing::Trimmed)
                    put(kAt + x, kAt + y, p);
                else
                    put(kAt + kKeptH - 1 - y, kAt + x, p);
            }
    }
    return engine::Texture2D::createWithPixels(px.data(), kAtlas, kAtlas);
}

std::string pointText(int a, int b) {
    return "{" + std::to_string(a) + "," + std::to_string(b) + "}";
}
std::string rectText(int x, int y, int w, int h) {
    return "{" + pointText(x, y) + "," + pointText(w, h) + "}";
}

// One frame named "picture.png", as a frame list of `format` describes it.
ValueMap frameList(int format, bool turned) {
    ValueMap f;
    if (format == 0) {
        f["x"] = kAt, f["y"] = kAt, f["width"] = kKeptW, f["height"] = kKeptH;
        f["offsetX"] = kOffsetX, f["offsetY"] = kOffsetY;
        f["originalWidth"] = kW, f["originalHeight"] = kH;
    } else if (format == 3) {
        f["spriteSize"] = pointText(kKeptW, kKeptH);
        f["textureRect"] = rectText(kAt, kAt, kKeptW, kKeptH);
        f["spriteOffset"] = pointText(kOffsetX, kOffsetY);
        f["spriteSourceSize"] = pointText(kW, kH);
        f["textureRotated"] = turned;
    } else {
        f["frame"] = rectText(kAt, kAt, kKeptW, kKeptH);
        f["offset"] = pointText(kOffsetX, kOffsetY);
        f["sourceColorRect"] = rectText(kKeptX, kKeptY, kKeptW, kKeptH);
        f["sourceSize"] = pointText(kW, kH);
        f["rotated"] = turned;
    }
    ValueMap frames, meta, root;
    frames["picture.png"] = Value(std::move(f));
    meta["format"] = format;
    root["frames"] = Value(std::move(frames));
    root["metadata"] = Value(std::move(meta));
    return root;
}

// How one sprite of the grid is placed.
struct Placement {
    Vec2 at;
    Vec2 anchor;
    bool flipX, flipY;
    float scale, rotation;
};

const std::vector<Placement> kPlacements = {
    {{60, 560}, {0.5f, 0.5f}, false, false, 1.f, 0.f},    {{160, 560}, {0.f, 0.f}, false, false, 1.f, 0.f},
    {{260, 560}, {1.f, 0.3f}, false, false, 1.f, 0.f},    {{360, 560}, {0.5f, 0.5f}, true, false, 1.f, 0.f},
    {{460, 560}, {0.5f, 0.5f}, false, true, 1.f, 0.f},    {{560, 560}, {0.2f, 0.9f}, true, true, 1.f, 0.f},
    {{660, 560}, {0.5f, 0.5f}, false, false, 1.f, 90.f},  {{760, 560}, {0.f, 1.f}, true, false, 1.f, -90.f},
    {{150, 380}, {0.5f, 0.5f}, false, false, 3.f, 0.f},   {{350, 380}, {0.f, 0.f}, true, false, 3.f, 0.f},
    {{600, 380}, {1.f, 1.f}, false, true, 2.f, 180.f},    {{850, 380}, {0.3f, 0.6f}, true, true, 2.5f, 30.f},
    {{1000, 200}, {0.5f, 0.5f}, false, false, 0.5f, 0.f},
};

class TrimmedFrames : public RenderFixture {
  protected:
    void TearDown() override {
        m_sprites.clear();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::ReleasePool::instance().drain();
        RenderFixture::TearDown();
    }

    // Shows `frame` on every sprite of the grid, draws, and returns the window's pixels.
    std::vector<uint8_t> drawWith(engine::SpriteFrame* frame, const std::string& name) {
        for (engine::Sprite* s : m_sprites) s->setDisplayFrame(frame);
        engine::Director::getInstance()->drawScene();
        capture(name);
        return m_pixels;
    }

    std::vector<engine::Sprite*> m_sprites;
};

TEST_F(TrimmedFrames, DrawTheSamePixelsAsTheWholePicture) {
    OPEN_WINDOW_OR_SKIP(openWindow(1136, 640));
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(&m_view);
    director->setRenderer(&renderer());

    engine::RefPtr<engine::SpriteFrame> whole(
        engine::SpriteFrame::createWithTexture(atlasTexture(Packing::Whole), engine::Rect{kAt, kAt, kW, kH}));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({30, 40, 70, 255}, 1136, 640), -1);
    for (const Placement& p : kPlacements) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrame(whole.get());
        s->setPosition(p.at);
        s->setAnchorPoint(p.anchor);
        s->setFlipX(p.flipX);
        s->setFlipY(p.flipY);
        s->setScale(p.scale);
        s->setRotation(p.rotation);
        scene->addChild(s);
        m_sprites.push_back(s);
    }
    director->runWithScene(scene);
    const std::vector<uint8_t> want = drawWith(whole.get(), "trimmed_frames_whole");
    ASSERT_FALSE(want.empty());
    int drawn = 0;
    for (size_t i = 0; i + 3 < want.size(); i += 4)
        drawn += want[i] != 30 || want[i + 1] != 40 || want[i + 2] != 70;
    ASSERT_GT(drawn, kPlacements.size() * 200) << "the whole pictures were drawn";

    struct Way {
        const char* name;
        int format;
        Packing packing;
    };
    for (const Way& way :
         {Way{"format0", 0, Packing::Trimmed}, Way{"format1", 1, Packing::Trimmed},
          Way{"format2", 2, Packing::Trimmed}, Way{"format2_turned", 2, Packing::TrimmedTurned},
          Way{"format3", 3, Packing::Trimmed}, Way{"format3_turned", 3, Packing::TrimmedTurned}}) {
        SCOPED_TRACE(way.name);
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->removeSpriteFrames();
        cache->addSpriteFramesWithDictionary(frameList(way.format, way.packing == Packing::TrimmedTurned),
                                             atlasTexture(way.packing), "");
        engine::SpriteFrame* trimmed = cache->findSpriteFrame("picture.png");
        ASSERT_NE(trimmed, nullptr);
        ASSERT_EQ(trimmed->getOriginalSize(), (engine::Size{kW, kH}));
        const std::vector<uint8_t> got = drawWith(trimmed, std::string("trimmed_frames_") + way.name);
        ASSERT_EQ(got.size(), want.size());
        int differing = 0, worst = 0, firstX = -1, firstY = -1;
        for (size_t i = 0; i < got.size(); ++i) {
            const int d = std::abs(int(got[i]) - int(want[i]));
            worst = std::max(worst, d);
            if (d > 2 && differing++ == 0) firstX = int(i / 4) % m_width, firstY = int(i / 4) / m_width;
        }
        EXPECT_EQ(differing, 0) << "channel values differing by more than 2 (worst " << worst
                                << ", first at window pixel " << firstX << "," << firstY << ")";
    }
}

}  // namespace
}  // namespace render_test

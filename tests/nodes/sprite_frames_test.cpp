/*
 * Checks how sprite sheets and images are loaded, looked up and let go again by the frame cache
 * and the texture cache. Tests write small property lists and PNG files into the temporary folder,
 * load them through the cache singletons and compare the frames or the log lines that result. The
 * later tests are about ownership: a frame keeps its texture in use and a sprite keeps its frame,
 * so what a purge removes depends on who still holds a reference.
 */
#include <gtest/gtest.h>

#include "engine/base/release_pool.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"
#include "tests/nodes/nodes_fixture.h"
#include "tests/support/log_capture.h"

namespace nodes_test {
namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::TextureCache;
using engine::Vec2;

// A 64 x 64 atlas with a plain frame, one turned a quarter clockwise and one trimmed.
const char* kSheetFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>frame</key><string>{{0,0},{10,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{10,20}}</string>
      <key>sourceSize</key><string>{10,20}</string></dict>
    <key>rotated.png</key><dict>
      <key>frame</key><string>{{10,0},{12,8}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{12,8}}</string>
      <key>sourceSize</key><string>{12,8}</string></dict>
    <key>trimmed.png</key><dict>
      <key>frame</key><string>{{30,0},{6,4}}</string><key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{5,2},{6,4}}</string>
      <key>sourceSize</key><string>{14,6}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>atlas.png</string><key>size</key><string>{64,64}</string></dict>
</dict></plist>)";

// The oldest layout gives each number its own key and names no texture, so the image is looked up
// under the list's own name: old.plist needs old.png. The original width is negative on purpose;
// the reader has to give 14, not -14.
const char* kSheetFormat0 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>old.png</key><dict>
      <key>x</key><integer>4</integer><key>y</key><integer>8</integer>
      <key>width</key><integer>6</integer><key>height</key><integer>4</integer>
      <key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>
      <key>originalWidth</key><integer>-14</integer><key>originalHeight</key><integer>6</integer></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>0</integer></dict>
</dict></plist>)";

// Describes the same picture as the format 0 sheet, but with rectangles and sizes as strings. The
// rotated key is set to true to show that it is ignored in this format.
const char* kSheetFormat1 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>one.png</key><dict>
      <key>frame</key><string>{{4,8},{6,4}}</string><key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{14,6}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>1</integer></dict>
</dict></plist>)";

// The list names its texture as plain atlas.png although both files lie in sheets/, so loading it
// also needs the image to be looked for beside the list.
class SpriteFramesTest : public NodesTest {
  protected:
    void SetUp() override {
        NodesTest::SetUp();
        writePng("sheets/atlas.png", 64, 64);
        writeFile("sheets/atlas.plist", kSheetFormat2);
    }
};

// What a loaded frame should report. The rectangle keeps the picture's upright size even when the
// atlas holds it turned, so a turned 12 x 8 frame is still listed as 12 x 8.
struct FrameCase {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
};

// The trimmed frame shows what the offset means: the distance from the middle of the original
// picture to the middle of the kept part, with y upwards. The kept 6 x 4 part starts at (5, 2)
// from the top-left of a 14 x 6 picture, so x is 5 + 3 - 7 = 1 and y is 3 - (2 + 2) = -1.
TEST_F(SpriteFramesTest, ReadsPlainRotatedAndTrimmedFramesOfFormat2) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/atlas.plist");
    const FrameCase cases[] = {
        {"plain.png", {0, 0, 10, 20}, false, {0, 0}, {10, 20}},
        {"rotated.png", {10, 0, 12, 8}, true, {0, 0}, {12, 8}},
        {"trimmed.png", {30, 0, 6, 4}, false, {1, -1}, {14, 6}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(c.name);
        // A fatal check, since the lines after it use the pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRect(), c.rect);
        EXPECT_EQ(f->isRotated(), c.rotated);
        EXPECT_EQ(f->getOffset(), c.offset);
        EXPECT_EQ(f->getOriginalSize(), c.original);
        EXPECT_EQ(f->getTexture()->getPixelsWide(), 64);
    }
}

TEST_F(SpriteFramesTest, OlderFormatsGiveTheSameFrame) {
    writePng("old.png", 32, 32);
    writeFile("old.plist", kSheetFormat0);
    writePng("one.png", 32, 32);
    writeFile("one.plist", kSheetFormat1);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("old.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("one.plist");
    for (const char* name : {"old.png", "one.png"}) {
        SCOPED_TRACE(name);
        engine::SpriteFrame* f = SpriteFrameCache::getInstance()->findSpriteFrame(name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRect(), (Rect{4, 8, 6, 4}));
        EXPECT_EQ(f->getOffset(), (Vec2{1, -1}));
        EXPECT_EQ(f->getOriginalSize(), (Size{14, 6}));
        // Format 1 has no rotation, whatever the entry says.
        EXPECT_FALSE(f->isRotated());
    }
}

TEST_F(SpriteFramesTest, RotatedFrameMapsItsCornersOntoTheTurnedRegion) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/atlas.plist");
    engine::SpriteFrame* f = SpriteFrameCache::getInstance()->findSpriteFrame("rotated.png");
    ASSERT_NE(f, nullptr);
    // The picture is 12 x 8; in the atlas it covers 8 x 12 pixels from (10, 0).
    EXPECT_EQ(f->uvAt(0, 0), (Vec2{18.f / 64, 0.f}));         // its top-left: the region's top-right
    // Points are measured from the picture's top-left with y downwards. A point (x, y) lands on
    // atlas pixel (10 + 8 - y, x), which is then divided by the texture's 64: (0, 8) gives (10, 0)
    // and (12, 8) gives (10, 12).
    EXPECT_EQ(f->uvAt(0, 8), (Vec2{10.f / 64, 0.f}));         // bottom-left: top-left
    EXPECT_EQ(f->uvAt(12, 0), (Vec2{18.f / 64, 12.f / 64}));  // top-right: bottom-right
    EXPECT_EQ(f->uvAt(12, 8), (Vec2{10.f / 64, 12.f / 64}));  // bottom-right: bottom-left
}

TEST_F(SpriteFramesTest, MissingSheetFrameAndImageLogAndGiveNothing) {
    testing_support::LogCapture logs;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nothing.plist");
    EXPECT_EQ(SpriteFrameCache::getInstance()->count(), 0u);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(logs.count("\"ghost.png\" not found"), 1);
    // Lines from the sheet and frame lookups are dropped here, so the count below covers the
    // missing image alone: exactly one line.
    logs.clear();
    EXPECT_EQ(TextureCache::getInstance()->addImage("ghost.png"), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
    // Both ways of creating a sprite return null when the picture is missing, not an empty sprite,
    // so callers have to check the result.
    EXPECT_EQ(engine::Sprite::create("ghost.png"), nullptr);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("ghost.png"), nullptr);
}

TEST_F(SpriteFramesTest, SheetWithoutItsTextureAddsNoFrames) {
    // This sheet names no texture and no lonely.png is written, so the frame is dropped as a whole
    // instead of being kept without a picture.
    writeFile("lonely.plist", kSheetFormat0);
    testing_support::LogCapture logs;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lonely.plist");
    EXPECT_EQ(SpriteFrameCache::getInstance()->findSpriteFrame("old.png"), nullptr);
    EXPECT_TRUE(logs.contains("lonely.png"));
}

// Frames a damaged list gives that no picture can be cut from: each is skipped with one line
// naming it, and the sound frames of the same list are still kept.
TEST_F(SpriteFramesTest, FramesOutsideTheTextureOrNotFiniteAreSkippedWithALine) {
    struct Case {
        const char* frame;  // the "frame" string of a format 2 entry over the 64 x 64 atlas
        bool rotated;
        const char* line;
    };
    // A rectangle is outside when position plus size passes 64, as in 60 + 10 = 70, or when it
    // starts below 0. The turned case would fit upright, since 50 + 10 = 60, but turned it reaches
    // down to 50 + 20 = 70. 1e30 is still a finite number and so counts as outside, while 1e999 is
    // too large to represent and becomes infinite.
    const Case cases[] = {
        {"{{60,0},{10,10}}", false, "lies outside its 64 x 64 texture"},
        {"{{0,60},{10,10}}", false, "lies outside its 64 x 64 texture"},
        {"{{-1,0},{10,10}}", false, "lies outside its 64 x 64 texture"},
        {"{{0,50},{20,10}}", true, "lies outside its 64 x 64 texture"},  // turned: covers 10 x 20
        {"{{0,0},{1e30,10}}", false, "lies outside its 64 x 64 texture"},
        {"{{-nan,0},{10,10}}", false, "has a number that is not finite"},
        {"{{0,0},{1e999,10}}", false, "has a number that is not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Each case needs an empty cache: a good.png left from the case before would pass the
        // check below even if this list had been thrown away whole.
        engine::SpriteFrameCache::destroyInstance();
        // The entries have just a rectangle and a rotation flag, so offset and original size may
        // be left out. The good frame covers the full 64 x 64, which shows that touching the
        // texture's edge is still allowed.
        const std::string list = std::string(R"(<?xml version="1.0"?><plist version="1.0"><dict>
          <key>frames</key><dict>
            <key>bad.png</key><dict><key>frame</key><string>)") +
                                 c.frame + "</string><key>rotated</key>" +
                                 (c.rotated ? "<true/>" : "<false/>") +
                                 R"(</dict>
            <key>good.png</key><dict><key>frame</key><string>{{0,0},{64,64}}</string></dict></dict>
          <key>metadata</key><dict><key>format</key><integer>2</integer>
            <key>textureFileName</key><string>atlas.png</string></dict></dict></plist>)";
        writeFile("sheets/damaged.plist", list);
        // Created anew for each case, so the counts below start from zero.
        testing_support::LogCapture logs;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/damaged.plist");
        EXPECT_EQ(SpriteFrameCache::getInstance()->findSpriteFrame("bad.png"), nullptr);
        EXPECT_NE(SpriteFrameCache::getInstance()->findSpriteFrame("good.png"), nullptr);
        // The lookup of bad.png a few lines up must not log the name as well, or this count would
        // be 2.
        EXPECT_EQ(logs.count("\"bad.png\""), 1);
        EXPECT_EQ(logs.count(c.line), 1);
    }
}

TEST_F(SpriteFramesTest, RemovingASheetThenUnusedTexturesFreesItsTexture) {
    auto* frames = SpriteFrameCache::getInstance();
    auto* textures = TextureCache::getInstance();
    frames->addSpriteFramesWithFile("sheets/atlas.plist");
    // Loading can leave references waiting in the release pool. Draining it leaves the frames as
    // the texture's users, so the later purge depends on them alone.
    engine::ReleasePool::instance().drain();
    ASSERT_EQ(textures->count(), 1u);

    // Frames go first and textures second: while a frame still refers to the texture,
    // removeUnusedTextures() would keep it.
    frames->removeSpriteFramesFromFile("sheets/atlas.plist");
    EXPECT_EQ(frames->findSpriteFrame("plain.png"), nullptr);
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("sheets/atlas.plist"));
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->count(), 0u);

    // Added again it is read again.
    frames->addSpriteFramesWithFile("sheets/atlas.plist");
    EXPECT_NE(frames->findSpriteFrame("plain.png"), nullptr);
}

// Two sheets naming the same frame (the match's in-hand racket and the shop's racket): the sheet
// loaded first keeps the name, and removing the second sheet leaves the first one's frame alone.
TEST_F(SpriteFramesTest, AFrameNameAlreadyLoadedKeepsTheFirstSheetsPicture) {
    writePng("sheets/other.png", 32, 32);
    std::string other = kSheetFormat2;
    // The first match is the texture's file name, as the frames are called plain, rotated and
    // trimmed; 9 is the length of "atlas.png". The new sheet therefore has the same frame names
    // over a different image.
    other.replace(other.find("atlas.png"), 9, "other.png");
    writeFile("sheets/other.plist", other);
    auto* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("sheets/atlas.plist");
    frames->addSpriteFramesWithFile("sheets/other.plist");
    ASSERT_NE(frames->findSpriteFrame("plain.png"), nullptr);
    // The width tells the two pictures apart: 64 for the first sheet's atlas, 32 for the other
    // one.
    EXPECT_EQ(frames->findSpriteFrame("plain.png")->getTexture()->getPixelsWide(), 64);
    frames->removeSpriteFramesFromFile("sheets/other.plist");
    ASSERT_NE(frames->findSpriteFrame("plain.png"), nullptr);
    EXPECT_EQ(frames->findSpriteFrame("plain.png")->getTexture()->getPixelsWide(), 64);
    // Removing the sheet that owns the name does take the frame away; it does not fall back to the
    // other sheet's picture.
    frames->removeSpriteFramesFromFile("sheets/atlas.plist");
    EXPECT_EQ(frames->findSpriteFrame("plain.png"), nullptr);
}

TEST_F(SpriteFramesTest, UnusedFramesGoButShownOnesStay) {
    auto* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("sheets/atlas.plist");
    // The sprite needs an owner here because the drain on the next line would otherwise release
    // it, and trimmed.png would then count as unused like the rest.
    engine::RefPtr<engine::Sprite> shown(engine::Sprite::createWithSpriteFrameName("trimmed.png"));
    engine::ReleasePool::instance().drain();

    frames->removeUnusedSpriteFrames();
    EXPECT_EQ(frames->findSpriteFrame("plain.png"), nullptr);
    EXPECT_NE(frames->findSpriteFrame("trimmed.png"), nullptr);
    // The texture is still used by the sprite's frame.
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->count(), 1u);

    // Unlike the purge of unused frames, this empties the cache even of frames on show. The
    // sprite's own reference keeps its frame and texture alive.
    frames->removeSpriteFrames();
    EXPECT_EQ(frames->count(), 0u);
    EXPECT_NE(shown->getTexture(), nullptr);
}

TEST_F(SpriteFramesTest, TextureCacheFindsByNameOrFullPathAndPurges) {
    auto* textures = TextureCache::getInstance();
    engine::Texture2D* t = textures->addImage("sheets/atlas.png");
    ASSERT_NE(t, nullptr);
    // The same pointer has to come back, so a second request shares the loaded texture instead of
    // reading the file again.
    EXPECT_EQ(textures->addImage("sheets/atlas.png"), t);
    EXPECT_EQ(textures->textureForKey("sheets/atlas.png"), t);
    EXPECT_EQ(textures->textureForKey(path("sheets/atlas.png")), t);
    EXPECT_EQ(t->getContentSize(), (Size{64, 64}));

    // Taken before the purge, because the plain pointer alone would not keep the texture alive
    // once the cache lets go of it.
    engine::RefPtr<engine::Texture2D> held(t);
    textures->removeAllTextures();
    EXPECT_EQ(textures->count(), 0u);
    EXPECT_EQ(held->getPixelsHigh(), 64);  // users keep theirs

    // The cache was just emptied, so the image has to be loaded again before removal by name can
    // be tried on it.
    textures->addImage("sheets/atlas.png");
    textures->removeTextureForKey("sheets/atlas.png");
    EXPECT_EQ(textures->textureForKey("sheets/atlas.png"), nullptr);
}

}  // namespace
}  // namespace nodes_test

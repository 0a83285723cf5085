/*
 * Checks how sprites and animations are made from picture names, and how a sprite is greyed out
 * and restored. Each test first plants its pictures with addFrame, which fills the sprite-frame
 * cache, or addImage, which writes a PNG file, and then calls AxGameUtils. Different sizes or
 * compared pointers tell which source a result came from. The captured log serves to check
 * messages that should or should not appear.
 */
#include <gtest/gtest.h>

#include "SDK/Cores/AxGameUtils.h"
#include "engine/actions/animate.h"
#include "engine/actions/animation.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/shader_cache.h"
#include "tests/uikit/uikit_fixture.h"

namespace {

using engine::Size;
using engine::Sprite;

class SpriteFactory : public uikit_test::UiKitFixture {};

// One name is given to both a 10 x 20 frame and a 30 x 40 file, so the size of the sprite shows
// which one won.
TEST_F(SpriteFactory, PrefersASheetFrameThenACachedTextureThenTheFile) {
    addFrame("same.png", 10, 20);
    addImage("same.png", 30, 40);
    Sprite* fromFrame = AxGameUtils::createSprite("same.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), (Size{10, 20}));

    addImage("cached.png", 50, 60);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("cached.png");
    ASSERT_NE(texture, nullptr);
    Sprite* fromTexture = AxGameUtils::createSprite(std::string("cached.png"));
    ASSERT_NE(fromTexture, nullptr);
    // Comparing pointers shows that the sprite draws with the very texture already in the cache,
    // not with a second copy of the picture.
    EXPECT_EQ(fromTexture->getTexture(), texture);

    addImage("file.png", 70, 80);
    Sprite* fromFile = AxGameUtils::createSprite("file.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), (Size{70, 80}));
}

TEST_F(SpriteFactory, NoPictureGivesNoSprite) {
    EXPECT_EQ(AxGameUtils::createSprite("missing.png"), nullptr);
    // The cast selects the overload taking a C string. A null name is reported in the log, and the
    // call still returns null instead of stopping the program.
    EXPECT_EQ(AxGameUtils::createSprite(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_TRUE(m_log.contains("Assert failed: createSprite is param is null"));
}

TEST_F(SpriteFactory, ComposesAForegroundOnItsBackground) {
    addFrame("bg.png", 100, 50);
    addFrame("icon.png", 10, 10);
    Sprite* back = AxGameUtils::createSprite("bg.png", "icon.png", engine::Vec2{25, 30});
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->getChildrenCount(), 1u);
    EXPECT_EQ(back->getChildren()[0]->getPosition(), (engine::Vec2{25, 30}));
    EXPECT_EQ(back->getChildren()[0]->getContentSize(), (Size{10, 10}));
    // A missing foreground still gives the background.
    Sprite* alone = AxGameUtils::createSprite(std::string("bg.png"), std::string("none.png"), {});
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getChildrenCount(), 0u);
}

TEST_F(SpriteFactory, AnimationsUseNumberedFramesInOrder) {
    // The names run from effect0000.png to effect0014.png; numbers below 10 get an extra zero to
    // keep two digits after the prefix.
    for (int i = 0; i < 15; ++i)
        addFrame("effect00" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png", 8, 8);
    // Starting at 3 with a count of 4 must pick effect0003.png to effect0006.png. At 0.1 seconds a
    // frame they last 0.4 seconds.
    engine::Animate* animate = AxGameUtils::createAnimate("effect00", 3, 4, 0.1f, true);
    ASSERT_NE(animate, nullptr);
    engine::Animation* animation = animate->getAnimation();
    ASSERT_EQ(animation->getFrames().size(), 4u);
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "effect000" + std::to_string(3 + i) + ".png";
        // The frames are compared by pointer with the cached ones, so a wrong number or a wrong
        // order fails here.
        EXPECT_EQ(animation->getFrames()[i].spriteFrame.get(), cache->findSpriteFrame(name)) << name;
    }
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
    EXPECT_TRUE(animation->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
}

TEST_F(SpriteFactory, AnAnimationOfNoFramesIsEmptyAndHarmless) {
    addFrame("base.png", 8, 8);
    // A count of zero still gives an animation object, with an empty frame list. Running it must
    // neither index into that list nor change the sprite's picture, which stays 8 x 8.
    engine::Animate* animate = AxGameUtils::createAnimate("effect00", 0, 0, 0.1f, false);
    ASSERT_NE(animate, nullptr);
    EXPECT_TRUE(animate->getAnimation()->getFrames().empty());
    Sprite* sprite = AxGameUtils::createSprite("base.png");
    scene()->addChild(sprite);
    sprite->runAction(animate);
    step(3);
    EXPECT_EQ(sprite->getContentSize(), (Size{8, 8}));
}

TEST_F(SpriteFactory, GreyOutSwitchesTheProgramAndBack) {
    addFrame("locked.png", 8, 8);
    Sprite* sprite = AxGameUtils::createSprite("locked.png");
    AxGameUtils::addGray(sprite);
    EXPECT_STREQ(sprite->getProgramName(), "ShaderPositionTextureGray");
    engine::ShaderProgram* grey = engine::ShaderCache::getInstance()->getProgram("ShaderPositionTextureGray");
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->isLinked());
    const auto& bindings = grey->getAttributeBindings();
    // Gives -1 for an attribute without a binding, so a missing one cannot be mistaken for slot 0.
    auto indexOf = [&](const std::string& attribute) {
        for (const auto& [name, index] : bindings)
            if (name == attribute) return static_cast<int>(index);
        return -1;
    };
    EXPECT_EQ(indexOf("a_position"), 0);
    EXPECT_EQ(indexOf("a_color"), 1);
    EXPECT_EQ(indexOf("a_texCoord"), 2);
    AxGameUtils::removeGray(sprite);
    // Removing the grey must bring back the ordinary textured and coloured program by name.
    EXPECT_STREQ(sprite->getProgramName(), "ShaderPositionTextureColor");
    AxGameUtils::addGray(nullptr);  // harmless
    EXPECT_FALSE(m_log.contains("OpenGL error"));
}

}  // namespace

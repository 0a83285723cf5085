/*
 * Checks when an Animate action changes the frame a sprite shows, how long it lasts and what it
 * leaves behind when it ends or is stopped. The fixture cuts a 40 by 10 strip into four frames:
 * the first three make up the animations and the last is the sprite's own, so index 3 means that
 * no animation frame is on show. Each test starts an action, steps whole ticks and reads the index
 * back.
 */
#include <gtest/gtest.h>

#include "engine/actions/animate.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/texture_cache.h"
#include "tests/nodes/nodes_fixture.h"

namespace nodes_test {
namespace {

using engine::Animate;
using engine::Animation;
using engine::Rect;
using engine::SpriteFrame;

class AnimationTest : public NodesTest {
  protected:
    void SetUp() override {
        NodesTest::SetUp();
        writePng("strip.png", 40, 10);
        engine::Texture2D* t = engine::TextureCache::getInstance()->addImage("strip.png");
        for (int i = 0; i < 4; ++i)
            m_frames.emplace_back(SpriteFrame::createWithTexture(t, Rect{10.f * i, 0, 10, 10}));
        m_scene = runScene();
        m_sprite = engine::Sprite::createWithSpriteFrame(m_frames[3].get());
        m_scene->addChild(m_sprite);
    }

    // Index of the frame the sprite shows (-1: none of ours).
    int shown() const {
        for (size_t i = 0; i < m_frames.size(); ++i)
            if (m_sprite->isFrameDisplayed(m_frames[i].get())) return static_cast<int>(i);
        return -1;
    }

    Animation* animation(float delay, unsigned loops, bool restore) {
        Animation* a = Animation::createWithSpriteFrames(
            {m_frames[0].get(), m_frames[1].get(), m_frames[2].get()}, delay, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }

    // Held by reference for the whole test, because shown() compares the sprite against these same
    // frames after an action has ended.
    std::vector<engine::RefPtr<SpriteFrame>> m_frames;
    engine::Scene* m_scene = nullptr;
    engine::Sprite* m_sprite = nullptr;
};

TEST_F(AnimationTest, EachFrameComesUpOnTheTickItsTimeArrives) {
    // 0.1 s a frame at 60 ticks a second: frames change after 6 and 12 ticks, the action ends at 18.
    Animate* animate = Animate::create(animation(0.1f, 1, false));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    m_sprite->runAction(animate);
    const std::pair<int, int> expected[] = {{1, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {18, 2}};
    int tick = 0;
    // The ticks are totals since the action started, so the loop steps only the difference: 1,
    // then 4 more to reach 5, then 1 more to reach 6.
    for (auto [at, frame] : expected) {
        while (tick < at) {
            step();
            ++tick;
        }
        EXPECT_EQ(shown(), frame) << "after tick " << at;
    }
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, RestoresTheOriginalFrameWhenAsked) {
    struct Case {
        bool restore;
        int after;
    } cases[] = {{true, 3}, {false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restore);
        // Makes frame 3 the original again for each case, as the action restores whatever was
        // showing when it started.
        m_sprite->setDisplayFrame(m_frames[3].get());
        m_sprite->runAction(Animate::create(animation(0.05f, 1, c.restore)));
        step(3);
        EXPECT_NE(shown(), 3);
        // Three frames of 0.05 s end after 9 ticks, so 23 ticks in all are well past the end.
        step(20);
        EXPECT_EQ(shown(), c.after);
    }
}

TEST_F(AnimationTest, StoppingMidwayAlsoRestores) {
    engine::Action* a = m_sprite->runAction(Animate::create(animation(0.1f, 1, true)));
    // 7 ticks are about 0.117 s, inside the second frame and well before the end at 0.3 s.
    step(7);
    EXPECT_EQ(shown(), 1);
    m_sprite->stopAction(a);
    EXPECT_EQ(shown(), 3);
}

TEST_F(AnimationTest, LoopsReplayTheFrames) {
    Animate* animate = Animate::create(animation(0.1f, 2, false));
    // Two loops of three frames at 0.1 s each.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    m_sprite->runAction(animate);
    step(12);
    EXPECT_EQ(shown(), 2);
    step(6);  // 0.3 s: second round starts
    EXPECT_EQ(shown(), 0);
    step(6);
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimationTest, EmptyAnimationLastsNothingAndLeavesTheSprite) {
    Animation* empty = Animation::create();
    empty->setDelayPerUnit(0.1f);
    // The duration is units times delay, and with no frames there are no units, whatever the
    // delay.
    EXPECT_FLOAT_EQ(empty->getDuration(), 0.f);
    m_sprite->runAction(Animate::create(empty));
    step(2);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, DelayUnitsStretchSingleFrames) {
    Animation* a = Animation::create();
    a->addSpriteFrame(m_frames[0].get(), 1.f);
    a->addSpriteFrame(m_frames[1].get(), 3.f);
    a->addSpriteFrame(m_frames[2].get(), 1.f);
    a->setDelayPerUnit(0.05f);
    // 1 + 3 + 1 units of 0.05 s. The middle frame shows from 0.05 s to 0.2 s, which is from tick 3
    // until tick 12 brings up the last one.
    EXPECT_FLOAT_EQ(a->getDuration(), 0.25f);
    m_sprite->runAction(Animate::create(a));
    step(3);  // 0.05 s
    EXPECT_EQ(shown(), 1);
    step(8);  // 0.183 s
    EXPECT_EQ(shown(), 1);
    step(1);  // 0.2 s
    EXPECT_EQ(shown(), 2);
}

}  // namespace
}  // namespace nodes_test

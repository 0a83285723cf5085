#include <cstdlib>
#include <functional>
#include <string>

#include "Objects/AxGameBanana.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxMatchRandom.h"
#include "engine/nodes/sprite.h"
#include "tests/support/court_world.h"

namespace {

using testing_support::CourtWorld;

class SkillsTest : public CourtWorld {
  protected:
    void SetUp() override {
        // Skills throw and drop things at random places: every test starts from the sequence a fresh
        // program has, whichever tests ran before it.
        std::srand(1);
        CourtWorld::SetUp();
        m_p = addPlayer(true);
        ASSERT_NE(m_p, nullptr);
        step(60);
    }
    void seconds(float s) { step(int(s * 60.f + 0.5f)); }
    AxMatchRandom m_random{1};  // the bananas' throws
    // Nothing of any skill is left on the player.
    void expectClear() const {
        EXPECT_EQ(m_p->getEffect(), nullptr);
        EXPECT_FALSE(m_p->isFrozen());
        EXPECT_FALSE(m_p->getHandReverse());
        EXPECT_FLOAT_EQ(m_p->getSpeedFactor(), 1.f);
        EXPECT_EQ(m_p->getDizzyStars(), nullptr);
        EXPECT_EQ(m_p->getQuestion(), nullptr);
        EXPECT_FALSE(m_p->isColourChanged());
    }
    AxGamePlayer* m_p = nullptr;
};

struct SkillCase {
    const char* name;
    void (AxGamePlayer::*strike)();
    std::function<bool(const AxGamePlayer&)> lasting;  // the skill's change is on
    float ends;                                        // seconds after the strike
};

TEST_F(SkillsTest, EachSkillLastsItsTimeAndThenLeavesNothingBehind) {
    const SkillCase cases[] = {
        {"fist", &AxGamePlayer::fist, [](const AxGamePlayer& p) { return p.getEffect() != nullptr; }, 1.5f},
        {"accelerate", &AxGamePlayer::accelerate,
         [](const AxGamePlayer& p) { return p.getSpeedFactor() == 1.5f; }, 9.1f},
        {"fog", &AxGamePlayer::fog, [](const AxGamePlayer& p) { return p.getSpeedFactor() == 0.5f; }, 5.2f},
        {"magic", &AxGamePlayer::magic, [](const AxGamePlayer& p) { return p.isFrozen(); }, 4.85f},
        {"vampire", &AxGamePlayer::vampire, [](const AxGamePlayer& p) { return p.getHandReverse(); }, 7.25f},
        {"scientist", &AxGamePlayer::scientist,
         [](const AxGamePlayer& p) { return p.getEffect() != nullptr; }, 5.1f},
        {"amazon", &AxGamePlayer::amazon, [](const AxGamePlayer& p) { return p.isFrozen(); }, 7.4f},
        {"assassin", &AxGamePlayer::assassin,
         [](const AxGamePlayer& p) { return p.getSpeedFactor() == 0.4f; }, 6.95f},
        {"ice", &AxGamePlayer::ice, [](const AxGamePlayer& p) { return p.getSpeedFactor() == 0.4f; }, 7.2f},
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_p->setKickOffReady();
        std::invoke(c.strike, m_p);
        EXPECT_TRUE(c.lasting(*m_p));
        seconds(c.ends - 0.1f);
        EXPECT_TRUE(c.lasting(*m_p));
        seconds(0.2f);
        EXPECT_FALSE(c.lasting(*m_p));
        expectClear();
    }
}

TEST_F(SkillsTest, ASecondEffectWhileOneRunsIsIgnored) {
    m_p->ice();
    engine::Node* iceEffect = m_p->getEffect();
    m_p->fog();
    EXPECT_EQ(m_p->getEffect(), iceEffect);
    EXPECT_FLOAT_EQ(m_p->getSpeedFactor(), 0.4f);
}

TEST_F(SkillsTest, MagicsStarsComeAtItsEndAndAreGoneWhenItEnds) {
    m_p->magic();
    seconds(2.8f);
    EXPECT_EQ(m_p->getDizzyStars(), nullptr);
    seconds(0.1f);
    EXPECT_NE(m_p->getDizzyStars(), nullptr);
    seconds(2.0f);  // 4.9 s: the skill's own end removed the stars before their 5.1 s were up
    expectClear();
}

TEST_F(SkillsTest, AFrozenPlayerCannotWalkButCanStillJump) {
    m_p->amazon();
    const float x = m_p->getViewNode()->getPositionX();
    m_p->moveRight(1.f / 60.f, 0.f, false);
    step();
    EXPECT_FLOAT_EQ(m_p->getViewNode()->getPositionX(), x);
    m_p->jump();
    step(10);
    EXPECT_TRUE(m_p->isInAir());
    EXPECT_GT(m_p->getViewNode()->getPositionY(), 200.f);
}

TEST_F(SkillsTest, TheAssassinsTintColoursEveryPartButNotTheBodySprite) {
    m_p->assassin();
    seconds(2.f);
    EXPECT_EQ(m_p->getViewNode()->getColor(), (engine::Color3B{255, 255, 255}));
    for (int tag : {AxGamePlayer::kHead, AxGamePlayer::kHat, AxGamePlayer::kHandRight, AxGamePlayer::kRacket})
        EXPECT_EQ(m_p->getPart(tag)->getColor(), (engine::Color3B{0, 0, 200})) << tag;
    seconds(5.f);
    EXPECT_EQ(m_p->getPart(AxGamePlayer::kRacket)->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(SkillsTest, BananasTripThePlayerOnlyOnceTheyHaveLandedAndTheFallClearsBoth) {
    m_p->monkey(m_random);
    // The player waits on the far side, out of every throw's reach, so only the contacts this test
    // gives trip it, wherever the draws land the bananas.
    m_p->setTransform(b2Vec2((width() - 100.f) / gbox2d::PTM_RATIO, m_p->getBody()->GetPosition().y), 0.f);
    // Held here, so a banana the player trips over for real is not read once freed. The second is
    // not: the player must let go of it by itself.
    const engine::RefPtr<AxGameBanana> first(m_p->getBanana(0));
    AxGameBanana* second = m_p->getBanana(1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(m_p->areBananasOut());
    m_p->monkey(m_random);  // a second throw while bananas are out is ignored
    EXPECT_EQ(m_p->getBanana(0), first.get());

    m_p->beginContactWithAxGameBanana(first.get(), nullptr);  // still in the air
    EXPECT_FALSE(m_p->isFrozen());
    seconds(2.5f);
    ASSERT_TRUE(first->isLanded());
    m_p->beginContactWithAxGameBanana(first.get(), nullptr);
    EXPECT_TRUE(m_p->isFrozen());
    EXPECT_NE(m_p->getDizzyStars(), nullptr);
    EXPECT_EQ(m_p->getBanana(0), nullptr);
    EXPECT_EQ(m_p->getBanana(1), second);
    // The dizziness runs out (4.8 s of stars and a 0.3 s fade). By then the second banana has gone by
    // itself (bananas last 6 s): clearing the bananas at the fall's end must not touch a freed one.
    seconds(5.2f);
    EXPECT_FALSE(m_p->isFrozen());
    EXPECT_FALSE(m_p->areBananasOut());
    EXPECT_EQ(m_p->getBanana(1), nullptr);
    expectClear();
}

TEST_F(SkillsTest, BananasNobodyTripsOverGoAfterSixSeconds) {
    m_p->setTransform(b2Vec2((width() - 100.f) / gbox2d::PTM_RATIO, m_p->getBody()->GetPosition().y), 0.f);
    m_p->monkey(m_random);
    const engine::RefPtr<AxGameBanana> banana(m_p->getBanana(0));
    ASSERT_TRUE(banana);
    step(60 * 6 - 6);
    EXPECT_TRUE(banana->active());
    step(10);
    EXPECT_FALSE(banana->active());
    EXPECT_FALSE(banana->getViewNode()->isVisible());
    // Gone by themselves, they still block another throw until the fall or the serve clears them.
    EXPECT_TRUE(m_p->areBananasOut());
}

TEST_F(SkillsTest, TheNextServeClearsEveryEffect) {
    m_p->vampire();
    seconds(3.f);
    ASSERT_NE(m_p->getQuestion(), nullptr);
    m_p->setKickOffReady();
    expectClear();
    m_p->monkey(m_random);
    m_p->setKickOffReady();
    EXPECT_EQ(m_p->getBanana(0), nullptr);
    EXPECT_FALSE(m_p->areBananasOut());
    m_p->javelin();
    EXPECT_NE(m_p->getJavelin(), nullptr);
    seconds(3.1f);
    EXPECT_EQ(m_p->getJavelin(), nullptr);
}

}  // namespace

// The court objects in a small world: the wall's four bodies, the net's shake and sound, bananas and
// the side walls, props, the tomb's and javelin's ends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Objects/AxGameBanana.h"
#include "Objects/AxGameJavelin.h"
#include "Objects/AxGameNet.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameProp.h"
#include "Objects/AxGameRacket.h"
#include "Objects/AxGameTomb.h"
#include "Objects/AxGameWall.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture2d.h"
#include "engine/platform/recording_audio_engine.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/court_world.h"

namespace physics_test {
namespace {

using gbox2d::GB2Node;

class CourtTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The audio manager is shared by the whole program; dropping it here and in TearDown()
        // keeps one test's state out of the next.
        AxAudioManager::releaseInstance();
        loadGameShapes();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step();
        // The strip is 256 wide and a frame takes 4, so 64 distinct frames fit. The busiest test
        // here, the tomb's, uses 29.
        static const uint8_t pixels[256 * 4 * 4] = {};
        m_texture = engine::Texture2D::createWithPixels(pixels, 256, 4);
        const char* frames[] = {"BallNet0001.png",    "BallNet0002.png",    "BallNet0003.png",
                                "BallNet0004.png",    "BallNet0005.png",    "BallNet0006.png",
                                "props_bananas1.png", "props_bananas2.png", "tomb0000.png",
                                "effect0600.png",     "javelin.png",        "racket.png"};
        for (const char* name : frames) frame(name);
    }
    void TearDown() override {
        AxAudioManager::releaseInstance();
        PhysicsFixture::TearDown();
    }

    // Finds the frame of that name or makes and caches it. Asking twice gives the same frame,
    // which the comparison in shows() relies on.
    engine::SpriteFrame* frame(const std::string& name) {
        if (auto* f = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name)) return f;
        // A rectangle of its own, so that frames can be told apart.
        auto* f =
            engine::SpriteFrame::createWithTexture(m_texture.get(), engine::Rect(4.f * m_frames++, 0, 4, 4));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(f, name);
        return f;
    }
    // An unknown name gets a fresh frame that no sprite displays, so the answer is then false.
    bool shows(GB2Node* node, const std::string& name) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node->getViewNode());
        return sprite && sprite->isFrameDisplayed(frame(name));
    }
    int netSounds() const {
        auto* audio = dynamic_cast<engine::RecordingAudioEngine*>(engine::AudioEngine::getInstance());
        int n = 0;
        // rfind() with position 0 matches at the start alone, so whatever follows the file name in
        // the logged call doesn't matter; a match adds 1.
        for (const auto& call : audio->calls()) n += call.rfind("playEffect sound/HitNet.ogg", 0) == 0;
        return n;
    }
    // The match's court: the wall moved to (100, 135), gravity off unless a test wants it.
    AxGameWall* court() {
        m_wall = engine::RefPtr<AxGameWall>(AxGameWall::create());
        m_wall->release();  // create() gave the count to us; the RefPtr keeps one
        // The world uses 32 points to the metre, so the floor's body lands at (3.125, 4.21875).
        m_wall->setViewPosition(engine::Vec2(100.f, 135.f));
        world()->SetGravity(b2Vec2(0.f, 0.f));
        return m_wall.get();
    }
    // The shuttlecock's head as the match builds it: category 1, mask 0xFFFF, group -1.
    NamedNode* head(b2Vec2 p, b2Vec2 v) {
        // The radius is 10 points: 10 / 32 = 0.3125 m.
        auto* n = circleNode("AxGameBall", b2_dynamicBody, p, 0.3125f);
        b2Filter f;
        // Box2D never lets two shapes of the same negative group collide. The head's -1 differs
        // from the side walls' -2, so category and mask decide, and the head hits them.
        f.groupIndex = -1;
        n->getBody()->GetFixtureList()->SetFilterData(f);
        n->setLinearVelocity(v);
        return n;
    }

    engine::Scene* m_scene = nullptr;
    // Number of frames made so far, which is also the next free 4-point slot in the texture.
    int m_frames = 0;
    engine::RefPtr<engine::Texture2D> m_texture;
    // Keeps the wall alive for the test, as it isn't added to the scene.
    engine::RefPtr<AxGameWall> m_wall;
};

// Moving the wall object moves the floor, which is its own body. The expected centres of the side
// walls and the ceiling come from the visible size alone and don't contain (100, 135).
TEST_F(CourtTest, WallBodies) {
    AxGameWall* wall = court();
    const float w = director()->getVisibleSize().width, h = director()->getVisibleSize().height;
    b2Body* floor = wall->getBody();
    EXPECT_EQ(floor->GetPosition(), b2Vec2(100.f / 32.f, 135.f / 32.f));
    struct Case {
        const char* what;
        b2Body* body;
        b2Vec2 centre;  // points
        float halfWidth, halfHeight, restitution;
        int16 group;
        bool hasObject;
    };
    // The side walls differ from the other two by their bounce and by group -2, which lets shapes
    // of that same group through.
    const Case cases[] = {
        {"floor", floor, {100.f, 135.f}, w, 40.f, 0.f, 0, true},
        {"left wall", wall->getLeftWall(), {w / 2 - 485.f, 0.f}, 30.f, 2 * h, 0.5f, -2, false},
        {"right wall", wall->getRightWall(), {w / 2 + 485.f, 0.f}, 30.f, 2 * h, 0.5f, -2, false},
        {"ceiling", wall->getCeiling(), {w / 2, 2 * h}, w / 2, 30.f, 0.f, 0, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.body, nullptr) << c.what;
        EXPECT_EQ(c.body->GetType(), b2_staticBody) << c.what;
        const b2Fixture* f = c.body->GetFixtureList();
        ASSERT_NE(f, nullptr) << c.what;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, c.body->GetTransform(), 0);
        EXPECT_NEAR(box.GetCenter().x * 32.f, c.centre.x, 0.01f) << c.what;
        EXPECT_NEAR(box.GetCenter().y * 32.f, c.centre.y, 0.01f) << c.what;
        // Box2D widens a polygon's bounding box by the polygon radius, 0.01 m on each side, which
        // is 0.01 * 32 = 0.32 points.
        EXPECT_NEAR(box.GetExtents().x * 32.f, c.halfWidth + 0.32f, 0.01f) << c.what;  // plus the skin
        EXPECT_NEAR(box.GetExtents().y * 32.f, c.halfHeight + 0.32f, 0.01f) << c.what;
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f) << c.what;
        EXPECT_FLOAT_EQ(f->GetRestitution(), c.restitution) << c.what;
        EXPECT_EQ(f->GetFilterData().categoryBits, 1) << c.what;
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF) << c.what;
        EXPECT_EQ(f->GetFilterData().groupIndex, c.group) << c.what;
        // A body without an object takes part in no contact dispatch, so touching a side wall or
        // the ceiling calls no handler; touching the floor can.
        EXPECT_EQ(gbox2d::bodyNode(c.body) != nullptr, c.hasObject) << c.what;
    }
    EXPECT_STREQ(wall->nameForObject(), "AxGameWall");
}

// Twice touched within one shake, the net must neither start over nor sound again. The loop of 30
// ticks covers the 18 of the shake and leaves 12 to show that it has come to rest.
TEST_F(CourtTest, NetShakesSixFramesWithOneSoundForTwoTouches) {
    AxGameNet* net = AxGameNet::create("BallNet", "BallNet0001.png");
    ASSERT_NE(net, nullptr);
    m_scene->addChild(net);
    EXPECT_TRUE(net->getBody()->IsFixedRotation());
    EXPECT_EQ(net->getBody()->GetType(), b2_staticBody);

    net->playNetAction();
    std::vector<int> shown;  // the frame number on each tick, 0 while unchanged
    auto current = [&] {
        // Asks for the six pictures in turn and gives the number of the one on show, or 0 if it is
        // none of them.
        for (int i = 6; i >= 1; --i)
            if (shows(net, "BallNet000" + std::to_string(i) + ".png")) return i;
        return 0;
    };
    for (int t = 0; t < 30; ++t) {
        if (t == 6) net->playNetAction();  // 0.1 s later, during the shake
        step();
        // Records changes of picture, not ticks, so the expected list gives the order; the next
        // test checks the timing.
        if (shown.empty() || shown.back() != current()) shown.push_back(current());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(netSounds(), 1);
    EXPECT_EQ(net->getFrameCountdown(), 0);
    // The countdown is back at 0, so this touch counts as a new one, and its sound comes at once,
    // without a step.
    net->playNetAction();  // a later touch shakes again
    EXPECT_EQ(netSounds(), 2);
}

TEST_F(CourtTest, NetFramesComeEveryFiftyMilliseconds) {
    AxGameNet* net = AxGameNet::create("BallNet", "BallNet0001.png");
    m_scene->addChild(net);
    net->playNetAction();
    std::vector<int> changes;
    // At 60 ticks a second, 50 ms is 3 ticks: the six changes fall on ticks 3 to 18. Ticks 19 and
    // 20 show that nothing follows.
    for (int t = 1; t <= 20; ++t) {
        const int before = net->getFrameCountdown();
        step();
        if (net->getFrameCountdown() != before) changes.push_back(t);
    }
    EXPECT_EQ(changes, (std::vector<int>{3, 6, 9, 12, 15, 18}));
}

TEST_F(CourtTest, BananaPassesTheSideWallWhileTheHeadBouncesOff) {
    AxGameWall* wall = court();
    const float wallX = wall->getLeftWall()->GetPosition().x;
    AxGameBanana* banana = AxGameBanana::create();
    m_scene->addChild(banana);
    // Both start 4 m to the right of the wall's centre at the same speed. Their lanes are 3 m
    // apart in height, so they don't disturb each other.
    banana->throwFrom(b2Vec2(wallX + 4.f, 10.f), b2Vec2(-20.f, 0.f));
    NamedNode* ball = head(b2Vec2(wallX + 4.f, 13.f), b2Vec2(-20.f, 0.f));
    tick(30);
    // The wall is 30 / 32 = 0.9375 m to either side of its centre, so more than 1 m beyond the
    // centre means out on the far side.
    EXPECT_LT(banana->physicsPosition().x, wallX - 1.f);
    EXPECT_GT(ball->physicsPosition().x, wallX + 0.9375f);
    // It arrives at 20 m/s to the left and leaves at 20 * 0.5 = 10 m/s to the right.
    EXPECT_NEAR(ball->linearVelocity().x, 10.f, 1.f);  // restitution 0.5
    EXPECT_FALSE(banana->isLanded());                  // side walls report nothing
}

// (How long it lies is its thrower's clock: the skills' tests.)
TEST_F(CourtTest, BananaLandsOnTheFloorOnly) {
    court();
    AxGameBanana* banana = AxGameBanana::create();
    m_scene->addChild(banana);
    // The same negative group as the side walls, which is why the banana flies through them.
    EXPECT_EQ(banana->getBody()->GetFixtureList()->GetFilterData().groupIndex, -2);
    EXPECT_FALSE(banana->active()) << "made switched off, until thrown";
    // Up into the ceiling first: no report.
    banana->throwFrom(b2Vec2(17.75f, 38.f), b2Vec2(0.f, 20.f));
    tick(20);
    EXPECT_FALSE(banana->isLanded());
    // The floor's top is at (135 + 40) / 32 = 5.47 m, so from 7 m the banana comes down on it.
    banana->setTransform(b2Vec2(17.75f, 7.f), 0.f);
    banana->setLinearVelocity(b2Vec2(0.f, -20.f));
    tick(20);
    EXPECT_TRUE(banana->isLanded());
}

TEST_F(CourtTest, PropContacts) {
    court();
    // Has to follow court(), which switches gravity off.
    world()->SetGravity(b2Vec2(0.f, -50.f));
    int bananas = 0;
    // The callback holds a reference to the local counter, so it is taken off again before the
    // test ends.
    engine::NotificationCenter::getInstance()->addObserver(m_scene, "BANANAS",
                                                           [&](engine::Ref*) { ++bananas; });
    AxGameProp* prop = AxGameProp::create("props_bananas1", b2_dynamicBody);
    ASSERT_NE(prop, nullptr);
    m_scene->addChild(prop);
    EXPECT_EQ(prop->getPropName(), "props_bananas1");
    EXPECT_EQ(prop->getBody()->GetFixtureList()->GetFilterData().categoryBits, 4);
    prop->setTransform(b2Vec2(17.75f, 7.f), 0.f);
    tick(30);
    // Landing changes the picture but sends no notification; that takes a player.
    EXPECT_TRUE(shows(prop, "props_bananas2.png"));
    EXPECT_EQ(bananas, 0);
    // Handlers are looked up by the other object's name, so a plain circle called AxGamePlayer
    // will do. It starts 2 m above the height the prop fell from and drops onto it.
    NamedNode* player = circleNode("AxGamePlayer", b2_dynamicBody, b2Vec2(17.75f, 9.f), 0.5f);
    (void)player;
    tick(30);
    // At least one, since a bouncing circle can begin contact more than once.
    EXPECT_GE(bananas, 1);
    engine::NotificationCenter::getInstance()->removeAllObservers(m_scene);
}

TEST_F(CourtTest, TombPlaysItsEffectThenGoes) {
    // Names run from effect0600 to effect0614, hence the padding zero below 10.
    for (int i = 0; i < 15; ++i)
        frame("effect06" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
    for (int i = 0; i < 4; ++i) frame("tomb000" + std::to_string(i) + ".png");
    AxGameTomb* tomb = AxGameTomb::create();
    ASSERT_NE(tomb, nullptr);
    m_scene->addChild(tomb);
    // Keeps the tomb object alive once it has left the scene, so its body can still be asked for.
    engine::RefPtr<AxGameTomb> watch(tomb);
    EXPECT_EQ(tomb->getBody()->GetType(), b2_staticBody);
    EXPECT_EQ(tomb->getViewNode()->getAnchorPoint(), engine::Vec2(0.5f, 0.f));
    step(60 + 30 + 3);  // into the tomb's own frames after 1.5 s
    EXPECT_TRUE(shows(tomb, "tomb0000.png") || shows(tomb, "tomb0001.png"));
    // Brings the total to 93 + 255 = 348 ticks, six short of the expected end at 354 ticks (5.9
    // s), so the body must still be there.
    step(60 * 4 + 24 - 3 - 6);
    EXPECT_NE(tomb->getBody(), nullptr);
    // Now 358 ticks, four past the end.
    step(10);
    EXPECT_EQ(tomb->getBody(), nullptr);
}

TEST_F(CourtTest, JavelinAndRacket) {
    AxGameJavelin* javelin = AxGameJavelin::create();
    m_scene->addChild(javelin);
    engine::Node* sprite = javelin->getViewNode();
    // The picture hangs directly in the scene, not under the javelin, so deleting the javelin has
    // to take it out separately.
    EXPECT_EQ(sprite->getParent(), m_scene);
    EXPECT_EQ(javelin->getBody()->GetType(), b2_staticBody);
    engine::RefPtr<AxGameJavelin> watch(javelin);
    // Deletion is put off to the next tick, because Box2D doesn't allow a body to be destroyed
    // while the world is stepping, for example from a contact handler.
    javelin->deleteMe();
    EXPECT_NE(javelin->getBody(), nullptr);  // not before the step
    tick();
    EXPECT_EQ(javelin->getBody(), nullptr);
    EXPECT_EQ(sprite->getParent(), nullptr);

    AxGameRacket* racket = AxGameRacket::create("racket");
    ASSERT_NE(racket, nullptr);
    EXPECT_EQ(racket->getBody()->GetType(), b2_dynamicBody);
    EXPECT_FALSE(racket->isPlayer2());
    EXPECT_FALSE(racket->getSwinging());
    // The anchor comes from the shape data, so that the picture lies over the body's outline.
    EXPECT_EQ(racket->getViewNode()->getAnchorPoint(),
              gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->anchorPointForShape("racket"));
    EXPECT_STREQ(racket->nameForObject(), "AxGameRacket");
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Uses the larger court world because the fall is a change in a real player, which a named circle
// can't show.
class PropOnCourtTest : public testing_support::CourtWorld {};

TEST_F(PropOnCourtTest, APlayerTouchingAPropFalls) {
    AxGamePlayer* player = addPlayer(true);
    step(90);  // onto the floor
    // A player already down at this point would make the last check pass without any contact.
    ASSERT_NE(player->getType(), kPlayerFallen);
    AxGameProp* prop = AxGameProp::create("props_bananas1", b2_dynamicBody);
    ASSERT_NE(prop, nullptr);
    m_scene->addChild(prop);
    // Read after the landing, so the prop drops from 3 m above where the player really stands.
    const b2Vec2 at = player->getBody()->GetWorldCenter();
    prop->setTransform(b2Vec2(at.x, at.y + 3.f), 0.f);
    step(60);
    EXPECT_EQ(player->getType(), kPlayerFallen);
}

}  // namespace
}  // namespace physics_test

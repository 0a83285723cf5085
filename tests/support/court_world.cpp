/*
 * Builds a playable court on top of the engine fixture and takes it down again. SetUp goes from
 * caches and gravity to a running scene, then to the wall, net, shuttle and air, each step using
 * what the earlier ones prepared. The physics engine, shape cache, match data and audio manager
 * are shared instances that would outlive a test, so TearDown drops them before the base fixture
 * resets the engine. Players are added by the test itself, after SetUp.
 */
#include "tests/support/court_world.h"

#include "Data/AxPublicData.h"
#include "Match/AxMatchAir.h"
#include "Objects/AxGameNet.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameWall.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "SDK/Tools/TxBox2d/b2BuoyancyController.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture2d.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/file_utils.h"

namespace testing_support {

using gbox2d::PTM_RATIO;

void CourtWorld::SetUp() {
    EngineFixture::SetUp();
    useRenderer();
    // Shapes left by an earlier test go first, so the court uses only what is loaded here.
    gbox2d::GB2ShapeCache::purgeSharedGB2ShapeCache();
    ASSERT_TRUE(gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(
        SHUTTLEDUEL_SOURCE_DIR "/assets/src/physics/HeroPhysics.plist"));
    world()->SetGravity(b2Vec2(0.f, -50.f));
    loadMatchSheets();
    m_scene = engine::Scene::create();
    director()->runWithScene(m_scene);
    // This frame runs before the wall, net and shuttle exist, so they start the test without
    // having been stepped.
    step();

    m_wall = AxGameWall::create();
    ASSERT_NE(m_wall, nullptr);
    // Positions are written in points and divided by PTM_RATIO to get physics units.
    m_wall->setPhysicsPosition(b2Vec2(100.f / PTM_RATIO, 135.f / PTM_RATIO));
    m_net = AxGameNet::create("BallNet", "BallNet0001.png");
    ASSERT_NE(m_net, nullptr);
    m_net->setPhysicsPosition(b2Vec2(width() / 2 / PTM_RATIO, 196.f / PTM_RATIO));
    m_net->setParent(m_scene);
    // The tail's texture, when the match art is not built: a small white strip.
    if (!engine::FileUtils::getInstance()->isFileExist("shuttlecockeff.png")) {
        static const uint8_t white[8 * 8 * 4] = {255};
        engine::TextureCache::getInstance()->addTexture(engine::Texture2D::createWithPixels(white, 8, 8),
                                                        "shuttlecockeff.png");
    }
    m_ball = AxGameBall::create();
    ASSERT_NE(m_ball, nullptr);
    m_ball->setParent(m_scene, 2000);

    const b2BuoyancyControllerDef air = matchAir();
    m_air = static_cast<b2BuoyancyController*>(
        gbox2d::GB2Engine::sharedInstance()->getControllers()->CreateController(&air));
    // Only the shuttle's body joins the controller, so the buoyancy does not act on players added
    // later.
    m_air->AddBody(m_ball->getBody());

    // These flags live in shared data, so they are set here for a test that starts in mid-rally
    // with no hit under way.
    AxPublicData::instance()->rallyEnded = false;
    AxPublicData::instance()->hitInProgress = false;
}

void CourtWorld::TearDown() {
    // Checked before anything is torn down, so lines logged by the teardown itself do not count.
    m_art.check();
    if (auto* e = gbox2d::GB2Engine::peekInstance()) e->deleteME();
    // A failed ASSERT ends SetUp early but TearDown still runs, so the wall may be null.
    if (m_wall) m_wall->release();
    gbox2d::GB2ShapeCache::purgeSharedGB2ShapeCache();
    AxPublicData::releaseInstance();
    AxAudioManager::releaseInstance();
    EngineFixture::TearDown();
}

void CourtWorld::loadMatchSheets() {
    // What the loading screen puts in the caches before a match, with every character's skill sheet
    // (a test may dress a player as any of them).
    std::vector<std::string> sheets = {"halo0",
                                       "halo1",
                                       "common/en_common",
                                       "gamelayer/gamepause",
                                       "gamelayer/gamelayer",
                                       "gamelayer/smallanims",
                                       "gamelayer/bodyitems"};
    // One sheet per character, skillanim0 to skillanim9.
    for (int character = 0; character < 10; ++character)
        sheets.push_back("skillanims/skillanim" + std::to_string(character));
    for (const std::string& sheet : sheets)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist");
}

AxGamePlayer* CourtWorld::addPlayer(bool isPlayer1) {
    AxGamePlayer* player = AxGamePlayer::create(isPlayer1, isPlayer1 ? "A" : "G");
    if (!player) return nullptr;
    // Half of 1136 is 568, so the players stand at x 268 and 868.
    const float x = isPlayer1 ? width() / 2 - 300 : width() / 2 + 300;
    player->setPhysicsPosition(b2Vec2(x / PTM_RATIO, 350.f / PTM_RATIO));
    player->setParent(m_scene, 999);
    // Player 2's view is flipped horizontally; the body is left alone.
    if (!isPlayer1) player->getViewNode()->setScaleX(-1.f);
    player->getViewNode()->setZOrder(1000);
    return player;
}

b2World* CourtWorld::world() const {
    return gbox2d::GB2Engine::sharedInstance()->getworld();
}

}  // namespace testing_support

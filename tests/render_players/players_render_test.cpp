// Both players in every pose, two heroes in two outfits, player 2 mirrored, a shuttle in flight
// with its tail and the net, on the court: what a player would see of the match's cast.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Data/AxPublicData.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGameNet.h"
#include "Objects/AxGamePlayer.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/gl_view.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/file_utils.h"
#include "tests/support/court_world.h"

namespace {

using gbox2d::PTM_RATIO;

class PlayersRender : public testing_support::CourtWorld {
  protected:
    void SetUp() override {
        engine::GLView::setSharedOpenGLView(&m_view);
        m_view.setFrameSize(1136, 640);
        m_view.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::ShowAll);
        CourtWorld::SetUp();
        director()->setOpenGLView(&m_view);
        m_backend = std::make_unique<engine::SdlBackend>();
        engine::BackendConfig config;
        config.title = "players";
        if (!m_backend->open(config)) m_backend.reset();
        if (m_backend) director()->setRenderer(&m_backend->renderer());
        for (const char* sheet :
             {"gamelayer/bodyitems.plist", "halo0.plist", "halo1.plist", "gamelayer/gamelayer.plist"})
            if (engine::FileUtils::getInstance()->isFileExist(sheet))
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        // The court was built before the sheets were loaded: give the net and the shuttle their pictures.
        m_net->setDisplayFrameNamed("BallNet0001.png");
        m_ball->setDisplayFrameNamed("shuttlecock2.png");
    }
    void TearDown() override {
        CourtWorld::TearDown();
        m_backend.reset();
        engine::GLView::setSharedOpenGLView(nullptr);
    }
    // A player of `hero` wearing item `item` of every type, its sprite placed at (x, y) in `pose`.
    AxGamePlayer* figure(bool isPlayer1, int hero, int item, float x, float y, AxPlayerType pose) {
        AxPublicData* data = AxPublicData::instance();
        for (int type = 0; type < 5; ++type)
            data->setCheckedEquip(isPlayer1, type, type == 4 ? item % 10 : item);
        data->setCheckedEquip(isPlayer1, 5, hero);
        AxGamePlayer* p = addPlayer(isPlayer1);
        p->stopUpdatePhysics();
        p->setActive(false);
        p->getViewNode()->setPosition(x, y);
        p->setType(pose);
        return p;
    }
    engine::GLView m_view;
    std::unique_ptr<engine::SdlBackend> m_backend;
    std::vector<std::pair<AxGamePlayer*, int>> m_advance;
};

TEST_F(PlayersRender, EveryPoseOfTwoHeroesOnTheCourt) {
    if (!m_backend) {
        if (std::getenv("DISPLAY")) FAIL() << "a display is set but no window opened";
        GTEST_SKIP() << "no display";
    }
    if (auto* bg = engine::Sprite::create("gamelayer/axGamelayerbg0.png")) {
        bg->setPosition(width() / 2, 320);
        m_scene->addChild(bg, -10);
    }
    // Top row: hero 2 (a woman) wearing items 3, as player 1; bottom row: hero 7 (a man) wearing
    // items 18, as player 2 (mirrored). Swings are caught half way.
    const AxPlayerType poses[] = {kPlayerStand,  kPlayerRun,          kPlayerLowSwing, kPlayerOverheadSwing,
                                  kPlayerFallen, kPlayerRacketRaised, kPlayerCrouch,   kPlayerStill};
    const int n = sizeof poses / sizeof poses[0];
    for (int i = 0; i < n; ++i) {
        const float x = 90.f + i * (width() - 180.f) / (n - 1);
        figure(true, 2, 3, x, 330, poses[i]);
        AxGamePlayer* p2 = figure(false, 7, 18, x, 175, poses[i]);
        p2->getViewNode()->setScaleX(-1.f);
    }
    // The shuttle in flight over the net, its tail behind it.
    m_ball->setActive(true);
    m_ball->setVisible(true);
    m_ball->setTransform(b2Vec2(200.f / PTM_RATIO, 330.f / PTM_RATIO),
                         (std::atan2(1.f, 1.f) * 57.29578f + 90.f) * 0.0174533f);
    m_ball->setLinearVelocity(b2Vec2(40.f, 40.f));
    step(7);
    const std::filesystem::path dir = std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "players_poses.png").string();
    ASSERT_TRUE(m_backend->saveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    // Every player's thirteen parts were drawn.
    EXPECT_GT(m_backend->renderer().quadsSubmitted(), size_t(n) * 2 * 13);
}

}  // namespace

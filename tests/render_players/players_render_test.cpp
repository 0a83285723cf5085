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
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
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
    }
    // The window opens before the court's sheets are loaded, so their textures are the window's.
    void useRenderer() override {
        director()->setOpenGLView(&m_view);
        m_backend = std::make_unique<engine::SdlBackend>();
        engine::BackendConfig config;
        config.title = "players";
        if (!m_backend->open(config)) m_backend.reset();
        if (m_backend) director()->setRenderer(&m_backend->renderer());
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

// On a magenta ground, for plain and mirrored players in several poses: the middle of every part's
// picture is covered, the racket's strings and the face are drawn at their known places, and the
// crouch is drawn as a figure of its own. A part whose frame is missing, a pose turned the wrong way,
// a renderer that ignores the mirror all leave magenta where ink belongs.
TEST_F(PlayersRender, EveryPartIsDrawnWhereTheDollPutsIt) {
    if (!m_backend) {
        if (std::getenv("DISPLAY")) FAIL() << "a display is set but no window opened";
        GTEST_SKIP() << "no display";
    }
    const engine::Color4B magenta{255, 0, 255, 255};
    m_scene->addChild(engine::LayerColor::create(magenta), -10);
    m_net->setVisible(false);
    // Each figure with where its racket's strings and its face are, from the body sprite's origin
    // (as drawn in the picture kept with the test, looked at and found right).
    struct Figure {
        bool player1;
        float x, y;
        AxPlayerType pose;
        engine::Vec2 racket, face;
    };
    const Figure figures[] = {
        {true, 150, 300, kPlayerStand, {-47, 58}, {3, 100}},
        {true, 400, 300, kPlayerCrouch, {-26, 47}, {9, 92}},
        {true, 650, 300, kPlayerOverheadSwing, {-53, 38}, {-16, 96}},
        {false, 900, 300, kPlayerStand, {47, 58}, {-3, 100}},
        {false, 400, 80, kPlayerRun, {-37, 51}, {2, 100}},
        {false, 800, 80, kPlayerFallen, {53, 32}, {17, 96}},
    };
    std::vector<AxGamePlayer*> players;
    for (const Figure& f : figures) {
        AxGamePlayer* p = figure(f.player1, 2, 3, f.x, f.y, f.pose);
        if (!f.player1) p->getViewNode()->setScaleX(-1.f);
        players.push_back(p);
    }
    step();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(m_backend->glRenderer().readFramebuffer(rgba, w, h));
    ASSERT_EQ(w, 1136);  // one window pixel per design point
    // Whether something other than the magenta ground is drawn at window pixel (x, y), y up.
    auto ink = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const uint8_t* c = &rgba[(size_t(h - 1 - y) * w + x) * 4];
        return std::abs(c[0] - 255) + c[1] + std::abs(c[2] - 255) > 60;
    };
    // Any ink within 2 pixels of the design point.
    auto covered = [&](engine::Vec2 p) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (ink(int(std::lround(p.x)) + dx, int(std::lround(p.y)) + dy)) return true;
        return false;
    };
    for (size_t i = 0; i < players.size(); ++i) {
        for (int tag = 0; tag <= AxGamePlayer::kHat; ++tag) {
            SCOPED_TRACE("figure " + std::to_string(i) + ", part " + std::to_string(tag));
            engine::Sprite* part = players[i]->getPart(tag);
            ASSERT_NE(part, nullptr);
            const engine::Size size = part->getContentSize();
            EXPECT_GT(size.width * size.height, 0.f) << "a blank sprite";
            const engine::Vec2 middle = part->convertToWorldSpace({size.width / 2, size.height / 2});
            EXPECT_TRUE(covered(middle)) << "at " << middle.x << ", " << middle.y;
        }
    }
    for (size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE("figure " + std::to_string(i));
        const engine::Vec2 origin{figures[i].x, figures[i].y};
        for (engine::Vec2 known : {figures[i].racket, figures[i].face})
            EXPECT_TRUE(covered(origin + known)) << "nothing drawn at " << known.x << ", " << known.y;
        const engine::Sprite* racket = players[i]->getPart(AxGamePlayer::kRacket);
        const engine::Size size = racket->getContentSize();
        const engine::Vec2 drawn = racket->convertToWorldSpace({size.width / 2, size.height / 2}) - origin;
        EXPECT_LT((drawn - figures[i].racket).length(), 3.f) << "racket at " << drawn.x << ", " << drawn.y;
    }
    // The crouch is a figure of its own: its ink differs from the standing one's, figure for figure.
    // A box around each body sprite's origin, from below the feet to above the hat.
    int differing = 0, inked = 0;
    for (int dy = -20; dy < 140; ++dy)
        for (int dx = -80; dx < 100; ++dx) {
            const bool stand = ink(150 + dx, 300 + dy), crouch = ink(400 + dx, 300 + dy);
            differing += stand != crouch;
            inked += stand;
        }
    EXPECT_GT(differing, inked / 5);
    const std::filesystem::path dir = std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    m_backend->saveScreenshot((dir / "players_parts.png").string());
}

}  // namespace

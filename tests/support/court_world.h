#pragma once

#include <box2d/box2d.h>

#include "Objects/AxGameBall.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "engine/nodes/scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

class AxGamePlayer;
class AxGameWall;
class AxGameNet;
class b2BuoyancyController;

namespace testing_support {

// The match's court without its players: gravity (0, -50), the game's shape file, the floor and
// walls at the match's place, the net in the middle and the air (buoyancy) around the shuttle.
class CourtWorld : public EngineFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    b2World* world() const;
    float width() const { return 1136.f; }
    // A player where the match puts it: player 1 at W/2 - 300, player 2 mirrored at W/2 + 300, both
    // 350 points up (they fall onto the floor).
    AxGamePlayer* addPlayer(bool isPlayer1);
    // The sprite sheets a match has loaded (called by SetUp, before the court is built).
    void loadMatchSheets();
    // Called by SetUp before anything is loaded: a test that draws for real puts its renderer in
    // here, so the sheets' textures are its own.
    virtual void useRenderer() {}

    engine::Scene* m_scene = nullptr;
    AxGameWall* m_wall = nullptr;  // owned: the match keeps the wall outside the node tree
    AxGameNet* m_net = nullptr;
    AxGameBall* m_ball = nullptr;
    b2BuoyancyController* m_air = nullptr;
    MissingArtGuard m_art;  // checked at tear-down: every picture the objects ask for must exist
    LogCapture m_log;
};

}  // namespace testing_support

// The shuttle's flight in the match's air: launched by the match's hit rules, it should fly like a
// shuttlecock (nose first, slowing down, dropping steeply) and land where badminton shots land.
#include <cmath>
#include <cstdio>
#include <vector>

#include "Data/AxPublicData.h"
#include "tests/support/court_world.h"

namespace shuttle_test {
using testing_support::CourtWorld;
namespace {

using gbox2d::PTM_RATIO;

struct Flight {
    float peakY = 0.f;         // points
    float landingX = 0.f;      // points
    float seconds = 0.f;       // launch to floor
    float landingAngle = 0.f;  // degrees below the horizontal at the floor
    // Degrees between the feathers and the backward flight direction, every frame from 0.1 s after
    // the launch; and the worst of them.
    std::vector<float> noseError;
    float worstNoseError = 0.f;
    std::vector<float> vx;  // head's horizontal speed, every frame
    bool landed = false;
};

class FlightTest : public CourtWorld {
  protected:
    // Launches the way the match does: the nose along the flight, then the head's velocity.
    Flight fly(float x, float y, float vx, float vy) {
        Flight f;
        m_ball->setActive(true);
        m_ball->setVisible(true);
        const float angle = (std::atan2(vy, vx) * 57.29578f + 90.f) * 0.0174532924f;
        m_ball->setTransform(b2Vec2(x / PTM_RATIO, y / PTM_RATIO), angle);
        m_ball->setLinearVelocity(b2Vec2(vx, vy));
        b2Vec2 lastV(vx, vy);
        for (int frame = 1; frame <= 60 * 8; ++frame) {
            step();
            if (AxPublicData::instance()->rallyEnded) {
                f.landed = true;
                f.seconds = frame / 60.f;
                f.landingX = m_ball->getLocationX();
                f.landingAngle = std::atan2(-lastV.y, std::fabs(lastV.x)) * 57.29578f;
                break;
            }
            const b2Vec2 v = m_ball->getHeadBody()->GetLinearVelocity();
            f.vx.push_back(v.x);
            f.peakY = std::max(f.peakY, m_ball->getLocationY());
            if (frame >= 6 && v.Length() > 1.f) {
                // The feathers' direction is the body's local +y axis; it should point against the flight.
                const float theta = m_ball->getBody()->GetAngle();
                const b2Vec2 feathers(-std::sin(theta), std::cos(theta));
                const float cosine = -(feathers.x * v.x + feathers.y * v.y) / v.Length();
                const float err = std::acos(std::clamp(cosine, -1.f, 1.f)) * 57.29578f;
                f.noseError.push_back(err);
                f.worstNoseError = std::max(f.worstNoseError, err);
            }
            lastV = v;
        }
        return f;
    }
    static void report(const char* name, const Flight& f) {
        std::printf(
            "%-28s peak %4.0f pt  lands at x %4.0f pt  after %.2f s  falling %2.0f deg  nose off by at most "
            "%2.0f deg\n",
            name, f.peakY, f.landingX, f.seconds, f.landingAngle, f.worstNoseError);
    }
};

// A ground hit by player 1 standing at W/2 - 300: vx = 55 m/s, vy = 49.5 to 75.6 m/s.
TEST_F(FlightTest, GroundHitsClimbTurnSlowAndDropSteeplyIntoTheFarHalf) {
    const float launchX = width() / 2 - 280, launchY = 300;
    for (float vy : {49.5f, 62.f, 75.6f}) {
        char name[64];
        std::snprintf(name, sizeof name, "ground hit vy %.1f", vy);
        SCOPED_TRACE(name);
        AxPublicData::instance()->rallyEnded = false;
        const Flight f = fly(launchX, launchY, 55.f, vy);
        report(name, f);
        ASSERT_TRUE(f.landed);
        EXPECT_GT(f.landingX, width() / 2 + 60);   // over the net, in the far half
        EXPECT_LT(f.landingX, width() / 2 + 485);  // inside the far wall
        EXPECT_GT(f.peakY, 500.f);                 // a clear goes high
        EXPECT_GT(f.landingAngle, 55.f);           // drops steeply, as a shuttle does
        // Nose first: straight after the launch and again on the way down; the feathers lag a little
        // while the shuttle turns over at the top, as a real one does.
        ASSERT_GT(f.noseError.size(), 40u);
        for (size_t i = 0; i < 24; ++i) EXPECT_LT(f.noseError[i], 10.f) << "frame " << i + 6;
        for (size_t i = f.noseError.size() - 15; i < f.noseError.size(); ++i) EXPECT_LT(f.noseError[i], 10.f);
        EXPECT_LT(f.worstNoseError, 45.f);
        // The air brakes it: the horizontal speed halves within the first second.
        ASSERT_GT(f.vx.size(), 60u);
        EXPECT_LT(f.vx[60], 0.5f * f.vx[0]);
        for (size_t i = 1; i < f.vx.size(); ++i) EXPECT_LE(f.vx[i], f.vx[i - 1] + 0.5f) << "frame " << i;
    }
}

// A jump smash from above the net's height comes down fast and flat compared with a clear.
TEST_F(FlightTest, AJumpSmashComesDownFastAndFlat) {
    const Flight smash = fly(width() / 2 - 250, 430, 70.f, -25.f);
    report("jump smash", smash);
    AxPublicData::instance()->rallyEnded = false;
    const Flight clear = fly(width() / 2 - 280, 300, 55.f, 62.f);
    ASSERT_TRUE(smash.landed && clear.landed);
    EXPECT_GT(smash.landingX, width() / 2);
    EXPECT_LT(smash.seconds, 0.6f * clear.seconds);
    EXPECT_LT(smash.peakY, 440.f);
    EXPECT_LT(smash.worstNoseError, 10.f);
}

}  // namespace
}  // namespace shuttle_test

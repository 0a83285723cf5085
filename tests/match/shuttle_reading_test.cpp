// The bot's reading of a flight against real flights in the match's court: where it says the
// shuttle comes down must be where it comes down, closely enough to stand under it.
#include <cmath>
#include <cstdio>

#include "Data/AxPublicData.h"
#include "Match/AxShuttleFlight.h"
#include "tests/support/court_world.h"

namespace {

using gbox2d::PTM_RATIO;

// Where a flight comes down through `height` (points), falling; NAN if it does not within 6 s.
template <class Step, class X, class Y>
float descentCrossing(float height, Step step, X x, Y y) {
    float lastY = y();
    for (int t = 0; t < 360; ++t) {
        const float lastX = x();
        step();
        if (y() < height && lastY >= height) {
            const float f = (lastY - height) / (lastY - y());
            return lastX + f * (x() - lastX);
        }
        lastY = y();
    }
    return NAN;
}

class ShuttleReading : public testing_support::CourtWorld {
  protected:
    void launch(float x, float y, float vx, float vy) {
        m_ball->setActive(true);
        m_ball->setVisible(true);
        m_ball->setTransform(b2Vec2(x / PTM_RATIO, y / PTM_RATIO), std::atan2(vy, vx) + b2_pi / 2);
        m_ball->setLinearVelocity(b2Vec2(vx, vy));
    }
    float predicted(float height) const {
        AxShuttleFlight f(*m_ball);
        return descentCrossing(
            height, [&] { f.step(); }, [&] { return f.x(); }, [&] { return f.y(); });
    }
    float real(float height) {
        return descentCrossing(
            height, [&] { step(); }, [&] { return m_ball->getLocationX(); },
            [&] { return m_ball->getLocationY(); });
    }
};

TEST_F(ShuttleReading, ForeseesWhereShotsOfBothSidesComeDown) {
    struct Shot {
        const char* name;
        float x, y, vx, vy;
        float after;   // seconds of flight before the reading
        float within;  // points
    };
    const float mid = width() / 2;
    const Shot shots[] = {
        // Player 2's ground hits from its baseline and from near the net (vx = -35 - (px - W/2) x 0.05).
        {"clear from the far baseline", mid + 300, 260, -50.f, 70.f, 0.f, 40.f},
        {"clear from the far baseline, read late", mid + 300, 260, -50.f, 70.f, 1.f, 20.f},
        {"clear from near the net", mid + 80, 240, -39.f, 56.f, 0.f, 40.f},
        {"clear from near the net, read late", mid + 80, 240, -39.f, 56.f, 0.8f, 20.f},
        // Player 2's jump smash and flat drive.
        {"flat smash", mid + 200, 330, -75.f, 0.f, 0.f, 30.f},
        {"rising drive", mid + 250, 330, -90.f, 30.f, 0.f, 40.f},
        {"rising drive, read late", mid + 250, 330, -90.f, 30.f, 0.5f, 20.f},
        // Player 1's own clear, read as it falls on the far side.
        {"own clear", mid - 280, 300, 55.f, 62.f, 0.f, 40.f},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        AxPublicData::instance()->rallyEnded = false;
        launch(s.x, s.y, s.vx, s.vy);
        step(static_cast<int>(s.after * 60.f));
        const float foreseen = predicted(240.f);
        const float landed = real(240.f);
        std::printf("%-40s foreseen x %6.1f, came down at x %6.1f\n", s.name, foreseen, landed);
        ASSERT_FALSE(std::isnan(landed));
        EXPECT_NEAR(foreseen, landed, s.within);
    }
}

}  // namespace

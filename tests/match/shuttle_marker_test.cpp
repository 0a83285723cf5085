// The arrow on the top edge for a shuttlecock above the screen.
#include <gtest/gtest.h>

#include "Match/AxShuttleMarker.h"

namespace {

// Runs markerX over a table of shuttle positions and velocities, checking whether a marker shows
// and, where one does, how far along the top edge it sits.
TEST(ShuttleMarker, PointsWhereTheFlightComesBackIntoSight) {
    constexpr float g = 1600.f, top = 640.f, width = 1136.f;  // 50 m/s², points
    struct Case {
        const char* what;
        float x, y, vx, vy;
        bool shows;
        float at;
    };
    // Falling from 60 points above the edge takes sqrt(2 * 60 / 1600) = 0.274 s, so a drift of 100
    // gives 527.39. The sides hold it between 24 and 1136 - 24 = 1112.
    const Case cases[] = {
        {"in sight: no marker", 500, 600, 100, 0, false, 0},
        {"at the edge: no marker", 500, 640, 100, 0, false, 0},
        {"above and still: straight down", 500, 700, 0, 0, true, 500},
        {"falling and drifting right", 500, 700, 100, 0, true, 527.39f},
        {"still rising, longer on its way", 500, 700, 100, 400, true, 562.08f},
        {"drifting off the side: held at the margin", 1130, 700, 500, 0, true, 1112},
        {"and at the other", 10, 700, -500, 0, true, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float x = -1.f;
        EXPECT_EQ(AxShuttleMarker::markerX(c.x, c.y, c.vx, c.vy, g, top, width, x), c.shows);
        if (c.shows) {
            EXPECT_NEAR(x, c.at, 0.05f);
        }
    }
}

}  // namespace

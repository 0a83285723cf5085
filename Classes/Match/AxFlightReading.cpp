#include "Match/AxFlightReading.h"

#include <cmath>

#include "Match/AxShuttleFlight.h"
#include "Objects/AxGameBall.h"
#include "engine/core/director.h"

namespace {

// A shuttle passing between these heights above the feet, falling or near the top of its arc and
// within this distance of the spot, can be met at the top of a jump.
constexpr float kJumpLow = 170.f;
constexpr float kJumpHigh = 270.f;
constexpr float kJumpNear = 60.f;
constexpr float kNetMargin = 15.f;  // closer to the net than this, the shuttle is not yet over the half
constexpr int kLookAhead = 150;     // ticks of flight read ahead

}  // namespace

AxFlightReading readFlight(const AxGameBall& ball, int side, engine::Vec2 feet, float aimOffset, float home) {
    const float mid = engine::Director::getInstance()->getVisibleSize().width / 2.f;
    AxFlightReading reading;
    reading.meetX = home;
    AxShuttleFlight flight(ball);
    for (int t = 1; t <= kLookAhead && !reading.meets; ++t) {
        flight.step();
        if (flight.y() < feet.y) break;
        const float x = seenFromLeft(flight.x(), side, mid);
        if (x >= mid - kNetMargin) continue;
        const float height = flight.y() - feet.y;
        if (reading.jumpLead < 0 && height > kJumpLow && height < kJumpHigh && flight.velocity().y < 5.f &&
            std::fabs(x - aimOffset - feet.x) < kJumpNear)
            reading.jumpLead = t;
        if (height < kMeetHeight) {
            reading.meetX = x - aimOffset;
            reading.meets = true;
        }
    }
    const float ballX = seenFromLeft(ball.getLocationX(), side, mid);
    if (!reading.meets && ballX < mid) reading.meetX = ballX - aimOffset;
    return reading;
}

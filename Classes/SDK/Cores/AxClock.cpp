/*
 * Derives every reading from nowMicroseconds, so seconds, milliseconds and local time agree in
 * both modes. The fixed mode rests on a start time and the frame count taken together in fix();
 * release() only clears the flag.
 */
#include "SDK/Cores/AxClock.h"

#include <chrono>

#include "engine/core/director.h"

namespace AxClock {

namespace {

bool g_fixed = false;
int64_t g_fixedStart = 0;          // microseconds
unsigned long g_fixedAtFrame = 0;  // the director's frame count when it was fixed

unsigned long framesRun() {
    engine::Director* director = engine::Director::peekInstance();
    // Without a director the count is 0, so a clock fixed then stands at its start.
    return director ? director->getTotalFrames() : 0;
}

double frameSeconds() {
    engine::Director* director = engine::Director::peekInstance();
    return director ? director->getAnimationInterval() : 1.0 / 60.0;
}

}  // namespace

int64_t nowMicroseconds() {
    if (g_fixed) {
        const unsigned long frames = framesRun() - g_fixedAtFrame;
        // Fixed at second 1000, after 90 frames of 1/60 s this gives 1001500000, so now() returns
        // 1001 and nowMilliseconds() 1001500.
        return g_fixedStart + static_cast<int64_t>(static_cast<double>(frames) * frameSeconds() * 1e6);
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::time_t now() {
    return static_cast<std::time_t>(nowMicroseconds() / 1000000);
}

int64_t nowMilliseconds() {
    return nowMicroseconds() / 1000;
}

std::tm localNow() {
    const std::time_t t = now();
    std::tm out{};
    // localtime_r fills our own struct instead of the shared buffer that localtime returns.
    localtime_r(&t, &out);
    return out;
}

void fix(std::time_t secondsSince1970) {
    g_fixed = true;
    g_fixedStart = static_cast<int64_t>(secondsSince1970) * 1000000;
    g_fixedAtFrame = framesRun();
}

void release() {
    g_fixed = false;
}

bool isFixed() {
    return g_fixed;
}

}  // namespace AxClock

#pragma once

#include <cstdint>
#include <ctime>

// The game's one clock: the wheel and the gift box seed `rand()` from it, and the daily limits read
// their dates from it. It is the system clock, unless a test or a seeded run fixes it: then it starts
// at the fixed moment and advances with the frames the director has run, so a seeded run stays a
// function of its seed and its input. Main thread only.
namespace AxClock {

// Microseconds since 1970-01-01 UTC.
int64_t nowMicroseconds();
// Whole seconds since 1970, as time() gives them.
std::time_t now();
// The current moment in milliseconds (seconds x 1000 + microseconds / 1000).
int64_t nowMilliseconds();
// Local calendar time of now().
std::tm localNow();

// From now on the clock starts at `secondsSince1970` and moves with the director's frames.
void fix(std::time_t secondsSince1970);
// Back to the system clock.
void release();
bool isFixed();

// The moment seeded runs start at: 2026-01-01 12:00:00 UTC.
inline constexpr std::time_t kSeededStart = 1767268800;

}  // namespace AxClock

#pragma once

#include "engine/base/geometry.h"

class AxGameBall;

// How a player waiting on its own half reads the shuttle's flight: where it comes down to the height
// a racket meets it, and when it passes high enough near the player to be smashed from the top of a
// jump. The autoplay bot and the hard computer both read the flight by this, and they read it the
// same way on either side: every x here is as seen from the left side (on the right, mirrored about
// the net), so the bot's rules of the left half serve the right half too.
struct AxFlightReading {
    float meetX = 0.f;   // where to stand (seen x, points): the meeting point less the aim offset
    bool meets = false;  // it comes down over the reader's half within the look-ahead
    int jumpLead = -1;   // ticks until it passes at a jump's height near the reader's spot; -1: never
};

// How a player reads the court (points from the net, seen from the left). The match's reach is 160
// in front of the player's feet and 130 behind; a reader keeps inside it. Its home between shots, and
// the part of the half it keeps to (a player may stand 40 to 420 out).
inline constexpr float kReachFront = 150.f;
inline constexpr float kReachBehind = 118.f;
inline constexpr float kHome = 230.f;
inline constexpr float kNearNet = 45.f;
inline constexpr float kNearWall = 415.f;
inline constexpr float kStandStill = 6.f;  // close enough to the spot it wants

// The height above the feet at which a racket meets a falling shuttle (points).
inline constexpr float kMeetHeight = 110.f;
// A jump rises 128 points in 24 ticks: a shuttle passing this high above the feet that soon is met at
// the top of a jump, for a smash.
inline constexpr int kJumpLeadMin = 14;
inline constexpr int kJumpLeadMax = 24;

// x as seen from the left side: mirrored about the net (at `middle`) on the right side (2).
inline float seenFromLeft(float x, int side, float middle) {
    return side == 2 ? 2.f * middle - x : x;
}

// The flight of `ball` read by the player of `side` standing with its feet at `feet` (seen), who
// likes to stand `aimOffset` points behind the shuttle; `home` (seen x) is where it waits for a
// shuttle that does not come down on its half.
AxFlightReading readFlight(const AxGameBall& ball, int side, engine::Vec2 feet, float aimOffset, float home);

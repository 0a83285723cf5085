#pragma once

#include "Match/AxHardComputer.h"
#include "Match/AxSeat.h"

class AxGameScene;

// How strong the computer plays.
enum class AxLevel : std::uint8_t { Easy = 0, Normal = 1, Hard = 2 };
// "easy", "normal", "hard".
const char* levelName(AxLevel level);
std::optional<AxLevel> levelNamed(std::string_view name);

// The computer on the right side. It presses no buttons: it plays by rules of its own, and the
// match hands it its turns where those rules apply.
// - rallyTurn: every tick of a rally while the shuttle is over its half (not in the tutorial): it
//   jumps when the shuttle comes near, swings when it is within reach, and steps towards it, each
//   step capped by the shuttle's own speed; it stands still after hitting until the other side has.
// - hitConnects: a swing that met the shuttle counts only if its hit roll says so, except for its
//   serve and its first three attempts after each serve.
// - serveSetUp: it serves by itself, from a place of its own, 0.3 s after the serve is set up.
// - considerJump: after the other side's ground hit it decides whether it may jump for the next one.
// - its super hit is armed by itself the moment its power bar is full (the match does that for it).
// - shot: the flight of its normal hits.
// Every random number it draws is the match's own (AxGameScene::random), at the same points of the tick as ever, so a
// match against it is a function of the match's seed.
class AxComputerSeat : public AxSeat {
  public:
    explicit AxComputerSeat(AxLevel level = AxLevel::Normal) : m_level(level) {}
    AxSeatKind kind() const override { return AxSeatKind::Computer; }
    AxSeatInput input(const AxGameScene&, int) override { return {}; }
    AxComputerSeat* computer() override { return this; }
    AxLevel level() const { return m_level; }

    void rallyTurn(AxGameScene& match, float dt);
    // Every tick of a rally while the shuttle is over the other half: only the hard computer, which
    // goes home and reads the coming shot, plays it.
    void waitTurn(AxGameScene& match, float dt);
    // The part of a gain of `value` its power bar takes.
    float powerGain(float value) const;
    // The two halves of its rally turn.
    void swingWhenNear(AxGameScene& match);
    void steer(AxGameScene& match, float dt);
    // `attempts`: its hit attempts since the serve, this one included.
    bool hitConnects(AxGameScene& match, int attempts);
    void serveSetUp(AxGameScene& match);
    void considerJump(AxGameScene& match);
    // The velocity (m/s) of its normal hit of the shuttle at (X, Y) points; `jumping`: a jump hit.
    void shot(AxGameScene& match, float X, float Y, bool jumping, float& vx, float& vy);

  private:
    AxLevel m_level;
    AxHardComputer m_hard;
};

#pragma once

#include <array>
#include <cstdint>

// What a rule timer does when it runs out (AxGameScene::fireRuleTimer does it).
enum class AxRuleEvent : std::uint8_t {
    HitOk,           // side: a person's accepted hit is launched
    HitFinish,       // the launch is over: the shuttle may be hit again
    Serve,           // side: the point's winner serves
    ComputerServe,   // the computer's serve swing
    TutorialReplay,  // the tutorial's super hit has been seen: the match starts over
    WinBallFlag,     // side: the round's winner's flag flies to its place
    FlagLanded,      // the flag is in place; the next round's banner follows
    ShowRound,       // the next round's banner
    RoundStart,      // the banner has gone: play starts
    GameOver,        // side: the match's winner
    PlayerEffect,    // side: the super hitter raises its racket
    SuperBall,       // side: the super shot's beam
    BallFaster,      // side, x, y, angle: the super shot leaves from where the beam ends
};

struct AxRuleTimer {
    int ticks = 0;  // left until it fires
    AxRuleEvent event = AxRuleEvent::HitFinish;
    std::int8_t side = 0;
    float x = 0.f, y = 0.f, angle = 0.f;
    bool operator==(const AxRuleTimer&) const = default;
};

// The delayed rules of a match (the serve after a point, a round's banner, the end of the match, the
// stages of a super hit) as tick counts: plain values inside the match's state, so that saving and
// restoring the state takes them along, where a closure in the engine's action manager could not be.
// They count as the engine's actions did (startTicks), so a rule fires on the very tick its action
// would have.
class AxRuleTimers {
  public:
    static constexpr int kCapacity = 24;

    // The tick on which a call back at `end` seconds of a sequence `total` seconds long would run,
    // counted from the first tick that steps it: the engine's float time summed a tick at a time,
    // with its slack.
    static int startTicks(float end, float total);
    static int startTicks(float seconds) { return startTicks(seconds, seconds); }

    // A timer that runs out after `ticks` more ticks of tick(); false (logged) when all are in use.
    bool start(int ticks, AxRuleEvent event, int side = 0, float x = 0.f, float y = 0.f, float angle = 0.f);
    // One tick: every timer running when it begins counts down, and each that runs out is handed to
    // `fire` in the order they were started (one started by `fire` counts from the next tick).
    template <class Fire>
    void tick(Fire&& fire) {
        const int running = m_count;
        m_bCancelled = false;
        for (int i = 0; i < running && !m_bCancelled; ++i) {
            if (--m_timers[i].ticks > 0) continue;
            const AxRuleTimer due = m_timers[i];
            fire(due);
        }
        compact();
    }
    // Every timer gone (the match starts over); inside tick(), the rest of that tick's count too.
    void cancelAll() {
        m_count = 0;
        m_bCancelled = true;
    }
    int count() const { return m_count; }
    const AxRuleTimer& at(int i) const { return m_timers[i]; }
    bool operator==(const AxRuleTimers& o) const;

  private:
    void compact();

    std::array<AxRuleTimer, kCapacity> m_timers{};
    int m_count = 0;
    bool m_bCancelled = false;
};

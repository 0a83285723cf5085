/*
 * Plays two sessions against each other on a simulated clock, without sockets or sleeping.
 * playNetPair builds the line and one Side for each end, and runFrameLoops moves the line's time
 * on and calls each side's frame when it is due. A frame updates the session, waits for agreement,
 * starts the match and then runs the ticks it owes. The two sides share only the line, so what one
 * knows of the other has come across it.
 */
#include "tests/net/net_pair.h"

#include <memory>
#include <random>

#include "Match/AxMatchHash.h"

namespace testing_support {

AxNetLimits netTestLimits() {
    AxNetLimits limits;
    limits.characters = 10;
    limits.items = {12, 12, 12, 12, 12};
    limits.levels = 3;
    return limits;
}

// The joining side's seed is 0 whatever is passed, and the characters differ (2 and 7), so a
// mix-up of the two hellos can be seen.
AxNetHello netTestHello(AxNetRole role, std::uint32_t seed) {
    AxNetHello h;
    h.program = 3;
    h.protocol = kNetProtocolVersion;
    h.rules = 2;
    h.role = role;
    h.seed = role == AxNetRole::Host ? seed : 0;
    h.character = role == AxNetRole::Host ? 2 : 7;
    h.outfit = {1, 0, 3, 2, 1};
    return h;
}

// Held buttons last from tick to tick while pressed is cleared at each call. With 1 held, drawing
// button 4 gives held 5 and pressed 4; drawing 1 again releases it and presses nothing.
void moveHand(std::mt19937& random, AxNetTickInput& hand, int every) {
    hand.pressed = 0;
    if (every <= 0) return;
    if (random() % static_cast<unsigned>(every) == 0) {
        const std::uint8_t button = static_cast<std::uint8_t>(1u << (random() % 5));
        if (hand.held & button) {
            hand.held &= static_cast<std::uint8_t>(~button);
        } else {
            hand.held |= button;
            hand.pressed |= button;
        }
    }
    // With every = 6 this is one chance in 40. The button is pressed without being held, which
    // makes it a tap within the tick.
    if (random() % static_cast<unsigned>(every * 20 / 3) == 0) hand.pressed |= 16;
}

namespace {

// One side: its session and the frame loop around it.
struct Side {
    std::unique_ptr<AxNetSession> session;
    std::mt19937 random;
    double accumulatorMs = 0.0;
    bool started = false;
    AxStateHash inputsHash;
    AxNetTickInput hand;
    NetPairSide out;

    void frame(std::uint64_t now, const NetPairRun& run, int index) {
        constexpr double kTickMs = 1000.0 / 60.0;
        session->update(now);
        if (session->ended()) return;
        if (!session->agreed()) return;
        if (!started) {
            started = true;
            session->netcode().startMatch(1);
        }
        // Each call counts as exactly one tick of time, as runFrameLoops calls 60 times a second.
        accumulatorMs += kTickMs;
        int ran = 0;
        while (accumulatorMs >= kTickMs && ran < 5 && static_cast<int>(out.ticks.size()) < run.ticks) {
            moveHand(random, hand);
            session->netcode().give(hand);
            const std::optional<AxLockstep::Tick> tick = session->tryAdvance(now);
            // The time owed is kept, so after three stalled frames the next can run about four
            // ticks. The hand was already moved, and moves again on the next try.
            if (!tick) break;
            accumulatorMs -= kTickMs;
            ++ran;
            out.ticks.push_back(*tick);
            out.delays.push_back(session->netcode().delay());
            // Both sides hash the same thing: host's inputs, then the joining side's.
            const AxNetTickInput& hostInput = index == 0 ? tick->local : tick->remote;
            const AxNetTickInput& joinInput = index == 0 ? tick->remote : tick->local;
            // Multiplying by 256 keeps the two bytes apart: held 1 and pressed 17 add 273.
            for (const AxNetTickInput* input : {&hostInput, &joinInput})
                inputsHash.add(input->held * 256 + input->pressed);
            if (session->netcode().wantsHash(tick->tick)) {
                // Only the reported value is changed; the running hash stays right.
                const bool wrong = index == 1 && run.divergeAt != 0 && tick->tick >= run.divergeAt;
                session->netcode().noteHash(tick->tick, inputsHash.value() + (wrong ? 1 : 0));
            }
        }
        // Drops what is still owed after a long stall, so the side does not go on running five
        // ticks a frame.
        if (ran == 5) accumulatorMs = 0.0;
    }
};

}  // namespace

std::unique_ptr<AxNetSession> pairSession(AxLossyLine& line, int side, const AxNetSessionConfig& config) {
    const AxNetRole role = side == 0 ? AxNetRole::Host : AxNetRole::Join;
    return std::make_unique<AxNetSession>(line.end(side), netTestHello(role), netTestLimits(), config);
}

NetSideFigures sideFigures(const AxNetSession& session, const AxNetLink& link) {
    NetSideFigures f;
    f.stalls = session.stalls();
    f.roundTripMs = session.netcode().roundTripMs();
    f.resentTicks = session.netcode().resentTicks();
    f.counters = link.counters();
    f.ended = session.ended();
    f.endMessage = session.endMessage();
    return f;
}

std::uint64_t runFrameLoops(AxLossyLine& line, int joinStartsAfterMs, int timeLimitMs,
                            const std::function<void(int side, std::uint64_t now)>& frame,
                            const std::function<bool()>& done) {
    const std::uint64_t firstFrame[2] = {1, 1 + static_cast<std::uint64_t>(joinStartsAfterMs)};
    std::uint64_t frames[2] = {0, 0};
    std::uint64_t now = 1;
    for (; now < static_cast<std::uint64_t>(timeLimitMs); ++now) {
        line.setNow(now);
        for (int i = 0; i < 2; ++i) {
            // Due times come from the whole frame count, so rounding does not add up: the host's
            // frames fall at 1, 17, 34 and 51 ms, and 60 of them take 1000 ms.
            if (now < firstFrame[i] + frames[i] * 1000 / 60) continue;
            frame(i, now);
            ++frames[i];
        }
        if (done()) break;
    }
    return now;
}

NetPairResult playNetPair(const NetPairRun& run) {
    // Declared before the sides so that it outlives their sessions.
    AxLossyLine line(run.faults, run.seed);
    Side sides[2];
    for (int i = 0; i < 2; ++i) {
        sides[i].session = pairSession(line, i, run.config);
        sides[i].random.seed(run.seed * 31 + static_cast<unsigned>(i));
    }
    NetPairResult result;
    result.elapsedMs = runFrameLoops(
        line, run.joinStartsAfterMs, run.timeLimitMs,
        [&](int i, std::uint64_t now) { sides[i].frame(now, run, i); },
        [&] {
            // A side that ended counts as finished. A run that hits the time limit instead returns
            // with fewer ticks and ended still false.
            for (const Side& s : sides)
                if (!s.session->ended() && static_cast<int>(s.out.ticks.size()) < run.ticks) return false;
            return true;
        });
    for (int i = 0; i < 2; ++i) {
        NetPairSide& out = sides[i].out;
        // Assigns the base part alone, leaving the ticks and delays already gathered in place.
        static_cast<NetSideFigures&>(out) = sideFigures(*sides[i].session, line.end(i));
        result.side[i] = std::move(out);
    }
    return result;
}

}  // namespace testing_support

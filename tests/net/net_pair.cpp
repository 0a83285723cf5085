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
    if (random() % static_cast<unsigned>(every * 20 / 3) == 0) hand.pressed |= 16;
}

namespace {

// One side: its session and the frame loop around it.
struct Side {
    std::unique_ptr<AxNetSession> session;
    std::mt19937 random;
    std::uint64_t startMs = 0;
    std::uint64_t nextFrameMs = 0;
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
        accumulatorMs += kTickMs;
        int ran = 0;
        while (accumulatorMs >= kTickMs && ran < 5 && static_cast<int>(out.ticks.size()) < run.ticks) {
            moveHand(random, hand);
            session->netcode().give(hand);
            const std::optional<AxLockstep::Tick> tick = session->tryAdvance(now);
            if (!tick) break;
            accumulatorMs -= kTickMs;
            ++ran;
            out.ticks.push_back(*tick);
            out.delays.push_back(session->netcode().delay());
            // Both sides hash the same thing: host's inputs, then the joining side's.
            const AxNetTickInput& hostInput = index == 0 ? tick->local : tick->remote;
            const AxNetTickInput& joinInput = index == 0 ? tick->remote : tick->local;
            for (const AxNetTickInput* input : {&hostInput, &joinInput})
                inputsHash.add(input->held * 256 + input->pressed);
            if (session->netcode().wantsHash(tick->tick)) {
                const bool wrong = index == 1 && run.divergeAt != 0 && tick->tick >= run.divergeAt;
                session->netcode().noteHash(tick->tick, inputsHash.value() + (wrong ? 1 : 0));
            }
        }
        if (ran == 5) accumulatorMs = 0.0;
    }
};

}  // namespace

NetPairResult playNetPair(const NetPairRun& run) {
    AxLossyLine line(run.faults, run.seed);
    Side sides[2];
    const AxNetLimits limits = netTestLimits();
    for (int i = 0; i < 2; ++i) {
        const AxNetRole role = i == 0 ? AxNetRole::Host : AxNetRole::Join;
        sides[i].session =
            std::make_unique<AxNetSession>(line.end(i), netTestHello(role), limits, run.config);
        sides[i].random.seed(run.seed * 31 + static_cast<unsigned>(i));
        sides[i].nextFrameMs = i == 0 ? 1 : 1 + static_cast<std::uint64_t>(run.joinStartsAfterMs);
    }
    NetPairResult result;
    // The frame loops tick at 60 per second of the line's clock (frames every 16 or 17 ms).
    std::uint64_t now = 1;
    std::uint64_t frames[2] = {0, 0};
    for (; now < static_cast<std::uint64_t>(run.timeLimitMs); ++now) {
        line.setNow(now);
        bool done = true;
        for (int i = 0; i < 2; ++i) {
            Side& s = sides[i];
            if (now >= s.nextFrameMs) {
                s.frame(now, run, i);
                ++frames[i];
                s.nextFrameMs = (i == 0 ? 1 : 1 + static_cast<std::uint64_t>(run.joinStartsAfterMs)) +
                                frames[i] * 1000 / 60;
            }
            if (!s.session->ended() && static_cast<int>(s.out.ticks.size()) < run.ticks) done = false;
        }
        if (done) break;
    }
    result.elapsedMs = now;
    for (int i = 0; i < 2; ++i) {
        NetPairSide& out = sides[i].out;
        const AxNetSession& session = *sides[i].session;
        out.stalls = session.stalls();
        out.roundTripMs = session.netcode().roundTripMs();
        out.resentTicks = session.netcode().resentTicks();
        out.counters = line.end(i).counters();
        out.ended = session.ended();
        out.endMessage = session.endMessage();
        result.side[i] = std::move(out);
    }
    return result;
}

}  // namespace testing_support

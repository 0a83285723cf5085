/*
 * Plays a whole match between two network sessions in one process and returns what each side
 * recorded. The sides share nothing but the line in memory; each has its own session, game and
 * ring of saved states. On every frame a side reads the line, replays a rollback if one is due,
 * then runs new ticks. New and replayed ticks both go through play, which keeps the recorded
 * inputs, saved states and hashes in agreement.
 */
#include "tests/net/rollback_pair.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <random>

#include "Match/AxMatchHash.h"
#include "tests/net/net_pair.h"

namespace testing_support {

// The left mover goes first: it scores against where the right one stood a tick ago, while the
// right one scores against a left that has already moved. A press on tick 5 adds 7 * (5 % 3) = 14
// plus the distance's remainder, which keeps its sign: a distance of -9 gives -2, so 12 in all.
void FakeGameState::step(const AxNetTickInput& left, const AxNetTickInput& right) {
    ++tick;
    const AxNetTickInput* inputs[2] = {&left, &right};
    for (int i = 0; i < 2; ++i) {
        const AxNetTickInput& in = *inputs[i];
        if (in.held & 1) speed[i] -= 1;
        if (in.held & 2) speed[i] += 1;
        if (in.held & 4) speed[i] = -speed[i];
        position[i] += speed[i];
        if (in.pressed & 16) score[i] += (position[i] - position[1 - i]) % 7 + 7 * static_cast<int>(tick % 3);
    }
}

std::uint64_t FakeGameState::hash() const {
    AxStateHash h;
    h.add(static_cast<std::uint64_t>(tick));
    for (int i = 0; i < 2; ++i) {
        h.add(position[i]);
        h.add(speed[i]);
        h.add(score[i]);
    }
    return h.value();
}

namespace {

constexpr double kTickMs = 1000.0 / 60.0;

// One side: its session, its game and the saved states of its last ticks.
struct Side {
    std::unique_ptr<AxNetSession> session;
    int index = 0;
    std::mt19937 random;
    AxNetTickInput hand;
    double accumulatorMs = 0.0;
    bool started = false;
    FakeGameState game;
    // The state after tick t sits in slot t % size. Going back n ticks takes n + 1 slots, or the
    // later states would have overwritten the one to restore.
    std::array<FakeGameState, AxRollback::kMostPrediction + 2> saved{};
    RollbackPairSide out;

    void play(const AxNetTick& tick) {
        const bool host = index == 0;
        game.step(host ? tick.local : tick.remote, host ? tick.remote : tick.local);
        saved[tick.tick % saved.size()] = game;
        // Ticks count from 1, so tick t is recorded at t - 1, and a replay overwrites what was
        // guessed before.
        if (out.ticks.size() < tick.tick) out.ticks.resize(tick.tick);
        out.ticks[tick.tick - 1] = tick;
        AxInputExchange& netcode = session->netcode();
        if (netcode.wantsHash(tick.tick)) netcode.noteHash(tick.tick, game.hash());
    }

    // What a frame of the director does: the line read, a rollback played, then the frame's ticks.
    void frame(std::uint64_t now, const RollbackPairRun& run) {
        session->update(now);
        if (session->ended() || !session->agreed()) return;
        if (!started) {
            started = true;
            session->netcode().startMatch(1);
            // The state before tick 1, restored when tick 1 itself was guessed wrong.
            saved[0] = game;
        }
        if (AxRollback* rollback = session->rollback()) {
            if (const std::optional<std::uint32_t> to = rollback->takeRollback()) {
                game = saved[*to % saved.size()];
                // After a rollback to 3 with tick 7 next, ticks 4, 5 and 6 are played again.
                for (std::uint32_t t = *to + 1; t < rollback->nextTick(); ++t) play(rollback->replay(t));
            }
        }
        accumulatorMs += kTickMs;
        int ran = 0;
        while (accumulatorMs >= kTickMs && ran < 5 && static_cast<int>(game.tick) < run.ticks) {
            moveHand(random, hand, run.handEvery);
            // With tapEvery 30 the host taps for ticks 30 and 60, the joining side for 23 and 53.
            if (run.tapEvery > 0 && (game.tick + 1 + 7 * static_cast<std::uint32_t>(index)) %
                                            static_cast<std::uint32_t>(run.tapEvery) ==
                                        0)
                hand.pressed |= 16;
            session->netcode().give(hand);
            if (session->yieldTick(now)) {
                // A yielded tick's time is spent without playing, so this side falls back by one;
                // when no tick is ready below, the time is kept and caught up later.
                accumulatorMs -= kTickMs;
                break;
            }
            const std::optional<AxNetTick> tick = session->tryAdvance(now);
            if (!tick) break;
            accumulatorMs -= kTickMs;
            ++ran;
            play(*tick);
            out.delays.push_back(session->netcode().delay());
            if (const AxRollback* rollback = session->rollback())
                out.mostPredicted = std::max(out.mostPredicted, rollback->predictedTicks());
        }
        if (ran == 5) accumulatorMs = 0.0;
    }

    bool settled(const RollbackPairRun& run) const {
        const AxInputExchange& netcode = session->netcode();
        // Playing the last tick is not enough: the other side's inputs must be in and ours
        // acknowledged, or the peer could still be waiting for them.
        return session->ended() || (static_cast<int>(game.tick) >= run.ticks &&
                                    netcode.remoteThrough() >= static_cast<std::uint32_t>(run.ticks) &&
                                    netcode.acknowledgedThrough(static_cast<std::uint32_t>(run.ticks)));
    }
};

}  // namespace

RollbackPairResult playRollbackPair(const RollbackPairRun& run) {
    AxLossyLine line(run.faults, run.seed);
    Side sides[2];
    for (int i = 0; i < 2; ++i) {
        AxNetSessionConfig config;
        config.netcode = run.netcode[i];
        config.rollback = run.rollback;
        sides[i].session = pairSession(line, i, config);
        sides[i].index = i;
        sides[i].random.seed(run.seed * 31 + static_cast<unsigned>(i));
    }
    RollbackPairResult result;
    // Rollbacks are found by reading the line and played in the same frame: none is left over.
    result.elapsedMs = runFrameLoops(
        line, run.joinStartsAfterMs, run.timeLimitMs,
        [&](int i, std::uint64_t now) { sides[i].frame(now, run); },
        [&] { return sides[0].settled(run) && sides[1].settled(run); });
    for (int i = 0; i < 2; ++i) {
        RollbackPairSide& out = sides[i].out;
        const AxNetSession& session = *sides[i].session;
        // Assigns only the base part; the ticks, delays and prediction peak gathered during play
        // stay.
        static_cast<NetSideFigures&>(out) = sideFigures(session, line.end(i));
        out.end = sides[i].game;
        if (const AxRollback* rollback = session.rollback()) out.counts = rollback->counts();
        result.side[i] = std::move(out);
    }
    return result;
}

}  // namespace testing_support

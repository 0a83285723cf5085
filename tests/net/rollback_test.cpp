// The rollback: over a line in memory both sides end in the same state of a small game however the
// line delays and loses; a late input that differs from its prediction rolls back once, to the tick
// before it; the match waits at the prediction limit; hashes travel only for confirmed ticks; and a
// packet that breaks a rule changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "Net/AxLockstep.h"
#include "Net/AxRollback.h"
#include "tests/net/rollback_pair.h"

using testing_support::playRollbackPair;
using testing_support::RollbackPairResult;
using testing_support::RollbackPairRun;

namespace {

// Both sides last played every tick with the same inputs, and so ended alike.
void expectSameMatch(const RollbackPairResult& r, int ticks) {
    for (const auto& side : r.side) {
        ASSERT_FALSE(side.ended) << side.endMessage;
        ASSERT_EQ(static_cast<int>(side.ticks.size()), ticks);
    }
    int presses = 0;
    for (int t = 0; t < ticks; ++t) {
        const AxNetTick& host = r.side[0].ticks[t];
        const AxNetTick& join = r.side[1].ticks[t];
        ASSERT_EQ(host.local, join.remote) << "tick " << t + 1;
        ASSERT_EQ(host.remote, join.local) << "tick " << t + 1;
        presses += (host.local.pressed != 0) + (host.remote.pressed != 0);
    }
    EXPECT_GT(presses, ticks / 40) << "the sides gave inputs";
    EXPECT_EQ(r.side[0].end, r.side[1].end);
    EXPECT_EQ(r.side[0].end.tick, static_cast<std::uint32_t>(ticks));
}

// A packet of the other side's inputs of ticks [first, first + inputs.size()), acknowledging `ack`.
AxNetInputs packet(std::uint32_t first, std::initializer_list<AxNetTickInput> inputs, std::uint32_t ack = 0) {
    AxNetInputs m;
    m.match = 1;
    m.firstTick = first;
    m.ack = ack;
    for (const AxNetTickInput& in : inputs) m.ticks[m.tickCount++] = in;
    return m;
}

// A rollback side with no delay of its own, its match started.
AxRollback startedRollback() {
    AxRollbackConfig config;
    config.exchange.startDelay = 0;
    AxRollback r(config);
    r.startMatch(1);
    return r;
}

void receiveOrFail(AxInputExchange& side, const AxNetInputs& m) {
    std::string error;
    ASSERT_TRUE(side.receive(m, 10, error)) << error;
}

}  // namespace

TEST(Rollback, BothSidesEndInTheSameStateOnEveryLine) {
    struct Line {
        const char* name;
        AxLossyLine::Faults faults;
        AxNetcode join;
    };
    const Line lines[] = {
        {"loopback", {0, 0, 0.0, 0.0, 0.0}, AxNetcode::Rollback},
        {"50 ms round trip, 5 % loss", {25, 0, 0.05, 0.0, 0.0}, AxNetcode::Rollback},
        {"100 ms round trip, 5 % loss, jitter", {50, 8, 0.05, 0.0, 0.0}, AxNetcode::Rollback},
        {"200 ms round trip, 5 % loss", {100, 0, 0.05, 0.0, 0.0}, AxNetcode::Rollback},
        {"a bad line: loss, duplicates, late ones", {30, 25, 0.2, 0.1, 0.2}, AxNetcode::Rollback},
        {"against a lockstep side, 100 ms, 5 % loss", {50, 0, 0.05, 0.0, 0.0}, AxNetcode::Lockstep},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        RollbackPairRun run;
        run.faults = line.faults;
        run.netcode[1] = line.join;
        run.ticks = 1800;
        const RollbackPairResult r = playRollbackPair(run);
        expectSameMatch(r, run.ticks);
        const auto& host = r.side[0];
        EXPECT_LE(*std::max_element(host.delays.begin(), host.delays.end()), 2);
        EXPECT_LE(host.mostPredicted, run.rollback.maxPrediction);
        EXPECT_LE(host.counts.longest, run.rollback.maxPrediction);
        if (line.faults.delayMs >= 25 && line.join == AxNetcode::Rollback) {
            // Inputs came late and some differed: ticks were played again, each rollback within reach.
            EXPECT_GT(host.counts.rollbacks, 10u) << host.counts.ticksReplayed;
            EXPECT_GE(host.counts.ticksReplayed, host.counts.rollbacks);
        }
        // 30 s of play over a line of that round trip, not much longer.
        EXPECT_LT(r.elapsedMs, 30000u + 3000u);
    }
}

TEST(Rollback, ALateInputThatDiffersRollsBackOnceToTheTickBeforeIt) {
    AxRollback r = startedRollback();
    for (int t = 1; t <= 6; ++t) {
        ASSERT_TRUE(r.ready()) << t;
        const AxNetTick tick = r.advance();
        EXPECT_EQ(tick.remote, AxNetTickInput{}) << "nothing known yet: nothing held";
    }
    // Ticks 1 and 2 as predicted: nothing to play again.
    receiveOrFail(r, packet(1, {{0, 0}, {0, 0}}));
    EXPECT_FALSE(r.takeRollback());
    // Tick 4 held a button down: ticks 4 to 6 were played on a wrong guess.
    receiveOrFail(r, packet(3, {{0, 0}, {2, 2}}));
    ASSERT_EQ(r.takeRollback(), 3u);
    EXPECT_FALSE(r.takeRollback()) << "taken once";
    for (std::uint32_t t = 4; t <= 6; ++t) {
        const AxNetTick again = r.replay(t);
        const AxNetTickInput expected = t == 4 ? AxNetTickInput{2, 2} : AxNetTickInput{2, 0};
        EXPECT_EQ(again.remote, expected) << "tick " << t << ": the real press, then the button held";
    }
    // The same packet again, and the held button confirmed as it was predicted: no more rollbacks.
    receiveOrFail(r, packet(3, {{0, 0}, {2, 2}}));
    receiveOrFail(r, packet(5, {{2, 0}, {2, 0}}));
    EXPECT_FALSE(r.takeRollback());
    // Two late inputs in one packet go back to the earlier.
    for (int t = 7; t <= 10; ++t) r.advance();
    receiveOrFail(r, packet(7, {{2, 0}, {0, 0}, {0, 0}, {1, 1}}));
    EXPECT_EQ(r.takeRollback(), 7u);
    for (std::uint32_t t = 8; t <= 10; ++t) r.replay(t);
    EXPECT_EQ(r.counts().rollbacks, 2u);
    EXPECT_EQ(r.counts().longest, 3u);
    EXPECT_EQ(r.counts().ticksReplayed, 6u);

    // Over a steady line, one rollback for each tap of the other side: each comes a few ticks late.
    RollbackPairRun run;
    run.faults = {60, 0, 0.0, 0.0, 0.0};
    run.handEvery = 0;
    run.tapEvery = 30;
    run.ticks = 600;
    const RollbackPairResult taps = playRollbackPair(run);
    expectSameMatch(taps, run.ticks);
    for (int i = 0; i < 2; ++i) {
        const auto& side = taps.side[i];
        const auto remoteTaps = std::count_if(side.ticks.begin(), side.ticks.end(),
                                              [](const AxNetTick& t) { return t.remote.pressed != 0; });
        EXPECT_EQ(side.counts.rollbacks, static_cast<std::uint64_t>(remoteTaps)) << "side " << i;
        EXPECT_GE(side.counts.longest, 1u);
        EXPECT_LE(side.counts.longest, 4u) << "60 ms one way is under 4 ticks";
    }
}

TEST(Rollback, BeyondThePredictionLimitTheMatchWaits) {
    AxRollback r = startedRollback();
    for (std::uint32_t t = 1; t <= r.maxPrediction(); ++t) {
        ASSERT_TRUE(r.ready()) << t;
        r.advance();
    }
    EXPECT_FALSE(r.ready()) << "8 ticks played on a guess";
    EXPECT_EQ(r.predictedTicks(), r.maxPrediction());
    receiveOrFail(r, packet(1, {{0, 0}}));
    ASSERT_TRUE(r.ready()) << "one tick known: one more may run";
    r.advance();
    EXPECT_FALSE(r.ready());
}

TEST(Rollback, AHashTravelsOnlyOnceItsTickIsConfirmedAndAGuessedOneIsTakenAgain) {
    AxRollback r = startedRollback();
    for (int t = 1; t <= 3; ++t) r.advance();
    r.noteHash(3, 111);
    EXPECT_EQ(r.outgoing(20).hashTick, 0u) << "tick 3 was played on a guess";
    // Tick 3's real input differs: the hash of the guess is gone, the one played again counts.
    receiveOrFail(r, packet(1, {{0, 0}, {0, 0}, {0, 16}}));
    ASSERT_EQ(r.takeRollback(), 2u);
    EXPECT_EQ(r.outgoing(20).hashTick, 0u);
    r.noteHash(3, 222);
    const AxNetInputs out = r.outgoing(20);
    EXPECT_EQ(out.hashTick, 3u);
    EXPECT_EQ(out.hash, 222u);
    // The other side's hash of tick 3 matches the one played again: in step.
    AxNetInputs theirs = packet(4, {});
    theirs.hashTick = 3;
    theirs.hash = 222;
    receiveOrFail(r, theirs);
    EXPECT_FALSE(r.outOfStepAt());
    theirs.hash = 333;
    receiveOrFail(r, theirs);
    EXPECT_EQ(r.outOfStepAt(), 3u);
}

TEST(Rollback, APacketThatBreaksARuleChangesNothing) {
    struct Case {
        const char* name;
        AxNetInputs message;
        const char* error;
    };
    AxNetInputs farHash = packet(1, {{0, 0}});
    farHash.hashTick = 1000;
    const Case cases[] = {
        {"inputs far ahead", packet(AxInputExchange::kWindow + 4, {{0, 0}}), "inputs beyond the window"},
        {"a hash far ahead", farHash, "a hash beyond the window"},
        {"an acknowledgement of ticks never sent", packet(1, {{0, 0}}, 100),
         "an acknowledgement of ticks never sent"},
    };
    for (const Case& c : cases) {
        AxRollback r = startedRollback();
        r.advance();
        std::string error;
        EXPECT_FALSE(r.receive(c.message, 10, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(r.remoteThrough(), 0u) << c.name << ": nothing of it was taken";
        EXPECT_FALSE(r.takeRollback()) << c.name;
    }

    // A peer that rewrites a tick it sent, once played on, would put the sides apart: refused.
    AxRollback r = startedRollback();
    for (int t = 1; t <= 4; ++t) r.advance();
    receiveOrFail(r, packet(1, {{0, 0}, {1, 1}}));
    ASSERT_EQ(r.takeRollback(), 1u);
    std::string error;
    EXPECT_FALSE(r.receive(packet(2, {{0, 0}, {0, 0}}), 10, error));
    EXPECT_EQ(error, "inputs that changed");
    EXPECT_EQ(r.remoteThrough(), 2u);
    EXPECT_FALSE(r.takeRollback()) << "tick 3 of the rewriting packet was not taken";
}

// The lockstep over a line in memory with chosen faults: both sides run the same inputs every tick,
// the delay fits the line, stalls stay short, a difference of hashes stops both sides at its tick.
#include <gtest/gtest.h>

#include "Net/AxLockstep.h"
#include "tests/net/net_pair.h"

using testing_support::NetPairResult;
using testing_support::NetPairRun;
using testing_support::playNetPair;

namespace {

// Each side's tick t ran its own inputs and the other's, the same on both sides.
void expectSameInputs(const NetPairResult& r, int ticks) {
    ASSERT_EQ(static_cast<int>(r.side[0].ticks.size()), ticks);
    ASSERT_EQ(static_cast<int>(r.side[1].ticks.size()), ticks);
    int inputs = 0;
    for (int t = 0; t < ticks; ++t) {
        const AxLockstep::Tick& host = r.side[0].ticks[t];
        const AxLockstep::Tick& join = r.side[1].ticks[t];
        ASSERT_EQ(host.tick, static_cast<std::uint32_t>(t + 1));
        ASSERT_EQ(join.tick, host.tick);
        ASSERT_EQ(host.local, join.remote) << "tick " << host.tick;
        ASSERT_EQ(host.remote, join.local) << "tick " << host.tick;
        inputs += (host.local.pressed != 0) + (host.remote.pressed != 0);
    }
    EXPECT_GT(inputs, ticks / 5) << "the sides gave inputs";
}

}  // namespace

TEST(Lockstep, BothSidesRunTheSameInputsOnEveryLine) {
    struct Line {
        const char* name;
        AxLossyLine::Faults faults;
        int lowestDelay, highestDelay;  // where the delay settles
    };
    const Line lines[] = {
        {"loopback", {0, 0, 0.0, 0.0, 0.0}, 2, 3},
        {"50 ms round trip, 5 % loss", {25, 0, 0.05, 0.0, 0.0}, 3, 4},
        {"100 ms round trip, 5 % loss, jitter", {50, 8, 0.05, 0.0, 0.0}, 5, 6},
        {"200 ms round trip, 5 % loss", {100, 0, 0.05, 0.0, 0.0}, 8, 9},
        {"a bad line: loss, duplicates, late ones", {30, 25, 0.2, 0.1, 0.2}, 2, 10},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        NetPairRun run;
        run.faults = line.faults;
        run.ticks = 1800;
        const NetPairResult r = playNetPair(run);
        expectSameInputs(r, run.ticks);
        for (const auto& side : r.side) {
            EXPECT_FALSE(side.ended) << side.endMessage;
            EXPECT_GE(side.delays.back(), line.lowestDelay) << side.roundTripMs << " ms";
            EXPECT_LE(side.delays.back(), line.highestDelay) << side.roundTripMs << " ms";
        }
        // 30 s of play over a line of that round trip, not much longer.
        EXPECT_LT(r.elapsedMs, 30000u + 2000u);
    }
}

TEST(Lockstep, HashesThatDifferStopBothSidesAtTheirTick) {
    NetPairRun run;
    run.faults = {20, 0, 0.05, 0.0, 0.0};
    run.divergeAt = 301;  // the first hash after it is tick 330's
    const NetPairResult r = playNetPair(run);
    for (const auto& side : r.side) {
        EXPECT_TRUE(side.ended);
        EXPECT_EQ(side.endMessage, "the match went out of step at tick 330");
        EXPECT_LT(side.ticks.size(), 400u) << "the match stopped soon after";
    }
}

TEST(Lockstep, PacketsOfTheNextMatchSayThePeerMovedOnAndCarryNothing) {
    AxLockstep lockstep;
    lockstep.startMatch(3);
    std::string error;
    AxNetInputs straggler;
    straggler.match = 2;
    straggler.firstTick = 1;
    straggler.tickCount = 1;
    EXPECT_TRUE(lockstep.receive(straggler, 100, error));
    EXPECT_FALSE(lockstep.peerMovedOn());
    AxNetInputs next = straggler;
    next.match = 4;
    EXPECT_TRUE(lockstep.receive(next, 100, error));
    EXPECT_TRUE(lockstep.peerMovedOn());
    EXPECT_FALSE(lockstep.ready()) << "neither packet gave tick 1";
}

TEST(Lockstep, APacketThatBreaksTheWindowChangesNothing) {
    auto started = [] {
        AxLockstep l;
        l.startMatch(1);
        return l;
    };
    auto packet = [](std::uint32_t first, std::uint8_t count) {
        AxNetInputs m;
        m.match = 1;
        m.firstTick = first;
        m.tickCount = count;
        return m;
    };
    struct Case {
        const char* name;
        AxNetInputs message;
        const char* error;
    };
    AxNetInputs farHash = packet(1, 1);
    farHash.hashTick = 1000;
    AxNetInputs futureAck = packet(1, 1);
    futureAck.ack = 100;  // only the first `delay` ticks of this side exist yet
    const Case cases[] = {
        {"inputs far ahead", packet(AxLockstep::kWindow + 2, 1), "inputs beyond the window"},
        {"a hash far ahead", farHash, "a hash beyond the window"},
        {"an acknowledgement of ticks never sent", futureAck, "an acknowledgement of ticks never sent"},
    };
    for (const Case& c : cases) {
        AxLockstep l = started();
        std::string error;
        EXPECT_FALSE(l.receive(c.message, 10, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_FALSE(l.ready()) << c.name << ": its tick 1 was not taken";
    }

    // A tick sent again with other inputs is a peer that rewrites its past.
    AxLockstep l = started();
    std::string error;
    AxNetInputs first = packet(1, 2);
    ASSERT_TRUE(l.receive(first, 10, error)) << error;
    AxNetInputs rewritten = packet(2, 2);
    rewritten.ticks[0] = {0, 16};
    EXPECT_FALSE(l.receive(rewritten, 10, error));
    EXPECT_EQ(error, "inputs that changed");
    l.advance();
    l.advance();
    EXPECT_FALSE(l.ready()) << "tick 3 of the rewriting packet was not taken";
}

TEST(Lockstep, TheDelayFollowsTheRoundTripOneTickAtATime) {
    AxLockstep l;
    EXPECT_EQ(l.delayFor(0), 2);
    EXPECT_EQ(l.delayFor(50), 3);
    EXPECT_EQ(l.delayFor(100), 5);
    EXPECT_EQ(l.delayFor(200), 8);
    EXPECT_EQ(l.delayFor(5000), 10) << "bounded";

    // On a fast line the delay comes down a tick at a time from where it started.
    NetPairRun run;
    run.faults = {5, 0, 0.0, 0.0, 0.0};
    run.ticks = 1200;
    const NetPairResult fast = playNetPair(run);
    ASSERT_FALSE(fast.side[0].ended);
    EXPECT_LE(fast.side[0].delays.back(), 3);
    for (const auto& side : fast.side)
        for (std::size_t i = 1; i < side.delays.size(); ++i)
            ASSERT_LE(side.delays[i - 1] - side.delays[i], 1);
}

// The session around the lockstep: the handshake and its versions, the goodbye, a silent peer, a
// peer that sends bad packets, the wait the player is told about.
#include <gtest/gtest.h>

#include <memory>

#include "Net/AxLossyLine.h"
#include "Net/AxNetSession.h"
#include "tests/net/net_pair.h"
#include "tests/support/log_capture.h"

using testing_support::LogCapture;
using testing_support::netTestHello;
using testing_support::netTestLimits;

namespace {

// A host and a joining side on a clean line with a 10 ms delay, stepped a millisecond at a time.
struct Pair {
    // A test passes its own hello to make the two sides disagree; the defaults agree.
    explicit Pair(AxNetHello join = netTestHello(AxNetRole::Join),
                  AxNetHello host = netTestHello(AxNetRole::Host))
        : line({10, 0, 0.0, 0.0, 0.0}, 3) {
        sessions[0] = std::make_unique<AxNetSession>(line.end(0), host, netTestLimits());
        sessions[1] = std::make_unique<AxNetSession>(line.end(1), join, netTestLimits());
    }
    // Runs both sides for `ms`; `run[i]` false leaves side i frozen (a program that hangs).
    void step(int ms, bool run0 = true, bool run1 = true) {
        // The clock moves before either side is updated, so both see the same time, and it moves
        // on for a frozen side too.
        for (int i = 0; i < ms; ++i) {
            line.setNow(++now);
            if (run0) sessions[0]->update(now);
            if (run1) sessions[1]->update(now);
        }
    }
    AxNetSession& host() { return *sessions[0]; }
    AxNetSession& join() { return *sessions[1]; }

    // Members are destroyed in reverse order, so the line has to stand above the sessions built on
    // its ends.
    AxLossyLine line;
    std::unique_ptr<AxNetSession> sessions[2];
    std::uint64_t now = 1000;
};

}  // namespace

TEST(NetSession, TheHandshakeGivesBothSidesTheHostsSeedAndBothOutfits) {
    Pair p;
    // Fifty milliseconds are five one-way trips on this line, room for the hellos to cross.
    p.step(50);
    ASSERT_TRUE(p.host().agreed());
    ASSERT_TRUE(p.join().agreed());
    for (AxNetSession* s : {&p.host(), &p.join()}) {
        EXPECT_EQ(s->hostHello(), netTestHello(AxNetRole::Host));
        EXPECT_EQ(s->joinHello(), netTestHello(AxNetRole::Join));
        EXPECT_EQ(s->hostHello().seed, 7u);
    }
}

TEST(NetSession, OtherVersionsAreSaidOnBothSidesAndNoMatchIsPlayed) {
    struct Case {
        const char* name;
        void (*change)(AxNetHello&);
    };
    const Case cases[] = {
        {"program", [](AxNetHello& h) { h.program = 4; }},
        {"protocol", [](AxNetHello& h) { h.protocol = kNetProtocolVersion + 1; }},
        {"rules", [](AxNetHello& h) { h.rules = 3; }},
    };
    for (const Case& c : cases) {
        AxNetHello join = netTestHello(AxNetRole::Join);
        c.change(join);
        // Each case ends its sessions, so the next one needs a new pair.
        Pair p(join);
        LogCapture log;
        p.step(100);
        // The host is checked as well: its own hello is unchanged, yet it must notice the
        // difference and end with the same kind of message.
        for (AxNetSession* s : {&p.host(), &p.join()}) {
            EXPECT_TRUE(s->ended()) << c.name;
            EXPECT_FALSE(s->agreed()) << c.name;
            EXPECT_NE(s->endMessage().find("another version"), std::string::npos)
                << c.name << ": " << s->endMessage();
        }
    }
}

TEST(NetSession, AGoodbyeEndsTheOtherSide) {
    Pair p;
    p.step(50);
    p.join().leave(AxNetGoodbyeReason::Left);
    // The goodbye takes 10 ms to cross; each side then has its own wording for the same end.
    p.step(50);
    EXPECT_TRUE(p.host().ended());
    EXPECT_EQ(p.host().endMessage(), "the other player left");
    EXPECT_EQ(p.join().endMessage(), "you left the match");
}

TEST(NetSession, ASilentPeerIsNoticedWithinFiveSeconds) {
    struct Case {
        const char* name;
        bool cutLine;  // the line goes (the link knows) or the peer only falls silent
    };
    for (const Case c : {Case{"hangs", false}, Case{"the line is cut", true}}) {
        Pair p;
        p.step(50);
        ASSERT_TRUE(p.host().agreed());
        const std::uint64_t from = p.now;
        if (c.cutLine) p.line.cut();
        int waited = 0;
        // The joining side is frozen in both cases, so only the cut tells them apart. The bound of
        // 10000 ms ends the loop should the host never notice; the limit under test is the 5000
        // checked below.
        while (!p.host().ended() && waited < 10000) {
            p.step(10, true, false);
            waited += 10;
        }
        EXPECT_TRUE(p.host().ended()) << c.name;
        EXPECT_LT(p.now - from, 5000u) << c.name;
        EXPECT_EQ(p.host().endMessage(), c.cutLine ? "the connection to the other player was lost"
                                                   : "the other player stopped answering")
            << c.name;
    }
}

TEST(NetSession, BadPacketsAreDroppedWithALineEachAndAPeerThatKeepsSendingThemIsLeft) {
    AxLossyLine line({1, 0, 0.0, 0.0, 0.0}, 1);
    AxNetSession host(line.end(0), netTestHello(AxNetRole::Host), netTestLimits());
    // A bare end of the line with no session behind it, which lets the test choose the bytes of
    // every packet it sends.
    AxNetLink& peer = line.end(1);
    LogCapture log;
    std::uint64_t now = 10;
    auto step = [&] {
        // Five milliseconds on a line with 1 ms of delay: what the peer sent has arrived and been
        // handled when this returns.
        for (int i = 0; i < 5; ++i) {
            line.setNow(++now);
            host.update(now);
        }
    };
    const std::vector<std::uint8_t> join = encodeNetMessage(netTestHello(AxNetRole::Join));
    peer.send(join, AxNetDelivery::Reliable);
    step();
    ASSERT_TRUE(host.agreed());
    const std::vector<std::uint8_t> garbage = {'S', 'D', 2, 1};
    // The first seven bad packets are logged once each and tolerated, so the count equals n; the
    // eighth, sent after the loop, ends the session.
    for (int n = 1; n < 8; ++n) {
        peer.send(garbage, AxNetDelivery::Unreliable);
        step();
        EXPECT_EQ(log.count("net: dropped a packet of the other player: inputs too short"), n);
        ASSERT_FALSE(host.ended()) << "still playing after " << n;
    }
    peer.send(garbage, AxNetDelivery::Unreliable);
    step();
    EXPECT_TRUE(host.ended());
    EXPECT_EQ(host.endMessage(), "the other player's game sent bad packets");
    // The peer was told why, last of what it received.
    std::vector<std::uint8_t> bytes, last;
    while (peer.receive(bytes)) last = bytes;
    // The loop above empties the queue, so last holds the final packet received, which must decode
    // as the goodbye.
    std::string error;
    const std::optional<AxNetMessage> goodbye = decodeNetMessage(last, netTestLimits(), error);
    ASSERT_TRUE(goodbye) << error;
    EXPECT_EQ(std::get<AxNetGoodbye>(*goodbye).reason, AxNetGoodbyeReason::BadPackets);
}

TEST(NetSession, AWaitLongerThanAMomentIsSaid) {
    Pair p;
    p.step(50);
    p.host().netcode().startMatch(1);
    // The joining side is still loading: the host cannot run tick 1.
    EXPECT_FALSE(p.host().tryAdvance(p.now));
    // The refused calls come at 0, 400 and 600 ms. At 400 the wait is not yet reported and at 600
    // it is, so the threshold lies between them.
    p.step(400);
    EXPECT_FALSE(p.host().tryAdvance(p.now));
    EXPECT_FALSE(p.host().waiting(p.now));
    p.step(200);
    EXPECT_FALSE(p.host().tryAdvance(p.now));
    EXPECT_TRUE(p.host().waiting(p.now));
    // Once the joining side starts too, 50 ms let its first inputs cross and tick 1 can run.
    p.join().netcode().startMatch(1);
    p.step(50);
    EXPECT_TRUE(p.host().tryAdvance(p.now));
    EXPECT_FALSE(p.host().waiting(p.now));
    EXPECT_EQ(p.host().stalls().count, 0) << "waiting for the first tick is loading, not a stall";
}

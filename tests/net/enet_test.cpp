// Two sides over ENet on this machine (127.0.0.1, a port the system picks): they connect, agree,
// play ticks in lockstep, and a side that leaves or dies is noticed. Every loop is bounded in time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "Net/AxEnetLink.h"
#include "Net/AxNetSession.h"
#include "tests/net/net_pair.h"

using testing_support::netTestHello;
using testing_support::netTestLimits;

namespace {

// The steady clock does not jump when the wall clock is set, so the deadlines and time spans built
// on it hold; the number means something only when compared with another one from here.
std::uint64_t nowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Both ends of a real connection, built in order: the listener first, because the joining side
// needs the port the system picked. If either link fails the later pointers stay null, so a test
// asserts connected() before it touches host or join.
struct EnetPair {
    EnetPair() {
        std::string error;
        hostLink = AxEnetLink::listen("127.0.0.1", 0, error);
        if (!hostLink) {
            ADD_FAILURE() << error;
            return;
        }
        joinLink = AxEnetLink::connect("127.0.0.1", hostLink->port(), error);
        if (!joinLink) {
            ADD_FAILURE() << error;
            return;
        }
        // Connected within 3 s, or the test fails.
        for (const std::uint64_t until = nowMs() + 3000;
             nowMs() < until && !(hostLink->hasPeer() && joinLink->hasPeer());) {
            // One thread serves both ends, and the handshake goes back and forth, so each pass has
            // to pump the two of them.
            hostLink->pump();
            joinLink->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        host = std::make_unique<AxNetSession>(*hostLink, netTestHello(AxNetRole::Host), netTestLimits());
        join = std::make_unique<AxNetSession>(*joinLink, netTestHello(AxNetRole::Join), netTestLimits());
    }
    bool connected() const { return hostLink && joinLink && hostLink->hasPeer() && joinLink->hasPeer(); }

    // Members are destroyed in reverse order, so the sessions go before the links they were built
    // on. Keep the links declared first.
    std::unique_ptr<AxEnetLink> hostLink, joinLink;
    std::unique_ptr<AxNetSession> host, join;
};

}  // namespace

TEST(NetEnet, TwoSidesOnThisMachinePlayInLockstepAndALeaverIsHeard) {
    EnetPair p;
    ASSERT_TRUE(p.connected());
    // Index 0 is the host's run and 1 the joining side's.
    std::vector<AxLockstep::Tick> ran[2];
    bool started = false;
    for (const std::uint64_t until = nowMs() + 10000;
         nowMs() < until && (ran[0].size() < 120 || ran[1].size() < 120);) {
        const std::uint64_t now = nowMs();
        p.host->update(now);
        p.join->update(now);
        ASSERT_FALSE(p.host->ended()) << p.host->endMessage();
        ASSERT_FALSE(p.join->ended()) << p.join->endMessage();
        // Neither side starts before both have agreed, and both name match 1, since inputs marked
        // with another match number are not taken.
        if (!started && p.host->agreed() && p.join->agreed()) {
            started = true;
            p.host->netcode().startMatch(1);
            p.join->netcode().startMatch(1);
        }
        AxNetSession* sides[2] = {p.host.get(), p.join.get()};
        for (int i = 0; i < 2 && started; ++i) {
            // A tap (pressed 16, nothing held) is given while the side's count is 0, 7, 14 and so
            // on. If the tick is not ready the count stands still and the tap is given again on
            // the next pass.
            if (ran[i].size() % 7 == 0) sides[i]->netcode().give({0, 16});
            // A side that has its 120 ticks stops advancing but is still updated above, so the
            // slower one can finish.
            if (ran[i].size() < 120)
                if (auto tick = sides[i]->tryAdvance(now)) ran[i].push_back(*tick);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(ran[0].size(), 120u);
    ASSERT_EQ(ran[1].size(), 120u);
    for (std::size_t t = 0; t < 120; ++t) {
        EXPECT_EQ(ran[0][t].local, ran[1][t].remote) << t;
        EXPECT_EQ(ran[0][t].remote, ran[1][t].local) << t;
    }
    // The joining side's own hello has seed 0, so a 7 there can only have come from the host.
    EXPECT_EQ(p.host->hostHello().seed, 7u);
    EXPECT_EQ(p.join->hostHello().seed, 7u);

    // The goodbye goes before the link closes; the message checked below depends on the host
    // hearing the reason.
    p.join->leave(AxNetGoodbyeReason::Left);
    p.joinLink->close();
    for (const std::uint64_t until = nowMs() + 5000; nowMs() < until && !p.host->ended();) {
        p.host->update(nowMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(p.host->ended());
    EXPECT_EQ(p.host->endMessage(), "the other player left");
}

TEST(NetEnet, APeerThatDiesWithoutAWordIsNoticedWithinFiveSeconds) {
    EnetPair p;
    ASSERT_TRUE(p.connected());
    for (const std::uint64_t until = nowMs() + 3000;
         nowMs() < until && !(p.host->agreed() && p.join->agreed());) {
        p.host->update(nowMs());
        p.join->update(nowMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(p.host->agreed());
    // As a killed program: nothing more sent, no disconnect.
    p.join.reset();
    const std::uint64_t from = nowMs();
    // The loop runs a second past the 5 s allowed, so a notice that comes late fails on its time
    // and not as a missing one.
    while (nowMs() - from < 6000 && !p.host->ended()) {
        p.host->update(nowMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(p.host->ended());
    EXPECT_LT(nowMs() - from, 5000u);
}

TEST(NetEnet, AListenerOnAPortInUseSaysSo) {
    std::string error;
    // This listener has to stay alive through the next call, as it is what keeps the port taken.
    const std::unique_ptr<AxEnetLink> first = AxEnetLink::listen("127.0.0.1", 0, error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(AxEnetLink::listen("127.0.0.1", first->port(), error));
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_FALSE(AxEnetLink::connect("", 1, error));
}

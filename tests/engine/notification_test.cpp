/*
 * Checks who hears a notification, on which thread and in what order. An observer is a target
 * object, a name and a callback. A post from the main thread runs the callbacks before it returns,
 * while one from another thread waits for the main loop, which the tests turn with step(). The
 * center is a singleton, and a registration ends by removal or with its target, so the tests keep
 * targets in a RefPtr while they need them.
 */
#include <thread>
#include <vector>

#include "engine/core/notification_center.h"
#include "engine/nodes/node.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace engine;

class NotificationTest : public testing_support::EngineFixture {
  protected:
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
};

TEST_F(NotificationTest, MainThreadPostsArriveAtOnceInTheOrderObserversWereAdded) {
    RefPtr<Node> a(Node::create()), b(Node::create());
    std::vector<int> order;
    center()->addObserver(a.get(), "PLAYER1WIN", [&](Ref*) { order.push_back(1); });
    center()->addObserver(b.get(), "PLAYER1WIN", [&](Ref*) { order.push_back(2); });
    center()->addObserver(b.get(), "PLAYER2WIN", [&](Ref*) { order.push_back(9); });
    center()->postNotification("PLAYER1WIN");
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Removal goes by target and name, so b stays registered and the second post adds one more 2.
    center()->removeObserver(a.get(), "PLAYER1WIN");
    center()->postNotification("PLAYER1WIN");
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST_F(NotificationTest, PostsFromAnotherThreadArriveOnTheMainLoopAndNotBefore) {
    RefPtr<Node> observer(Node::create());
    std::vector<std::thread::id> seenOn;
    std::vector<Ref*> objects;
    center()->addObserver(observer.get(), "watchedVedioAd", [&](Ref* o) {
        seenOn.push_back(std::this_thread::get_id());
        objects.push_back(o);
    });
    RefPtr<Node> payload(Node::create());
    std::thread other([&] {
        for (int i = 0; i < 3; ++i) center()->postNotification("watchedVedioAd", payload.get());
    });
    // After the join all three posts have been made, so an empty seenOn means they are waiting,
    // not that they are late.
    other.join();
    EXPECT_TRUE(seenOn.empty());
    step();
    ASSERT_EQ(seenOn.size(), 3u);
    for (const std::thread::id& id : seenOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(objects[0], payload.get());
}

TEST_F(NotificationTest, ManyThreadsPostingAtOnceLoseNothing) {
    RefPtr<Node> observer(Node::create());
    // A plain int is enough: the callbacks run inside step() on this thread, and 4 threads times
    // 250 posts make 1000.
    int received = 0;
    center()->addObserver(observer.get(), "signInSuccess", [&](Ref*) { ++received; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) center()->postNotification("signInSuccess");
        });
    for (std::thread& t : threads) t.join();
    step();
    EXPECT_EQ(received, 1000);
}

TEST_F(NotificationTest, AnObserverThatGoesAwayIsNeverCalled) {
    int calls = 0;
    {
        RefPtr<Node> shortLived(Node::create());
        center()->addObserver(shortLived.get(), "checked", [&](Ref*) { ++calls; });
        EXPECT_EQ(center()->observerCount("checked"), 1);
    }
    step();  // the pool lets the node go
    center()->postNotification("checked");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(center()->observerCount("checked"), 0);
}

TEST_F(NotificationTest, AnObserverMayRemoveItselfWhileBeingNotified) {
    RefPtr<Node> a(Node::create()), b(Node::create());
    int aCalls = 0, bCalls = 0;
    center()->addObserver(a.get(), "paySuccessd", [&](Ref*) {
        ++aCalls;
        // The callback still reads its captured b after removing its own registration, so it must
        // stay alive until it returns. b is next in the same post and must already be skipped.
        center()->removeAllObservers(a.get());
        center()->removeAllObservers(b.get());
    });
    center()->addObserver(b.get(), "paySuccessd", [&](Ref*) { ++bCalls; });
    center()->postNotification("paySuccessd");
    center()->postNotification("paySuccessd");
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
}

}  // namespace

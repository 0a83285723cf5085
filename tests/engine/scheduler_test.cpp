#include <vector>

#include "engine/core/scheduler.h"
#include "gtest/gtest.h"

namespace {

constexpr float kTick = 1.f / 60.f;

// Runs `ticks` ticks of 1/60 s and returns the tick numbers (1-based) at which the callback fired.
std::vector<int> firings(engine::Scheduler& s, int ticks, const std::vector<int>& fired) {
    for (int i = 0; i < ticks; ++i) s.update(kTick);
    return fired;
}

struct IntervalCase {
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> expected;  // ticks that fire within 12 ticks
};

class SchedulerIntervals : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SchedulerIntervals, FiresOnTheTickThatCompletesTheInterval) {
    const IntervalCase& c = GetParam();
    engine::Scheduler s;
    int target = 0;
    int tick = 0;
    std::vector<int> fired;
    s.scheduleUpdate(&target, engine::Scheduler::kSystemPriority, [&](float) { ++tick; });
    s.schedule(
        &target, "t", [&](float) { fired.push_back(tick); }, c.interval, c.repeat, c.delay);
    EXPECT_EQ(firings(s, 12, fired), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerIntervals,
    ::testing::Values(
        // Every tick.
        IntervalCase{0.f, engine::Scheduler::kRepeatForever, 0.f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        // Three ticks make 0.05 s (within float slack); no drift over time.
        IntervalCase{0.05f, engine::Scheduler::kRepeatForever, 0.f, {3, 6, 9, 12}},
        // An interval shorter than a tick still fires at most once per tick.
        IntervalCase{0.001f, engine::Scheduler::kRepeatForever, 0.f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        // repeat 2 means three firings in all.
        IntervalCase{0.05f, 2, 0.f, {3, 6, 9}},
        // A delay before the first firing, then the interval.
        IntervalCase{0.05f, engine::Scheduler::kRepeatForever, 0.1f, {6, 9, 12}}));

TEST(Scheduler, OneShotFiresOnceAfterItsDelayAndIsGone) {
    engine::Scheduler s;
    int target = 0, fired = 0;
    s.scheduleOnce(
        &target, "once", [&](float) { ++fired; }, 0.5f);
    for (int i = 0; i < 29; ++i) s.update(kTick);
    EXPECT_EQ(fired, 0);
    s.update(kTick);
    EXPECT_EQ(fired, 1);
    for (int i = 0; i < 60; ++i) s.update(kTick);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(s.isScheduled(&target, "once"));
}

TEST(Scheduler, PausedTargetsStopTheirClockAndResumeWhereTheyWere) {
    engine::Scheduler s;
    int a = 0, b = 0, firedA = 0, updatesA = 0, firedB = 0;
    s.schedule(
        &a, "t", [&](float) { ++firedA; }, 0.1f);
    s.scheduleUpdate(&a, 0, [&](float) { ++updatesA; });
    s.schedule(
        &b, "t", [&](float) { ++firedB; }, 0.1f);
    for (int i = 0; i < 3; ++i) s.update(kTick);  // 0.05 s into a's interval
    s.pauseTarget(&a);
    EXPECT_TRUE(s.isTargetPaused(&a));
    for (int i = 0; i < 30; ++i) s.update(kTick);
    EXPECT_EQ(firedA, 0);
    EXPECT_EQ(updatesA, 3);
    EXPECT_EQ(firedB, 5);  // others run on
    s.resumeTarget(&a);
    for (int i = 0; i < 2; ++i) s.update(kTick);
    EXPECT_EQ(firedA, 0);
    s.update(kTick);  // 0.1 s of running time in all
    EXPECT_EQ(firedA, 1);
}

TEST(Scheduler, UpdatesRunByPriorityThenOrderOfAdding) {
    engine::Scheduler s;
    int t1 = 0, t2 = 0, t3 = 0;
    std::vector<int> order;
    s.scheduleUpdate(&t1, 5, [&](float) { order.push_back(1); });
    s.scheduleUpdate(&t2, -1, [&](float) { order.push_back(2); });
    s.scheduleUpdate(&t3, 5, [&](float) { order.push_back(3); });
    s.update(kTick);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

// The director's actions run at the system priority; a frame-start update comes before them even
// when it is added after them.
TEST(Scheduler, AFrameStartUpdateRunsBeforeTheSystemsEvenWhenAddedLater) {
    engine::Scheduler s;
    int system = 0, first = 0;
    std::vector<int> order;
    s.scheduleUpdate(&system, engine::Scheduler::kSystemPriority, [&](float) { order.push_back(1); });
    s.scheduleUpdate(&first, engine::Scheduler::kFrameStartPriority, [&](float) { order.push_back(0); });
    s.update(kTick);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

TEST(Scheduler, UnschedulingFromACallbackStopsAtOnceAndSchedulingWaitsForTheNextTick) {
    engine::Scheduler s;
    int t = 0, a = 0, b = 0, added = 0;
    s.schedule(
        &t, "a",
        [&](float) {
            ++a;
            s.unschedule(&t, "b");
            s.schedule(
                &t, "c", [&](float) { ++added; }, 0.f);
        },
        0.f);
    s.schedule(
        &t, "b", [&](float) { ++b; }, 0.f);
    s.update(kTick);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(added, 0);
    s.update(kTick);
    EXPECT_EQ(added, 1);
}

TEST(Scheduler, DtIsTheTickScaledByTimeScale) {
    engine::Scheduler s;
    int t = 0;
    float seen = 0.f;
    s.setTimeScale(0.5f);
    s.scheduleUpdate(&t, 0, [&](float dt) { seen = dt; });
    s.update(kTick);
    EXPECT_FLOAT_EQ(seen, kTick * 0.5f);
}

}  // namespace

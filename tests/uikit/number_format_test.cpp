/*
 * Checks how ints are written as text and how a displayed counter catches up with its true value.
 * The formatting tests pass values up to both ends of the int range through numberSplit and
 * int2string and compare whole strings. The counter tests rest on getTickValue being a step as
 * well as a read: while the shown value differs from the current one, a call moves it closer, so
 * the number and order of calls are part of what is expected.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxNumber.h"

namespace {

struct SplitCase {
    int value;
    const char* expected;
};

class NumberSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(NumberSplit, GroupsDigitsByThreeWithCommas) {
    EXPECT_EQ(AxGameUtils::numberSplit(GetParam().value, 3, ","), GetParam().expected)
        << "for " << GetParam().value;
}

// INT_MIN has no positive counterpart in int, so its digits cannot be had by negating the value
// first; that is why both ends of the range are listed.
INSTANTIATE_TEST_SUITE_P(Values, NumberSplit,
                         ::testing::Values(SplitCase{0, "0"}, SplitCase{7, "7"}, SplitCase{999, "999"},
                                           SplitCase{1000, "1,000"}, SplitCase{12345, "12,345"},
                                           SplitCase{100000, "100,000"}, SplitCase{1234567, "1,234,567"},
                                           SplitCase{INT_MAX, "2,147,483,647"},
                                           // No separator may follow the minus sign.
                                           SplitCase{-1, "-1"}, SplitCase{-123, "-123"},
                                           SplitCase{-999, "-999"}, SplitCase{-1000, "-1,000"},
                                           SplitCase{-1234, "-1,234"}, SplitCase{-123456, "-123,456"},
                                           SplitCase{INT_MIN, "-2,147,483,648"}));

// Groups are counted from the right, so -12345 in twos leaves the odd digit in front and gives
// -1.23.45.
TEST(NumberSplitOptions, OtherGroupSizesAndSeparators) {
    EXPECT_EQ(AxGameUtils::numberSplit(12345678, 4, " "), "1234 5678");
    EXPECT_EQ(AxGameUtils::numberSplit(-12345, 2, "."), "-1.23.45");
    EXPECT_EQ(AxGameUtils::numberSplit(1234, 3, ""), "1234");
    // A group size below one cannot group anything and must not loop.
    EXPECT_EQ(AxGameUtils::numberSplit(1234, 0, ","), "1234");
    EXPECT_EQ(AxGameUtils::numberSplit(-1234, -3, ","), "-1234");
}

TEST(Int2String, WritesPlainDecimal) {
    EXPECT_EQ(AxGameUtils::int2string(0), "0");
    EXPECT_EQ(AxGameUtils::int2string(42), "42");
    EXPECT_EQ(AxGameUtils::int2string(-42), "-42");
    EXPECT_EQ(AxGameUtils::int2string(INT_MIN), "-2147483648");
}

std::vector<int> roll(AxNumber& n, int frames) {
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) seen.push_back(n.getTickValue());
    return seen;
}

TEST(AxNumberRolling, SmallGapsMoveOneByOne) {
    AxNumber n(0);
    n.setCureentValue(5);
    // Five calls close the gap of 5, and the two extra calls must stay on the target.
    EXPECT_EQ(roll(n, 7), (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
}

// A step is a tenth of the remaining gap, rounded down, but at least 1. From 25 to 0 the gap of 25
// gives 2 and so 23; from a gap of 19 on the step is 1. From 0 to 1000 the steps are 100, 90 and
// 81.
TEST(AxNumberRolling, LargeGapsCloseByATenthThenByOnes) {
    AxNumber n(25);
    n.setCureentValue(0);
    EXPECT_EQ(roll(n, 8), (std::vector<int>{23, 21, 19, 18, 17, 16, 15, 14}));
    AxNumber up(0);
    up.add(1000);
    EXPECT_EQ(roll(up, 3), (std::vector<int>{100, 190, 271}));
}

TEST(AxNumberRolling, AlwaysArrivesExactlyWithoutOvershooting) {
    for (int target : {11, -11, 1000, -1000, 123457, -98765, INT_MAX}) {
        AxNumber n(0);
        n.setCureentValue(target);
        int last = 0, frames = 0;
        // The condition ticks the counter too, so one pass takes two steps and the checks in the
        // body see the second. The frame limit ends the loop if the target is never reached.
        while (n.getTickValue() != target && frames < 100000) {
            const int now = n.getTickValue();
            // Moving towards the target, never past it.
            if (target > 0) {
                ASSERT_GE(now, last);
                ASSERT_LE(now, target);
            } else {
                ASSERT_LE(now, last);
                ASSERT_GE(now, target);
            }
            last = now;
            ++frames;
        }
        EXPECT_EQ(n.getTickValue(), target) << "target " << target;
        EXPECT_EQ(n.getCurrentValue(), target);
    }
}

TEST(AxNumberRolling, TheWidestGapDoesNotWrapRound) {
    AxNumber n(INT_MIN);
    // The difference between these two values does not fit in an int; in 32 bits it would wrap to
    // -1 and send the counter the wrong way.
    n.setCureentValue(INT_MAX);
    const int first = n.getTickValue();
    EXPECT_GT(first, INT_MIN);
    EXPECT_LT(first, INT_MAX);
}

TEST(AxNumberOperations, AddMinusResetAndSetters) {
    AxNumber n(10);
    EXPECT_EQ(n.getCurrentValue(), 10);
    EXPECT_EQ(n.getTickValue(), 10);
    n.add(5);
    n.minus(2);
    EXPECT_EQ(n.getCurrentValue(), 13);
    EXPECT_EQ(n.getTickValue(), 11);  // rolls, does not jump
    n.reset(500);
    EXPECT_EQ(n.getTickValue(), 500);  // jumps
    // This moves the shown value alone. The current value is still 500, so the gap of 10 gives a
    // step of 1 and the next read is 491.
    n.setTickValue(490);
    EXPECT_EQ(n.getTickValue(), 491);
    // Gains beyond the range saturate instead of turning negative.
    n.reset(INT_MAX - 1);
    n.add(10);
    EXPECT_EQ(n.getCurrentValue(), INT_MAX);
}

}  // namespace

// A writer killed at any moment never corrupts the save and loses at most the change in flight.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "tests/data/data_fixture.h"

namespace data_tests {
namespace {

constexpr int kGoldStep = 7;
const int kCoinTargets[10] = {50, 200, 500, 1000, 2000, 5000, 10000, 15000, 20000, 30000};

// The child: brings the coin tasks in line with the balance it finds, then raises the gold and
// re-evaluates the coin tasks against it, forever. Each balance is reported on `fd` once it is saved
// together with its tasks.
[[noreturn]] void writer(int fd) {
    AxPublicData* d = AxPublicData::instance();
    int gold = d->getGold();
    for (;;) {
        d->setTaskCount(4, gold);
        if (write(fd, &gold, sizeof gold) != sizeof gold) _exit(1);
        gold += kGoldStep;
        d->setGold(gold);
    }
}

// The last balance the child reported, or `none` when it reported none.
int lastReported(int fd, int none) {
    int value, last = none;
    while (read(fd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

using Durability = DataFixture;

TEST_F(Durability, KilledWriterNeverCorruptsOrLosesCommittedChanges) {
    data();
    restart();  // the seed is installed; every child opens the same save
    std::mt19937 random(20261222);
    int start = queryInt(savePath(), "select gold from config");
    int statuses[10] = {};  // of the coin tasks, as the last round left them (the seed's: open)
    int roundsWithProgress = 0, killedBeforeFirstReport = 0, killedWithChangeInFlight = 0, tasksHalfDone = 0;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writer(fds[1]);
        }
        close(fds[1]);
        // Every third kill comes early, while the child is still opening and checking the save.
        const unsigned window = round % 3 == 0 ? 2000 : 40000;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % window));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer should still have been running";
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        const int reported = lastReported(fds[0], -1);
        close(fds[0]);

        SCOPED_TRACE("round " + std::to_string(round) + ", start gold " + std::to_string(start) +
                     ", last reported " + std::to_string(reported));
        ASSERT_EQ(queryText(savePath(), "pragma integrity_check"), "ok");
        const int gold = queryInt(savePath(), "select gold from config");
        // Killed before its first report the child changed no gold; after it, only the raise that
        // followed the last report may have landed.
        if (reported < 0) {
            ASSERT_EQ(gold, start);
        } else {
            ASSERT_TRUE(gold == reported || gold == reported + kGoldStep) << "gold on disk " << gold;
        }
        // The tasks match the last reported balance; with a raise in flight each lies between that
        // and the new one; killed before the first report, each is as it was or re-evaluated.
        for (int position = 0; position < 10; ++position) {
            const int onDisk = queryInt(savePath(), "select taskstatus from tasklist where taskid = " +
                                                        std::to_string(1400 + position));
            const int before = reported < 0 ? statuses[position] : reported >= kCoinTargets[position] ? 1 : 0;
            const int after = gold >= kCoinTargets[position] ? 1 : 0;
            if (gold == reported) {
                ASSERT_EQ(onDisk, after) << "task " << position;
            } else {
                ASSERT_TRUE(onDisk == before || onDisk == after) << "task " << position;
                tasksHalfDone += before != after && onDisk == before;
            }
            statuses[position] = onDisk;
        }
        roundsWithProgress += reported > start;
        killedBeforeFirstReport += reported < 0;
        killedWithChangeInFlight += reported >= 0 && gold != reported;
        start = gold;
    }
    std::printf(
        "kills: %d with progress, %d before the first report, %d with a raise in flight; %d tasks not yet "
        "re-evaluated\n",
        roundsWithProgress, killedBeforeFirstReport, killedWithChangeInFlight, tasksHalfDone);
    EXPECT_GT(roundsWithProgress, 5) << "the writer should get work done between kills";
    EXPECT_FALSE(std::filesystem::exists(savePath() + ".corrupt"))
        << "a killed writer leaves no damaged save";
}

}  // namespace
}  // namespace data_tests

// A writer making payments of every kind, killed at random moments: each payment is on disk whole or
// not at all, and the save and the settings file always read.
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

#include "Data/AxPayment.h"
#include "Data/AxSettingsKeys.h"
#include "engine/platform/user_default.h"
#include "tests/rewards/rewards_fixture.h"

namespace rewards_tests {
namespace {

using data_tests::queryInt;

// What a payment moves, as the database and the counters hold it.
struct State {
    // Serves both as a balance and as a change to one: the writer sends a change as its intent and
    // totals when done, and operator+ applies the one to the other.
    int gold = 0;
    int unlocked = 0;  // items owned over the five tables
    int claimed = 0;   // claimed tasks
    int videos = 0;    // "watchvideocount"
    State operator+(const State& d) const {
        return {gold + d.gold, unlocked + d.unlocked, claimed + d.claimed, videos + d.videos};
    }
    // The video count is left out because it lives in the settings file and not in the database,
    // so a kill can fall between the two writes. The test compares it on its own.
    bool sameSave(const State& o) const {
        return gold == o.gold && unlocked == o.unlocked && claimed == o.claimed;
    }
};

// One message of the writer: the change it is about to make, or the state once the payment returned.
struct Message {
    // Sent through a pipe as raw bytes between two copies of the same program, so it may hold
    // plain values but no pointers or strings.
    enum Kind : int { kIntent, kDone } kind;
    State state;
};

State stateOnDisk(const std::string& save, const std::string& settingsFile) {
    State s;
    s.gold = queryInt(save, "select gold from config");
    for (int type = 0; type < 5; ++type)
        s.unlocked +=
            queryInt(save, std::string("select count(*) from ") + equipName[type] + " where lock = 0");
    s.claimed = queryInt(save, "select count(*) from tasklist where taskstatus = 2");
    const auto settings = settingsIn(settingsFile);
    // A counter that was never written reads as 0.
    s.videos = settings.count("watchvideocount") ? std::stoi(settings.at("watchvideocount")) : 0;
    return s;
}

void send(int fd, const Message& m) {
    // A message this small is written to a pipe in one piece, so the reader gets it whole or not
    // at all, even across a kill. _exit ends the child without running the exit handlers it
    // inherited from the test program.
    if (write(fd, &m, sizeof m) != sizeof m) _exit(1);
}

// A completed task in memory, or false.
bool findClaimable(int& type, int& taskid, int& reward) {
    const AxPublicData* d = AxPublicData::instance();
    // Takes the first match in order of type. When nothing is found, type ends at 10 and the other
    // two are left unset, so callers must check the result before using them.
    for (type = 0; type < 10; ++type)
        for (int i = 0; i < d->taskInfos[type].taskcount; ++i)
            if (d->taskInfos[type].tasks[i].taskstatus == kTaskCompleted) {
                taskid = d->taskInfos[type].tasks[i].taskid;
                reward = d->taskInfos[type].tasks[i].taskreward;
                return true;
            }
    return false;
}

// The child: payments of every kind in turn, each announced before and reported after it returns.
[[noreturn]] void writer(int fd, unsigned seed) {
    AxPublicData* d = AxPublicData::instance();
    std::srand(seed);
    // The seed picks the kind to start with as well as the amounts, so short rounds do not all
    // begin with the same payment. A `continue` inside the switch moves on to the next kind.
    for (int step = static_cast<int>(seed % 8);; ++step) {
        State delta;
        bool paid = false;
        switch (step % 8) {
            case 0: {
                int type, taskid, reward;
                // A payment that cannot be made is passed over before its intent is sent, so the
                // parent never waits for a change that was not tried. The other cases keep the
                // same order.
                if (!findClaimable(type, taskid, reward)) continue;
                delta = {reward, 0, 1, 0};
                // Announced before the payment starts: if the kill comes during it, the parent
                // already knows which change may be on disk.
                send(fd, {Message::kIntent, delta});
                paid = AxPayment::claimTask(type, taskid);
                break;
            }
            case 1:
            case 2: {
                const int segment = 1 + std::rand() % 9;
                const AxPayment::Prize prize = AxPayment::wheelPrize(segment);
                if (prize.isItem() && d->getLockEquipment(prize.itemType) <= 0) continue;
                delta = {prize.coins, prize.isItem() ? 1 : 0, 0, 0};
                send(fd, {Message::kIntent, delta});
                paid = AxPayment::payWheelPrize(segment);
                break;
            }
            case 3: {
                // Kinds 2 to 10; kind 1, the round win, is not drawn here. An item kind pays no
                // coins, and a coin kind pays 1 to 199.
                const int kind = 2 + std::rand() % 9;
                const int type = AxPayment::giftBoxItemType(kind);
                const int itemId = type >= 0 ? d->getLockEquipment(type) : 0;
                if (type >= 0 && itemId <= 0) continue;
                const int amount = type >= 0 ? 0 : 1 + std::rand() % 199;
                delta = {amount, type >= 0 ? 1 : 0, 0, 0};
                send(fd, {Message::kIntent, delta});
                paid = AxPayment::payGiftBoxPrize(kind, itemId, amount);
                break;
            }
            case 4:
                // The one payment here that also moves the video counter.
                delta = {AxPayment::kVideoCoins, 0, 0, 1};
                send(fd, {Message::kIntent, delta});
                paid = AxPayment::payVideoCoins();
                break;
            case 5:
                delta = {AxPayment::kRateCoins, 0, 0, 0};
                send(fd, {Message::kIntent, delta});
                paid = AxPayment::payRateCoins();
                break;
            case 6:
                delta = {75 + std::rand() % 25, 0, 0, 0};
                send(fd, {Message::kIntent, delta});
                paid = AxPayment::payResultCoins(delta.gold);
                break;
            case 7: {
                const int type = std::rand() % 5;
                const int itemId = d->getLockEquipment(type);
                const int price = 50 + std::rand() % 100;
                // Both conditions are checked first, because a refused purchase would end the
                // writer with exit code 2.
                if (itemId <= 0 || d->getGold() < price) continue;
                delta = {-price, 1, 0, 0};
                send(fd, {Message::kIntent, delta});
                // getLockEquipment gives an id counted from 1 and 0 for none, while buyItem takes
                // a position counted from 0: item 3 is bought as 2.
                paid = AxPayment::buyItem(type, itemId - 1, price);
                break;
            }
        }
        if (!paid) _exit(2);  // every payment here can be made: a refusal is a fault
        int type, taskid, reward;
        (void)findClaimable(type, taskid, reward);
        // Totals as the writer's own process sees them. The parent holds them against the disk, so
        // a payment reported as made but not saved shows up as a difference.
        State after;
        after.gold = d->getGold();
        for (int t = 0; t < 5; ++t) after.unlocked += d->getUnlockEquipCount(t);
        for (int t = 0; t < 10; ++t)
            for (int i = 0; i < d->taskInfos[t].taskcount; ++i)
                after.claimed += d->taskInfos[t].tasks[i].taskstatus == kTaskClaimed;
        after.videos = settings::get(settings::kWatchVideoCount);
        send(fd, {Message::kDone, after});
    }
}

using PaymentKills = RewardsDataFixture;

TEST_F(PaymentKills, EveryPaymentIsOnDiskWholeOrNotAtAll) {
    // A first payment brings the coin tasks in line with the balance; from then on every unclaimed
    // coin task is completed exactly when the balance reaches it.
    ASSERT_TRUE(AxPayment::payResultCoins(1));
    restart();
    // Dropped before the first fork, so no child inherits settings that were loaded earlier.
    engine::UserDefault::destroyInstance();
    const std::string settingsFile = m_writable + engine::UserDefault::kFileName;

    // The fixed seed repeats the writers' seeds and the delays from run to run; where exactly a
    // kill lands still depends on the machine.
    std::mt19937 random(20261224);
    State last = stateOnDisk(savePath(), settingsFile);
    int payments = 0, inFlightLanded = 0, inFlightLost = 0;
    int coinsBefore = last.gold;
    for (int round = 0; round < 80; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const unsigned seed = random();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writer(fds[1], seed);
        }
        // The parent must close its own copy of the write end, or the read loop below would never
        // see the end of the pipe and would hang.
        close(fds[1]);
        // One round in four is killed within 3 ms, near the writer's first payment; the others run
        // for up to 60 ms.
        const unsigned window = round % 4 == 0 ? 3000 : 60000;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % window));
        // SIGKILL cannot be caught, so the writer gets no chance to finish or clean up.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: exit " << WEXITSTATUS(status);

        bool inFlight = false;
        State intent;
        Message m;
        // The pipe keeps what was written after the writer is dead, so nothing is lost by reading
        // this late. An intent with no done after it is the payment in flight: intent, done,
        // intent counts one payment and leaves the second open.
        while (read(fds[0], &m, sizeof m) == sizeof m) {
            if (m.kind == Message::kIntent) {
                inFlight = true;
                intent = m.state;
            } else {
                inFlight = false;
                last = m.state;
                ++payments;
            }
        }
        close(fds[0]);

        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(data_tests::queryText(savePath(), "pragma integrity_check"), "ok");
        ASSERT_TRUE(std::filesystem::exists(settingsFile) || payments == 0);
        ASSERT_FALSE(std::filesystem::exists(settingsFile + ".corrupt")) << "the settings file always reads";
        const State disk = stateOnDisk(savePath(), settingsFile);
        // Meaningful only with a payment in flight; otherwise `intent` is empty or belongs to a
        // payment already counted in `last`.
        const State landed = last + intent;
        // With 500 gold last reported and 100 video coins in flight, the disk may hold 500 or 600.
        // Any other balance, or gold that moved without its item or claim, fails.
        if (disk.sameSave(last)) {
            inFlightLost += inFlight;
        } else {
            ASSERT_TRUE(inFlight && disk.sameSave(landed))
                << "on disk gold " << disk.gold << ", items " << disk.unlocked << ", claims " << disk.claimed
                << "; last paid " << last.gold << ", " << last.unlocked << ", " << last.claimed;
            ++inFlightLanded;
        }
        // Checked apart from the save: with a video payment in flight the counter may still be the
        // old one even though the coins have landed.
        ASSERT_TRUE(disk.videos == last.videos || (inFlight && disk.videos == landed.videos));
        const auto counters = settingsIn(settingsFile);
        // The balance counter follows each payment once it is flushed; a kill between the two leaves
        // it where it was until the next payment that moves gold.
        if (counters.count("coinscount")) {
            const int coins = std::stoi(counters.at("coinscount"));
            // Three values are possible: the balance on disk, the last one reported, or the one
            // the counter held after an earlier round, when this round's kill came before it was
            // written.
            ASSERT_TRUE(coins == disk.gold || coins == last.gold || coins == coinsBefore)
                << "coinscount " << coins;
            coinsBefore = coins;
        }
        for (int position = 0; position < 10; ++position) {
            const int id = 1400 + position;
            const int taskStatus = statusOnDisk(id);
            // A claimed task stays claimed whatever the balance does, so it is not compared.
            if (taskStatus == kTaskClaimed) continue;
            const int target =
                queryInt(savePath(), "select taskdest from tasklist where taskid = " + std::to_string(id));
            // Tasks have to follow the balance both ways, since a purchase lowers it: with a
            // target of 1000, a balance of 1000 means completed and 999 means open.
            ASSERT_EQ(taskStatus, disk.gold >= target ? kTaskCompleted : kTaskOpen)
                << "coin task " << id << " against the balance " << disk.gold;
        }
        // The disk becomes the base for the next round, so a payment that landed without being
        // reported is counted from here on.
        last = disk;
    }
    std::printf("%d payments reported; kills with one in flight: %d landed whole, %d lost whole\n", payments,
                inFlightLanded, inFlightLost);
    EXPECT_GT(payments, 40) << "the writer should get work done between kills";
    EXPECT_FALSE(std::filesystem::exists(savePath() + ".corrupt"));
}

}  // namespace
}  // namespace rewards_tests

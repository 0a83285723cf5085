#include "Data/AxPayment.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxNotice.h"
#include "engine/base/int_range.h"
#include "engine/base/log.h"
#include "engine/platform/save_sync.h"

namespace {

constexpr int kCoinsTaskType = 4;
constexpr int kEquipTaskType = 1;
constexpr int kVideoTaskType = 5;

// Why a payment did not happen: the save failed (logged), or there was nothing to pay.
enum class Outcome { kPaid, kRefused, kSaveFailed };

}  // namespace

// Everything one payment changes. Built by the public calls, carried out by `Run`.
struct AxPayment::Change {
    const char* what;     // for the log line
    int gold = 0;         // added to the balance
    int price = 0;        // taken from it; the payment is refused when the balance is short
    int unlockType = -1;  // an item to unlock: its type and database ID
    int unlockId = 0;
    int claimType = -1;  // a completed task to claim: its type and id
    int claimId = 0;
    bool video = false;  // one more watched video
};

class AxPayment::Run {
  public:
    explicit Run(const Change& change) : m_change(change), m_data(AxPublicData::instance()) {}

    bool run() {
        std::copy(std::begin(m_data->taskInfos), std::end(m_data->taskInfos), std::begin(m_tasksBefore));
        m_data->m_pHeldEvents = &m_events;
        Outcome outcome = Outcome::kSaveFailed;
        if (m_data->m_db.begin()) {
            outcome = changeDatabase();
            if (outcome == Outcome::kPaid && !m_data->m_db.commit()) outcome = Outcome::kSaveFailed;
        }
        m_data->m_pHeldEvents = nullptr;
        if (outcome != Outcome::kPaid) {
            m_data->m_db.rollback();
            std::copy(std::begin(m_tasksBefore), std::end(m_tasksBefore), std::begin(m_data->taskInfos));
            if (outcome == Outcome::kSaveFailed) {
                engine::logWarning("payment failed (%s): the save cannot be written, nothing was paid: %s",
                                   m_change.what,
                                   m_why.empty() ? m_data->m_db.failureMessage().c_str() : m_why.c_str());
                // The player sees it too: the button pressed did nothing, and would read as a hang.
                AxNotice::showString(kSaveFailedText);
            } else
                engine::log("payment refused (%s): %s", m_change.what, m_why.c_str());
            return false;
        }
        // One line per payment that reached the disk: a run killed at any moment never holds less
        // than the last of these says.
        if (m_goldChanged)
            engine::log("payment committed (%s): gold %d", m_change.what, m_gold);
        else
            engine::log("payment committed (%s)", m_change.what);
        storeCounters();
        engine::saveWritten();
        for (const auto& [name, value] : m_events) m_data->reportEvent(name, value);
        return true;
    }

  private:
    // The transaction's statements; anything but kPaid is rolled back by the caller.
    Outcome changeDatabase() {
        AxPublicData* d = m_data;
        int gold = m_change.gold;
        if (m_change.claimType >= 0) {
            TxTaskBaseInfo task;
            if (!findCompletedTask(m_change.claimType, m_change.claimId, task))
                return refuse("task " + std::to_string(m_change.claimId) + " is not completed and unclaimed");
            task.taskstatus = kTaskClaimed;
            d->setTaskInfo(m_change.claimType, task);
            if (const Outcome o = stored("task row"); o != Outcome::kPaid) return o;
            gold += std::max(task.taskreward, 0);
        }
        if (m_change.unlockType >= 0) {
            const int index = m_change.unlockId - 1;
            if (index < 0 || !d->isLock(m_change.unlockType, index))
                return refuse("item " + std::to_string(m_change.unlockId) + " of " +
                              equipName[m_change.unlockType] + " is not locked");
            d->unLock(m_change.unlockType, index);
            if (const Outcome o = stored("item row"); o != Outcome::kPaid) return o;
            m_unlocked = settings::added(settings::kUnlockEquipCount, 1);
            d->setUnlockEquipment(kEquipTaskType, m_unlocked);
        }
        if (m_change.video) {
            m_videos = settings::added(settings::kWatchVideoCount, 1);
            d->setWatchVideoStatus(kVideoTaskType, m_videos);
        }
        if (gold != 0 || m_change.price != 0) {
            const int before = d->getGold();
            if (d->m_db.transactionFailed()) return Outcome::kSaveFailed;
            // Only a price is ever refused: income pays whatever the balance holds.
            if (m_change.price > 0 && m_change.price > before)
                return refuse("the price " + std::to_string(m_change.price) + " is more than the gold " +
                              std::to_string(before));
            // A balance beyond what the save holds stays at the top instead of wrapping round.
            m_gold = std::max(0, engine::clampToInt(static_cast<long long>(before) + gold - m_change.price));
            d->setGold(m_gold);
            if (const Outcome o = stored("config row"); o != Outcome::kPaid) return o;
            // A price can take the balance below coin targets again; income only reaches new ones.
            if (m_change.price > 0)
                d->setTaskCount(kCoinsTaskType, m_gold);
            else
                d->setCoinsStatus(kCoinsTaskType, m_gold);
            m_goldChanged = true;
        }
        if (m_change.claimType >= 0)
            m_events.emplace_back("taskitem_" + std::to_string(m_change.claimId), "getrewards");
        return Outcome::kPaid;
    }

    // A check that read nothing because the transaction had already failed is a failed save, not a
    // refusal; a refusal says why.
    Outcome refuse(std::string why) {
        if (m_data->m_db.transactionFailed()) return Outcome::kSaveFailed;
        m_why = std::move(why);
        return Outcome::kRefused;
    }

    // An update that changed no row stored nothing: the row it was meant for is missing from the save,
    // and the payment is not made.
    Outcome stored(const char* row) {
        if (m_data->m_db.transactionFailed()) return Outcome::kSaveFailed;
        if (m_data->m_db.changedRows() > 0) return Outcome::kPaid;
        m_why = std::string("the save has no ") + row + " to change";
        return Outcome::kSaveFailed;
    }

    bool findCompletedTask(int tasktype, int taskid, TxTaskBaseInfo& out) const {
        if (tasktype < 0 || tasktype >= m_data->taskTypeCount) return false;
        const TxTaskInfo& info = m_data->taskInfos[tasktype];
        for (int i = 0; i < info.taskcount; ++i) {
            if (info.tasks[i].taskid != taskid || info.tasks[i].taskstatus != kTaskCompleted) continue;
            out = info.tasks[i];
            return true;
        }
        return false;
    }

    // The counters follow the database; a failed flush leaves them pending for the next one.
    void storeCounters() {
        if (m_goldChanged) settings::set(settings::kCoinsCount, m_gold);
        if (m_videos > 0) settings::set(settings::kWatchVideoCount, m_videos);
        if (m_unlocked > 0) settings::set(settings::kUnlockEquipCount, m_unlocked);
        if (!settings::flush())
            engine::log("payment (%s) saved; its task counters could not be written yet and stay pending",
                        m_change.what);
    }

    const Change& m_change;
    AxPublicData* m_data;
    std::string m_why;  // a refusal's reason, or a failure the database did not report
    TxTaskInfo m_tasksBefore[10];
    std::vector<std::pair<std::string, std::string>> m_events;
    bool m_goldChanged = false;
    int m_gold = 0;
    int m_videos = 0;
    int m_unlocked = 0;
};

bool AxPayment::pay(const Change& change) {
    return Run(change).run();
}

AxPayment::Prize AxPayment::wheelPrize(int segment) {
    static const Prize kPrizes[kWheelSegments] = {
        {0, -1},        {0, kEquipShoes}, {100, -1},          {0, kEquipPants}, {200, -1},
        {0, kEquipHat}, {500, -1},        {0, kEquipClothes}, {1000, -1},       {0, kEquipRacket},
    };
    if (segment < 0 || segment >= kWheelSegments) return {};
    return kPrizes[segment];
}

int AxPayment::giftBoxItemType(int kind) {
    static const int kTypes[] = {kEquipShoes, kEquipPants, kEquipClothes, kEquipHat, kEquipRacket};
    return kind >= 6 && kind <= 10 ? kTypes[kind - 6] : -1;
}

bool AxPayment::claimTask(int tasktype, int taskid) {
    Change c{"task reward"};
    c.claimType = tasktype;
    c.claimId = taskid;
    return pay(c);
}

bool AxPayment::payWheelPrize(int segment, int* itemId) {
    const Prize prize = wheelPrize(segment);
    if (prize.isNothing()) return true;
    Change c{"wheel prize"};
    c.gold = prize.coins;
    if (prize.isItem()) {
        c.unlockType = prize.itemType;
        c.unlockId = AxPublicData::instance()->getLockEquipment(prize.itemType);
        if (itemId) *itemId = c.unlockId;
        if (c.unlockId <= 0) {
            engine::log("wheel prize: no %s is locked, nothing to unlock", equipName[prize.itemType]);
            return false;
        }
    }
    return pay(c);
}

bool AxPayment::payGiftBoxPrize(int kind, int itemId, int amount) {
    Change c{"gift box prize"};
    if (kind >= 2 && kind <= 5) {
        c.gold = amount;
    } else if (giftBoxItemType(kind) >= 0) {
        c.unlockType = giftBoxItemType(kind);
        c.unlockId = itemId;
    } else {
        return true;
    }
    return pay(c);
}

bool AxPayment::payVideoCoins(int amount) {
    Change c{"video reward"};
    c.gold = amount;
    c.video = true;
    return pay(c);
}

bool AxPayment::payRateCoins(int amount) {
    Change c{"rating reward"};
    c.gold = amount;
    return pay(c);
}

bool AxPayment::payResultCoins(int amount) {
    Change c{"match coins"};
    c.gold = amount;
    return pay(c);
}

bool AxPayment::buyItem(int type, int index, int price) {
    if (!isWearableType(type) || price < 0) {
        engine::log("payment refused (purchase): no item type %d sells at %d", type, price);
        return false;
    }
    Change c{"purchase"};
    c.price = price;
    c.unlockType = type;
    c.unlockId = equipId(index);
    return pay(c);
}

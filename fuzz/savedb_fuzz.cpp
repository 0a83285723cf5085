// A damaged save database through the game database: opened (set aside or upgraded as needed),
// asked every query the screens ask, then a claim, a purchase and each payment through the payment
// path. A payment that answers true moved the gold by its amount; one that answers false moved
// nothing; and what was committed is still there after a restart. Then the same bytes serve as the
// seed database of a first start (no save yet): a damaged seed must not take the game down either.
#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "Data/TxEquipType.h"
#include "SDK/Cores/AxGameCenter.h"
#include "engine/base/int_range.h"
#include "engine/platform/user_default.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"

namespace {

void askEveryQuery(AxPublicData* data) {
    data->getGold();
    for (int type = 0; type <= kEquipTypeCount; ++type) {
        const int count = data->equipCount(type);
        data->getUnlockEquipCount(type);
        data->getLockEquipCount(type);
        data->getLockEquipment(type);
        data->getCheckedEquip(true, type);
        data->getCheckedEquip(false, type);
        for (int index = -1; index <= count && index < 40; ++index) {
            data->isLock(type, index);
            data->getEquipInfo(type, index);
        }
    }
    data->getPlayerProperty(true);
    data->getPlayerProperty(false);
    data->randomEquip();
    for (int character = -1; character <= 10; ++character) data->isMan(character);
    for (int type = 0; type < 10; ++type) data->getTaskInfo(type);
    data->getCompletedTaskCount();
}

// The first completed task, as (type, id); (-1, 0) when there is none.
std::pair<int, int> completedTask(AxPublicData* data) {
    for (int type = 0; type < data->taskTypeCount && type < 10; ++type) {
        const TxTaskInfo& info = data->taskInfos[type];
        for (int i = 0; i < info.taskcount && i < kTasksPerType; ++i)
            if (info.tasks[i].taskstatus == kTaskCompleted) return {type, info.tasks[i].taskid};
    }
    return {-1, 0};
}

// Runs a payment of `amount` coins: when it answers true the gold moved by that much (a balance at
// the top of the int range stays there instead of wrapping round), when false not at all.
template <class Payment>
bool checkPaid(AxPublicData* save, int amount, Payment pay) {
    const int before = save->getGold();
    const bool paid = pay();
    const int expected = paid ? engine::clampToInt(static_cast<long long>(before) + amount) : before;
    fuzz::checkThat(save->getGold() == expected, "a payment moves the gold by its amount or not at all");
    return paid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    AxPublicData::releaseInstance();
    AxGameCenter::releaseInstance();
    fuzz::writeFile(fuzz::saveFolder() + AxPublicData::kDatabaseName, data, size);

    AxPublicData* save = AxPublicData::instance();
    askEveryQuery(save);
    save->setTaskCount(4, 5000);
    save->setCoinsStatus(4, 5000);

    if (auto [type, id] = completedTask(save); type >= 0) {
        const int gold = save->getGold();
        AxPayment::claimTask(type, id);
        fuzz::checkThat(save->getGold() >= gold, "a claim never takes gold");
    }
    checkPaid(save, AxPayment::kVideoCoins, [] { return AxPayment::payVideoCoins(); });
    checkPaid(save, AxPayment::kRateCoins, [] { return AxPayment::payRateCoins(); });
    checkPaid(save, 37, [] { return AxPayment::payResultCoins(37); });
    for (int segment = 0; segment < AxPayment::kWheelSegments; ++segment)
        checkPaid(save, AxPayment::wheelPrize(segment).coins,
                  [&] { return AxPayment::payWheelPrize(segment); });
    for (int kind = 0; kind <= 10; ++kind) AxPayment::payGiftBoxPrize(kind, 1, 10);
    for (int type = 0; type < kEquipTypeCount; ++type) {
        const int index = save->getLockEquipment(type) - 1;
        if (index < 0) continue;
        if (checkPaid(save, -50, [&] { return AxPayment::buyItem(type, index, 50); }))
            fuzz::checkThat(!save->isLock(type, index), "a bought item is unlocked");
    }
    askEveryQuery(save);

    const int gold = save->getGold();
    AxPublicData::releaseInstance();
    engine::UserDefault::destroyInstance();
    fuzz::checkThat(AxPublicData::instance()->getGold() == gold, "the gold is still there after a restart");
    AxPublicData::releaseInstance();

    fuzz::resetEngine();
    fuzz::writeInput(AxPublicData::kDatabaseName, data, size);
    askEveryQuery(AxPublicData::instance());
    AxPayment::payVideoCoins();
    AxPublicData::releaseInstance();
    AxGameCenter::releaseInstance();
    return 0;
}

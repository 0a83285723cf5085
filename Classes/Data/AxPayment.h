#pragma once

// The one way the game pays the player, and takes the price of a purchase.
//
// Each call changes the gold, the item locks and the task states they move in one database
// transaction, then stores the task counters it moves ("coinscount", "watchvideocount",
// "unlockequipcount") and flushes the settings store; it returns when all of it is on disk. The task
// events ("finish" for tasks the payment completes, "getrewards" for a claim) are reported once the
// payment has landed.
//
// When the save cannot be written (a read-only file, another program holding its lock, a full disk)
// the payment fails whole: the call answers false, the database and the task states in memory keep
// what they held, no counter moves, one log line says why and a notice on screen tells the player
// (`kSaveFailedText`). A save missing the row a payment changes (its config row, the item, the task)
// fails the same way: a statement that changed no row stored nothing. Income always pays, onto a
// balance read as 0 when the save holds less; only a price is refused, and every refusal logs
// "payment refused (...)" with its reason. Sounds and pictures stay with the callers, who show a
// prize only when its payment answered true. Main thread only.
class AxPayment {
  public:
    AxPayment() = delete;

    // The text key of the notice a payment that could not be saved shows on screen.
    static constexpr const char* kSaveFailedText = "save_failed";

    static constexpr int kVideoCoins = 100;
    static constexpr int kRateCoins = 1000;
    static constexpr int kWheelSegments = 10;

    // What a prize is: coins, or the next locked item of an equipment type (`itemType` 0 to 4).
    struct Prize {
        int coins = 0;
        int itemType = -1;
        bool isItem() const { return itemType >= 0; }
        bool isNothing() const { return coins == 0 && !isItem(); }
    };
    // Wheel segments 0 to 9: nothing; shoes; 100; pants; 200; hat; 500; clothes; 1000; racket.
    static Prize wheelPrize(int segment);
    // Gift box kinds 6 to 10 name an item type (shoes, pants, clothes, hat, racket); -1 otherwise.
    static int giftBoxItemType(int kind);

    // Claims the reward of a completed task: it becomes claimed and its reward is added to the gold.
    // False, and nothing changes, when the type holds no completed task of that id.
    static bool claimTask(int tasktype, int taskid);
    // Pays a wheel segment. An item prize unlocks the first locked item of its type, whose database
    // ID goes to `itemId`; it fails when that type has nothing locked. Segment 0 pays nothing and
    // answers true.
    static bool payWheelPrize(int segment, int* itemId = nullptr);
    // Pays a gift box prize: coins for kinds 2 to 5, the item `itemId` (database ID, still locked) for
    // kinds 6 to 10. Kind 0 (nothing) and 1 (a round win, the match's business) pay nothing and
    // answer true.
    static bool payGiftBoxPrize(int kind, int itemId, int amount);
    // A rewarded video watched to its end: the coins, and one more watched video counted.
    static bool payVideoCoins(int amount = kVideoCoins);
    // The reward for going to rate the game.
    static bool payRateCoins(int amount = kRateCoins);
    // The coins a finished match earns.
    static bool payResultCoins(int amount);
    // Buys the item `index` (0-based) of `type` for `price` coins. False, and nothing changes, when
    // the gold does not reach the price or the item is not locked.
    static bool buyItem(int type, int index, int price);

  private:
    struct Change;
    class Run;
    static bool pay(const Change& change);
};

#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data/AxGameDatabase.h"
#include "Data/TxEquipInfo.h"
#include "Data/TxEquipType.h"
#include "Data/TxTaskInfo.h"
#include "engine/base/ref.h"

// The owner of the player's saved progress in the game database ("badminton.db" in the writable
// directory): gold, locks and selections of every equipment type, item data and the task list. It
// also holds a few values the scenes share in memory. Main thread only.
//
// Every change is committed when its call returns. Queries answer a documented fallback (0, locked,
// no record) when the database cannot answer, and the game carries on.
class AxPublicData : public engine::Ref {
  public:
    static constexpr const char* kDatabaseName = "badminton.db";
    // The temporary copy of the seed file while an old save gets its task list.
    static constexpr const char* kUpgradeSourceName = "badminton1.db";

    // The single instance, made (and the database opened) on first use.
    static AxPublicData* instance();
    // Cancels the engine's timers for it, closes the database and forgets the instance.
    static void releaseInstance();
    ~AxPublicData() override;

    // Installs the seed database in the writable directory unless a usable copy is already there.
    // An empty copy is kept aside first, as "badminton.db.corrupt" (".corrupt.1", ... when that
    // name is taken); so are a damaged one and an SQLite file of something else, when it is opened.
    void copyFile();
    bool isExistTable(const std::string& name);

    // The balance; a stored value below 0 reads as 0.
    int getGold();
    void setGold(int gold);

    // `type` 0 to 4, `index` the 0-based item index.
    bool isLock(int type, int index);
    void unLock(int type, int index);
    int equipCount(int type);
    int getUnlockEquipCount(int type);
    int getLockEquipCount(int type);
    // The 1-based ID of the first locked item (not its index); 0 when none is locked, -1 without a
    // database.
    int getLockEquipment(int type);

    // `player` true: the human player's choice in the database (type 5 is the character); false: the
    // computer opponent's outfit in memory.
    int getCheckedEquip(bool player, int type);
    void setCheckedEquip(bool player, int type, int value);
    int* getPlayerEquipment(bool player);
    // Player 1's outfit for the program's own matches (a replay's, or chosen characters'), held in
    // memory only: while one is set, getCheckedEquip(true, ...) answers it and the save keeps the
    // player's own choice. nullopt goes back to the save's.
    void wearForMatches(const std::optional<std::array<int, kEquipTypeCount>>& outfit);
    const std::optional<std::array<int, kEquipTypeCount>>& matchOutfit() const { return m_matchOutfit; }
    // Dresses the computer opponent for the character to beat next ("unlock2").
    void randomEquip();
    bool isMan(int character) const;

    // The item's data in the device language, in a record overwritten by the next call; nullptr when
    // the database cannot answer.
    TxEquipInfo* getEquipInfo(int type, int index);
    // The attribute totals of the player's (true) or the opponent's outfit, in a record overwritten
    // by the next call. Items the database cannot answer for add nothing.
    TxPlayerProperty* getPlayerProperty(bool player);

    void setScore(int score) { m_nScore = score; }
    int getScore() const { return m_nScore; }
    void setBackGroundIndex(int index) { m_nBackGroundIndex = index; }
    int getBackGroundIndex() const { return m_nBackGroundIndex; }

    // Tasks: the rows of `tasklist`, mirrored in `taskInfos`.
    void addTaskInfo(int tasktype, int taskid, int taskdest, int taskreward, int taskstatus);
    void initTaskInfo(int tasktype);
    void getTaskInfo(int tasktype);
    void setTaskInfo(int tasktype, TxTaskBaseInfo info);
    // Re-evaluates a type against a counter that can fall: every unclaimed task becomes completed or
    // open again by whether `count` reaches its target.
    void setTaskCount(int tasktype, int count);
    int getCompletedTaskCount() const;

    // The status setters: each completes every open task of `tasktype` whose target `value` reaches,
    // saving it and reporting a "finish" event.
    void setUnlockCharacter(int tasktype, int value) { completeTasks(tasktype, value); }
    void setUnlockEquipment(int tasktype, int value) { completeTasks(tasktype, value); }
    void setUnlockAICharacter(int tasktype, int value) { completeTasks(tasktype, value); }
    void setScoreStatus(int tasktype, int value) { completeTasks(tasktype, value); }
    void setCoinsStatus(int tasktype, int value) { completeTasks(tasktype, value); }
    void setWatchVideoStatus(int tasktype, int value) { completeTasks(tasktype, value); }
    void setJumpToHitBallStatus(int tasktype, int value) { completeTasks(tasktype, value); }
    void setSkillToHitBallStatus(int tasktype, int value) { completeTasks(tasktype, value); }
    void setWinBallStatus(int tasktype, int value) { completeTasks(tasktype, value); }
    void setLoseBallStatus(int tasktype, int value) { completeTasks(tasktype, value); }

    // Shared with the match: the character indexes whose skill sheets are loaded, and two flags of the
    // rally in play.
    int playerSkillSheet = 0;
    int aiSkillSheet = 0;
    bool rallyEnded = false;
    bool hitInProgress = false;

    // Task types held (10 once loaded) and their tasks, indexed by type.
    int taskTypeCount = 0;
    TxTaskInfo taskInfos[10];

  private:
    // Payments run the changes above inside one transaction of `m_db` and hold the task events until
    // it is committed.
    friend class AxPayment;
    // Uploads an analytics event, or keeps it in `m_pHeldEvents` while a payment is open.
    void reportEvent(const std::string& name, const std::string& value);

    AxPublicData();
    void openDatabase();
    // True when the open file is a sound SQLite database holding none of the game's tables.
    bool isForeignDatabase();
    // Gives a save without its config row the row back, and a gold that is no number the balance
    // of the settings' copy ("coinscount"), after keeping a copy of the file; each with a line.
    void repairConfig();
    void upgradeSaveWithoutTaskList();
    void markDeservedTasks(int tasktype, int value);
    void completeTasks(int tasktype, int value);
    void saveTaskStatus(int tasktype, int taskid, int taskstatus);
    std::string databasePath() const;
    // Column 0 of the first row, 0 when there is none or the statement fails (logged as `log` asks).
    int firstInt(const std::string& sql, int log = AxGameDatabase::kQuiet);

    int m_nScore = 0;
    int m_nBackGroundIndex = 0;
    bool m_bIsManTable[kCharacterCount];
    TxEquipInfo m_equipInfo;
    int m_playerEquipment[kEquipTypeCount] = {};
    int m_aiEquipment[kEquipTypeCount] = {};
    std::optional<std::array<int, kEquipTypeCount>> m_matchOutfit;
    TxPlayerProperty m_playerProperty;
    AxGameDatabase m_db;
    std::vector<std::pair<std::string, std::string>>* m_pHeldEvents = nullptr;

    static AxPublicData* m_pInstance;
};

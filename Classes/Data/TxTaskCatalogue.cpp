/*
 * Builds the default tasks from fixed tables and turns a task into its display text. Task type and
 * position index the tables, and the same pair yields the task ID, so an ID can be computed
 * without a lookup. The text side picks the template by type and fills in the numbers of the task
 * it is given, which may differ from the defaults.
 */
#include "Data/TxTaskCatalogue.h"

#include <cstdio>

#include "Data/AxSettingsKeys.h"

namespace task_catalogue {

namespace {

constexpr int kUnlockAiType = 2;

// The placeholders must match the arguments `formatTaskText` passes, in number, type and order:
// five for type 2, target and reward for the others.
const char* const kTemplates[settings::kTaskTypeCount] = {
    "Unlock %d character(s) to get %d coins",
    "Unlock %d equipment to get %d coins",
    "Unlock the %d%s AI-character with the %d%s character to get %d coins",
    "Accumulate %d points to get %d coins",
    "Accumulate %d coins to get %d coins",
    "Watch videos %d time(s) to get %d coins",
    "Jump up to hit badminton %d time(s) to get %d coins",
    "Use skills to hit badminton %d time(s) to get %d coins",
    "Win %d goal(s) to get %d coins",
    "Lose %d goal(s) to get %d coins",
};

// One row per task type, rising from left to right; the column is the task's position.
const int kTargets[settings::kTaskTypeCount][kTasksPerType] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {5, 10, 20, 30, 40, 50, 60, 70, 80, 102},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {1000, 10000, 50000, 200000, 500000, 1000000, 2000000, 3000000, 4000000, 50000000},
    {50, 200, 500, 1000, 2000, 5000, 10000, 15000, 20000, 30000},
    {1, 10, 20, 50, 100, 150, 200, 300, 400, 500},
    {1, 20, 50, 100, 200, 300, 350, 500, 600, 800},
    {1, 5, 20, 50, 100, 150, 200, 300, 400, 500},
    {1, 5, 20, 50, 100, 150, 200, 300, 400, 500},
    {1, 5, 10, 20, 50, 80, 100, 200, 250, 300},
};

// The first three types pay the large rewards, the others the small ones.
const int kLargeRewards[kTasksPerType] = {20, 50, 100, 200, 400, 600, 800, 1000, 1200, 1500};
const int kSmallRewards[kTasksPerType] = {5, 10, 20, 50, 100, 150, 200, 300, 400, 500};
constexpr int kLastLargeRewardType = 3;

}  // namespace

bool isTaskType(int tasktype) {
    return tasktype >= 0 && tasktype < settings::kTaskTypeCount;
}

// Does no range check. Type 3, position 4 gives 1304. Saved rows are found by this ID, so another
// formula would no longer match existing task lists.
int taskId(int tasktype, int position) {
    return 1000 + 100 * tasktype + position;
}

const char* textTemplate(int tasktype) {
    return isTaskType(tasktype) ? kTemplates[tasktype] : "";
}

// A type or position out of range gives an all-zero task. Type 5, position 2 gives ID 1502, target
// 20, reward 20, open.
TxTaskBaseInfo defaultTask(int tasktype, int position) {
    if (!isTaskType(tasktype) || position < 0 || position >= kTasksPerType) return {};
    const int* rewards = tasktype <= kLastLargeRewardType ? kLargeRewards : kSmallRewards;
    return {taskId(tasktype, position), kTargets[tasktype][position], rewards[position], kTaskOpen};
}

// Type 2 targets run from 1 to 10 in the default table, where 1, 2 and 3 are the only exceptions
// to "th".
const char* ordinalSuffix(int value) {
    switch (value) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

// Goes by `type.tasktype`, not `taskdesc`; a type outside 0 to 9 gives an empty text. Target 3 and
// reward 100 of type 2 read "Unlock the 3rd AI-character with the 3rd character to get 100 coins".
std::string formatTaskText(const TxTaskInfo& type, const TxTaskBaseInfo& task) {
    char text[256];
    const char* format = textTemplate(type.tasktype);
    if (type.tasktype == kUnlockAiType) {
        const char* suffix = ordinalSuffix(task.taskdest);
        std::snprintf(text, sizeof text, format, task.taskdest, suffix, task.taskdest, suffix,
                      task.taskreward);
    } else {
        std::snprintf(text, sizeof text, format, task.taskdest, task.taskreward);
    }
    return text;
}

}  // namespace task_catalogue

#pragma once

#include <cstdint>
#include <string>

inline constexpr int kTasksPerType = 10;

// Task states: open until the counter reaches the target, then completed until the reward is claimed.
enum TxTaskStatus : int32_t {
    kTaskOpen = 0,
    kTaskCompleted = 1,
    kTaskClaimed = 2,
};

// One task, as one row of `tasklist`.
struct TxTaskBaseInfo {
    int32_t taskid = 0;  // 1000 + 100 x type + position
    int32_t taskdest = 0;
    int32_t taskreward = 0;
    int32_t taskstatus = 0;
};

// One task type and its tasks in target order.
struct TxTaskInfo {
    int tasktype = 0;
    std::string taskdesc;  // printf template, filled by `formatTaskText`
    int taskcount = kTasksPerType;
    TxTaskBaseInfo tasks[kTasksPerType];
};

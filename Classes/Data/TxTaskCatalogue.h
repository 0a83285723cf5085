#pragma once

#include <string>

#include "Data/TxTaskInfo.h"

// The ten task types: their text templates and the default catalogue of targets and rewards that a
// new task list starts from.
namespace task_catalogue {

// True for the task types 0 to 9.
bool isTaskType(int tasktype);

// 1000 + 100 x type + position.
int taskId(int tasktype, int position);

// The English template of a type ("" outside 0 to 9).
const char* textTemplate(int tasktype);

// The default task at a position (0 to 9) of a type (0 to 9), open.
TxTaskBaseInfo defaultTask(int tasktype, int position);

// "st", "nd", "rd" for 1, 2, 3 and "th" for every other value.
const char* ordinalSuffix(int value);

// The type's template filled with the task's target and reward; type 2 repeats the target with its
// ordinal suffix ("the 3rd AI-character with the 3rd character").
std::string formatTaskText(const TxTaskInfo& type, const TxTaskBaseInfo& task);

}  // namespace task_catalogue

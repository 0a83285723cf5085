// The task list of AxPublicData: loading, status changes and the default catalogue.
#include "Data/AxPublicData.h"

#include <string>

#include "Data/TxTaskCatalogue.h"
#include "SDK/Cores/AxGameCenter.h"

using task_catalogue::isTaskType;

void AxPublicData::addTaskInfo(int tasktype, int taskid, int taskdest, int taskreward, int taskstatus) {
    m_db.execute(
        "insert into tasklist(tasktype, taskid, taskdest, taskreward, taskstatus) values (?, ?, ?, ?, ?)",
        {tasktype, taskid, taskdest, taskreward, taskstatus},
        "insert taskinfo failture, errCode=%d, errInfo=%s");
}

// Fills the type's ten slots in memory from the default catalogue and inserts the same ten rows.
// It does not look for rows already there, so it belongs on a list that holds none of this type.
void AxPublicData::initTaskInfo(int tasktype) {
    if (!isTaskType(tasktype)) return;
    TxTaskInfo& info = taskInfos[tasktype];
    info.taskcount = kTasksPerType;
    for (int i = 0; i < kTasksPerType; ++i) {
        const TxTaskBaseInfo task = task_catalogue::defaultTask(tasktype, i);
        info.tasks[i] = task;
        addTaskInfo(tasktype, task.taskid, task.taskdest, task.taskreward, task.taskstatus);
    }
}

void AxPublicData::getTaskInfo(int tasktype) {
    if (!isTaskType(tasktype)) return;
    TxTaskInfo& info = taskInfos[tasktype];
    // Without a database there are no tasks: the zeroed entries a type starts with would all complete
    // at a target of 0, a badge and "finish" events for nothing.
    if (!m_db.isOpen()) {
        info.taskcount = 0;
        return;
    }
    // Rows are gathered here first, starting from zeros, so slots beyond the rows read keep
    // nothing of an earlier load: seven rows leave slots 7 to 9 zeroed and a count of 7.
    TxTaskBaseInfo rows[kTasksPerType] = {};
    int count = 0;
    const bool ok =
        m_db.query("select taskid, taskdest, taskreward, taskstatus from tasklist where tasktype = ?;",
                   {tasktype}, [&](const AxGameDatabase::Row& row) {
                       if (count >= kTasksPerType) return;  // a type holds ten tasks at most
                       rows[count++] = {row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3)};
                   });
    // A query that fails part way may already have delivered rows; a count of 0 keeps the loops
    // over `taskcount` away from them.
    if (!ok) count = 0;
    for (int i = 0; i < kTasksPerType; ++i) info.tasks[i] = rows[i];
    info.taskcount = count;
}

void AxPublicData::saveTaskStatus(int tasktype, int taskid, int taskstatus) {
    m_db.execute("update tasklist set taskstatus = ? where tasktype=? and taskid=?",
                 {taskstatus, tasktype, taskid});
}

// Finds the task by ID and takes only the status from `info`; its target and reward are ignored.
// An ID that is not in the loaded list changes neither memory nor database.
void AxPublicData::setTaskInfo(int tasktype, TxTaskBaseInfo info) {
    if (!isTaskType(tasktype)) return;
    TxTaskInfo& type = taskInfos[tasktype];
    for (int i = 0; i < type.taskcount; ++i) {
        if (type.tasks[i].taskid != info.taskid) continue;
        type.tasks[i].taskstatus = info.taskstatus;
        saveTaskStatus(tasktype, info.taskid, info.taskstatus);
        return;
    }
}

// Works in both directions: with targets 10 and 20, a count of 15 completes the first task and
// puts a completed second one back to open. Unlike `completeTasks`, it reports no event.
void AxPublicData::setTaskCount(int tasktype, int count) {
    if (!isTaskType(tasktype)) return;
    const TxTaskInfo& type = taskInfos[tasktype];
    for (int i = 0; i < type.taskcount; ++i) {
        TxTaskBaseInfo task = type.tasks[i];
        // A claimed task stays claimed; recomputing it would turn it back into a completed one, as
        // if its reward were still due.
        if (task.taskstatus == kTaskClaimed) continue;
        task.taskstatus = count >= task.taskdest ? kTaskCompleted : kTaskOpen;
        setTaskInfo(tasktype, task);
    }
}

// Claimed tasks are not counted, so this is the number of rewards waiting to be claimed.
int AxPublicData::getCompletedTaskCount() const {
    int completed = 0;
    for (int t = 0; t < taskTypeCount; ++t)
        for (int i = 0; i < taskInfos[t].taskcount; ++i)
            completed += taskInfos[t].tasks[i].taskstatus == kTaskCompleted;
    return completed;
}

// Only moves tasks from open to completed. With targets 1, 10, 20 and 50, a value of 25 completes
// the first three; calling it again with 25 reports nothing, since they are no longer open.
void AxPublicData::completeTasks(int tasktype, int value) {
    if (!isTaskType(tasktype)) return;
    TxTaskInfo& type = taskInfos[tasktype];
    for (int i = 0; i < type.taskcount; ++i) {
        TxTaskBaseInfo& task = type.tasks[i];
        if (task.taskstatus != kTaskOpen || value < task.taskdest) continue;
        task.taskstatus = kTaskCompleted;
        reportEvent("taskitem_" + std::to_string(task.taskid), "finish");
        saveTaskStatus(tasktype, task.taskid, task.taskstatus);
    }
}

// While `m_pHeldEvents` is set, events queue there in the order they were reported; otherwise they
// are uploaded at once.
void AxPublicData::reportEvent(const std::string& name, const std::string& value) {
    if (m_pHeldEvents)
        m_pHeldEvents->emplace_back(name, value);
    else
        AxGameCenter::getInstance()->uploadEvent(name, value);
}

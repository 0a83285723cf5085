#pragma once

#include <map>
#include <string>

#include "Data/AxPublicData.h"
#include "tests/data/data_fixture.h"

namespace rewards_tests {

// The task states of every type as memory holds them, for "nothing moved" checks.
struct TasksSnapshot {
    int status[10][kTasksPerType] = {};
    int count[10] = {};
    static TasksSnapshot of(const AxPublicData* data);
    bool operator==(const TasksSnapshot& other) const;
};

// The settings file as it is on disk: key to stored text (empty when there is no file).
std::map<std::string, std::string> settingsIn(const std::string& path);

// A fresh save from the seed, the settings store, and readers of what is on disk.
class RewardsDataFixture : public data_tests::DataFixture {
  protected:
    // Forgets the save and the settings: the next `data()` starts from the seed again.
    void restartFresh();

    int goldOnDisk() const { return data_tests::queryInt(savePath(), "select gold from config"); }
    int statusOnDisk(int taskid) const;
    int lockOnDisk(int type, int itemId) const;
    std::map<std::string, std::string> settingsOnDisk() const {
        return settingsIn(m_writable + "UserDefault.xml");
    }
};

}  // namespace rewards_tests

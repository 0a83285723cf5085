/*
 * Reads back what a payment may have touched, so that tests can compare before and after. Task
 * states are copied from memory, while task rows, locks and settings are taken from the files on
 * disk, past the game's own objects. A fresh start drops those objects first and deletes their
 * files afterwards.
 */
#include "tests/rewards/rewards_fixture.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/platform/user_default.h"

namespace rewards_tests {

TasksSnapshot TasksSnapshot::of(const AxPublicData* data) {
    TasksSnapshot s;
    for (int t = 0; t < 10; ++t) {
        s.count[t] = data->taskInfos[t].taskcount;
        // Copies the slots beyond taskcount too, so a stray write there also makes two snapshots
        // differ.
        for (int i = 0; i < kTasksPerType; ++i) s.status[t][i] = data->taskInfos[t].tasks[i].taskstatus;
    }
    return s;
}

bool TasksSnapshot::operator==(const TasksSnapshot& other) const {
    for (int t = 0; t < 10; ++t) {
        if (count[t] != other.count[t]) return false;
        for (int i = 0; i < kTasksPerType; ++i)
            if (status[t][i] != other.status[t][i]) return false;
    }
    return true;
}

std::map<std::string, std::string> settingsIn(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::map<std::string, std::string> out;
    // Takes the key and the raw text of an entry; its type is matched but dropped, so numbers come
    // back as text such as "180".
    static const std::regex entry(R"re(<entry key="([^"]*)" type="[^"]*">([^<]*)</entry>)re");
    for (std::sregex_iterator it(all.begin(), all.end(), entry), end; it != end; ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

void RewardsDataFixture::restartFresh() {
    restart();
    // Without this the live store would keep the old counters although its file is gone.
    engine::UserDefault::destroyInstance();
    std::filesystem::remove(savePath());
    std::filesystem::remove(m_writable + "UserDefault.xml");
}

int RewardsDataFixture::statusOnDisk(int taskid) const {
    return data_tests::queryInt(savePath(),
                                "select taskstatus from tasklist where taskid = " + std::to_string(taskid));
}

int RewardsDataFixture::lockOnDisk(int type, int itemId) const {
    return data_tests::queryInt(savePath(), std::string("select lock from ") + equipName[type] +
                                                " where ID = " + std::to_string(itemId));
}

}  // namespace rewards_tests

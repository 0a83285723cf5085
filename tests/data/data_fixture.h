#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Data/AxPublicData.h"
#include "SDK/Cores/AxPlatformBridge.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

struct sqlite3;

namespace data_tests {

// Builds "badminton.db" from the committed SQL sources into `path` (what the assets target makes).
void buildSeed(const std::string& path);

// Plain SQLite access to a file, behind the game's back: what is really on disk.
int queryInt(const std::string& path, const std::string& sql, int fallback = -999);
std::string queryText(const std::string& path, const std::string& sql);
void execSql(const std::string& path, const std::string& sql);

// Another program holding the save's write lock for as long as it lives.
class SaveLock {
  public:
    explicit SaveLock(const std::string& path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

  private:
    ::sqlite3* m_db = nullptr;
};

// Records the analytics events the game reports.
class RecordingBridge : public AxPlatformBridge {
  public:
    explicit RecordingBridge(std::vector<std::pair<std::string, std::string>>* events) : m_events(events) {}
    void uploadEvent(const std::string& name, const std::string& value) override {
        m_events->emplace_back(name, value);
    }

  private:
    std::vector<std::pair<std::string, std::string>>* m_events;
};

// A writable folder and an asset folder holding the seed database; the game database, the settings
// store and the platform bridge start afresh for every test. Nothing is opened until `data()`.
class DataFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Points the game at another writable folder (made if missing), before `data()`.
    void useWritableDir(const std::string& dir);
    AxPublicData* data() { return AxPublicData::instance(); }
    // Closes the database, as at the end of a run; the next `data()` opens it again.
    void restart();

    std::string savePath() const { return m_writable + AxPublicData::kDatabaseName; }
    std::string seedPath() const { return m_assets.str() + AxPublicData::kDatabaseName; }
    // Writes the seed copy into the writable folder with `sql` applied to it (an older save).
    void installSave(const std::string& sql);

    testing_support::TempDir m_dir;
    testing_support::TempDir m_assets;
    std::string m_writable;
    testing_support::LogCapture m_log;
    std::vector<std::pair<std::string, std::string>> m_events;
};

}  // namespace data_tests

/*
 * Gives each data test its own seed database, save folder and asset folder, and reads or edits the
 * database files directly through SQLite. SetUp drops the singletons and resets the engine before
 * it builds the seed and points the engine at the new folders. The game's database is opened only
 * on the first data(), so a test can install an altered save or change the folder before that.
 * Each query or edit opens and closes its own connection.
 */
#include "tests/data/data_fixture.h"

#include <sqlite3.h>

#include <filesystem>

#include "SDK/Cores/AxGameCenter.h"
#include "engine/platform/file_utils.h"
#include "tests/support/engine_fixture.h"
#include "tools/assetgen/data/seed_database.h"

namespace fs = std::filesystem;

namespace data_tests {

namespace {

struct Db {
    sqlite3* db = nullptr;
    // SQLite normally hands out a handle even when opening fails, so the destructor closes it in
    // both cases.
    explicit Db(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
    }
    ~Db() { sqlite3_close(db); }
};

}  // namespace

void buildSeed(const std::string& path) {
    const fs::path sources = fs::path(SHUTTLEDUEL_SOURCE_DIR) / "assets/src/db";
    if (!buildSeedDatabase(sources, path)) ADD_FAILURE() << "cannot build the seed from " << sources;
}

// The fallback comes back when the SQL does not compile or yields no row; a NULL in the column
// reads as 0.
int queryInt(const std::string& path, const std::string& sql, int fallback) {
    Db db(path);
    sqlite3_stmt* stmt = nullptr;
    int value = fallback;
    if (sqlite3_prepare_v2(db.db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

std::string queryText(const std::string& path, const std::string& sql) {
    Db db(path);
    sqlite3_stmt* stmt = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db.db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        // A NULL column gives a null pointer, which leaves the result empty. The text belongs to
        // the statement, so it is copied before the finalize.
        if (const unsigned char* text = sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(stmt);
    return value;
}

void execSql(const std::string& path, const std::string& sql) {
    Db db(path);
    char* error = nullptr;
    if (sqlite3_exec(db.db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
        sqlite3_free(error);
    }
}

SaveLock::SaveLock(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &m_db), SQLITE_OK);
    // An immediate transaction takes the write lock at once, where a plain begin would wait for
    // the first write.
    EXPECT_EQ(sqlite3_exec(m_db, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
}

SaveLock::~SaveLock() {
    sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
}

void DataFixture::SetUp() {
    AxPublicData::releaseInstance();
    AxGameCenter::releaseInstance();
    testing_support::resetEngine();
    buildSeed(seedPath());
    useWritableDir(m_dir.str());
    engine::FileUtils::getInstance()->addSearchPath(m_assets.str());
    // The factory holds `this`, so TearDown has to clear it before the fixture is gone.
    AxGameCenter::setBridgeFactory([this] { return std::make_unique<RecordingBridge>(&m_events); });
}

void DataFixture::TearDown() {
    AxPublicData::releaseInstance();
    AxGameCenter::releaseInstance();
    AxGameCenter::setBridgeFactory({});
    testing_support::resetEngine();
}

void DataFixture::useWritableDir(const std::string& dir) {
    fs::create_directories(dir);
    // savePath() appends the file name directly, so the stored folder must end in a slash. `dir`
    // must not be empty, because back() needs a character.
    m_writable = dir.back() == '/' ? dir : dir + "/";
    engine::FileUtils::getInstance()->setWritablePath(m_writable);
}

void DataFixture::restart() {
    AxPublicData::releaseInstance();
}

void DataFixture::installSave(const std::string& sql) {
    fs::copy_file(seedPath(), savePath(), fs::copy_options::overwrite_existing);
    if (!sql.empty()) execSql(savePath(), sql);
}

}  // namespace data_tests

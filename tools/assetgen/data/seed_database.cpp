/*
 * Fills a temporary SQLite file next to the target and renames it into place at the end.
 * buildSeedDatabase collects the scripts with sqlFilesIn, runs them through execFile between one
 * begin and one commit, and logs the row counts before closing. Until the rename dbPath is not
 * touched, so an earlier database survives a failed script.
 */
#include "seed_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"

namespace fs = std::filesystem;

namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

std::vector<fs::path> sqlFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec, a folder that cannot be opened yields no entries, and the caller reports the empty
    // list.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sql") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting makes the run order repeatable. Names
    // compare as text: "10_a.sql" runs before "2_a.sql".
    std::sort(files.begin(), files.end());
    return files;
}

bool execFile(sqlite3* db, const fs::path& file) {
    std::string sql;
    if (!engine::readWholeFile(file.string(), sql)) {
        engine::log("assetgen: cannot read %s", file.c_str());
        return false;
    }
    char* error = nullptr;
    // Runs inside the caller's transaction, so a script must not hold its own "begin;", which
    // SQLite refuses while one is open.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        engine::log("assetgen: %s: %s", file.c_str(), error ? error : "unknown SQLite error");
        sqlite3_free(error);
        return false;
    }
    return true;
}

// For information only: a failing query shortens or drops the log line and does not fail the
// build.
void logTableSizes(sqlite3* db, const fs::path& dbPath) {
    sqlite3_stmt* stmt = nullptr;
    const char* listSql = "select name from sqlite_master where type = 'table' order by name;";
    if (sqlite3_prepare_v2(db, listSql, -1, &stmt, nullptr) != SQLITE_OK) return;
    std::string summary;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_stmt* count = nullptr;
        std::string countSql = "select count(*) from \"" + name + "\";";
        if (sqlite3_prepare_v2(db, countSql.c_str(), -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW) {
            summary += " " + name + "=" + std::to_string(sqlite3_column_int(count, 0));
        }
        sqlite3_finalize(count);
    }
    sqlite3_finalize(stmt);
    engine::log("assetgen: %s:%s", dbPath.filename().c_str(), summary.c_str());
}

}  // namespace

bool buildSeedDatabase(const fs::path& sqlDir, const fs::path& dbPath) {
    const std::vector<fs::path> files = sqlFilesIn(sqlDir);
    if (files.empty()) {
        engine::log("assetgen: no .sql files in %s", sqlDir.c_str());
        return false;
    }
    const fs::path tmpPath = dbPath.string() + ".tmp";
    std::error_code ec;
    fs::create_directories(dbPath.parent_path(), ec);
    // A leftover from an interrupted run would be opened with its old tables still in it.
    fs::remove(tmpPath, ec);

    bool ok = true;
    {
        sqlite3* raw = nullptr;
        // SQLite usually hands back a handle even when opening fails, so it is closed on this path
        // too; closing null does nothing.
        if (sqlite3_open(tmpPath.c_str(), &raw) != SQLITE_OK) {
            engine::log("assetgen: cannot create %s: %s", tmpPath.c_str(), raw ? sqlite3_errmsg(raw) : "");
            sqlite3_close(raw);
            return false;
        }
        DbHandle db(raw);
        // One transaction: the whole seed goes in or nothing does, and it is much faster.
        ok = sqlite3_exec(db.get(), "begin;", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const auto& file : files) {
            if (!ok) break;
            ok = execFile(db.get(), file);
        }
        ok = ok && sqlite3_exec(db.get(), "commit;", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok) logTableSizes(db.get(), dbPath);
    }
    // The block above has closed the database by now, so the file is moved only after its last
    // write.
    if (ok) {
        fs::rename(tmpPath, dbPath, ec);
        if (ec) {
            engine::log("assetgen: cannot move %s to %s: %s", tmpPath.c_str(), dbPath.c_str(),
                        ec.message().c_str());
            ok = false;
        }
    }
    if (!ok) fs::remove(tmpPath, ec);
    return ok;
}

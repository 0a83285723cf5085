#include "Data/AxGameDatabase.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/base/int_range.h"
#include "engine/base/log.h"

namespace {

// Closes a statement however the function that prepared it returns.
struct StatementGuard {
    sqlite3_stmt* stmt;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

bool bindAll(sqlite3_stmt* stmt, std::initializer_list<SqlValue> values) {
    int index = 1;
    for (const SqlValue& v : values) {
        int rc;
        if (const int* i = std::get_if<int>(&v)) {
            rc = sqlite3_bind_int(stmt, index, *i);
        } else {
            const std::string& s = std::get<std::string>(v);
            rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) return false;
        ++index;
    }
    return true;
}

}  // namespace

int AxGameDatabase::Row::getInt(int column) const {
    // Read wide: a stored value beyond the int range (a save edited by hand, an old overflow) is
    // clamped instead of wrapping round to a negative balance.
    return engine::clampToInt(static_cast<long long>(sqlite3_column_int64(m_stmt, column)));
}
double AxGameDatabase::Row::getDouble(int column) const {
    return sqlite3_column_double(m_stmt, column);
}
std::string AxGameDatabase::Row::getText(int column) const {
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool AxGameDatabase::open(const std::string& path) {
    close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        engine::logWarning("open database failture, errCode:%d\n", rc);
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    // Every committed change must survive a crash or a power cut: sync on each commit.
    executeQuietly("PRAGMA synchronous = FULL");
    return true;
}

void AxGameDatabase::close() {
    rollback();
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

sqlite3_stmt* AxGameDatabase::prepare(const std::string& sql, std::initializer_list<SqlValue> values) {
    if (!m_db) return nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (!bindAll(stmt, values)) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

bool AxGameDatabase::run(const std::string& sql, std::initializer_list<SqlValue> values) {
    sqlite3_stmt* stmt = prepare(sql, values);
    if (!stmt) return false;
    StatementGuard guard{stmt};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

bool AxGameDatabase::execute(const std::string& sql, std::initializer_list<SqlValue> values,
                             const char* failureFormat) {
    if (!m_db || !transactionGoesOn()) return false;
    engine::log("sql:%s", render(sql, values).c_str());
    if (run(sql, values)) return true;
    if (inTransaction()) {
        failTransaction();
        return false;
    }
    engine::logWarning(failureFormat, errorCode(), errorMessage().c_str());
    return false;
}

bool AxGameDatabase::executeQuietly(const std::string& sql, std::initializer_list<SqlValue> values) {
    if (!transactionGoesOn()) return false;
    if (run(sql, values)) return true;
    if (inTransaction()) failTransaction();
    return false;
}

bool AxGameDatabase::query(const std::string& sql, std::initializer_list<SqlValue> values,
                           const RowHandler& row, int log) {
    if (!m_db || !transactionGoesOn()) return false;
    if (log & kLogStatement) engine::log("sql:%s", render(sql, values).c_str());
    sqlite3_stmt* stmt = prepare(sql, values);
    if (!stmt) {
        if (inTransaction())
            failTransaction();
        else if (log & kLogFailure)
            engine::logWarning("can't open statement: %s\n", errorMessage().c_str());
        return false;
    }
    StatementGuard guard{stmt};
    const Row current(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(current);
    // A read that stops part way (a lock, damaged pages) inside a transaction must not pass for a
    // complete answer the changes are then computed from.
    if (rc != SQLITE_DONE && inTransaction()) {
        failTransaction();
        return false;
    }
    return true;
}

bool AxGameDatabase::begin() {
    if (!m_db) {
        m_failure = "no database connection";
        return false;
    }
    if (inTransaction()) rollback();
    m_failure.clear();
    if (!run("begin immediate", {})) {
        m_failure = errorMessage();
        return false;
    }
    m_transaction = kOpen;
    return true;
}

bool AxGameDatabase::commit() {
    if (m_transaction == kOpen) {
        if (run("commit", {})) {
            m_transaction = kNone;
            return true;
        }
        m_failure = errorMessage();
    }
    rollback();
    return false;
}

void AxGameDatabase::rollback() {
    if (!inTransaction()) return;
    m_transaction = kNone;
    // A failed commit may have ended the transaction already; then there is nothing to roll back.
    if (m_db && !sqlite3_get_autocommit(m_db)) run("rollback", {});
}

void AxGameDatabase::failTransaction() {
    m_failure = errorMessage();
    m_transaction = kFailed;
}

int AxGameDatabase::changedRows() const {
    return m_db ? sqlite3_changes(m_db) : 0;
}

int AxGameDatabase::errorCode() const {
    return m_db ? sqlite3_errcode(m_db) : SQLITE_MISUSE;
}

std::string AxGameDatabase::errorMessage() const {
    return m_db ? sqlite3_errmsg(m_db) : "no database connection";
}

namespace {

// What the check says of a row that breaks its table's rules (a NULL where the column wants a value,
// a failed CHECK, a STRICT table's wrong type) rather than of the file: the row reads back as it
// is stored, and nothing else of the save is lost with it.
bool isRuleBrokenByARow(const std::string& answer) {
    for (const char* start : {"NULL value in ", "CHECK constraint failed in ", "non-"})
        if (answer.rfind(start, 0) == 0) return true;
    return false;
}

}  // namespace

bool AxGameDatabase::isDamaged(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    bool damaged = false;
    std::string brokenRule;
    if (rc == SQLITE_OK) {
        // Opening reads nothing: the check is the first read, and rolls back a crashed transaction
        // first, as any access would.
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        while (rc == SQLITE_OK && !damaged && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const std::string answer = Row(stmt).getText(0);
            rc = SQLITE_OK;
            if (answer == "ok") break;
            // A row the game once updated in place can hold a NULL its column forbids (SQLite checks
            // only the columns an update sets): that row is no reason to give up the whole save.
            if (isRuleBrokenByARow(answer)) {
                if (brokenRule.empty()) brokenRule = answer;
                continue;
            }
            damaged = true;
            why = answer;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(stmt);
    }
    const int primary = rc & 0xff;
    if (!damaged && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)) {
        damaged = true;
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    if (!damaged && !brokenRule.empty())
        engine::logWarning("%s has rows that break their table's rules (%s); they are read as they are",
                           std::filesystem::path(path).filename().c_str(), brokenRule.c_str());
    sqlite3_close(db);
    return damaged;
}

std::string AxGameDatabase::render(const std::string& sql, std::initializer_list<SqlValue> values) {
    std::string out;
    auto next = values.begin();
    for (char c : sql) {
        if (c != '?' || next == values.end()) {
            out += c;
            continue;
        }
        if (const int* i = std::get_if<int>(&*next)) {
            out += std::to_string(*i);
        } else {
            out += '\'' + std::get<std::string>(*next) + '\'';
        }
        ++next;
    }
    return out;
}

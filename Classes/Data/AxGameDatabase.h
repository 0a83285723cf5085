#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// One value bound to a `?` of a statement. Values never become part of the SQL text.
using SqlValue = std::variant<int, std::string>;

// The game's SQLite connection. Every value reaches SQLite through a bound parameter; only the fixed
// table and column names of the game are ever written into statement text. Main thread only.
//
// Each changing statement runs on its own and is committed (and synced) when `execute` returns, so a
// crash loses at most the change in flight.
class AxGameDatabase {
  public:
    // A result row being read.
    class Row {
      public:
        explicit Row(sqlite3_stmt* stmt) : m_stmt(stmt) {}
        // A value beyond the int range reads as the nearest end of it.
        int getInt(int column) const;
        double getDouble(int column) const;
        std::string getText(int column) const;

      private:
        sqlite3_stmt* m_stmt;
    };
    using RowHandler = std::function<void(const Row&)>;

    // What a query logs: its statement before preparing, and a failed prepare.
    enum QueryLog { kQuiet = 0, kLogFailure = 1, kLogStatement = 2 };

    AxGameDatabase() = default;
    ~AxGameDatabase() { close(); }
    AxGameDatabase(const AxGameDatabase&) = delete;
    AxGameDatabase& operator=(const AxGameDatabase&) = delete;

    // How long a statement waits for a lock another program holds (a backup or a sync tool reading
    // the save for a moment) before it fails, in milliseconds: short, so a save held for good still
    // fails a payment at once rather than freezing the game.
    static constexpr int kBusyWaitMs = 250;

    // Opens an existing database file for reading and writing. On failure logs
    // "open database failture, errCode:%d" and stays closed.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Runs a changing statement after logging "sql:%s" (the statement with its values in place).
    // False when it fails (then `failureFormat` is logged with SQLite's code and message) or there
    // is no connection.
    static constexpr const char* kFailureFormat = "sql failed, errCode:%d, errInfo:%s";
    bool execute(const std::string& sql, std::initializer_list<SqlValue> values = {},
                 const char* failureFormat = kFailureFormat);
    // The same without the "sql:" line, for statements whose failure the caller reports itself.
    bool executeQuietly(const std::string& sql, std::initializer_list<SqlValue> values = {});

    // Runs a query, calling `row` for each result row. False when there is no connection or the
    // statement cannot be prepared (then "can't open statement: %s" is logged if `log` asks for it).
    bool query(const std::string& sql, std::initializer_list<SqlValue> values, const RowHandler& row,
               int log = kLogFailure);

    // A transaction: the changes between `begin` and `commit` land together or not at all. `begin`
    // takes the write lock at once, so it fails (false) when another program holds it or the file
    // cannot be written. Inside it the first failing statement fails the whole transaction: it is
    // not logged on its own, every later statement is skipped (queries answer nothing), and
    // `commit` rolls back and answers false; `failureMessage` then says why.
    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return m_transaction != kNone; }
    bool transactionFailed() const { return m_transaction == kFailed; }
    const std::string& failureMessage() const { return m_failure; }

    // The rows the last changing statement changed (0 for an update that matched none).
    int changedRows() const;

    // SQLite's result code and message of the last failure.
    int errorCode() const;
    std::string errorMessage() const;

    // True when the file at `path` is not an SQLite database or its pages do not check out. A file
    // that merely cannot be read now (locked, no permission) is not called damaged.
    static bool isDamaged(const std::string& path, std::string& why);

    // The statement as it is logged: each `?` replaced by its value.
    static std::string render(const std::string& sql, std::initializer_list<SqlValue> values);

  private:
    sqlite3_stmt* prepare(const std::string& sql, std::initializer_list<SqlValue> values);
    bool run(const std::string& sql, std::initializer_list<SqlValue> values);

    // False when a transaction has failed and `sql` must be skipped; records a new failure.
    bool transactionGoesOn() const { return m_transaction != kFailed; }
    void failTransaction();

    sqlite3* m_db = nullptr;
    enum Transaction { kNone, kOpen, kFailed };
    Transaction m_transaction = kNone;
    std::string m_failure;
};

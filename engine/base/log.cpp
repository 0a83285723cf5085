/*
 * Delivers each log line to the console, the log file and the sink, as the current settings allow.
 * log() and logWarning() differ only in level and meet in write(), which works under the same
 * mutex as the setters, so lines from several threads do not mix. After holdLogLines(), lines
 * gather in memory while no file is open, and setLogFile() writes them out ahead of new ones.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// Made on first use: lines are logged from static initialisers of other files (the collision
// registry's), which may run before this file's globals would have been constructed.
struct LogState {
    std::mutex mutex;
    LogSink sink;
    bool toStderr = true;
    LogLevel consoleLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    bool holding = false;
    struct HeldLine {
        std::string text;
        bool shown;  // the console has had it already
    };
    std::vector<HeldLine> held;
};

LogState& state() {
    static LogState s;
    return s;
}

void write(LogLevel level, const char* format, va_list args) {
    LogState& s = state();
    // A longer line is cut to 4095 characters; vsnprintf still ends it with a zero.
    char buf[4096];
    std::vsnprintf(buf, sizeof buf, format, args);
    std::string line(buf);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    // Held until the sink returns, and the mutex is not recursive: a sink must not log or call the
    // setters here.
    std::lock_guard<std::mutex> lock(s.mutex);
    const bool shown = s.toStderr && level >= s.consoleLevel;
    if (shown) std::fprintf(stderr, "%s\n", line.c_str());
    // An open file takes precedence over holding, so a line is not both written and kept.
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
    } else if (s.holding) {
        s.held.push_back({line, shown});
    }
    if (s.sink) s.sink(line);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Info, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Warning, format, args);
    va_end(args);
}

void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

void setLogToStderr(bool on) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.toStderr = on;
}

void setConsoleLevel(LogLevel level) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.consoleLevel = level;
}

void holdLogLines() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.holding = true;
}

std::vector<std::string> heldLogLines() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::string> unseen;
    // The lines are copied and stay held, so a file opened later still receives them.
    for (const LogState::HeldLine& line : s.held)
        if (!line.shown) unseen.push_back(line.text);
    return unseen;
}

bool setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    // Closing leaves the held lines and the holding state as they were.
    if (path.empty()) return true;
    // Mode "w" empties a file that already exists.
    s.file = std::fopen(path.c_str(), "w");
    // After a failure the held lines are still there, so a call with another path can write them.
    if (!s.file) return false;
    for (const LogState::HeldLine& line : s.held) std::fprintf(s.file, "%s\n", line.text.c_str());
    std::fflush(s.file);
    s.held.clear();
    s.holding = false;
    return true;
}

}  // namespace engine

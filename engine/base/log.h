#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How much a line matters: warnings and errors (something failed, a fallback was taken) reach the
// console even when the program keeps it quiet; information lines go to the log file only.
enum class LogLevel { Info = 0, Warning = 1 };

// Writes one diagnostic line (printf format): to stderr when its level reaches the console level,
// to the log file if one is open, and to the sink if one is set. A line that comes more than ten
// times within two seconds is held back from the console and the file after the tenth (the sink
// still gets it); once its burst is over, or the file closes, one line says how many were held.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An information line as it stands, no format: for a line that comes often and that the caller
// keeps made (formatting it again each time is most of what a line costs).
void logLine(std::string_view line);

// Tests install a sink to read what the game logged; pass an empty function to remove it.
// The sink is called under a lock, from whichever thread logged.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Silences stderr (the sink still receives every line); for benchmarks and noisy tests.
void setLogToStderr(bool on);
// Lines below `level` stay off the console (Info, the default, lets everything through).
void setConsoleLevel(LogLevel level);

// Keeps every line in memory from now until a log file is opened, so a program that learns where its
// file goes only after start-up loses none of its first lines.
void holdLogLines();
// The lines held so far that the console has not shown (for a program that decides to show them
// after all: a warning it showed already is not shown twice).
std::vector<std::string> heldLogLines();
// Writes every line to a new file at `path` from now on, starting with the held ones; each line is
// flushed as it is written, so a crash keeps what was logged. What was at `path` (the last run's log)
// becomes "<path>.old", replacing the one before; a link there is moved, never followed. "" closes
// the file. False when it cannot be made.
bool setLogFile(const std::string& path);

}  // namespace engine

// Debug assertions log and carry on: the game treats failures as values, never as aborts.
#define ENGINE_ASSERT(cond, msg)                                                                       \
    do {                                                                                               \
        if (!(cond)) {                                                                                 \
            ::engine::logWarning("Assert failed: %s", msg);                                            \
            ::engine::logWarning("Assertion failed: %s, file %s, line %d", #cond, __FILE__, __LINE__); \
        }                                                                                              \
    } while (0)

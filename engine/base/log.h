#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one diagnostic line (printf format). Lines go to stderr and to the sink, if one is set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests install a sink to read what the game logged; pass an empty function to remove it.
// The sink is called under a lock, from whichever thread logged.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Silences stderr (the sink still receives every line); for benchmarks and noisy tests.
void setLogToStderr(bool on);

}  // namespace engine

// Debug assertions log and carry on: the game treats failures as values, never as aborts.
#define ENGINE_ASSERT(cond, msg)                                                                \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            ::engine::log("Assert failed: %s", msg);                                            \
            ::engine::log("Assertion failed: %s, file %s, line %d", #cond, __FILE__, __LINE__); \
        }                                                                                       \
    } while (0)

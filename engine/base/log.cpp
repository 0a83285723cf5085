#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::mutex g_logMutex;
LogSink g_sink;
bool g_toStderr = true;
LogLevel g_consoleLevel = LogLevel::Info;
std::FILE* g_file = nullptr;
bool g_holding = false;
std::vector<std::string> g_held;

void write(LogLevel level, const char* format, va_list args) {
    char buf[4096];
    std::vsnprintf(buf, sizeof buf, format, args);
    std::string line(buf);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_toStderr && level >= g_consoleLevel) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_file) {
        std::fprintf(g_file, "%s\n", line.c_str());
        std::fflush(g_file);
    } else if (g_holding) {
        g_held.push_back(line);
    }
    if (g_sink) g_sink(line);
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
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_sink = std::move(sink);
}

void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_toStderr = on;
}

void setConsoleLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_consoleLevel = level;
}

void holdLogLines() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_holding = true;
}

std::vector<std::string> heldLogLines() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    return g_held;
}

bool setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    if (path.empty()) return true;
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file) return false;
    for (const std::string& line : g_held) std::fprintf(g_file, "%s\n", line.c_str());
    std::fflush(g_file);
    g_held.clear();
    g_holding = false;
    return true;
}

}  // namespace engine

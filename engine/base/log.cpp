#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_logMutex;
LogSink g_sink;
bool g_toStderr = true;
}  // namespace

void log(const char* format, ...) {
    char buf[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    std::string line(buf);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_sink) g_sink(line);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_sink = std::move(sink);
}

void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_toStderr = on;
}

}  // namespace engine

#include "engine/base/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace engine {

namespace {

// A flood (one failing action retried every frame, a warning in a loop) must not fill the disk or
// bury the console: a line written kBurstLines times within kBurstSeconds is held back from then on
// and counted, and the count goes out as one line once the burst is over (or the file closes).
constexpr int kBurstLines = 10;
constexpr double kBurstSeconds = 2.0;
constexpr size_t kWatchedLines = 64;  // distinct lines watched for bursts at once

struct Burst {
    std::string text;
    LogLevel level = LogLevel::Info;  // its count goes where the line would have gone
    double start = 0.0;               // when this burst's first line came, in seconds
    int seen = 0;                     // lines of it so far in the burst
    int held = 0;                     // of those, held back
};

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string heldLine(const Burst& b) {
    return "(" + std::to_string(b.held) + " more in a burst, not written) " + b.text;
}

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
    std::vector<Burst> bursts;
};

LogState& state() {
    static LogState s;
    return s;
}

// The console, the file and the held lines (not the sink: tests read every line).
void output(LogState& s, LogLevel level, std::string_view line) {
    const bool shown = s.toStderr && level >= s.consoleLevel;
    // The console in one piece (it is not buffered: two writes could be split by another thread's).
    if (shown) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    } else if (s.holding) {
        s.held.push_back({std::string(line), shown});
    }
}

// Writes the count of every burst that is over at `now` (of all of them with `all`) and forgets
// those bursts. Bursts are kept in the order they started, so the first one still going ends the
// walk: a line logged often looks at one burst, not at all of them.
void endBursts(LogState& s, double now, bool all = false) {
    size_t over = 0;
    for (; over < s.bursts.size() && (all || now - s.bursts[over].start >= kBurstSeconds); ++over) {
        const Burst& b = s.bursts[over];
        if (b.held > 0) output(s, b.level, heldLine(b));
    }
    s.bursts.erase(s.bursts.begin(), s.bursts.begin() + static_cast<std::ptrdiff_t>(over));
}

// False when `line` is one too many of its burst and is held back.
bool admit(LogState& s, LogLevel level, std::string_view line) {
    const double now = secondsNow();
    endBursts(s, now);
    for (Burst& b : s.bursts) {
        if (b.text != line) continue;
        if (++b.seen <= kBurstLines) return true;
        ++b.held;
        return false;
    }
    if (s.bursts.size() >= kWatchedLines) {
        if (s.bursts.front().held > 0) output(s, s.bursts.front().level, heldLine(s.bursts.front()));
        s.bursts.erase(s.bursts.begin());
    }
    s.bursts.push_back({std::string(line), level, now, 1, 0});
    return true;
}

void write(LogLevel level, std::string_view line) {
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (admit(s, level, line)) output(s, level, line);
    if (s.sink) s.sink(std::string(line));
}

void write(LogLevel level, const char* format, va_list args) {
    char buf[4096];
    std::vsnprintf(buf, sizeof buf, format, args);
    write(level, std::string_view(buf));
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

void logLine(std::string_view line) {
    write(LogLevel::Info, line);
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
    // What a burst held back is counted in the file it was held from.
    endBursts(s, 0.0, true);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    // The last run's log stays beside the new one (a run that crashed is read after it). A link
    // there is moved as a link, and the new log is a file of its own: no link is ever followed.
    std::rename(path.c_str(), (path + ".old").c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    s.file = ::fdopen(fd, "w");
    if (!s.file) {
        ::close(fd);
        return false;
    }
    for (const LogState::HeldLine& line : s.held) std::fprintf(s.file, "%s\n", line.text.c_str());
    std::fflush(s.file);
    s.held.clear();
    s.holding = false;
    return true;
}

}  // namespace engine

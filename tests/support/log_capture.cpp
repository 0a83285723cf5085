/*
 * Passes each line of the engine's single log sink to all live captures, and picks out the lines
 * about missing art. The first capture installs the sink and silences stderr, and the last one to
 * go undoes both. Two locks are used, the list's first and then a capture's own.
 */
#include "tests/support/log_capture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace testing_support {

namespace {

// The live captures. The engine has one sink; it hands each line to all of them. Locked inside the
// engine's own log lock, never around a call into the engine.
std::mutex g_capturesMutex;
// Not owned: a capture is listed from its constructor to its destructor.
std::vector<LogCapture*> g_captures;

}  // namespace

void deliverLogLine(const std::string& line) {
    // Held during delivery, so a capture cannot leave the list and die while it is being written
    // to.
    std::lock_guard<std::mutex> lock(g_capturesMutex);
    for (LogCapture* c : g_captures) c->add(line);
}

LogCapture::LogCapture() {
    bool first = false;
    {
        // The lock ends with this block. A logging thread holds the engine's lock and waits for
        // this one, so calling the engine with it held could deadlock.
        std::lock_guard<std::mutex> lock(g_capturesMutex);
        first = g_captures.empty();
        g_captures.push_back(this);
    }
    if (first) {
        engine::setLogToStderr(false);
        engine::setLogSink(deliverLogLine);
    }
}

LogCapture::~LogCapture() {
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(g_capturesMutex);
        std::erase(g_captures, this);
        last = g_captures.empty();
    }
    if (last) {
        engine::setLogSink({});
        engine::setLogToStderr(true);
    }
}

void LogCapture::add(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(line);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

int LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    // A line counts once, however often it holds the text.
    for (const std::string& l : m_lines) n += l.find(text) != std::string::npos;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

bool MissingArtGuard::namesMissingArt(const std::string& line) {
    // Both parts must be in the same line, as in: frame "hero.png" not found.
    const bool missingFrame =
        line.find("frame \"") != std::string::npos && line.find("not found") != std::string::npos;
    return missingFrame || line.find("cannot find image") != std::string::npos;
}

std::vector<std::string> MissingArtGuard::missing() const {
    std::vector<std::string> out;
    for (const std::string& l : m_log.lines())
        if (namesMissingArt(l)) out.push_back(l);
    return out;
}

void MissingArtGuard::check() {
    for (const std::string& l : missing()) ADD_FAILURE() << "missing art: " << l;
    // Cleared so that a second check does not report the same lines again.
    m_log.clear();
}

}  // namespace testing_support

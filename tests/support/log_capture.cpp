#include "tests/support/log_capture.h"

#include "engine/base/log.h"

namespace testing_support {

LogCapture::LogCapture() {
    engine::setLogToStderr(false);
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    engine::setLogSink({});
    engine::setLogToStderr(true);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

int LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const std::string& l : m_lines) n += l.find(text) != std::string::npos;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

}  // namespace testing_support

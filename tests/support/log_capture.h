#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// Collects every engine log line while it lives (and keeps stderr quiet).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();

    std::vector<std::string> lines() const;
    // Lines that contain `text`.
    int count(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }
    void clear();

  private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

}  // namespace testing_support

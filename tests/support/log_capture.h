#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// Collects every engine log line while it lives (and keeps stderr quiet). Captures may overlap (a
// fixture's and a test's own): each one sees every line logged while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // Lines that contain `text`.
    int count(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }
    void clear();

  private:
    friend void deliverLogLine(const std::string& line);
    void add(const std::string& line);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// Fails the running test on each line in which the engine says a sprite frame or an image was not
// found: a misspelt or missing picture otherwise shows only as a blank sprite. For screen, player
// and render tests; tests that ask for missing art on purpose do without it.
class MissingArtGuard {
  public:
    // The lines so far that name missing art.
    std::vector<std::string> missing() const;
    // Adds one test failure per such line and forgets them.
    void check();
    // True for "frame ... not found" and "cannot find image ..." lines.
    static bool namesMissingArt(const std::string& line);

  private:
    LogCapture m_log;
};

}  // namespace testing_support

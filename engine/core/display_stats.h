#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "engine/base/ref.h"

namespace engine {

class LabelTTF;
class Renderer;
struct Size;

// The director's statistics in the bottom-left corner of the screen: frames per second, the draw
// calls of the last frame and the time a frame's work took (its ticks and drawing, not the wait for
// the screen), refreshed twice a second so the text itself costs little. Display only: nothing of
// the game reads it.
class DisplayStats {
  public:
    DisplayStats();
    ~DisplayStats();

    // Around the work of one frame.
    void frameStarted();
    void frameEnded(size_t drawCalls);
    // Draws the text over the frame (before the frame's end).
    void draw(Renderer& renderer);
    // The text shown, "" before the first refresh.
    const std::string& text() const { return m_text; }

  private:
    using Clock = std::chrono::steady_clock;
    RefPtr<LabelTTF> m_label;
    std::string m_text;
    Clock::time_point m_windowStart{}, m_frameStart{};
    int m_frames = 0;
    double m_workSeconds = 0.0;
    size_t m_drawCalls = 0;
};

}  // namespace engine

/*
 * Sums frame count and work time over a window, then turns the totals into a line of text. Each
 * frameEnded measures from the latest frameStarted, so they go in pairs. Between refreshes, draw
 * repeats the last text.
 */
#include "engine/core/display_stats.h"

#include <cstdio>

#include "engine/base/geometry.h"
#include "engine/core/renderer.h"
#include "engine/nodes/label_ttf.h"

namespace engine {

namespace {
constexpr double kRefreshSeconds = 0.5;
constexpr float kFontSize = 18.f;
constexpr float kMargin = 6.f;  // design points from the bottom-left corner
}  // namespace

DisplayStats::DisplayStats() : m_label(LabelTTF::create("", "", kFontSize)) {
    m_label->setAnchorPoint({0.f, 0.f});
    m_label->setPosition(kMargin, kMargin);
}

DisplayStats::~DisplayStats() = default;

void DisplayStats::frameStarted() {
    m_frameStart = Clock::now();
    // Opens only the first window; later ones start where the last refresh ended, so waits between
    // frames count towards the rate.
    if (m_frames == 0 && m_windowStart == Clock::time_point{}) m_windowStart = m_frameStart;
}

void DisplayStats::frameEnded(size_t drawCalls) {
    const Clock::time_point now = Clock::now();
    m_workSeconds += std::chrono::duration<double>(now - m_frameStart).count();
    m_drawCalls = drawCalls;
    ++m_frames;
    const double window = std::chrono::duration<double>(now - m_windowStart).count();
    if (window < kRefreshSeconds) return;
    char line[96];
    // 30 frames in 0.5 s with 0.06 s of work give 60.0 fps and 2.00 ms; m_frames is at least 1
    // here.
    std::snprintf(line, sizeof line, "%.1f fps   %zu draw calls   %.2f ms a frame", m_frames / window, m_drawCalls,
                  1000.0 * m_workSeconds / m_frames);
    m_text = line;
    m_label->setString(m_text);
    m_windowStart = now;
    m_frames = 0;
    m_workSeconds = 0.0;
}

void DisplayStats::draw(Renderer& renderer) {
    if (!m_text.empty()) m_label->visit(renderer, AffineTransform::identity(), false);
}

}  // namespace engine

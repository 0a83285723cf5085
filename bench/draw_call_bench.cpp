// Draw calls on every screen, on the sdl backend: the start loading, home, role selection, the shop,
// the match (every frame of a stretch of play), the pause and result layers, and each reward panel.
// For each screen the most draw calls of any frame once it has settled (goal: at most 10 in a match,
// 15 on the others), and its screenshot in the folder given, so a change to batching can be compared
// with the screens as they were, pixel by pixel (tools/scripts/compare-screens). The tour is the same
// tick for tick on every run (tests/support/screen_tour, which the draw-call test takes as well).
// With --textures, the busiest frame of each screen is listed draw call by draw call, by the picture
// each one drew from: what to pack together next.
// Needs a display: xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/draw_call_bench [FOLDER] [--textures]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/embedded_game.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "tests/support/screen_tour.h"

namespace {

// The window's backend, with the game's numbers started alike before the game boots, so the tour is
// the same tick for tick.
std::unique_ptr<engine::Backend> seededWindow() {
    std::srand(1);
    return std::make_unique<engine::SdlBackend>();
}

class Tour {
  public:
    explicit Tour(std::string folder) : m_folder(std::move(folder)), m_game(seededWindow()) {}
    bool opened() const { return m_game.opened(); }

    size_t frame() {
        m_game.draw();
        const engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        const size_t calls = renderer->drawCalls();
        if (calls > m_busiest.size()) m_busiest = renderer->drawnTextures();
        m_game.present();
        return calls;
    }
    // `frames` frames on a settled screen: the most draw calls of one, and the screen's picture.
    void sample(const testing_support::TourStop& stop) {
        const size_t goal = stop.match ? kMatchGoal : kMenuGoal;
        size_t most = 0, total = 0;
        m_busiest.clear();
        for (int i = 0; i < stop.frames; ++i) {
            const size_t calls = frame();
            most = std::max(most, calls);
            total += calls;
        }
        if (!m_folder.empty()) m_game.backend()->saveScreenshot(m_folder + "/" + stop.screen + ".png");

        std::printf("%-16s draw calls: most %3zu, mean %5.1f over %d frames (goal <= %zu)%s\n",
                    stop.screen.c_str(), most, double(total) / stop.frames, stop.frames, goal,
                    most > goal ? "  OVER" : "");
        if (m_listTextures) std::printf("    %s\n", testing_support::drawnTextureNames(m_busiest).c_str());
        m_over += most > goal;
    }
    int over() const { return m_over; }
    void listTextures() { m_listTextures = true; }

    static constexpr size_t kMatchGoal = 10, kMenuGoal = 15;

  private:
    std::string m_folder;
    bench::EmbeddedGame m_game;
    int m_over = 0;
    bool m_listTextures = false;
    std::vector<unsigned> m_busiest;  // the textures of the busiest frame's draw calls
};

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    bool textures = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--textures") == 0)
            textures = true;
        else
            folder = argv[i];
    }
    if (!folder.empty()) std::filesystem::create_directories(folder);
    Tour tour(folder);
    if (!tour.opened()) {
        std::fprintf(stderr, "draw_call_bench: no window (is there a display?)\n");
        return 1;
    }
    if (textures) tour.listTextures();
    std::string why;
    if (!testing_support::tourScreens([&] { tour.frame(); },
                                      [&](const testing_support::TourStop& stop) { tour.sample(stop); }, why))
        return std::fprintf(stderr, "draw_call_bench: %s\n", why.c_str()), 1;
    std::printf("%d screens over their goal\n", tour.over());
    return 0;
}

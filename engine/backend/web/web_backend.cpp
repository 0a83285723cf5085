/*
 * Runs the game from the browser's animation-frame callback and passes page visibility changes to
 * the Application. runFrames stores the two callbacks, and animationFrame then runs one tick per
 * call, or several in fast mode. When a tick returns false, the loop is cancelled before the
 * finish callback runs and the page is told.
 */
#include "engine/backend/web/web_backend.h"

#include <emscripten.h>

#include <utility>

#include "engine/backend/web/web_page.h"
#include "engine/backend/web/web_save_store.h"
#include "engine/base/log.h"
#include "engine/core/application.h"

namespace engine {

namespace {

// Fast frames leave the browser a little of each 60 Hz frame for its own work.
constexpr double kFastFrameBudgetMs = 12.0;

// Last state passed on, so a repeated hidden or shown call does nothing.
bool g_hidden = false;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void shuttleduel_web_page_hidden() {
    if (g_hidden) return;
    g_hidden = true;
    if (Application* app = Application::getInstance()) app->enterBackground();
}

EMSCRIPTEN_KEEPALIVE void shuttleduel_web_page_shown() {
    if (!g_hidden) return;
    g_hidden = false;
    if (Application* app = Application::getInstance()) app->enterForeground();
}

}  // extern "C"

bool WebBackend::open(const BackendConfig& config) {
    // A failed base open returns before the save hook and page listeners are set up.
    if (!SdlBackend::open(config)) return false;
    watchSaveWrites();
    shuttleduel_web_watch_page();
    return true;
}

void WebBackend::runFrames(std::function<bool()> frame, std::function<void()> finished) {
    m_frame = std::move(frame);
    m_finished = std::move(finished);
    // Never returns: the browser calls back once per displayed frame from now on.
    emscripten_set_main_loop_arg(&WebBackend::animationFrame, this, 0, 1);
}

void WebBackend::animationFrame(void* arg) {
    WebBackend* self = static_cast<WebBackend*>(arg);
    const bool fast = shuttleduel_web_animation_frame() != 0;
    if (fast != self->m_fastFrames)
        log("web backend: %s", fast ? "fast frames (as many ticks as fit in each animation frame)"
                                    : "frames at the display's pace");
    self->m_fastFrames = fast;
    bool more = true;
    if (self->m_fastFrames) {
        // The deadline is tested after each tick, so at least one runs and the last may overrun: 5
        // ms ticks stop after three, at 15 ms.
        const double until = emscripten_get_now() + kFastFrameBudgetMs;
        do more = self->m_frame();
        while (more && emscripten_get_now() < until);
    } else {
        more = self->m_frame();
    }
    if (more) return;
    emscripten_cancel_main_loop();
    // Moved to a local, so the callable stays alive during its call and nothing after it touches
    // self.
    std::function<void()> finished = std::move(self->m_finished);
    if (finished) finished();
    log("web backend: the game has ended");
    shuttleduel_web_game_ended();
}

}  // namespace engine

/*
 * Runs the engine without a window. Injected touches, keys and text wait in one queue, and
 * pumpEvents hands them to the director's dispatchers in the order they were injected. Opening
 * only settles the frame size, and sound goes to a recording engine.
 */
#include "engine/backend/headless/headless_backend.h"

#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/platform/recording_audio_engine.h"

namespace engine {

// A width or height of zero or less keeps the frame size from the constructor; opening still
// succeeds.
bool HeadlessBackend::open(const BackendConfig& config) {
    if (config.windowWidth > 0 && config.windowHeight > 0)
        m_frame = {float(config.windowWidth), float(config.windowHeight)};
    return true;
}

std::unique_ptr<AudioEngine> HeadlessBackend::createAudioEngine() {
    return std::make_unique<RecordingAudioEngine>();
}

void HeadlessBackend::injectTouch(TouchPhase phase, int id, const Vec2& location) {
    m_events.push_back({false, phase, id, location, KeyCode::None, false, {}});
}

void HeadlessBackend::injectKey(KeyCode code, bool pressed, int device) {
    m_events.push_back({true, TouchPhase::Began, device, {}, code, pressed, {}});
}

// KeyCode::None on a key event is what marks it as text for pumpEvents.
void HeadlessBackend::injectText(const std::string& utf8) {
    m_events.push_back({true, TouchPhase::Began, 0, {}, KeyCode::None, false, utf8});
}

bool HeadlessBackend::pumpEvents() {
    Director* director = Director::getInstance();
    while (!m_events.empty()) {
        // Copied and removed before it is dispatched, so a handler may inject more input; that
        // input is delivered by this same loop.
        const Event e = m_events.front();
        m_events.pop_front();
        if (e.isKey && e.key == KeyCode::None)
            director->getKeyboardDispatcher()->handleText(e.text);
        else if (e.isKey)
            director->getKeyboardDispatcher()->handleKey(e.key, e.pressed, e.id);
        else
            director->getTouchDispatcher()->handleTouch(e.phase, e.id, e.location);
    }
    return !m_quit;
}

HeadlessBackend* HeadlessBackend::current() {
    Application* app = Application::getInstance();
    return app ? dynamic_cast<HeadlessBackend*>(app->getBackend()) : nullptr;
}

}  // namespace engine

/*
 * Drives a game from start-up to exit on top of a Backend. A desktop or headless run goes from run
 * through openAndLaunch to runFrame, called once per loop turn until it returns false, and
 * finishRun then settles the exit code. A host with its own loop uses startEmbedded, which stops
 * after the launch. The Application owns the backend, and the director and the shared view borrow
 * from this code, so the destructor has to detach them.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "engine/core/renderer.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/user_default.h"

namespace engine {

namespace {
Application* g_app = nullptr;
GLView g_view;
}  // namespace

LanguageType languageFromCode(const std::string& code) {
    // The first two characters decide: "zh-Hans" and "zh_CN" both become "zh". An empty code stays
    // empty and ends as Other.
    std::string c = code.substr(0, 2);
    // Taking the character as unsigned keeps bytes above 127 from reaching tolower as negative
    // values, which is undefined.
    std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (c == "zh" || c == "cn") return LanguageType::Chinese;
    if (c == "en") return LanguageType::English;
    if (c == "fr") return LanguageType::French;
    if (c == "it") return LanguageType::Italian;
    if (c == "de") return LanguageType::German;
    if (c == "es") return LanguageType::Spanish;
    if (c == "ru") return LanguageType::Russian;
    if (c == "ko") return LanguageType::Korean;
    if (c == "ja") return LanguageType::Japanese;
    return LanguageType::Other;
}

Application::Application() {
    ENGINE_ASSERT(g_app == nullptr, "only one application may exist");
    g_app = this;
}

Application::~Application() {
    if (g_app == this) g_app = nullptr;
    if (GLView::sharedOpenGLView() == &g_view) GLView::setSharedOpenGLView(nullptr);
    // m_backend, and the renderer with it, is destroyed after this body, so the director must drop
    // its pointer first. peekInstance avoids creating a director just for that.
    if (Director* d = Director::peekInstance()) d->setRenderer(nullptr);
}

Application* Application::getInstance() {
    return g_app;
}

LanguageType Application::getCurrentLanguage() const {
    if (!m_languageOverride.empty()) return languageFromCode(m_languageOverride);
    return languageFromCode(m_backend ? m_backend->preferredLanguage() : environmentLanguage());
}

// Expects a backend that is already open. Audio, view and renderer are set up before
// applicationDidFinishLaunching, so the game's launch code can rely on them.
bool Application::openAndLaunch(std::unique_ptr<Backend> backend) {
    m_backend = std::move(backend);
    log("backend: %s", m_backend->name());
    AudioEngine::install(m_backend->createAudioEngine());
    // A view the host has already installed is kept, with its own frame size.
    if (!GLView::sharedOpenGLView()) {
        const Size frame = m_backend->frameSize();
        g_view.setFrameSize(frame.width, frame.height);
        GLView::setSharedOpenGLView(&g_view);
    }
    Director::getInstance()->setRenderer(&m_backend->renderer());
    return applicationDidFinishLaunching();
}

// Unlike a backend from createBackend, this one arrives unopened, so it is opened here with its
// own surface size as the window size.
bool Application::startEmbedded(std::unique_ptr<Backend> backend) {
    if (!backend) return false;
    BackendConfig config;
    config.windowWidth = static_cast<int>(backend->frameSize().width);
    config.windowHeight = static_cast<int>(backend->frameSize().height);
    if (!backend->open(config)) return false;
    return openAndLaunch(std::move(backend));
}

int Application::run(const RunConfig& config) {
    std::unique_ptr<Backend> backend = createBackend(config.backend, config.window);
    if (!backend) return 1;
    if (!openAndLaunch(std::move(backend))) {
        logWarning("the game did not launch");
        return 1;
    }
    if (config.displayStats) Director::getInstance()->setDisplayStats(true);
    m_run = std::make_unique<RunState>();
    m_run->config = config;
    m_run->last = std::chrono::steady_clock::now();
    // Both callbacks capture a bare `this`: where the host owns the loop, the Application must
    // stay alive until finishRun has run.
    m_backend->runFrames([this] { return runFrame(); }, [this] { finishRun(); });
    return m_run->exitCode;
}

bool Application::runFrame() {
    if (!m_backend->pumpEvents()) return false;
    Director* director = Director::getInstance();
    RunState& run = *m_run;
    const RunConfig& config = run.config;
    // The clock is read in both modes, so a backend that turns real time on (a page that stops
    // fast frames) does not see the whole run so far as one stall.
    const auto now = std::chrono::steady_clock::now();
    // mainLoop turns elapsed time into no tick, one or several; drawScene advances at most one
    // tick per turn, whatever the clock says.
    if (m_backend->isRealTime() || config.realTime) {
        const int ticks = director->mainLoop(std::chrono::duration<double>(now - run.last).count());
        // A backend without a display to wait for would spin until the next tick.
        if (ticks == 0 && !m_backend->isRealTime()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
        director->drawScene();
    }
    run.last = now;
    // In real time one loop may run several ticks, so the asked tick can be passed over.
    if (!run.screenshotTaken && !config.screenshotPath.empty() &&
        director->getTotalFrames() >= config.screenshotFrame) {
        run.screenshotSaved = m_backend->saveScreenshot(config.screenshotPath);
        // Set even when saving failed, so a run makes a single attempt; screenshotSaved holds the
        // outcome.
        run.screenshotTaken = true;
    }
    m_backend->present();
    // Zero means no limit. Real time can overshoot: with a limit of 100, a turn that starts at 99
    // and runs two ticks ends the run at 101.
    if (config.maxFrames && director->getTotalFrames() >= config.maxFrames) return false;
    if (config.shouldStop && config.shouldStop()) return false;
    return !m_quitRequested;
}

void Application::finishRun() {
    UserDefault::getInstance()->flush();
    // A screenshot asked for and not written is a failed run, whatever else went well.
    const RunState& run = *m_run;
    if (!run.config.screenshotPath.empty() && !run.screenshotSaved) {
        if (!run.screenshotTaken)
            logWarning("no screenshot written to %s: the run ended at tick %lu, before tick %lu",
                       run.config.screenshotPath.c_str(), Director::getInstance()->getTotalFrames(),
                       run.config.screenshotFrame);
        m_run->exitCode = 1;
    }
}

void Application::enterBackground() {
    UserDefault::getInstance()->flush();
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    applicationWillEnterForeground();
}

}  // namespace engine

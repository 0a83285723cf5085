#include "engine/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstring>

#include "engine/backend/sdl/sdl_audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/gl_view.h"
#include "engine/image/png_file.h"

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr int kVideoAttempts = 5;
constexpr Uint64 kPacedFramesPerSecond = 60;
}  // namespace

SdlBackend::SdlBackend() = default;

bool SdlBackend::initVideo(std::string& why) {
    // An X server refuses a connection now and then under load (Xvfb does so often when windows
    // open and close quickly); a display that is there answers a second call.
    const bool displayNamed = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    const int attempts = displayNamed ? kVideoAttempts : 1;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (attempt > 1) SDL_Delay(Uint32(20 * attempt));
        if (SDL_InitSubSystem(kSubsystems) != 0) {
            why = SDL_GetError();
            continue;
        }
        // Without a display SDL falls back to drivers that show nothing; a window nobody sees is
        // no window, unless SDL_VIDEODRIVER asked for exactly that.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
            !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
            why = std::string("only the ") + driver + " video driver is available";
            SDL_QuitSubSystem(kSubsystems);
            continue;
        }
        return true;
    }
    return false;
}

SdlBackend::~SdlBackend() {
    close();
}

namespace {

// Each texture is decoded into a few picture-sized buffers that go once it is uploaded. glibc
// otherwise raises its threshold for giving such blocks their own pages after the first is freed,
// and later ones land in the heap between what stays, which it then cannot hand back: the window
// kept some 13 MB more after the match sheets had loaded. A fixed threshold keeps them apart.
void keepPictureBuffersApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

bool SdlBackend::open(const BackendConfig& config) {
    keepPictureBuffersApart();
    // Touch screens deliver fingers; the mouse copies SDL would make of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    std::string why;
    if (!initVideo(why)) {
        logWarning("sdl backend: no display (%s)", why.c_str());
        return false;
    }
    m_videoInit = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logWarning("sdl backend: game controllers are not available (%s)", SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    const int width = config.windowWidth > 0 ? config.windowWidth : 1136;
    const int height = config.windowHeight > 0 ? config.windowHeight : 640;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!m_window) {
        logWarning("sdl backend: no window (%s)", SDL_GetError());
        close();
        return false;
    }
    setIcon(config.iconPath);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        logWarning("sdl backend: no OpenGL ES 2 context (%s)", SDL_GetError());
        close();
        return false;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES", 9) != 0) {
        logWarning("sdl backend: the context is not OpenGL ES (%s)", version ? version : "no version");
        close();
        return false;
    }
    log("sdl backend: %s on %s", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    m_vsync = enableVsync();
    if (!m_vsync) logWarning("sdl backend: no vsync (%s); frames are paced to 60 a second", SDL_GetError());
    m_fullscreen = config.fullscreen;
    m_renderer.initGl();
    updateFrameSize();
    return true;
}

bool SdlBackend::enableVsync() {
    return SDL_GL_SetSwapInterval(1) == 0;
}

void SdlBackend::setIcon(const std::string& path) {
    if (path.empty()) return;
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        logWarning("sdl backend: no window icon (%s)", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
}

void SdlBackend::close() {
    m_input.closeControllers();
    if (m_context) {
        m_renderer.shutdownGl();
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoInit) {
        SDL_QuitSubSystem(kSubsystems | SDL_INIT_GAMECONTROLLER);
        m_videoInit = false;
    }
}

std::unique_ptr<AudioEngine> SdlBackend::createAudioEngine() {
    return std::make_unique<SdlAudioEngine>();
}

void SdlBackend::updateFrameSize() {
    if (!m_window) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
    m_renderer.setFramebufferSize(m_drawableWidth, m_drawableHeight);
    m_input.setSurface(ww, wh, m_drawableWidth, m_drawableHeight);
    if (GLView* view = GLView::sharedOpenGLView())
        view->setFrameSize(float(m_drawableWidth), float(m_drawableHeight));
}

Size SdlBackend::frameSize() const {
    return {float(m_drawableWidth), float(m_drawableHeight)};
}

bool SdlBackend::pumpEvents() {
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_input.cancelTouches();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimized = true;
                    if (Application* app = Application::getInstance()) app->enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Restoring from maximised is not coming back from anywhere.
                    if (m_minimized)
                        if (Application* app = Application::getInstance()) app->enterForeground();
                    m_minimized = false;
                    break;
                default:
                    break;
            }
        } else {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                setFullscreen(!m_fullscreen);
            m_input.handle(e);
        }
    }
    return !quit;
}

void SdlBackend::present() {
    if (!m_window) return;
    SDL_GL_SwapWindow(m_window);
    if (m_vsync) return;
    // Without vsync the loop would draw as fast as the machine allows and burn a core for frames
    // nobody sees; wait out the rest of the 60 Hz frame instead.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frame = frequency / kPacedFramesPerSecond;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (m_lastPresent && now - m_lastPresent < frame)
        SDL_Delay(Uint32((frame - (now - m_lastPresent)) * 1000 / frequency));
    m_lastPresent = SDL_GetPerformanceCounter();
}

std::string SdlBackend::preferredLanguage() const {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code.empty() ? Backend::preferredLanguage() : code;
}

void SdlBackend::setFullscreen(bool on) {
    if (!m_window) return;
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning("sdl backend: full screen %s failed (%s)", on ? "on" : "off", SDL_GetError());
        return;
    }
    m_fullscreen = on;
    updateFrameSize();
}

void SdlBackend::setWindowSize(int width, int height) {
    if (!m_window) return;
    SDL_SetWindowSize(m_window, width, height);
    SDL_PumpEvents();
    updateFrameSize();
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!m_renderer.readFramebuffer(rgba, w, h)) {
        logWarning("sdl backend: nothing to take a screenshot of (%s not written)", path.c_str());
        return false;
    }
    return writePngFile(path, rgba.data(), w, h);
}

}  // namespace engine

/*
 * Registers a factory by name for each backend compiled in; a backend is built when its factory is
 * called. Headless is in every build, joined by at most one of web and sdl, with web taking
 * precedence.
 */
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/backend.h"

#if defined(ENGINE_HAVE_WEB_BACKEND)
#include "engine/backend/web/web_backend.h"
#elif defined(ENGINE_HAVE_SDL_BACKEND)
#include "engine/backend/sdl/sdl_backend.h"
#endif

namespace engine {

void registerBuiltinBackends() {
    registerBackend("headless", [] { return std::unique_ptr<Backend>(std::make_unique<HeadlessBackend>()); });
#if defined(ENGINE_HAVE_WEB_BACKEND)
    // In a browser the sdl backend only runs inside the web one.
    registerBackend("web", [] { return std::unique_ptr<Backend>(std::make_unique<WebBackend>()); });
#elif defined(ENGINE_HAVE_SDL_BACKEND)
    registerBackend("sdl", [] { return std::unique_ptr<Backend>(std::make_unique<SdlBackend>()); });
#endif
}

}  // namespace engine

/*
 * Registers the built-in backends by name with factories that build one on demand; sdl is present
 * only when ENGINE_HAVE_SDL_BACKEND is defined at compile time.
 */
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/backend.h"

#ifdef ENGINE_HAVE_SDL_BACKEND
#include "engine/backend/sdl/sdl_backend.h"
#endif

namespace engine {

void registerBuiltinBackends() {
    registerBackend("headless", [] { return std::unique_ptr<Backend>(std::make_unique<HeadlessBackend>()); });
#ifdef ENGINE_HAVE_SDL_BACKEND
    registerBackend("sdl", [] { return std::unique_ptr<Backend>(std::make_unique<SdlBackend>()); });
#endif
}

}  // namespace engine

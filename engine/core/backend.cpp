/*
 * Keeps the table of backends by name and picks and opens one at start-up, next to the default
 * behaviour a Backend inherits. createBackend looks names up through registry, which fills the
 * table on first use, and openNamed makes and opens the match.
 */
#include "engine/core/backend.h"

#include <cstdlib>

#include "engine/base/log.h"

namespace engine {

std::string environmentLanguage() {
    // POSIX order of precedence for the message language.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // Unset, empty, "C" and "POSIX" values are passed over: LC_ALL=C with LANG=de_DE.UTF-8
        // gives "de_DE.UTF-8".
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return v;
    }
    return "";
}

std::string Backend::preferredLanguage() const {
    return environmentLanguage();
}

void Backend::setFullscreen(bool) {
    logWarning("%s backend: full screen is not available", name());
}

bool Backend::saveScreenshot(const std::string& path) {
    logWarning("%s backend: screenshots are not available (%s not written)", name(), path.c_str());
    return false;
}

void Backend::runFrames(std::function<bool()> frame, std::function<void()> finished) {
    while (frame()) {
    }
    finished();
}

namespace {

struct BackendEntry {
    const char* name;
    std::unique_ptr<Backend> (*make)();
};

std::vector<BackendEntry>& entries() {
    static std::vector<BackendEntry> list;
    return list;
}

std::vector<BackendEntry>& registry() {
    // The static initialiser fills the table once. registerBackend uses entries() directly,
    // because going through here during the fill would re-enter this initialiser.
    static const bool filled = (registerBuiltinBackends(), true);
    (void)filled;
    return entries();
}

std::unique_ptr<Backend> openNamed(const std::string& which, const BackendConfig& config) {
    for (const BackendEntry& e : registry()) {
        if (which != e.name) continue;
        std::unique_ptr<Backend> b = e.make();
        if (b->open(config)) return b;
        // A backend that fails to open is destroyed here, and the caller decides on a fallback.
        return nullptr;
    }
    logWarning("unknown backend \"%s\"", which.c_str());
    return nullptr;
}

}  // namespace

// The name pointer is stored, not copied, so it must outlive the table. Replacing keeps the
// entry's position, which matters to "auto" because it takes the first entry not named "headless".
void registerBackend(const char* name, std::unique_ptr<Backend> (*make)()) {
    for (BackendEntry& e : entries()) {
        if (std::string(e.name) == name) {
            e.make = make;
            return;
        }
    }
    entries().push_back({name, make});
}

std::unique_ptr<Backend> createBackend(const std::string& which, const BackendConfig& config) {
    if (which != "auto") return openNamed(which, config);
    // The window backend of this build (sdl on the desktop, web in a browser), if it has one.
    const BackendEntry* window = nullptr;
    for (const BackendEntry& e : registry())
        if (!window && std::string(e.name) != "headless") window = &e;
    if (window) {
        // Only that first window backend is tried; if it fails to open, headless is next.
        if (std::unique_ptr<Backend> b = openNamed(window->name, config)) return b;
        logWarning("no display could be opened: running headless");
    } else {
        logWarning("this build has no window backend: running headless");
    }
    return openNamed("headless", config);
}

}  // namespace engine

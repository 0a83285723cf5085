#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Scenes/AxLaunchOptions.h"

// Online play started from the menus rather than the command line: the same session (AxOnlinePlay)
// and the same run of matches (AxMatchRunner) as --host and --join, held here while the menus wait
// and the matches play, and let go when the session ends. One at a time.
namespace online_menus {

struct Handlers {
    // The other player is on the line and both sides agree: the first match is coming on.
    std::function<void()> connected;
    // The line failed before a match began (no answer, versions differ, the other player went).
    std::function<void(const std::string& why)> failed;
    // The session ended after matches began; `why` is "" when this side's player left.
    std::function<void(const std::string& why)> ended;
};

// Starts waiting for a player (options.host) or calling one; false with `error` set when the port
// or the address cannot be had. The handlers are called from the frame loop, at most one of them
// once (none after cancel()).
bool start(const AxOnlineOptions& options, Handlers handlers, std::string& error);
// Stops waiting or calling; no handler is called. Nothing once the matches are on (the match's back
// key leaves them).
void cancel();
// Ends any session now, the other side told (the program closing, a test ending); no handler is
// called. Call it before the director goes, or with no match on stage.
void shutdown();
// A session is waiting, calling or playing.
bool active();
// The port waited on (the one the system picked); 0 when not hosting.
std::uint16_t port();

}  // namespace online_menus

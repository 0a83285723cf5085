#include "Match/AxOnlineRules.h"

#include <chrono>

#include "Match/AxGameScene.h"
#include "Match/AxOnlinePlay.h"
#include "SDK/Cores/AxNotice.h"

bool isOnlineMatch(const AxGameScene&) {
    // Every match built while a session is open is played in it (from its constructor on).
    return AxOnlinePlay::current() != nullptr;
}

bool askToLeaveOnline(const AxGameScene&) {
    using Clock = std::chrono::steady_clock;
    // The question is this player's own, not the match's: it is timed by the clock, not by ticks.
    static Clock::time_point asked{};
    const Clock::time_point now = Clock::now();
    if (asked != Clock::time_point{} && now - asked < std::chrono::duration<float>(AxNotice::kSeconds)) {
        asked = {};
        if (AxOnlinePlay* online = AxOnlinePlay::current()) online->leave();
        return true;
    }
    asked = now;
    AxNotice::show("Leave the match? Press back again to leave.");
    return false;
}

#pragma once

#include <array>

#include "Match/AxMatchFields.h"
#include "Match/AxSeat.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Tools/TxBox2d/AxWorldArena.h"
#include "engine/base/geometry.h"

// Where a body's sprite stands and whether it shows: the rules read some of them back (the super
// hitter's rise, the walk from where the sprite is), so they are state too.
struct AxViewState {
    engine::Vec2 position;
    float rotation = 0.f;
    bool visible = true;
};

// Everything that decides a match at one tick, saved and restored whole (AxGameScene::saveState,
// restoreState) for rollback: the world (whole, its bytes), the match's fields (scores, rounds,
// serve, rule timers, the match's random numbers), the players' fields (power, flags, a skill's
// clock), the shuttle's and the rackets', the bananas' landings, the rally flags kept in the game
// data, each seat's own state and the sprites of the bodies. Its buffers are kept from one save to
// the next, so saving into the same state again allocates nothing.
struct AxMatchState {
    static constexpr int kViews = 12;

    AxWorldSnapshot world;
    AxMatchFields match;
    AxPlayerFields players[2];
    bool bananaLanded[2][2] = {};
    AxGameBall::Fields ball;
    bool racketSwinging[2] = {};
    bool rallyEnded = false;
    bool hitInProgress = false;
    AxSeatState seats[2];
    std::array<AxViewState, kViews> views{};
    int viewCount = 0;
    // The controls the rules ask before they take a press: the pad on or off, each of its buttons
    // shown and on (bit per button tag), the auto toggle on.
    bool padEnabled = false;
    std::uint8_t padButtonsShown = 0;
    std::uint8_t padButtonsOn = 0;
    bool autoToggleOn = false;
    // The match it was taken from (a state restores only into that match).
    const void* from = nullptr;
};

#pragma once

#include "Match/AxComputerSeat.h"
#include "Match/AxSeat.h"

#include <optional>

// Who plays the right side of the next match and at which level the computer plays: the menus set
// it (home: against the computer or a second player; the role screen: the level), the program's own
// matches from the command line (--opponent, --difficulty). A match reads it when it is built; the
// left side is a person unless the match runner seats the bot there.
struct AxMatchSetup {
    AxSeatKind opponent = AxSeatKind::Computer;  // Computer, Person or Bot
    // The program's own matches give it; the menus leave it out, and the settings' level plays.
    std::optional<AxLevel> level;

    bool twoPlayers() const { return opponent == AxSeatKind::Person; }
    // The level the next match's computer plays at.
    AxLevel levelNow() const;
    static AxMatchSetup& next();
};

#pragma once

// Where the full loading screen leads: which sheets it loads and which scene follows it.
enum class AxLoadingType : int {
    Home = 0,      // menu sheets, then the home screen
    Role = 1,      // menu sheets, then role selection (after a match)
    Match = 2,     // match sheets, then the match
    AppStart = 3,  // sounds and menu sheets, then the home screen
};

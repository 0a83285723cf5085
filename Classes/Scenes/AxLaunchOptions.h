#pragma once

#include <string>

// What the desktop program was asked to do beyond showing the game; read by the screens it affects.
struct AxLaunchOptions {
    bool autoplay = false;      // a bot plays the left side too
    int matches = 0;            // stop after this many matches (0: never)
    bool fakePlatform = false;  // the platform services answer yes and deliver their callbacks
    std::string panel;          // a reward panel to open over the sample scene instead of the game

    static AxLaunchOptions& current();
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where to play online: wait for a player (the host, who plays the left side) or join one.
struct AxOnlineOptions {
    bool host = true;
    std::string address;  // the host's own address to wait on ("" for all), or the one to join
    std::uint16_t port = 0;
    // The other player's input is predicted and corrected (rollback), or each tick waits for it.
    bool lockstep = false;
};

// What the desktop program was asked to do beyond showing the game; read by the screens it affects.
struct AxLaunchOptions {
    bool autoplay = false;      // a bot plays the left side too
    int matches = 0;            // stop after this many matches (0: never)
    bool fakePlatform = false;  // the platform services answer yes and deliver their callbacks
    std::string panel;          // a reward panel to open over the sample scene instead of the game
    unsigned seed = 1;          // rand()'s seed (the C library's own start when none was given)
    std::string recordPath;     // write a replay of the match here
    std::string replayPath;     // play this replay back instead of a new match
    int player1Character = -1;  // the characters of the program's own matches; -1: the worn one,
    int player2Character = -1;  // a random opponent
    std::string opponent;       // who plays the right side: "" (the computer), "computer", "person", "bot"
    std::string difficulty;     // the computer's level: "" (the settings' in the menus, normal in the
                                // program's own matches), "easy", "normal", "hard"
    std::optional<AxOnlineOptions> online;  // play the other player over the network

    // True when the program goes straight into matches of its own instead of the menus.
    bool playsMatches() const { return autoplay || !recordPath.empty() || !replayPath.empty() || online; }

    static AxLaunchOptions& current();
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// The command line of the desktop program.
struct ProgramOptions {
    bool headless = false;
    bool autoplay = false;
    bool fullscreen = false;
    bool fakePlatform = false;
    bool help = false;
    bool verbose = false;
    bool stats = false;     // frames per second, draw calls and frame time on screen
    bool realTime = false;  // headless ticks follow the clock
    unsigned long frames = 0;
    // --rollback-check N: headless autoplay matches with N rollbacks checked (0: none).
    unsigned long rollbackCheck = 0;
    int matches = 0;
    int autoplayGame = 0;  // matches the whole-game bot plays through the menus (0: none)
    // The whole-game bot's SIGKILL: (press, ticks after it).
    std::optional<std::pair<int, int>> autoplayKill;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string lang;  // "", "en" or "cn"
    int windowWidth = 1136;
    int windowHeight = 640;
    std::string record;  // write a replay of the match to this file
    std::string replay;  // play this replay back
    // Player 1's and player 2's character (0 to 9) in the program's own matches.
    std::optional<std::pair<int, int>> characters;
    std::string opponent;    // "", "computer", "person" or "bot"
    std::string difficulty;  // "", "easy", "normal" or "hard"
    std::string screenshot;
    unsigned long atFrame = 0;
    std::string panel;  // a reward panel to open over the sample scene, "" for the game
    // Online play: wait for a player on [address:]port (the host), or join host:port.
    struct Online {
        bool host = true;
        std::string address;  // the host's own address to listen on ("" for all), or the one joined
        std::uint16_t port = 0;
    };
    std::optional<Online> online;
    std::string netcode;  // "", "rollback" or "lockstep"
};

// Parses argv. On a bad command line returns nullopt and sets `error` to a message for the user.
std::optional<ProgramOptions> parseOptions(int argc, const char* const* argv, std::string& error);

extern const char* const kUsage;

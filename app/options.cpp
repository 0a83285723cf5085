/*
 * Turns the command line into a `ProgramOptions` or a single error message. `parseOptions` walks
 * the arguments once from left to right and checks each value as it reads it, with the small
 * parsers above it. Combinations are checked only after the walk, so the order in which options
 * are typed does not matter to them. The first problem ends the parse with `error` filled and no
 * options returned, so the caller never sees a half-read set.
 */
#include "app/options.h"

#include "Classes/Net/AxNetAddress.h"
#include "Classes/Scenes/Rewards/AxPanelNames.h"

#include <charconv>
#include <cstring>
#include <tuple>

// Nothing ties this text to the branches of `parseOptions`, so a new option, value or default has
// to be written in both places. `main` prints it to stdout for --help and to stderr below an
// error.
const char* const kUsage =
    "usage: shuttleduel [options]\n"
    "  --headless             no window and no sound; frames run as fast as they can\n"
    "  --autoplay             a bot plays the left side, straight into matches, back to back\n"
    "  --autoplay-game N      a bot plays the whole game through the menus for N matches: the\n"
    "                         shop, the matches, the results, the task board and the offers\n"
    "  --autoplay-kill K,T    the whole-game bot kills the program by SIGKILL T ticks after\n"
    "                         its K-th press (for the kill run)\n"
    "  --matches N            stop after N matches and print a summary\n"
    "  --record FILE          play one match and write a replay of it to FILE\n"
    "  --replay FILE          play FILE's match again and say whether it still matches\n"
    "  --characters P1,P2     the program's own matches put characters P1 and P2 (0 to 9) on the\n"
    "                         court (on a save of their own unless --data-dir is given)\n"
    "  --opponent WHO         who plays the right side: computer (the default), person (a second\n"
    "                         player at this keyboard) or bot (the autoplay bot against itself)\n"
    "  --difficulty LEVEL     the computer's level: easy, normal or hard (in the menus the role\n"
    "                         screen's choice, kept in the settings)\n"
    "  --frames N             stop after N ticks and print a summary\n"
    "  --seed N               seed the random numbers once at start\n"
    "  --data-dir DIR         where the save lives (default $XDG_DATA_HOME/shuttleduel)\n"
    "  --lang en|cn           the language, instead of the system's\n"
    "  --window WxH           window size in pixels (default 1136x640)\n"
    "  --fullscreen           start in full screen (F11 toggles)\n"
    "  --screenshot FILE      save a PNG of the screen at the tick given by --at-frame (in a\n"
    "                         window; a run that wrote no file exits 1)\n"
    "  --at-frame N           the tick of --screenshot (default 0)\n"
    "  --fake-platform        platform services answer yes (ads, videos, gifts, rating)\n"
    "  --stats                frames per second, draw calls and frame time on screen\n"
    "  --verbose              the game's log lines on the console too (they always go to\n"
    "                         shuttleduel.log in the data folder)\n"
    "  --panel NAME           open a reward panel over a sample scene instead of the game:\n"
    "                         tasks, wheel, giftbox, video or rate\n"
    "  --host [ADDR:]PORT     online: wait for a player on PORT (0: the system picks one and\n"
    "                         says which), on every address or only on ADDR; the host plays left\n"
    "  --join HOST:PORT       online: join the player waiting at HOST:PORT; plays the right side\n"
    "  --netcode HOW          online: rollback (the default: your input plays at once, the other\n"
    "                         player's is predicted and corrected) or lockstep (each tick waits\n"
    "                         for both players' inputs, a few ticks after they were given)\n"
    "  --realtime             headless, ticks follow the clock (60 a second) as in a window\n"
    "  --rollback-check N     headless autoplay matches that N times, at random ticks, restore the\n"
    "                         state of 1 to 10 ticks back and play on again, every tick's hash\n"
    "                         compared with the straight run's\n"
    "  --help                 show this text\n";

namespace {

// Accepts a text only if the whole of it is one number that fits `T`. `from_chars` takes no
// leading space or plus sign, and a minus only for signed types. `out` may have been written even
// when the result is false, so callers drop it then.
template <class T>
bool parseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    // For "12x" the conversion itself succeeds with 12 but stops at the "x"; the second test
    // refuses it. An empty text or a number too large for `T` fails the first.
    return ec == std::errc() && ptr == end;
}

// "A,B" (or "AxB" with 'x' as the separator), two numbers.
bool parseNumberPair(const std::string& text, char separator, std::pair<int, int>& out) {
    // Splits at the first separator, so "1,2,3" becomes "1" and "2,3", and the second half fails
    // as a number.
    const size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    const std::string first = text.substr(0, at), second = text.substr(at + 1);
    return parseNumber(first.c_str(), out.first) && parseNumber(second.c_str(), out.second);
}

// "P1,P2", two character numbers 0 to 9.
bool parseCharacters(const std::string& text, std::pair<int, int>& out) {
    if (!parseNumberPair(text, ',', out)) return false;
    // The range needs its own test, since a signed parse lets "-1,12" through.
    return out.first >= 0 && out.first <= 9 && out.second >= 0 && out.second <= 9;
}

// "PORT" or "ADDR:PORT" (for --host), "HOST:PORT" (for --join; the host is needed).
bool parseEndpoint(const std::string& text, bool hostNeeded, ProgramOptions::Online& out) {
    const std::optional<AxNetEndpoint> endpoint = parseNetEndpoint(text, hostNeeded);
    if (!endpoint) return false;
    // `out.host` is left alone here: the caller sets it beforehand, as it also decides whether the
    // host part is needed.
    out.address = endpoint->address;
    out.port = endpoint->port;
    return true;
}

// Both limits are allowed: 64x64 and 16384x16384 pass, 63x640 does not. `w` and `h` are already
// overwritten when the range test fails, which does no harm because the caller then gives up the
// whole set.
bool parseWindow(const std::string& text, int& w, int& h) {
    std::pair<int, int> size;
    if (!parseNumberPair(text, 'x', size)) return false;
    std::tie(w, h) = size;
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

// An option given twice keeps its last value ("--seed 1 --seed 2" gives 2), except --host and
// --join, which are refused the second time. Without arguments the defaults come back, having
// passed the same checks.
std::optional<ProgramOptions> parseOptions(int argc, const char* const* argv, std::string& error) {
    ProgramOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options that take a value read the next argument.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // Moving `i` here makes the loop go on after the value. The next argument is taken as
            // it stands, so "--matches -5" reaches the number check and is refused there with a
            // message that quotes it.
            out = argv[++i];
            return true;
        };
        // Returns `nullopt` so that a branch can fill the message and leave in one statement. For
        // "--seed abc" it reads: option --seed: "abc" is not a number.
        auto bad = [&](const char* v, const char* what) {
            error = "option " + arg + ": \"" + v + "\" is not " + what;
            return std::nullopt;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--fake-platform") {
            o.fakePlatform = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--realtime") {
            o.realTime = true;
        } else if (arg == "--help" || arg == "-h") {
            // The walk goes on after --help, so a wrong option behind it is still reported as an
            // error instead of showing the help.
            o.help = true;
        } else if (arg == "--rollback-check") {
            if (!value(v)) return std::nullopt;
            // Zero is refused because the checks below and `main` read it as "not asked for".
            if (!parseNumber(v, o.rollbackCheck) || o.rollbackCheck == 0)
                return bad(v, "a positive number of rollbacks");
            // The check implies both switches. They are set during the walk, so the combination
            // checks see them just as if they had been typed.
            o.headless = true;
            o.autoplay = true;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.frames) || o.frames == 0) return bad(v, "a positive number of frames");
        } else if (arg == "--autoplay-game") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.autoplayGame) || o.autoplayGame <= 0)
                return bad(v, "a positive number of matches");
        } else if (arg == "--autoplay-kill") {
            if (!value(v)) return std::nullopt;
            std::pair<int, int> kill;
            // Presses count from 1 while the delay may be 0: "1,0" is accepted, "0,5" is not.
            if (!parseNumberPair(v, ',', kill) || kill.first <= 0 || kill.second < 0)
                return bad(v, "a press and a number of ticks like 12,30");
            o.autoplayKill = kill;
        } else if (arg == "--matches") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.matches) || o.matches <= 0) return bad(v, "a positive number of matches");
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // Read as unsigned, so "-1" is refused. Seed 0 is valid, and the optional keeps it
            // apart from no seed at all, for which `main` does not fix the clock on this account.
            unsigned seed = 0;
            if (!parseNumber(v, seed)) return bad(v, "a number");
            o.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // An empty name is refused because `main` takes an empty `dataDir` to mean that the
            // option was not given; the file options below follow the same rule.
            if (!*v) return bad(v, "a directory");
            o.dataDir = v;
        } else if (arg == "--lang") {
            if (!value(v)) return std::nullopt;
            if (std::strcmp(v, "en") != 0 && std::strcmp(v, "cn") != 0) return bad(v, "en or cn");
            o.lang = v;
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            if (!parseWindow(v, o.windowWidth, o.windowHeight)) return bad(v, "a size like 1136x640");
        } else if (arg == "--record" || arg == "--replay") {
            if (!value(v)) return std::nullopt;
            if (!*v) return bad(v, "a file");
            (arg == "--record" ? o.record : o.replay) = v;
        } else if (arg == "--characters") {
            if (!value(v)) return std::nullopt;
            std::pair<int, int> both;
            if (!parseCharacters(v, both)) return bad(v, "two characters 0 to 9 like 2,7");
            o.characters = both;
        } else if (arg == "--opponent") {
            if (!value(v)) return std::nullopt;
            if (std::strcmp(v, "computer") != 0 && std::strcmp(v, "person") != 0 &&
                std::strcmp(v, "bot") != 0)
                return bad(v, "computer, person or bot");
            o.opponent = v;
        } else if (arg == "--difficulty") {
            if (!value(v)) return std::nullopt;
            if (std::strcmp(v, "easy") != 0 && std::strcmp(v, "normal") != 0 && std::strcmp(v, "hard") != 0)
                return bad(v, "easy, normal or hard");
            o.difficulty = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (!*v) return bad(v, "a file");
            o.screenshot = v;
        } else if (arg == "--at-frame") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.atFrame)) return bad(v, "a frame number");
        } else if (arg == "--host" || arg == "--join") {
            if (!value(v)) return std::nullopt;
            ProgramOptions::Online online;
            online.host = arg == "--host";
            if (!parseEndpoint(v, !online.host, online))
                return bad(v, online.host ? "a port like 40000 or an address and port like 127.0.0.1:40000"
                                          : "a host and port like 192.168.1.20:40000");
            // Tested after the value was parsed, so a malformed second address gets the message
            // about its form and not this one.
            if (o.online) {
                error = "--host and --join cannot be given together, nor twice";
                return std::nullopt;
            }
            o.online = online;
        } else if (arg == "--netcode") {
            if (!value(v)) return std::nullopt;
            if (std::strcmp(v, "rollback") != 0 && std::strcmp(v, "lockstep") != 0)
                return bad(v, "rollback or lockstep");
            // Stays empty unless given, which lets the last checks notice --netcode without online
            // play. `main` compares it with "lockstep" only, so empty means rollback.
            o.netcode = v;
        } else if (arg == "--panel") {
            if (!value(v)) return std::nullopt;
            // The accepted names live in `panel_names`; the message here and `kUsage` list them
            // again and have to follow a change there.
            if (!panel_names::isPanelName(v)) return bad(v, "tasks, wheel, giftbox, video or rate");
            o.panel = v;
        } else {
            // Bare words land here too, and so does "--frames=10", since a value has to be an
            // argument of its own.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // From here on the whole set is known. The checks run in order and the first that matches is
    // the only one reported.
    if (!o.record.empty() && !o.replay.empty()) {
        error = "--record and --replay cannot be given together";
        return std::nullopt;
    }
    if (o.autoplayGame && (o.autoplay || !o.record.empty() || !o.replay.empty() || !o.panel.empty())) {
        error = "--autoplay-game plays the whole game; it takes no --autoplay, --record, --replay or --panel";
        return std::nullopt;
    }
    // Comes before the --panel and --screenshot checks, which would otherwise blame --autoplay or
    // --headless, switches that --rollback-check turned on and the user may never have typed.
    // Paired with --autoplay-game, the check above has already answered for the same reason.
    if (o.rollbackCheck && (!o.record.empty() || !o.replay.empty() || o.online || o.autoplayGame ||
                            !o.panel.empty() || !o.screenshot.empty())) {
        error =
            "--rollback-check plays matches of its own; it takes no --record, --replay, --host, --join, "
            "--autoplay-game, --panel or --screenshot";
        return std::nullopt;
    }
    if (o.autoplayKill && !o.autoplayGame) {
        error = "--autoplay-kill needs --autoplay-game";
        return std::nullopt;
    }
    if (o.characters && !o.replay.empty()) {
        error = "--characters cannot be given with --replay, which plays its recorded characters";
        return std::nullopt;
    }
    if (!o.panel.empty() && (o.autoplay || !o.record.empty() || !o.replay.empty())) {
        error = "--panel opens a panel over a sample scene; it takes no --autoplay, --record or --replay";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs a window, and --headless has none";
        return std::nullopt;
    }
    // Applies only with a limit, as `frames` is 0 without one. With --frames 100, --at-frame 100
    // passes and 101 is refused.
    if (!o.screenshot.empty() && o.frames && o.atFrame > o.frames) {
        error = "--at-frame " + std::to_string(o.atFrame) + " comes after the last of --frames " +
                std::to_string(o.frames);
        return std::nullopt;
    }
    if ((!o.opponent.empty() || !o.difficulty.empty()) && !o.replay.empty()) {
        error = "--opponent and --difficulty cannot be given with --replay, which plays its recorded sides";
        return std::nullopt;
    }
    // --record, --autoplay and --matches are not in this list, so an online match can be recorded
    // or played by the bot.
    if (o.online && (!o.replay.empty() || o.autoplayGame || !o.panel.empty() || o.characters ||
                     !o.opponent.empty() || !o.difficulty.empty())) {
        error =
            "--host and --join play online against the other player; they take no --replay, "
            "--autoplay-game, --panel, --characters, --opponent or --difficulty";
        return std::nullopt;
    }
    if (!o.netcode.empty() && !o.online) {
        error = "--netcode is how online play keeps in step; it needs --host or --join";
        return std::nullopt;
    }
    // An explicit --matches 1 passes; 2 or more is refused.
    if (!o.record.empty() && o.matches > 1) {
        error = "--record writes one match; give --matches 1 or leave it out";
        return std::nullopt;
    }
    return o;
}

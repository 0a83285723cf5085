// The program's console is quiet from its first line: the game's own static initialisers log (the
// contact handlers they register), before main can choose. This runs ahead of them and holds every
// line for the log file that main opens once it knows the data folder.
#include "engine/base/log.h"

namespace {

struct QuietStart {
    QuietStart() {
        engine::setConsoleLevel(engine::LogLevel::Warning);
        engine::holdLogLines();
    }
};

__attribute__((init_priority(101))) QuietStart g_quietStart;

}  // namespace

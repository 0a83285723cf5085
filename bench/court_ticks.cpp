// Plays N ticks of the independent court (bench/independent_court.h) and nothing else: what
// bench/tick_instructions counts the instructions of, against the program's own headless matches.
#include <cstdio>
#include <cstdlib>

#include "bench/independent_court.h"

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    bench::IndependentCourt court;
    for (long i = 0; i < ticks; ++i) court.tick();
    std::printf("%ld ticks, %d serves, %d returns\n", ticks, court.serves(), court.returns());
    return 0;
}

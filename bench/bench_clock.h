#pragma once

#include <ctime>

namespace bench {

// The calling thread's CPU time in microseconds: other programs on a loaded machine do not count.
inline double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

}  // namespace bench

// The browser's C library (musl) makes other numbers from the same srand seed than the desktop's
// (glibc), and the game draws its shots, skills and tips from rand(): the same seed would play
// another match. These two replace musl's pair in the browser build with glibc's generator (its
// default additive feedback one: x[i] = x[i-3] + x[i-31], seeded through the Park-Miller
// sequence, the first 310 outputs dropped), so a seed plays the same match in both builds.
#include <cstdint>
#include <cstdlib>

namespace {

struct AdditiveFeedback {
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;
    int32_t state[kDegree];
    int front = kSeparation;  // indexes into state, as the two taps of the feedback
    int rear = 0;

    void seed(unsigned int seed) {
        int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
        state[0] = word;
        for (int i = 1; i < kDegree; ++i) {
            // 16807 * word % (2^31 - 1) without overflow (Schrage's method).
            const int32_t hi = word / 127773;
            const int32_t lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            state[i] = word;
        }
        front = kSeparation;
        rear = 0;
        for (int i = 0; i < kDegree * 10; ++i) next();
    }

    int next() {
        const uint32_t sum = static_cast<uint32_t>(state[front]) + static_cast<uint32_t>(state[rear]);
        state[front] = static_cast<int32_t>(sum);
        const int result = static_cast<int>(sum >> 1);
        if (++front >= kDegree) front = 0;
        if (++rear >= kDegree) rear = 0;
        return result;
    }
};

AdditiveFeedback& generator() {
    static AdditiveFeedback g = [] {
        AdditiveFeedback a;
        a.seed(1);
        return a;
    }();
    return g;
}

}  // namespace

extern "C" {

void srand(unsigned int seed) {
    generator().seed(seed);
}

int rand(void) {
    return generator().next();
}

}  // extern "C"

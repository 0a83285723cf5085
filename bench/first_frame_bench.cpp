// From exec to the first frame on screen: the game (`shuttleduel --frames 1`, a player's save already
// there) against the least program that shows a frame (bench/bare_window, a window of the same size),
// interleaved round by round in one run, so the machine's load weighs on both alike. Both are timed
// by the same probe (bench/first_frame_probe, loaded with LD_PRELOAD), which notes the clock when the
// first SDL_GL_SwapWindow returns; the programs are not changed for it.
// Needs a display: xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/first_frame_bench [ROUNDS [GAME]]
// (GAME: another build of the program, to time a change against the same bare window.)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <filesystem>
#include <vector>

namespace {

long long nowNanos() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Milliseconds from fork to the first frame; negative when the program failed or showed none.
double firstFrame(const std::vector<std::string>& argv, const std::string& stamp) {
    std::remove(stamp.c_str());
    const long long start = nowNanos();
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        setenv("LD_PRELOAD", FIRST_FRAME_PROBE, 1);
        setenv("FIRST_FRAME_FILE", stamp.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    long long shown = 0;
    std::ifstream(stamp) >> shown;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || shown <= start) return -1.0;
    return double(shown - start) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    char folder[] = "/tmp/first_frame_bench.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string dir = std::string(folder) + "/";
    const std::string stamp = dir + "first_frame";
    const std::vector<std::string> bare = {SHUTTLEDUEL_BINARY_DIR "/bench/bare_window", "1136", "640"};
    const std::string program = argc > 2 ? argv[2] : SHUTTLEDUEL_BINARY_DIR "/shuttleduel";
    const std::vector<std::string> game = {program, "--frames", "1", "--window",
                                           "1136x640", "--data-dir", dir + "save"};
    // Once each untimed: the game makes its save, both find their libraries in the page cache.
    if (firstFrame(bare, stamp) < 0 || firstFrame(game, stamp) < 0) {
        std::fprintf(stderr, "first_frame_bench: a program showed no frame (is there a display?)\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::vector<double> bareMs, gameMs;
    for (int i = 0; i < rounds; ++i) {
        // Alternate which goes first, so neither always runs on the heels of the other.
        const bool bareFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool isBare = (k == 0) == bareFirst;
            const double ms = firstFrame(isBare ? bare : game, stamp);
            if (ms < 0) {
                std::fprintf(stderr, "first_frame_bench: a program failed\n");
                return 1;
            }
            (isBare ? bareMs : gameMs).push_back(ms);
        }
    }
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("first frame after exec, median of %d (fastest): game %.1f ms (%.1f), bare window %.1f ms (%.1f); "
                "load %.1f %.1f %.1f\n",
                rounds, median(gameMs), *std::min_element(gameMs.begin(), gameMs.end()), median(bareMs),
                *std::min_element(bareMs.begin(), bareMs.end()), load[0], load[1], load[2]);
    std::printf("  game / bare window %.2f (goal <= 1.3)\n", median(gameMs) / median(bareMs));
    std::filesystem::remove_all(folder);
    return 0;
}

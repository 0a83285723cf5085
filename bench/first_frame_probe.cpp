// Loaded into a program by LD_PRELOAD: when the program shows its first frame (its first
// SDL_GL_SwapWindow has returned), writes the monotonic clock in nanoseconds to the file named by
// FIRST_FRAME_FILE. The program itself is not changed: the game and the bare window are timed alike.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool shown = false;
    if (real) real(window);
    if (shown) return;
    shown = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("FIRST_FRAME_FILE");
    if (!path) return;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (write(fd, text, size_t(n)) != n) std::perror("first_frame_probe");
    close(fd);
}

#pragma once

// A copy of a program run by a test (two copies of the game online, one as a host for the menus),
// its output read as it comes, every wait bounded.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

using Clock = std::chrono::steady_clock;

inline Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// A copy of the program with its output (stdout and stderr together) read as it comes.
class ChildProgram {
  public:
    ChildProgram(const std::string& program, const std::string& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> words{program};
        std::istringstream in(args);
        for (std::string w; in >> w;) words.push_back(w);
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_out = fds[0];
    }
    ~ChildProgram() {
        if (m_pid > 0 && m_code == kRunning) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }

    // Reads until `text` has come (true) or `seconds` have gone by or the output closed (false).
    bool waitFor(const std::string& text, double seconds) {
        const Clock::time_point until = after(seconds);
        while (m_output.find(text) == std::string::npos) {
            if (Clock::now() >= until || !readSome(until)) return m_output.find(text) != std::string::npos;
        }
        return true;
    }
    // Reads to the end and waits for the exit (at most `seconds`); the exit code, or -1 if it had to
    // be killed.
    int finish(double seconds) {
        const Clock::time_point until = after(seconds);
        while (Clock::now() < until && readSome(until)) {
        }
        if (m_code != kRunning) return m_code;
        int status = 0;
        while (Clock::now() < until) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return m_code;
            }
            usleep(10000);
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_code = -1;
        return m_code;
    }
    void killNow() {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_code = -1;
    }
    bool started() const { return m_pid > 0; }
    const std::string& output() const { return m_output; }
    // The lines of the output that start with `prefix`.
    std::vector<std::string> lines(const std::string& prefix) const {
        std::vector<std::string> out;
        std::istringstream in(m_output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

  private:
    static constexpr int kRunning = -2;
    bool readSome(Clock::time_point until) {
        const int ms = static_cast<int>(std::max<long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count()));
        pollfd p{m_out, POLLIN, 0};
        if (poll(&p, 1, std::min(ms, 200)) <= 0) return Clock::now() < until;
        std::array<char, 4096> buf{};
        const ssize_t n = read(m_out, buf.data(), buf.size());
        if (n <= 0) return false;
        m_output.append(buf.data(), static_cast<std::size_t>(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_code = kRunning;
    std::string m_output;
};

// The port the host printed ("online: waiting for a player on port N").
inline std::string hostPort(const ChildProgram& host) {
    const std::string key = "waiting for a player on port ";
    const std::size_t at = host.output().find(key);
    if (at == std::string::npos) return "";
    return std::to_string(std::stoi(host.output().substr(at + key.size())));
}

}  // namespace testing_support

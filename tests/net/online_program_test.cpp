// The built program online, two copies on this machine over 127.0.0.1 (the host on a port the system
// picks): a whole match played bot against bot prints the same lines on both sides, is recorded on
// both and replays offline, and leaves both saves as they were; a copy killed in the middle is
// noticed by the other within 5 s with one line and a failing exit; a call nobody answers fails.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Data/AxPublicData.h"
#include "engine/platform/user_default.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// A copy of the program with its output (stdout and stderr together) read as it comes.
class Program {
  public:
    explicit Program(const std::string& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> words{SHUTTLEDUEL_PROGRAM};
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
    ~Program() {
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
std::string hostPort(const Program& host) {
    const std::string key = "waiting for a player on port ";
    const std::size_t at = host.output().find(key);
    if (at == std::string::npos) return "";
    return std::to_string(std::stoi(host.output().substr(at + key.size())));
}

// Everything a save holds, as text: the database's rows and the settings file.
std::string saveContents(const testing_support::TempDir& dir) {
    std::string out;
    const std::string dump = "sqlite3 " + dir.str() + AxPublicData::kDatabaseName + " .dump 2>&1";
    if (FILE* pipe = popen(dump.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
        pclose(pipe);
    }
    if (FILE* f = std::fopen((dir.str() + engine::UserDefault::kFileName).c_str(), "rb")) {
        std::array<char, 512> buf{};
        for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) out.append(buf.data(), n);
        std::fclose(f);
    }
    return out;
}

// A UDP port of this machine nobody listens on (bound and let go again).
int freePort() {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

}  // namespace

TEST(OnlineProgram, TwoCopiesPlayAWholeMatchAlikeRecordItAndLeaveTheirSavesAsTheyWere) {
    testing_support::TempDir hostSave, joinSave, files;
    // The saves exist before the match, so what the match did to them shows.
    for (const auto* dir : {&hostSave, &joinSave}) {
        Program first("--headless --frames 600 --data-dir " + dir->str());
        ASSERT_EQ(first.finish(30), 0) << first.output();
    }
    const std::string hostBefore = saveContents(hostSave), joinBefore = saveContents(joinSave);
    ASSERT_NE(hostBefore.find("INSERT INTO config"), std::string::npos) << hostBefore;

    Program host("--headless --autoplay --host 127.0.0.1:0 --matches 1 --seed 5 --data-dir " +
                 hostSave.str() + " --record " + files.str() + "host.replay");
    ASSERT_TRUE(host.waitFor("waiting for a player on port", 20)) << host.output();
    Program join("--headless --autoplay --join 127.0.0.1:" + hostPort(host) +
                 " --matches 1 --seed 9 --data-dir " + joinSave.str() + " --record " + files.str() +
                 "join.replay");
    EXPECT_EQ(join.finish(120), 0) << join.output();
    EXPECT_EQ(host.finish(30), 0) << host.output();

    ASSERT_EQ(host.lines("match 1:").size(), 1u) << host.output();
    EXPECT_EQ(host.lines("match 1:"), join.lines("match 1:"));
    EXPECT_EQ(host.lines("1 matches played"), join.lines("1 matches played"));
    for (const Program* p : {&host, &join}) {
        EXPECT_EQ(p->lines("online: delay ").size(), 1u) << p->output();
        EXPECT_EQ(p->output().find("out of step"), std::string::npos) << p->output();
    }
    EXPECT_EQ(saveContents(hostSave), hostBefore) << "the host's save changed";
    EXPECT_EQ(saveContents(joinSave), joinBefore) << "the joining side's save changed";

    for (const char* name : {"host.replay", "join.replay"}) {
        Program replay("--headless --replay " + files.str() + name);
        EXPECT_EQ(replay.finish(120), 0) << replay.output();
        EXPECT_EQ(replay.lines("replay matches").size(), 1u) << name << ": " << replay.output();
        EXPECT_EQ(replay.lines("match 1:"), host.lines("match 1:")) << name;
    }
}

TEST(OnlineProgram, ACopyKilledInTheMiddleIsNoticedWithinFiveSecondsWithOneLine) {
    testing_support::TempDir hostSave, joinSave;
    Program host("--headless --autoplay --host 127.0.0.1:0 --seed 5 --data-dir " + hostSave.str());
    ASSERT_TRUE(host.waitFor("waiting for a player on port", 20)) << host.output();
    Program join("--headless --autoplay --join 127.0.0.1:" + hostPort(host) + " --data-dir " +
                 joinSave.str());
    ASSERT_TRUE(join.started());
    // A second of play, then the joining copy dies without a word.
    usleep(1000000);
    join.killNow();
    const auto killed = Clock::now();
    const int code = host.finish(10);
    const double seconds = std::chrono::duration<double>(Clock::now() - killed).count();
    EXPECT_EQ(code, 3) << host.output();
    EXPECT_LT(seconds, 5.0) << host.output();
    const std::vector<std::string> said = host.lines("shuttleduel: the ");
    ASSERT_EQ(said.size(), 1u) << host.output();
    EXPECT_TRUE(said[0] == "shuttleduel: the connection to the other player was lost" ||
                said[0] == "shuttleduel: the other player stopped answering")
        << said[0];
}

TEST(OnlineProgram, ACallNobodyAnswersFailsWithALine) {
    testing_support::TempDir save;
    Program join("--headless --autoplay --join 127.0.0.1:" + std::to_string(freePort()) + " --data-dir " +
                 save.str());
    EXPECT_EQ(join.finish(15), 3) << join.output();
    EXPECT_EQ(join.lines("shuttleduel: no answer from 127.0.0.1:").size(), 1u) << join.output();
}

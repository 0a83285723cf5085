// The built program online, two copies on this machine over 127.0.0.1 (the host on a port the system
// picks): a whole match played bot against bot, with rollback and in lockstep, prints the same lines
// on both sides, is recorded on both and replays offline, and leaves both saves as they were; through
// the lossy relay (tools/net/relay, on 127.0.0.1) two copies roll back and stay in step; a copy killed in
// the middle is noticed by the other within 5 s with one line and a failing exit; a call nobody answers
// fails.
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
#include <utility>
#include <vector>

#include "Data/AxPublicData.h"
#include "engine/platform/user_default.h"
#include "tests/support/child_program.h"
#include "tests/support/temp_dir.h"

namespace {

// The program built beside the tests.
struct Program : testing_support::ChildProgram {
    explicit Program(const std::string& args) : ChildProgram(SHUTTLEDUEL_PROGRAM, args) {}
};
using testing_support::after;
using testing_support::Clock;
using testing_support::hostPort;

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

// The figures of the summary line: rollbacks and ticks played again (-1 when the line has none).
std::pair<long, long> rollbackFigures(const Program& p) {
    const std::vector<std::string> lines = p.lines("online: delay ");
    long rollbacks = -1, again = -1;
    if (lines.size() == 1)
        std::sscanf(lines[0].c_str() + lines[0].find(", rollbacks "),
                    ", rollbacks %ld (longest %*u ticks), ticks played again %ld", &rollbacks, &again);
    return {rollbacks, again};
}

TEST(OnlineProgram, TwoCopiesPlayAWholeMatchAlikeRecordItAndLeaveTheirSavesAsTheyWere) {
    for (const char* netcode : {"rollback", "lockstep"}) {
        SCOPED_TRACE(netcode);
        testing_support::TempDir hostSave, joinSave, files;
        // The saves exist before the match, so what the match did to them shows.
        for (const auto* dir : {&hostSave, &joinSave}) {
            Program first("--headless --frames 600 --data-dir " + dir->str());
            ASSERT_EQ(first.finish(30), 0) << first.output();
        }
        const std::string hostBefore = saveContents(hostSave), joinBefore = saveContents(joinSave);
        ASSERT_NE(hostBefore.find("INSERT INTO config"), std::string::npos) << hostBefore;

        const std::string online = std::string(" --netcode ") + netcode + " --matches 1 ";
        Program host("--headless --autoplay --host 127.0.0.1:0 --seed 5 --data-dir " + hostSave.str() +
                     online + "--record " + files.str() + "host.replay");
        ASSERT_TRUE(host.waitFor("waiting for a player on port", 20)) << host.output();
        Program join("--headless --autoplay --join 127.0.0.1:" + hostPort(host) + " --seed 9 --data-dir " +
                     joinSave.str() + online + "--record " + files.str() + "join.replay");
        EXPECT_EQ(join.finish(120), 0) << join.output();
        EXPECT_EQ(host.finish(30), 0) << host.output();

        ASSERT_EQ(host.lines("match 1:").size(), 1u) << host.output();
        EXPECT_EQ(host.lines("match 1:"), join.lines("match 1:"));
        EXPECT_EQ(host.lines("1 matches played"), join.lines("1 matches played"));
        for (const Program* p : {&host, &join}) {
            EXPECT_EQ(p->lines("online: delay ").size(), 1u) << p->output();
            EXPECT_EQ(p->output().find("out of step"), std::string::npos) << p->output();
            if (std::string(netcode) == "lockstep") {
                EXPECT_EQ(rollbackFigures(*p), std::make_pair(0L, 0L));
            }
        }
        EXPECT_EQ(saveContents(hostSave), hostBefore) << "the host's save changed";
        EXPECT_EQ(saveContents(joinSave), joinBefore) << "the joining side's save changed";

        // What was recorded is what both sides' real inputs played, whatever was guessed on the way.
        for (const char* name : {"host.replay", "join.replay"}) {
            Program replay("--headless --replay " + files.str() + name);
            EXPECT_EQ(replay.finish(120), 0) << replay.output();
            EXPECT_EQ(replay.lines("replay matches").size(), 1u) << name << ": " << replay.output();
            EXPECT_EQ(replay.lines("match 1:"), host.lines("match 1:")) << name;
        }
    }
}

TEST(OnlineProgram, ThroughALineWithDelayAndLossTwoCopiesRollBackAndStayInStep) {
    testing_support::TempDir hostSave, joinSave;
    // 2400 ticks each: the sides compare their hashes every 30 ticks, and one that differed would
    // stop both with "out of step".
    Program host("--headless --autoplay --host 127.0.0.1:0 --frames 2400 --seed 3 --data-dir " +
                 hostSave.str());
    ASSERT_TRUE(host.waitFor("waiting for a player on port", 20)) << host.output();
    // 60 ms round trip and 5 % loss each way, on 127.0.0.1 only; the relay stops by itself.
    testing_support::ChildProgram relay(SHUTTLEDUEL_SOURCE_DIR "/tools/net/relay",
                                        "--target " + hostPort(host) + " --rtt 60 --loss 5 --seconds 120");
    ASSERT_TRUE(relay.waitFor("relay listening on 127.0.0.1:", 20)) << relay.output();
    const std::string relayPort = relay.output().substr(relay.output().find("127.0.0.1:") + 10);
    Program join("--headless --autoplay --join 127.0.0.1:" + std::to_string(std::stoi(relayPort)) +
                 " --frames 2400 --data-dir " + joinSave.str());
    // Whichever stops first is done; the other hears so.
    const int joinCode = join.finish(120);
    EXPECT_TRUE(joinCode == 0 ||
                (joinCode == 3 && join.lines("shuttleduel: the other player is done").size() == 1))
        << join.output();
    EXPECT_EQ(host.finish(30), 0) << host.output();
    long rolledBack = 0;
    for (const Program* p : {&host, &join}) {
        EXPECT_EQ(p->output().find("out of step"), std::string::npos) << p->output();
        const auto [rollbacks, again] = rollbackFigures(*p);
        EXPECT_GE(again, rollbacks) << p->output();
        rolledBack += rollbacks;
    }
    EXPECT_GT(rolledBack, 0) << "inputs came late and differed: " << host.output();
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

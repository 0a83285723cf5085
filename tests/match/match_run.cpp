/*
 * Boots a game under a match runner, ticks it until the runner is finished and collects what it
 * prints in a memory stream. The runner is prepared before the game boots and outlives it.
 */
#include "tests/match/match_run.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace match_test {

MatchRun::MatchRun(const AxLaunchOptions& options, const std::string& dataDir) {
    m_out = open_memstream(&m_buffer, &m_size);
    m_runner = std::make_unique<AxMatchRunner>(options, m_out);
    m_runner->prepare(m_refusal);
    testing_support::GameHarness::Options boot;
    boot.dataDir = dataDir;
    m_harness = std::make_unique<testing_support::GameHarness>(boot);
}

MatchRun::~MatchRun() {
    m_harness.reset();
    for (const std::string& line : m_log.lines())
        if (line.find("not found") != std::string::npos ||
            line.find("cannot find image") != std::string::npos)
            ADD_FAILURE() << "missing art: " << line;
    m_runner.reset();
    std::fclose(m_out);
    std::free(m_buffer);
}

bool MatchRun::playToTheEnd(int maxTicks) {
    for (int t = 0; t < maxTicks && !m_runner->finished(); ++t) m_harness->step();
    return m_runner->finished();
}

std::string MatchRun::output() {
    // The stream's buffer and size are only up to date after a flush.
    std::fflush(m_out);
    return std::string(m_buffer, m_size);
}

}  // namespace match_test

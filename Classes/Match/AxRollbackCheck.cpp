/*
 * Tests that restoring and replaying ticks gives the same match as the straight run. At each new
 * tick of a running match betweenTicks stores state and hash in a ring, and once the ring is full
 * it sometimes calls rollBack, which must bring the match back to the same tick.
 */
#include "Match/AxRollbackCheck.h"

#include <cinttypes>

#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"
#include "engine/core/director.h"

#include <box2d/box2d.h>
#include "engine/nodes/scene.h"

AxRollbackCheck::AxRollbackCheck(std::uint64_t rollbacks, unsigned seed, std::FILE* out)
    : m_wanted(rollbacks), m_out(out), m_random(seed) {}

bool AxRollbackCheck::betweenTicks() {
    if (finished()) return true;
    AxGameScene* match = AxGameScene::onStage();
    // Only a match in play: not one that is over, paused or not yet started.
    if (!match || match->isGameOver() || match->isMatchPaused() || match->getTick() == 0) {
        m_match = nullptr;
        return true;
    }
    const std::uint64_t tick = match->getTick();
    if (match != m_match || tick != m_lastTick + 1) m_kept = 0;
    if (match == m_match && tick == m_lastTick) return true;  // no tick since (held still)
    m_match = match;
    m_lastTick = tick;
    // The slot is the tick modulo 11: tick 25 goes to slot 3 and replaces tick 14, so the ring
    // reaches back to tick 15.
    const int at = static_cast<int>(tick % kKept);
    if (!match->saveState(m_states[at])) {
        m_kept = 0;
        return true;
    }
    m_hashes[at] = hashMatch(*match);
    if (m_kept < kKept) ++m_kept;
    // A rollback about one tick in four, of 1 to 10 ticks, once the ring holds that many.
    if (m_kept == kKept && m_random.draw() % 4 == 0) rollBack(*match, 1 + m_random.draw() % (kKept - 1));
    if (finished() && !m_failed)
        std::fprintf(m_out, "rollback check: %" PRIu64 " rollbacks, identical\n", m_done);
    return true;
}

void AxRollbackCheck::rollBack(AxGameScene& match, int ticks) {
    // At tick 25 with 3 ticks, the state of 22 is restored and 23, 24 and 25 are played and
    // compared.
    const std::uint64_t now = match.getTick();
    const std::uint64_t from = now - static_cast<std::uint64_t>(ticks);
    if (!match.restoreState(m_states[from % kKept])) {
        std::fprintf(m_out, "rollback check: the state of tick %" PRIu64 " was not restored\n", from);
        m_failed = true;
        return;
    }
    // Set only around the repeated ticks; the loop leaves by break, not return, so that it is
    // switched off again after a mismatch too.
    match.setReplaying(true);
    for (std::uint64_t tick = from + 1; tick <= now; ++tick) {
        match.playTick();
        if (match.getTick() != tick || hashMatch(match) != m_hashes[tick % kKept]) {
            std::fprintf(m_out,
                         "rollback check: tick %" PRIu64
                         " differs when played again (a rollback of %d ticks)\n",
                         tick, ticks);
            m_failed = true;
            break;
        }
    }
    match.setReplaying(false);
    ++m_done;
}

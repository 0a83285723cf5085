/*
 * Keeps the running timers packed at the front of a fixed array in the order they were started,
 * and turns durations in seconds into tick counts.
 */
#include "Match/AxRuleTimers.h"

#include "SDK/Cores/AxActionTime.h"
#include "engine/base/log.h"
#include "engine/core/director.h"

int AxRuleTimers::startTicks(float end, float total) {
    const float dt = static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
    float elapsed = 0.f;
    for (int ticks = 1; ticks < 1 << 20; ++ticks) {
        elapsed += dt;
        if (sequenceReached(elapsed, total, end)) return ticks;
    }
    return 1 << 20;
}

bool AxRuleTimers::start(int ticks, AxRuleEvent event, int side, float x, float y, float angle) {
    // Inside tick() a timer that has fired holds its slot until compact(), so it still counts
    // here.
    if (m_count == kCapacity) {
        engine::log("rule timers: all %d in use, event %d dropped", kCapacity, static_cast<int>(event));
        return false;
    }
    AxRuleTimer& t = m_timers[m_count++];
    t = AxRuleTimer{ticks < 1 ? 1 : ticks, event, static_cast<std::int8_t>(side), x, y, angle};
    return true;
}

void AxRuleTimers::compact() {
    int kept = 0;
    // `kept` never passes `i`, so copying down overwrites no unread timer and keeps the firing
    // order.
    for (int i = 0; i < m_count; ++i)
        if (m_timers[i].ticks > 0) m_timers[kept++] = m_timers[i];
    m_count = kept;
}

bool AxRuleTimers::operator==(const AxRuleTimers& o) const {
    if (m_count != o.m_count) return false;
    for (int i = 0; i < m_count; ++i)
        if (!(m_timers[i] == o.m_timers[i])) return false;
    return true;
}

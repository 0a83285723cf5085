#include "SDK/Cores/AxNumber.h"

namespace {
// Sums in 64 bits and clamps, so a large gain or loss saturates instead of wrapping round.
int32_t saturated(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}
}  // namespace

void AxNumber::add(int32_t delta) {
    m_nCurrentValue = saturated(int64_t{m_nCurrentValue} + delta);
}

void AxNumber::minus(int32_t delta) {
    m_nCurrentValue = saturated(int64_t{m_nCurrentValue} - delta);
}

void AxNumber::reset(int32_t value) {
    m_nTickValue = value;
    m_nCurrentValue = value;
}

int32_t AxNumber::getTickValue() {
    // The gap between two 32-bit values needs 33 bits.
    const int64_t diff = int64_t{m_nCurrentValue} - m_nTickValue;
    if (diff == 0) return m_nTickValue;
    int64_t step = diff / 10;  // truncates towards zero
    if (diff >= -10 && diff <= 10) step = diff > 0 ? 1 : -1;
    m_nTickValue = static_cast<int32_t>(m_nTickValue + step);
    return m_nTickValue;
}

#pragma once

#include <cstdint>

// A number shown on screen (score, gold, a reward) that rolls towards its true value a little on
// every frame instead of jumping. A plain value: the layer that shows it owns it.
class AxNumber {
  public:
    explicit AxNumber(int32_t value = 0) : m_nTickValue(value), m_nCurrentValue(value) {}

    // The true value moves; the display catches up through getTickValue.
    void add(int32_t delta);
    void minus(int32_t delta);
    // Both values jump to `value`, no rolling.
    void reset(int32_t value);
    void setTickValue(int32_t value) { m_nTickValue = value; }
    void setCureentValue(int32_t value) { m_nCurrentValue = value; }
    int32_t getCurrentValue() const { return m_nCurrentValue; }

    // Advances the display one step towards the true value and returns it. Call once per frame:
    // a gap above 10 closes by a tenth (truncated), a smaller one by 1, never overshooting.
    int32_t getTickValue();

  private:
    int32_t m_nTickValue;
    int32_t m_nCurrentValue;
};

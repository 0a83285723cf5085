#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "Net/AxNetLink.h"

// Two ends of a line in memory, for the protocol's tests and benchmarks: each datagram sent one way
// is delayed, and at the chosen rates dropped, duplicated or held back so it overtakes nothing and
// arrives after later ones. Reliable datagrams are only delayed, and keep their order. Time is the
// line's own clock (ms), moved by the caller, so a test of many seconds runs in a moment. Its faults
// come from its own seeded generator.
class AxLossyLine {
  public:
    struct Faults {
        int delayMs = 0;   // one way
        int jitterMs = 0;  // up to this much more, drawn for each datagram
        double loss = 0.0;
        double duplicate = 0.0;
        double reorder = 0.0;  // held back by another delay's worth
    };

    AxLossyLine(const Faults& faults, unsigned seed);
    ~AxLossyLine();

    AxNetLink& end(int side);
    void setNow(std::uint64_t ms) { m_now = ms; }
    std::uint64_t now() const { return m_now; }
    // Cuts the line: nothing more arrives either way and both ends read as disconnected.
    void cut() { m_cut = true; }
    // Silences one direction (`fromSide`'s datagrams vanish) without either end knowing.
    void silence(int fromSide) { m_silenced[fromSide] = true; }
    void setFaults(const Faults& faults) { m_faults = faults; }

  private:
    class End;
    struct InFlight {
        std::uint64_t at = 0;
        std::uint64_t order = 0;  // sending order, for ties
        std::vector<std::uint8_t> bytes;
    };
    void carry(int fromSide, std::span<const std::uint8_t> datagram, AxNetDelivery delivery);
    bool take(int toSide, std::vector<std::uint8_t>& out);

    // Datagrams in flight towards each side; past this many a full line drops what comes.
    static constexpr std::size_t kMaxInFlight = 4096;

    Faults m_faults;
    std::mt19937 m_random;
    std::uint64_t m_now = 0;
    std::uint64_t m_order = 0;
    std::uint64_t m_lastReliableAt[2] = {0, 0};
    bool m_cut = false;
    bool m_silenced[2] = {false, false};
    std::deque<InFlight> m_toward[2];
    std::unique_ptr<End> m_ends[2];
};

/*
 * Carries datagrams between two ends in memory, on a clock that the caller moves. A send goes
 * through carry(), which draws the faults and stores a copy, stamped with its arrival time, in the
 * queue towards the other side. A receive goes through take(), which hands over the front of that
 * queue once the clock has reached its stamp. Both directions draw from one generator, so the
 * order of sends on either side decides which faults a datagram meets.
 */
#include "Net/AxLossyLine.h"

#include <algorithm>

#include "Net/AxNetMessages.h"

class AxLossyLine::End : public AxNetLink {
  public:
    End(AxLossyLine& line, int side) : m_line(line), m_side(side) {}
    void send(std::span<const std::uint8_t> datagram, AxNetDelivery delivery) override {
        if (m_line.m_cut) return;
        // Counted before the faults are drawn, so a datagram lost on the way still counts as sent.
        ++m_counters.packetsSent;
        m_counters.bytesSent += datagram.size();
        m_line.carry(m_side, datagram, delivery);
    }
    bool receive(std::vector<std::uint8_t>& out) override {
        if (m_line.m_cut || !m_line.take(m_side, out)) return false;
        ++m_counters.packetsReceived;
        m_counters.bytesReceived += out.size();
        return true;
    }
    bool connected() const override { return !m_line.m_cut; }

  private:
    AxLossyLine& m_line;
    int m_side;
};

AxLossyLine::AxLossyLine(const Faults& faults, unsigned seed) : m_faults(faults), m_random(seed) {
    m_ends[0] = std::make_unique<End>(*this, 0);
    m_ends[1] = std::make_unique<End>(*this, 1);
}

AxLossyLine::~AxLossyLine() = default;

AxNetLink& AxLossyLine::end(int side) {
    return *m_ends[side];
}

void AxLossyLine::carry(int fromSide, std::span<const std::uint8_t> datagram, AxNetDelivery delivery) {
    if (m_silenced[fromSide]) return;
    std::deque<InFlight>& queue = m_toward[1 - fromSide];
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto travel = [&] {
        std::uint64_t ms = static_cast<std::uint64_t>(m_faults.delayMs);
        if (m_faults.jitterMs > 0) ms += std::uniform_int_distribution<int>(0, m_faults.jitterMs)(m_random);
        return m_now + ms;
    };
    auto put = [&](std::uint64_t at) {
        if (queue.size() >= kMaxInFlight) return;
        InFlight f{at, m_order++, {datagram.begin(), datagram.end()}};
        // Kept in arrival order, so taking is from the front.
        auto where =
            std::upper_bound(queue.begin(), queue.end(), f, [](const InFlight& a, const InFlight& b) {
                return a.at != b.at ? a.at < b.at : a.order < b.order;
            });
        queue.insert(where, std::move(f));
    };
    if (delivery == AxNetDelivery::Reliable) {
        // In order, never lost: never before the reliable one sent ahead of it.
        const std::uint64_t at = std::max(travel(), m_lastReliableAt[fromSide]);
        // If one reliable datagram is due at 130 and the next draws 115, the second is moved to
        // 130 too, and the sending order breaks the tie.
        m_lastReliableAt[fromSide] = at;
        put(at);
        return;
    }
    if (unit(m_random) < m_faults.loss) return;
    std::uint64_t at = travel();
    // The floor of 20 ms keeps a line with no delay able to reorder: delayMs 0 holds the datagram
    // 20 ms, delayMs 50 holds it 50.
    if (unit(m_random) < m_faults.reorder) at += static_cast<std::uint64_t>(std::max(m_faults.delayMs, 20));
    put(at);
    // The copy draws its own travel time, so it may arrive before the first one.
    if (unit(m_random) < m_faults.duplicate) put(travel());
}

bool AxLossyLine::take(int toSide, std::vector<std::uint8_t>& out) {
    std::deque<InFlight>& queue = m_toward[toSide];
    if (queue.empty() || queue.front().at > m_now) return false;
    out = std::move(queue.front().bytes);
    queue.pop_front();
    if (out.size() > kNetMaxPacketBytes) out.resize(kNetMaxPacketBytes);
    return true;
}

#pragma once

#include <cstdint>
#include <span>
#include <vector>

// How a datagram travels: inputs go unreliable (a lost one is repeated by the next packet anyway),
// the handshake and the goodbye reliable.
enum class AxNetDelivery { Unreliable, Reliable };

// What was carried each way, for the summary and the benchmarks (payload bytes, not the transport's).
struct AxNetCounters {
    std::uint64_t packetsSent = 0;
    std::uint64_t packetsReceived = 0;
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
};

// One side's end of a line to the other player: ENet over UDP in the game, an in-process line with
// chosen faults in the tests. The line carries datagrams; what they mean is the session's business.
class AxNetLink {
  public:
    virtual ~AxNetLink() = default;
    virtual void send(std::span<const std::uint8_t> datagram, AxNetDelivery delivery) = 0;
    // The next datagram that arrived, into `out`; false when there is none now. A datagram larger
    // than kNetMaxPacketBytes never comes out whole: the link cuts it or drops it, and the decoder
    // refuses what is left.
    virtual bool receive(std::vector<std::uint8_t>& out) = 0;
    // False once the link itself knows the other side is gone (a disconnect, a closed line).
    virtual bool connected() const { return true; }
    // Lets the link do its work now (ENet's service); a line in memory has none.
    virtual void pump() {}
    const AxNetCounters& counters() const { return m_counters; }

  protected:
    AxNetCounters m_counters;
};

#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Net/AxNetLink.h"

struct _ENetHost;
struct _ENetPeer;

// The line to the other player over ENet (UDP): one peer only, two channels (reliable for the
// handshake and the goodbye, unsequenced for inputs). What a peer can make this side hold is bounded:
// ENet's largest packet and waiting data are cut down to what the game's messages need, and at most
// kMaxQueued datagrams wait to be read. Packets from anyone but the one peer are never read.
class AxEnetLink : public AxNetLink {
  public:
    static constexpr std::size_t kMaxQueued = 512;

    // Waits for a player on `address` ("" for every address of this machine) and `port` (0: the
    // system picks one). Null, with `error` set, when the port cannot be had.
    static std::unique_ptr<AxEnetLink> listen(const std::string& address, std::uint16_t port,
                                              std::string& error);
    // Calls the player at host:port (a name or a numeric address).
    static std::unique_ptr<AxEnetLink> connect(const std::string& host, std::uint16_t port,
                                               std::string& error);
    ~AxEnetLink() override;

    // The port listened on (after listen(), the one the system picked for port 0).
    std::uint16_t port() const;
    // The other player is connected now.
    bool hasPeer() const { return m_peer != nullptr; }
    // The call could not be made, or the other player went away.
    bool failed() const { return m_failed; }

    void send(std::span<const std::uint8_t> datagram, AxNetDelivery delivery) override;
    bool receive(std::vector<std::uint8_t>& out) override;
    bool connected() const override { return m_peer != nullptr && !m_failed; }
    void pump() override;
    // Sends what is queued and lets the other side know this one goes (a goodbye then has left).
    void close();

  private:
    AxEnetLink() = default;
    _ENetHost* m_host = nullptr;
    _ENetPeer* m_peer = nullptr;
    _ENetPeer* m_calling = nullptr;  // the connection being made by connect()
    bool m_failed = false;
    std::deque<std::vector<std::uint8_t>> m_queue;
};

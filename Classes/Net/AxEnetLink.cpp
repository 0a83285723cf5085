/*
 * Carries datagrams between two players over one ENet host with a single peer. listen() and
 * connect() only set the host up: the connection is made, and its loss noticed, while pump() runs,
 * so pump() has to be called regularly. It moves arriving packets into m_queue, from which
 * receive() takes them one at a time, while send() goes straight to the peer. Once m_failed is set
 * it stays set, and a new session needs a new link.
 */
#include "Net/AxEnetLink.h"

#include <enet/enet.h>

#include <cstdlib>

#include "Net/AxNetMessages.h"
#include "engine/base/log.h"

namespace {

constexpr int kChannels = 2;
constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kInputChannel = 1;
// A reliable message may come in fragments; none of the game's is larger than one datagram.
constexpr std::size_t kLargestPacket = 4 * kNetMaxPacketBytes;
constexpr std::size_t kLargestWaitingData = 256 * 1024;
// ENet gives a peer that acknowledges nothing between 2 and 4 s before it calls it gone.
constexpr enet_uint32 kTimeoutLimit = 32, kTimeoutMin = 2000, kTimeoutMax = 4000;

bool initialiseEnet(std::string& error) {
    // Once per process (a function's static is made once, even with threads).
    static const bool ok = [] {
        // A failed start is remembered too: later calls report the same error without trying
        // again.
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    if (!ok) error = "the network could not be started";
    return ok;
}

void boundHost(ENetHost* host) {
    host->maximumPacketSize = kLargestPacket;
    host->maximumWaitingData = kLargestWaitingData;
}

}  // namespace

std::unique_ptr<AxEnetLink> AxEnetLink::listen(const std::string& address, std::uint16_t port,
                                               std::string& error) {
    if (!initialiseEnet(error)) return nullptr;
    ENetAddress at{};
    at.host = ENET_HOST_ANY;
    at.port = port;
    if (!address.empty() && enet_address_set_host_ip(&at, address.c_str()) != 0) {
        error = "\"" + address + "\" is not an address of this machine";
        return nullptr;
    }
    std::unique_ptr<AxEnetLink> link(new AxEnetLink);
    link->m_host = enet_host_create(&at, 1, kChannels, 0, 0);
    if (!link->m_host) {
        error = "cannot listen on port " + std::to_string(port) + " (is it in use?)";
        return nullptr;
    }
    boundHost(link->m_host);
    return link;
}

std::unique_ptr<AxEnetLink> AxEnetLink::connect(const std::string& host, std::uint16_t port,
                                                std::string& error) {
    if (!initialiseEnet(error)) return nullptr;
    ENetAddress at{};
    // Looking up a host name can block the caller until the system's resolver answers.
    if (host.empty() || enet_address_set_host(&at, host.c_str()) != 0) {
        error = "cannot find the address \"" + host + "\"";
        return nullptr;
    }
    at.port = port;
    std::unique_ptr<AxEnetLink> link(new AxEnetLink);
    link->m_host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!link->m_host) {
        error = "the network could not be opened";
        return nullptr;
    }
    boundHost(link->m_host);
    // This only starts the call. m_calling holds the peer until pump() sees it connect, which
    // makes it m_peer, or sees it fail.
    link->m_calling = enet_host_connect(link->m_host, &at, kChannels, 0);
    if (!link->m_calling) {
        error = "cannot call " + host + ":" + std::to_string(port);
        return nullptr;
    }
    // Set before the call is answered, so that one nobody answers also fails within these limits.
    enet_peer_timeout(link->m_calling, kTimeoutLimit, kTimeoutMin, kTimeoutMax);
    return link;
}

AxEnetLink::~AxEnetLink() {
    // The peers live inside the host, so the goodbye has to come before the host is destroyed.
    close();
    if (m_host) enet_host_destroy(m_host);
}

// Asks the socket itself, since m_host was created with port 0 when the system was to choose.
std::uint16_t AxEnetLink::port() const {
    ENetAddress at{};
    if (!m_host || enet_socket_get_address(m_host->socket, &at) != 0) return 0;
    return at.port;
}

// Calling it again does nothing, as both peer pointers are null by then. The host stays until the
// destructor.
void AxEnetLink::close() {
    if (!m_host) return;
    if (m_peer) {
        enet_host_flush(m_host);
        enet_peer_disconnect_later(m_peer, 0);
        // A moment for the goodbye and the disconnect to leave; bounded, never a wait on the peer.
        ENetEvent event;
        // Ten rounds of at most 10 ms each hold the caller for about 100 ms at worst.
        for (int i = 0; i < 10 && enet_host_service(m_host, &event, 10) >= 0; ++i) {
            // A received packet belongs to whoever takes the event, so even unwanted ones must be
            // destroyed here.
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) break;
        }
        // Drops the connection on this side even if the other never confirmed the disconnect.
        enet_peer_reset(m_peer);
        m_peer = nullptr;
    } else if (m_calling) {
        enet_peer_reset(m_calling);
    }
    m_calling = nullptr;
}

void AxEnetLink::pump() {
    if (!m_host) return;
    ENetEvent event;
    // Bounded: what arrives while this loop runs waits for the next frame.
    for (int n = 0; n < 1024 && enet_host_service(m_host, &event, 0) > 0; ++n) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // A link that has failed takes no new player either, and a calling link accepts
                // only the peer it called.
                if (m_peer || m_failed || (m_calling && event.peer != m_calling)) {
                    // One other player per session: a second caller is turned away.
                    enet_peer_disconnect_now(event.peer, 0);
                    break;
                }
                m_peer = event.peer;
                m_calling = nullptr;
                enet_peer_timeout(m_peer, kTimeoutLimit, kTimeoutMin, kTimeoutMax);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                // With kMaxQueued datagrams waiting, further ones are dropped, reliable ones
                // included.
                if (event.peer == m_peer && m_queue.size() < kMaxQueued) {
                    // One byte past the largest message is enough for the decoder to refuse it.
                    const std::size_t size = std::min(event.packet->dataLength, kNetMaxPacketBytes + 1);
                    m_queue.emplace_back(event.packet->data, event.packet->data + size);
                }
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                // The queue is left alone, so receive() still hands out what came before the loss.
                if (event.peer == m_peer || event.peer == m_calling) {
                    m_failed = true;
                    m_peer = nullptr;
                    m_calling = nullptr;
                }
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

void AxEnetLink::send(std::span<const std::uint8_t> datagram, AxNetDelivery delivery) {
    if (!m_peer || m_failed) return;
    // Unsequenced packets may be lost or overtake one another, but none waits for an earlier one
    // to be sent again.
    const bool reliable = delivery == AxNetDelivery::Reliable;
    ENetPacket* packet =
        enet_packet_create(datagram.data(), datagram.size(),
                           reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (!packet) return;
    // ENet takes over the packet only when the send succeeds; otherwise it is still ours to
    // destroy.
    if (enet_peer_send(m_peer, reliable ? kReliableChannel : kInputChannel, packet) != 0) {
        enet_packet_destroy(packet);
        return;
    }
    ++m_counters.packetsSent;
    m_counters.bytesSent += datagram.size();
    // Out now, not at the next service: every tick's inputs are late enough already.
    enet_host_flush(m_host);
}

bool AxEnetLink::receive(std::vector<std::uint8_t>& out) {
    if (m_queue.empty()) return false;
    out = std::move(m_queue.front());
    m_queue.pop_front();
    ++m_counters.packetsReceived;
    m_counters.bytesReceived += out.size();
    return true;
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Net/AxEnetLink.h"
#include "Net/AxNetSession.h"

// The way to a session: waiting for the other player on a port (the host), or calling one (the
// joining side), then the session once the line is up. A call nobody answers fails within a few
// seconds; waiting for a player lasts until it is cancelled.
class AxNetConnection {
  public:
    static std::unique_ptr<AxNetConnection> host(const std::string& address, std::uint16_t port,
                                                 const AxNetHello& hello, const AxNetLimits& limits,
                                                 std::string& error, const AxNetSessionConfig& config = {});
    static std::unique_ptr<AxNetConnection> join(const std::string& host, std::uint16_t port,
                                                 const AxNetHello& hello, const AxNetLimits& limits,
                                                 std::string& error, const AxNetSessionConfig& config = {});
    ~AxNetConnection();

    // Does the line's work and the session's (call every frame); makes the session once connected.
    void update(std::uint64_t nowMs);
    // The port waited on (the one the system picked for port 0).
    std::uint16_t port() const { return m_link->port(); }
    // Null until the other player is on the line.
    AxNetSession* session() { return m_session.get(); }
    // The call failed or the line went before a session began: `failure()` says so for the player.
    bool failed() const { return !m_failure.empty(); }
    const std::string& failure() const { return m_failure; }
    const AxNetLink& link() const { return *m_link; }
    // Sends what is waiting and lets the other side know the line is closing.
    void close() { m_link->close(); }

  private:
    AxNetConnection() = default;
    static std::unique_ptr<AxNetConnection> make(std::unique_ptr<AxEnetLink> link, AxNetHello hello,
                                                 AxNetRole role, const AxNetLimits& limits,
                                                 const AxNetSessionConfig& config);

    std::unique_ptr<AxEnetLink> m_link;
    std::unique_ptr<AxNetSession> m_session;
    AxNetHello m_hello;
    AxNetLimits m_limits;
    AxNetSessionConfig m_config;
    std::string m_calling;  // "host:port" for the joining side, "" for the host
    std::string m_failure;
};

/*
 * Opens a link as host or joining side and turns it into a session once the other player is there.
 * host() and join() differ in how the link is opened and share make() for the rest. Each update()
 * pumps the link until it has a peer, then creates the session; from then on it only updates that
 * session.
 */
#include "Net/AxNetConnection.h"

#include "engine/base/log.h"

std::unique_ptr<AxNetConnection> AxNetConnection::make(std::unique_ptr<AxEnetLink> link, AxNetHello hello,
                                                       AxNetRole role, const AxNetLimits& limits,
                                                       const AxNetSessionConfig& config) {
    // No link means no connection: host() and join() pass the null on, and `error` is the string
    // they gave to the link's opening.
    if (!link) return nullptr;
    // The constructor is private, which std::make_unique can't reach.
    std::unique_ptr<AxNetConnection> c(new AxNetConnection);
    c->m_link = std::move(link);
    c->m_hello = hello;
    c->m_hello.role = role;
    // The seed of the match is the host's; a joining side has none to give.
    if (role == AxNetRole::Join) c->m_hello.seed = 0;
    c->m_limits = limits;
    c->m_config = config;
    return c;
}

std::unique_ptr<AxNetConnection> AxNetConnection::host(const std::string& address, std::uint16_t port,
                                                       const AxNetHello& hello, const AxNetLimits& limits,
                                                       std::string& error, const AxNetSessionConfig& config) {
    std::unique_ptr<AxNetConnection> c =
        make(AxEnetLink::listen(address, port, error), hello, AxNetRole::Host, limits, config);
    if (c) engine::log("net: waiting for a player on port %u", c->port());
    return c;
}

std::unique_ptr<AxNetConnection> AxNetConnection::join(const std::string& host, std::uint16_t port,
                                                       const AxNetHello& hello, const AxNetLimits& limits,
                                                       std::string& error, const AxNetSessionConfig& config) {
    std::unique_ptr<AxNetConnection> c =
        make(AxEnetLink::connect(host, port, error), hello, AxNetRole::Join, limits, config);
    if (!c) return nullptr;
    c->m_calling = host + ":" + std::to_string(port);
    engine::log("net: calling %s", c->m_calling.c_str());
    return c;
}

AxNetConnection::~AxNetConnection() = default;

void AxNetConnection::update(std::uint64_t nowMs) {
    if (m_session) {
        m_session->update(nowMs);
        // The failure check below is therefore left behind once a session exists: m_failure only
        // tells of a line that never got one.
        return;
    }
    m_link->pump();
    if (m_link->hasPeer()) {
        engine::log("net: the other player is on the line");
        // The session gets the link by reference while this object keeps owning it; m_link is
        // declared before m_session, so the session is destroyed first.
        m_session = std::make_unique<AxNetSession>(*m_link, m_hello, m_limits, m_config);
        m_session->update(nowMs);
    } else if (m_link->failed() && m_failure.empty()) {
        // Set once, as the test for an empty m_failure keeps later frames from logging it again.
        m_failure =
            m_calling.empty() ? "the line closed before a player came" : "no answer from " + m_calling;
        engine::log("net: %s", m_failure.c_str());
    }
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where a player waits or is called: an address (a name or a numeric one; "" for every address of
// this machine) and a port.
struct AxNetEndpoint {
    std::string address;
    std::uint16_t port = 0;
};

// Reads "PORT" or "ADDR:PORT" (waiting: port 0 lets the system pick one), or "HOST:PORT" when
// `hostNeeded` (calling: a host and a port from 1 up). An IPv6 address goes in brackets
// ("[::1]:40000"); the brackets are not part of the address given back. Nothing else is taken:
// an empty part, a port that is no number of 0 to 65535, a space. Nullopt when refused.
std::optional<AxNetEndpoint> parseNetEndpoint(const std::string& text, bool hostNeeded);

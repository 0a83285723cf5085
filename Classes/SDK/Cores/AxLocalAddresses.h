#pragma once

#include <string>
#include <vector>

// This machine's IPv4 addresses another player could call (the ones of its network interfaces that
// are up, loopback last), at most `most` of them; never empty: "127.0.0.1" at the least.
std::vector<std::string> localAddresses(std::size_t most = 3);

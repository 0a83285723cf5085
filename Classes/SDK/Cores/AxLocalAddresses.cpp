/*
 * Walks the system's interface list and turns each usable IPv4 address into text, stopping at the
 * caller's limit.
 */
#include "SDK/Cores/AxLocalAddresses.h"

#include <algorithm>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

std::vector<std::string> localAddresses(std::size_t most) {
    std::vector<std::string> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (const ifaddrs* i = list; i && found.size() < most; i = i->ifa_next) {
            // An interface may carry no address, so the null test must precede reading the family.
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
            if (i->ifa_flags & IFF_LOOPBACK) continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) found.emplace_back(text);
        }
        freeifaddrs(list);
    }
    // Loopback only fills a spare place: with most = 3, two addresses found gain it, three do not.
    if (found.size() < most) found.emplace_back("127.0.0.1");
    return found;
}

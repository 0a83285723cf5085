/*
 * Splits an endpoint's text at its last colon, checks the port and then the address, and refuses
 * by returning nullopt.
 */
#include "Net/AxNetAddress.h"

#include <cctype>

std::optional<AxNetEndpoint> parseNetEndpoint(const std::string& text, bool hostNeeded) {
    const std::size_t colon = text.rfind(':');
    const std::string port = colon == std::string::npos ? text : text.substr(colon + 1);
    std::string address = colon == std::string::npos ? "" : text.substr(0, colon);
    // Five digits reach 99999 at most, so the sum below can't overflow before it is held against
    // 65535.
    if (port.empty() || port.size() > 5) return std::nullopt;
    unsigned number = 0;
    for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    if (number > 65535) return std::nullopt;
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    for (char c : address)
        if (std::isspace(static_cast<unsigned char>(c)) || c == '[' || c == ']') return std::nullopt;
    // Tested once the brackets are off, so "[]:80" is refused like ":80".
    if (colon != std::string::npos && address.empty()) return std::nullopt;
    if (hostNeeded && (address.empty() || number == 0)) return std::nullopt;
    return AxNetEndpoint{address, static_cast<std::uint16_t>(number)};
}

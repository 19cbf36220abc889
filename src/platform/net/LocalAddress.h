#pragma once

#include <sys/socket.h>

#include <string>

namespace engine {

// Whether a connection to this address would stay on the player's machine or
// local network: loopback, link-local, private (RFC 1918, IPv6 unique local),
// unspecified (0.0.0.0 and :: reach the machine itself), "this network",
// carrier-grade NAT, multicast and broadcast; an IPv4 address mapped into
// IPv6 is judged as itself. Addresses of any other family count as local.
bool IsLocalAddress(const sockaddr& address);

// The address as text ("127.0.0.1", "::1") for messages.
std::string AddressText(const sockaddr& address);

}  // namespace engine

/*
 * Tells whether a resolved socket address lies in a loopback, private, link-local, multicast or
 * reserved range, and renders an address as text. The check picks a range test by address family,
 * and an IPv6 address that embeds an IPv4 one goes through the IPv4 test. Nothing is kept between
 * calls.
 */
#include "platform/net/LocalAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

bool IsLocalIpv4(std::uint32_t a) {
    const auto in = [a](std::uint32_t network, int bits) {
        const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
        return (a & mask) == network;
    };
    return in(0x00000000, 8)      // "this network", 0.0.0.0 among it
           || in(0x0a000000, 8)   // 10/8
           || in(0x64400000, 10)  // 100.64/10, carrier-grade NAT
           || in(0x7f000000, 8)   // loopback
           || in(0xa9fe0000, 16)  // link-local
           || in(0xac100000, 12)  // 172.16/12
           || in(0xc0a80000, 16)  // 192.168/16
           || in(0xe0000000, 4)   // multicast
           || in(0xf0000000, 4);  // reserved, broadcast among it
}

bool IsLocalIpv6(const in6_addr& a) {
    const std::uint8_t* b = a.s6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&a) || IN6_IS_ADDR_V4COMPAT(&a)) {
        std::uint32_t v4 = 0;
        std::memcpy(&v4, b + 12, 4);
        return IsLocalIpv4(ntohl(v4));
    }
    return IN6_IS_ADDR_UNSPECIFIED(&a) || IN6_IS_ADDR_LOOPBACK(&a) || IN6_IS_ADDR_LINKLOCAL(&a) ||
           IN6_IS_ADDR_SITELOCAL(&a) || IN6_IS_ADDR_MULTICAST(&a) ||
           (b[0] & 0xfe) == 0xfc;  // fc00::/7, unique local
}

}  // namespace

bool IsLocalAddress(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        sockaddr_in v4{};
        // The caller's storage must hold the family's full structure, which for IPv6 is larger
        // than sockaddr.
        std::memcpy(&v4, &address, sizeof v4);
        return IsLocalIpv4(ntohl(v4.sin_addr.s_addr));
    }
    if (address.sa_family == AF_INET6) {
        sockaddr_in6 v6{};
        std::memcpy(&v6, &address, sizeof v6);
        return IsLocalIpv6(v6.sin6_addr);
    }
    // An unknown family counts as local, so an address that cannot be judged is not taken for a
    // public one.
    return true;
}

std::string AddressText(const sockaddr& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.sa_family == AF_INET) {
        sockaddr_in v4{};
        std::memcpy(&v4, &address, sizeof v4);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    } else if (address.sa_family == AF_INET6) {
        sockaddr_in6 v6{};
        std::memcpy(&v6, &address, sizeof v6);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    } else {
        return "an address of family " + std::to_string(address.sa_family);
    }
    return text;
}

}  // namespace engine

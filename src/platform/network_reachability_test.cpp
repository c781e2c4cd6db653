/*
 * Checks how a list of network interfaces is turned into a reachability answer, without touching
 * the computer's real interfaces. A table describes each list in short form, Classify builds the
 * linked list that getifaddrs would give, and the production function judges it.
 */
#include "platform/network_reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <vector>

namespace dobon::platform {
namespace {

// One interface entry as getifaddrs lists it.
struct FakeInterface {
  // IFF_* bits. IFF_UP alone means the interface is enabled, while IFF_RUNNING adds that it is
  // operational.
  unsigned flags;
  int family;  // AF_INET, AF_INET6, AF_PACKET, or 0 for no address
  // Numeric text for inet_pton; read just for the two IP families, so it may be null for the
  // others.
  const char* address;
};

// Builds the linked list in vectors sized before the loop. The entries point at each other and at
// the address vectors, so none of these may grow once the pointers are taken, and all must live
// until FromInterfaces has returned.
Reachability Classify(const std::vector<FakeInterface>& list) {
  std::vector<ifaddrs> entries(list.size());
  std::vector<sockaddr_in> v4(list.size());
  std::vector<sockaddr_in6> v6(list.size());
  std::vector<sockaddr> other(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    ifaddrs& e = entries[i];
    e = {};
    e.ifa_name = const_cast<char*>("if");
    e.ifa_flags = list[i].flags;
    // The last entry ends the list with null. With three interfaces, entry 0 points to 1, 1 to 2,
    // and 2 to nothing.
    e.ifa_next = i + 1 < list.size() ? &entries[i + 1] : nullptr;
    if (list[i].family == AF_INET) {
      v4[i] = {};
      v4[i].sin_family = AF_INET;
      inet_pton(AF_INET, list[i].address, &v4[i].sin_addr);
      e.ifa_addr = reinterpret_cast<sockaddr*>(&v4[i]);
    } else if (list[i].family == AF_INET6) {
      v6[i] = {};
      v6[i].sin6_family = AF_INET6;
      inet_pton(AF_INET6, list[i].address, &v6[i].sin6_addr);
      e.ifa_addr = reinterpret_cast<sockaddr*>(&v6[i]);
    } else if (list[i].family != 0) {
      other[i] = {};
      // A family such as AF_PACKET needs no address bytes here, since the classifier rejects it by
      // family alone. Family 0 leaves ifa_addr null, as for an interface without an address.
      other[i].sa_family = static_cast<sa_family_t>(list[i].family);
      e.ifa_addr = &other[i];
    }
  }
  // No interfaces are passed as null, the empty list of getifaddrs.
  return DesktopNetworkReachability::FromInterfaces(entries.empty() ? nullptr : entries.data());
}

TEST(DesktopNetworkReachabilityTest, ReachableThroughAnyLiveInterfaceWithAnAddress) {
  constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
  const FakeInterface loopback{kLive | IFF_LOOPBACK, AF_INET, "127.0.0.1"};
  struct Case {
    const char* what;
    std::vector<FakeInterface> interfaces;
    Reachability expected;
  };
  // febf::1 is the upper edge of the link-local range: its second byte 0xbf masked with 0xc0 gives
  // 0x80, the same as for fe80::1. The two reachable cases put unusable entries first, so the walk
  // must go on past them to find the usable one.
  const std::vector<Case> cases = {
      {"no interfaces", {}, Reachability::kNotReachable},
      {"loopback only",
       {loopback, {kLive | IFF_LOOPBACK, AF_INET6, "::1"}},
       Reachability::kNotReachable},
      {"down", {loopback, {0, AF_INET, "192.168.1.5"}}, Reachability::kNotReachable},
      {"up without a carrier", {{IFF_UP, AF_INET, "172.17.0.1"}}, Reachability::kNotReachable},
      {"no address",
       {{kLive, 0, nullptr}, {kLive, AF_PACKET, nullptr}},
       Reachability::kNotReachable},
      {"IPv6 link-local only",
       {{kLive, AF_INET6, "fe80::1"}, {kLive, AF_INET6, "febf::1"}},
       Reachability::kNotReachable},
      {"IPv4",
       {loopback, {kLive, AF_PACKET, nullptr}, {kLive, AF_INET, "10.0.0.2"}},
       Reachability::kViaLocalAreaNetwork},
      {"IPv6",
       {{kLive, AF_INET6, "fe80::1"}, {kLive, AF_INET6, "2001:db8::2"}},
       Reachability::kViaLocalAreaNetwork},
  };
  for (const auto& c : cases) EXPECT_EQ(Classify(c.interfaces), c.expected) << c.what;
}

}  // namespace
}  // namespace dobon::platform

#include "platform/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace dobon::platform {
namespace {

// An IPv6 link-local address (fe80::/10) reaches only the neighbours on the cable, which is
// what every interface has before any network has given it an address.
bool IsLinkLocal(const sockaddr_in6& address) {
  return address.sin6_addr.s6_addr[0] == 0xfe && (address.sin6_addr.s6_addr[1] & 0xc0) == 0x80;
}

bool ReachesANetwork(const ifaddrs& entry) {
  const unsigned flags = entry.ifa_flags;
  if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) {
    return false;
  }
  if (entry.ifa_addr == nullptr) return false;
  if (entry.ifa_addr->sa_family == AF_INET) return true;
  if (entry.ifa_addr->sa_family == AF_INET6) {
    return !IsLinkLocal(*reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr));
  }
  return false;
}

}  // namespace

Reachability DesktopNetworkReachability::FromInterfaces(const ifaddrs* interfaces) {
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    if (ReachesANetwork(*entry)) return Reachability::kViaLocalAreaNetwork;
  }
  return Reachability::kNotReachable;
}

Reachability DesktopNetworkReachability::Current() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return Reachability::kNotReachable;
  const Reachability answer = FromInterfaces(interfaces);
  freeifaddrs(interfaces);
  return answer;
}

}  // namespace dobon::platform

#pragma once

struct ifaddrs;

namespace dobon::platform {

enum class Reachability {
  kNotReachable,
  kViaCarrierDataNetwork,  // the phone's mobile data
  kViaLocalAreaNetwork,    // Wi-Fi or a cable
};

// Whether the device has a network now. An answer of reachable does not promise that a
// server answers; it only says that trying makes sense.
class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  virtual Reachability Current() = 0;
};

// A computer reaches networks through its local interfaces: reachable when any interface
// other than loopback is up, running and has an address beyond its own link.
class DesktopNetworkReachability : public NetworkReachability {
 public:
  Reachability Current() override;
  // The answer for the interface list `interfaces` (as getifaddrs gives it; null is none).
  static Reachability FromInterfaces(const ifaddrs* interfaces);
};

}  // namespace dobon::platform

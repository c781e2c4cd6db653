#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dobon::app {

// Works out the device identifier the game server gets when a device key is created and at
// every login: the MD5 of the Wi-Fi hardware address when the device reports a real one, else
// the advertising id (which answers later), else the device's unique id. The identifier
// reaches every registered handler, at once or when the advertising id arrives.
class DeviceIDManager {
 public:
  using DeviceIDHandler = std::function<void(const std::string& deviceID)>;
  using HandlerId = std::uint64_t;

  static constexpr const char* kPlaceholderMacAddress = "02:00:00:00:00:00";

  static HandlerId AddDeviceIDHandler(DeviceIDHandler handler);
  static void RemoveDeviceIDHandler(HandlerId id);

  // Starts working out the identifier through the platform's device ids.
  static void GetDeviceID();

  // Whether the address is one that identifies a device (not empty, not a placeholder).
  static bool IsUsableMacAddress(const std::string& address);
  // 32 lower-case hexadecimal digits.
  static std::string Md5Hex(const std::string& text);
};

}  // namespace dobon::app

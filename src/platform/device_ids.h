#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/answer_queue.h"

namespace dobon::platform {

// The identifiers the device offers for telling it apart: the Wi-Fi hardware address, the
// advertising id (asked for asynchronously, as the phone's advertising service does) and a
// unique id of the device; and its model name, which the account commands send along.
class DeviceIds {
 public:
  using AdvertisingIdCallback = std::function<void(const std::string& advertisingId)>;

  virtual ~DeviceIds() = default;
  // "aa:bb:cc:dd:ee:ff" of the Wi-Fi interface; empty when there is none.
  virtual std::string WifiMacAddress() = 0;
  // Asks for the advertising id. False when the request cannot be made (no callback then);
  // true when `onAnswer` will run later, once, on the main thread, with the id (empty when the
  // device has none).
  virtual bool RequestAdvertisingId(AdvertisingIdCallback onAnswer) = 0;
  // A stable id of this device; empty when it has none.
  virtual std::string DeviceUniqueId() = 0;
  // The maker's model name ("Pixel 7"); empty when the device does not tell.
  virtual std::string DeviceModel() = 0;
};

// The desktop: the address of the first wireless network interface, no advertising id (the
// request is accepted and answered empty), a unique id derived from the machine id so that
// the machine id itself never leaves the computer, and the model the firmware reports (the
// first of `modelFiles` that names one).
class DesktopDeviceIds : public DeviceIds {
 public:
  explicit DesktopDeviceIds(std::filesystem::path netRoot = "/sys/class/net",
                            std::filesystem::path machineIdFile = "/etc/machine-id",
                            std::vector<std::filesystem::path> modelFiles = {
                                "/sys/firmware/devicetree/base/model",
                                "/sys/devices/virtual/dmi/id/product_name"});

  std::string WifiMacAddress() override;
  bool RequestAdvertisingId(AdvertisingIdCallback onAnswer) override;
  std::string DeviceUniqueId() override;
  std::string DeviceModel() override;

  // Answers go through the engine's main-thread queue. Without a running engine they wait
  // here until Poll(), which runs those requested since the last call.
  std::size_t Poll();

 private:
  std::filesystem::path netRoot_;
  std::filesystem::path machineIdFile_;
  std::vector<std::filesystem::path> modelFiles_;
  AnswerQueue answers_;
};

}  // namespace dobon::platform

#include "app/device_id_manager.h"

#include <openssl/evp.h>

#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "app/utility.h"
#include "platform/platform.h"

namespace dobon::app {
namespace {

struct HandlerRegistry {
  DeviceIDManager::HandlerId next_id = 1;
  std::map<DeviceIDManager::HandlerId, DeviceIDManager::DeviceIDHandler> handlers;
};

// Answers of the platform hold only a weak reference, so an answer that comes after the
// registry is gone (the process is ending) reaches nothing.
std::shared_ptr<HandlerRegistry>& Registry() {
  static auto registry = std::make_shared<HandlerRegistry>();
  return registry;
}

void Notify(const std::shared_ptr<HandlerRegistry>& registry, const std::string& id) {
  // A copy, so a handler may add or remove handlers while it runs.
  std::vector<DeviceIDManager::DeviceIDHandler> handlers;
  for (const auto& [key, handler] : registry->handlers) handlers.push_back(handler);
  for (const auto& handler : handlers) handler(id);
}

}  // namespace

DeviceIDManager::HandlerId DeviceIDManager::AddDeviceIDHandler(DeviceIDHandler handler) {
  auto& registry = *Registry();
  HandlerId id = registry.next_id++;
  if (handler) registry.handlers.emplace(id, std::move(handler));
  return id;
}

void DeviceIDManager::RemoveDeviceIDHandler(HandlerId id) {
  Registry()->handlers.erase(id);
}

bool DeviceIDManager::IsUsableMacAddress(const std::string& address) {
  // The all-zero address is no more a device's than the placeholder is: hashing either would
  // give every such device the same identifier.
  return !address.empty() && address != kPlaceholderMacAddress && address != "00:00:00:00:00:00";
}

std::string DeviceIDManager::Md5Hex(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
    return {};
  }
  return Utility::ToHex(std::span(digest.data(), size));
}

void DeviceIDManager::GetDeviceID() {
  std::shared_ptr<HandlerRegistry> registry = Registry();
  std::shared_ptr<platform::DeviceIds> ids = platform::Platform::Get().deviceIds;
  if (!ids) {
    Notify(registry, std::string());
    return;
  }

  std::string mac = ids->WifiMacAddress();
  if (IsUsableMacAddress(mac)) {
    Notify(registry, Md5Hex(mac));
    return;
  }

  std::weak_ptr<HandlerRegistry> weak_registry = registry;
  std::weak_ptr<platform::DeviceIds> weak_ids = ids;
  bool accepted =
      ids->RequestAdvertisingId([weak_registry, weak_ids](const std::string& advertisingId) {
        std::shared_ptr<HandlerRegistry> alive = weak_registry.lock();
        if (!alive) return;
        if (!advertisingId.empty()) {
          Notify(alive, advertisingId);
          return;
        }
        std::shared_ptr<platform::DeviceIds> source = weak_ids.lock();
        Notify(alive, source ? source->DeviceUniqueId() : std::string());
      });
  if (!accepted) Notify(registry, ids->DeviceUniqueId());
}

}  // namespace dobon::app

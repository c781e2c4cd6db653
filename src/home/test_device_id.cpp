/*
 * Shows the device id in a text; the handler is added before the id is requested, so an answer
 * that comes during the request is not missed.
 */
#include "home/test_device_id.h"

#include <string>

namespace dobon::home {

void TestDeviceID::Start() {
  handler_ = app::DeviceIDManager::AddDeviceIDHandler(
      [self = engine::WeakRef<TestDeviceID>(this)](const std::string& id) {
        TestDeviceID* view = self.Get();
        if (view == nullptr || id.empty()) return;
        if (engine::Text* text = view->deviceID.Get()) text->SetText(id);
      });
  app::DeviceIDManager::GetDeviceID();
}

void TestDeviceID::OnDestroy() {
  app::DeviceIDManager::RemoveDeviceIDHandler(handler_);
  handler_ = 0;
}

}  // namespace dobon::home

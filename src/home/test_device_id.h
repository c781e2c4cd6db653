#pragma once

#include "app/device_id_manager.h"
#include "engine/component.h"
#include "engine/text.h"
#include "engine/weak_ref.h"

namespace dobon::home {

// A debug view of the device id: it asks for the id when it starts and shows every id that
// arrives, an empty one excepted.
class TestDeviceID : public engine::Component {
 public:
  engine::WeakRef<engine::Text> deviceID;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  app::DeviceIDManager::HandlerId handler_ = 0;
};

}  // namespace dobon::home

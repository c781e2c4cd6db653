#pragma once

#include <memory>

#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::home {

// The name change opened from the profile: sends the new name to the game server, whose
// answer refreshes the player record.
class AccountChangeName : public ui::AbstractPopup {
 public:
  // Scene data.
  engine::WeakRef<engine::Text> oldName;
  engine::WeakRef<engine::InputField> input;
  engine::WeakRef<engine::Button> btn_OK;

  void OnOK();
  void OnCancel();
  void EndEdit();

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnResult(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
};

}  // namespace dobon::home

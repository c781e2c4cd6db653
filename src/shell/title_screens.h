#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/abstract_popup.h"
#include "ui/popup_openers.h"

namespace dobon::shell {

// The popups the title page creates from its own templates during the login chain: the name
// input of a new player, the favourite-member picker and the prologue. They belong to the
// parts above the shell, which fill their entries in at start-up; the title page reports an
// entry left empty as a popup that cannot be created. Main thread only.
struct TitleScreens {
  using OnNameDelegate = std::function<void(const std::string& name)>;
  using OnMemberDelegate = std::function<void(std::int32_t memberId)>;

  ui::PopupOpener<std::string, OnNameDelegate> PlayerNameInput;  // Show (name, onFinish)
  ui::PopupOpener<OnMemberDelegate> OshimenSelect;               // Show (onFinish)
  ui::PopupOpener<bool, ui::OnOkDelegate> Prologue;              // Show (active, onClick)

  static TitleScreens& Get();
};

}  // namespace dobon::shell

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::online {

// The popup shown while an online match is put together: a turning spinner, the entrants
// found out of those needed, a cancel button, a looping waiting sound and now and then a line
// of the member's voice. The listener feeds it the counts and tells it when matching is done.
class MatchingView : public ui::AbstractPopup {
 public:
  static constexpr std::string_view seMaching = "se_010_07";
  static constexpr std::int32_t voiceId = 10;

  // Scene data (set by the template).
  engine::WeakRef<engine::Image> image_indicator;
  engine::WeakRef<engine::Text> text_entry_num;
  engine::WeakRef<engine::GameObject> btn_cancel;
  std::string color_bunsi = "ffffff";
  std::string color_bunbo = "ffffff";
  bool rotationByScript = true;
  float rotationSpeed = 40.0f;
  // The cancel button's position without and with the golden bet time.
  std::array<engine::Vec2, 2> vecCancel{};

  // Keeps the cancel action and shows the popup with 0 of 4 and cancel allowed.
  void Show(std::function<void()> onCancel);
  void SetEntry(std::int32_t found, std::int32_t needed);
  // Vibrates once when the setting allows; cancel is no longer allowed.
  void MachingComplete();
  // The entrants are complete: cancel is no longer allowed.
  void DisableCancel();
  // The cancel button's handler.
  void OnBtnCancel();

  bool EnableCancel() const { return enableCancel; }
  // "<color=#..>found</color><color=#..> / needed</color>", empty without a needed count.
  std::string EntryText() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshText();

  float timer = 0.0f;
  bool isFinish = false;
  std::function<void()> onCancel;
  std::int32_t entry_cur = 0;
  std::int32_t entry_max = 0;
  bool enableCancel = false;
  std::int32_t voice_cnt = 0;
};

}  // namespace dobon::online

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/records/owned_records.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"
#include "items/title_badge.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"
#include "ui/list_item_content.h"
#include "ui/ui_custom_grid_layout_group.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::items {

// One cell of the title picker: a held title drawn as a badge, its new mark and its
// selection frame.
class SyougouSelectItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "SyougouSelectItem";
  static constexpr const char* kBadgeTemplate = "SyougouUI";

  // Scene data.
  engine::WeakRef<engine::GameObject> goNode;  // the badge's parent
  engine::WeakRef<engine::GameObject> goNew;
  engine::WeakRef<engine::GameObject> goSelected;
  // Made in the cell the first time it is filled, reused afterwards.
  engine::WeakRef<SyougouUI> syougouUI;
  std::shared_ptr<const app::userSyogo> userSyogo;
  bool selected = false;
  std::function<void(std::int32_t)> onSelected;

  void SetData(std::shared_ptr<const app::userSyogo> title, bool isSelected,
               std::function<void(std::int32_t)> onSelect);
  // The button sound; reports the cell's title, or 0 when it is selected already.
  void OnSelect();
  void SetSelected(bool value);
  std::int32_t syogoId() const { return userSyogo ? userSyogo->syogoId : 0; }
};

// The title picker: the held titles in a recycling grid; the player wears one or none. The
// choice goes to the game server when the picker closes, and only when it changed.
class SyougouSelect : public ui::AbstractPopup {
 public:
  // Scene data.
  engine::WeakRef<ui::UICustomGridLayoutGroup> grid;
  engine::WeakRef<engine::GameObject> nothing;  // shown without held titles

  std::shared_ptr<const app::userSyogoList> userSyogoList;
  std::int32_t selectId = 0;     // chosen now (0: none)
  std::int32_t selectIdBuf = 0;  // worn when the picker opened, or since sent
  bool hasNew = false;
  ui::OnOkDelegate onOK;

  void Show(ui::OnOkDelegate onOK);
  // Sends what changed, then closes; a failure keeps the picker open with its choice.
  void OnClose();
  // Closes, then runs onOK.
  void Close() override;

  // The grid's fill of the cell for entry `index`.
  void OnVisibleListItem(ui::ListItemContent& cell, const std::function<void()>& done);
  void OnSelected(std::int32_t syogoId);

 private:
  void Initialize();
  void SendNewFlags();
  // True when the answer succeeded; else shows the error dialog.
  bool Succeeded(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  // Shows the busy indicator when the request was queued and marks the picker busy.
  bool Queued(bool queued);

  bool waiting_ = false;  // a request is on its way: taps on close wait for it
};

}  // namespace dobon::items

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/records/owned_records.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::items {

// One owned icon in the icon choice: picture, count, new mark and selection frame.
class IconSelectItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "IconSelectItem";

  engine::WeakRef<engine::Image> icon_face;
  engine::WeakRef<engine::GameObject> icon_new;
  engine::WeakRef<engine::GameObject> icon_number;
  engine::WeakRef<engine::GameObject> frame_selected;
  engine::WeakRef<engine::Text> text_number;
  std::shared_ptr<const app::userIcon> data;
  bool selected = false;
  std::function<void(IconSelectItem&)> onSelected;

  void SetData(std::shared_ptr<const app::userIcon> icon, bool isSelected,
               std::function<void(IconSelectItem&)> onSelect);
  void SetSelect(bool value);
  // Tile button: ignored on the selected tile.
  void OnSelect();
};

// The player icon choice: every owned icon, newest id first. OK sends the choice when it
// changed, then clears the icons' new marks; a failure keeps the popup open for another try.
class IconSelect : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> node;
  engine::WeakRef<engine::Text> txtIconName;
  engine::WeakRef<engine::Text> txtIconLevel;
  std::vector<engine::WeakRef<IconSelectItem>> itemList;
  std::int32_t selectId = 0;
  std::int32_t selectIdBuf = 0;
  bool hasNew = false;

  void OnOK();
  void OnSelected(IconSelectItem& item);
  void SetIconName();

 protected:
  void Start() override;

 private:
  void ResetNew();
  bool Succeeded(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  bool waiting_ = false;
};

}  // namespace dobon::items

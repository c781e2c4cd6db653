#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/weak_ref.h"
#include "ui/common_card_base.h"

namespace dobon::ui {

// The general card pictures every screen may put in a node of its own: the picture fills the
// node (the middle size, and the large one for full views).
inline constexpr const char* kCommonCardTemplate = "Common_Card";
inline constexpr const char* kCommonCardLargeTemplate = "Common_Card_Large";

// The card picture on a canvas. The picture stays hidden until its sprite has arrived.
class Common_Card : public Common_Card_Base {
 public:
  engine::WeakRef<engine::Image> imgCard;

  // The bundle picture, or the placeholder of this size when asset downloads are off. The
  // picture is hidden until the sprite comes; one that cannot be had leaves it hidden.
  void LoadCardImage(const std::string& folder, const std::string& file) override;
  // The built-in placeholder of this size.
  void LoadDefaultImage();
  // Flips to another form of the card: the picture of card `id` in this size, no placeholder;
  // one that cannot be had leaves the current picture as it is.
  void ChangeCardImage(std::int32_t id, std::shared_ptr<app::mstIdolCard> card);
  bool IsCardActive() const;

  // Button handlers: the tap or long tap goes to its callback with the card shown.
  void OnCardTap();
  void OnCardLongTap();

 private:
  void HidePicture();
  void ShowPicture(const engine::AssetPtr& sprite);
};

}  // namespace dobon::ui

#pragma once

#include <string>

#include "engine/sprite_renderer.h"
#include "engine/weak_ref.h"
#include "ui/common_card_base.h"

namespace dobon::ui {

// The card picture drawn as a sprite in the scene (the gacha draw, the evolution
// presentation).
class Sprite_Card : public Common_Card_Base {
 public:
  engine::WeakRef<engine::SpriteRenderer> imgCard;

  // The bundle picture, or the placeholder of this size when asset downloads are off; the end
  // of loading is reported in any case.
  void LoadCardImage(const std::string& folder, const std::string& file) override;
};

}  // namespace dobon::ui

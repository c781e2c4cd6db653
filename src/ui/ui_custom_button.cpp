/*
 * Update polls the animator, hashes the current state's name and, when it changes to the normal or
 * disabled hash, applies that side's record of the selected style. Apply sets the picture on the
 * target graphic and the alpha or colour on a label or icon, skipping whichever is absent.
 */
#include "ui/ui_custom_button.h"

#include "engine/animator.h"
#include "engine/game_object.h"

namespace dobon::ui {
namespace {

// The picture is set even when the record's is empty; the part keeps red, green and blue.
void ShowAlpha(engine::Image* image, const std::string& sprite, engine::Graphic* part,
               float alpha) {
  if (image) image->SetSprite(sprite);
  if (part) part->SetAlpha(alpha);
}

void ShowColors(engine::Image* image, const std::string& sprite, engine::Color sprite_color,
                engine::Graphic* part, engine::Color part_color) {
  if (image) {
    image->SetSprite(sprite);
    image->SetColor(sprite_color);
  }
  if (part) part->SetColor(part_color);
}

}  // namespace

std::int32_t UICustomButton::StateHash(std::string_view name) {
  // FNV-1a: stable across runs, so stored hashes keep their meaning.
  std::uint32_t h = 2166136261u;
  // Bytes are taken as unsigned, so those above 127 in UTF-8 names are not sign-extended into the
  // hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

void UICustomButton::ChangeEnableState() {
  Apply(true);
}

void UICustomButton::ChangeDisableState() {
  Apply(false);
}

// The lowest style with a picture on either side wins; 3 is also the answer when no record has
// one. The selected style itself is not changed.
int UICustomButton::GetCustomTransitionIndex() const {
  if (!t_enable.sprite.empty() || !t_disable.sprite.empty()) return 0;
  if (!t_enable_color.sprite.empty() || !t_disable_color.sprite.empty()) return 1;
  if (!s_enable.sprite.empty() || !s_disable.sprite.empty()) return 2;
  return 3;
}

void UICustomButton::Update() {
  engine::Button::Update();
  auto* animator = GetComponent<engine::Animator>();
  if (!animator || !animator->Controller()) return;
  const std::int32_t hash = StateHash(animator->GetCurrentStateInfo().name);
  if (hash == currentHash) return;
  // Recorded for other states too, so going from Normal to a pressed state and back applies the
  // enabled look again.
  currentHash = hash;
  if (hash == normal) {
    ChangeEnableState();
  } else if (hash == disabled) {
    ChangeDisableState();
  }
}

void UICustomButton::Apply(bool enabled) {
  // Null when the target graphic is absent or not an Image; the label or icon is still updated
  // then.
  auto* image = dynamic_cast<engine::Image*>(TargetGraphic());
  switch (customTransitionIndex) {
    case 0: {
      const ButtonInText& r = enabled ? t_enable : t_disable;
      ShowAlpha(image, r.sprite, r.txt.Get(), r.alpha);
      break;
    }
    case 1: {
      const ButtonInTextColor& r = enabled ? t_enable_color : t_disable_color;
      ShowColors(image, r.sprite, r.colorSprite, r.txt.Get(), r.colorText);
      break;
    }
    case 2: {
      const ButtonInSprite& r = enabled ? s_enable : s_disable;
      ShowAlpha(image, r.sprite, r.img.Get(), r.alpha);
      break;
    }
    case 3: {
      const ButtonInSpriteColor& r = enabled ? s_enable_color : s_disable_color;
      ShowColors(image, r.sprite, r.colorSprite, r.img.Get(), r.colorImage);
      break;
    }
    default:
      break;  // no such style: the look stays
  }
}

}  // namespace dobon::ui

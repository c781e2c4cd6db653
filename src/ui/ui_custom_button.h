#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/color.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

// A button that swaps its picture and recolours its label or icon as it becomes enabled or
// disabled. It follows the states of its transition animation, which must be named "Normal"
// and "Disabled"; other states (highlighted, pressed) keep the last look.
class UICustomButton : public engine::Button {
 public:
  // Style 0: picture, and the label's alpha.
  struct ButtonInText {
    std::string sprite;
    engine::WeakRef<engine::Text> txt;
    float alpha = 1.0f;
  };
  // Style 1: picture and its colour, and the label's colour.
  struct ButtonInTextColor {
    std::string sprite;
    engine::Color colorSprite = engine::Color::White();
    engine::WeakRef<engine::Text> txt;
    engine::Color colorText = engine::Color::White();
  };
  // Style 2: picture, and the icon's alpha.
  struct ButtonInSprite {
    std::string sprite;
    engine::WeakRef<engine::Image> img;
    float alpha = 1.0f;
  };
  // Style 3: picture and its colour, and the icon's colour.
  struct ButtonInSpriteColor {
    std::string sprite;
    engine::Color colorSprite = engine::Color::White();
    engine::WeakRef<engine::Image> img;
    engine::Color colorImage = engine::Color::White();
  };

  static constexpr std::array<std::string_view, 4> customTransition = {
      "表示Text(アルファ変更)", "表示Text(カラー変更)", "表示Sprite(アルファ変更)",
      "表示Sprite(カラー変更)"};

  // The hash an animation state name is known by.
  static std::int32_t StateHash(std::string_view name);

  int customTransitionIndex = 0;
  ButtonInText t_enable, t_disable;
  ButtonInTextColor t_enable_color, t_disable_color;
  ButtonInSprite s_enable, s_disable;
  ButtonInSpriteColor s_enable_color, s_disable_color;
  std::int32_t normal = StateHash("Normal");
  std::int32_t disabled = StateHash("Disabled");
  std::int32_t currentHash = 0;  // the last animation state seen

  void ChangeEnableState();
  void ChangeDisableState();
  // Editing aid: the style whose records hold a picture (0, else 1, else 2, else 3).
  int GetCustomTransitionIndex() const;

 protected:
  void Update() override;

 private:
  void Apply(bool enabled);
};

}  // namespace dobon::ui

#pragma once

// Small helpers the result screens share.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "ui/image_number.h"

namespace dobon::match_scene::result_parts {

inline void SetShown(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
inline void SetShown(engine::Component* part, bool on) {
  if (part) part->Owner().SetActive(on);
}
inline void SetText(engine::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// The whole part of a gauge value as text.
inline std::string Whole(float value) {
  return std::to_string(static_cast<int64_t>(std::isfinite(value) ? std::trunc(value) : 0.0f));
}

// The drawn part of a gauge: empty when the maximum is not above zero.
inline float GaugeFill(float value, float maximum) {
  if (!(maximum > 0.0f)) return 0.0f;
  return value / maximum;
}

inline void SetNumbers(const std::vector<ui::ImageNumber*>& numbers, int64_t value, bool shown) {
  for (ui::ImageNumber* number : numbers) {
    if (!number) continue;
    number->set_value(value);
    number->Owner().SetActive(shown);
  }
}

}  // namespace dobon::match_scene::result_parts

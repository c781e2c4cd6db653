#pragma once

#include "ui/image_number.h"

namespace dobon::ui {

// A digit-sprite number that pops: Play shows it, and over 0.3 s it grows from 1 to 1.9
// times its size while fading out, then hides its glyphs.
class ImageNumber_fx : public ImageNumber {  // NOLINT(readability-identifier-naming)
 public:
  static constexpr float kDuration = 0.3f;

  float anime_time = 0.0f;

  // Starts the pop from the beginning, also while one is under way.
  void Play();

 protected:
  void OnUpdate() override;
};

}  // namespace dobon::ui

/*
 * Play rewinds the clock and sets _visible; OnUpdate then derives scale and alpha from the elapsed
 * time before handing over to the base update.
 */
#include "ui/image_number_fx.h"

#include "engine/engine.h"

namespace dobon::ui {

void ImageNumber_fx::Play() {
  anime_scale = 1.0f;
  anime_alpha = 0.0f;
  anime_time = 0.0f;
  _visible = true;
  SetActive(true);
}

void ImageNumber_fx::OnUpdate() {
  if (_visible) {
    anime_time += static_cast<float>(GetEngine().GetClock().DeltaTime());
    if (anime_time < kDuration) {
      // Halfway, at 0.15 s, the scale is 1.45 and the alpha about 0.5.
      anime_scale = 1.0f + 3.0f * anime_time;
      anime_alpha = (kDuration - anime_time) * 3.3333f;
    } else {
      _visible = false;
    }
    forceUpdate = true;
  } else {
    anime_scale = 1.0f;
    anime_alpha = 0.0f;
    anime_time = 0.0f;
  }
  ImageNumber::OnUpdate();
}

}  // namespace dobon::ui

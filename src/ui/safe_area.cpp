/*
 * Measures how far the safe area lies inside each screen edge and scales the four distances by one
 * factor.
 */
#include "ui/safe_area.h"

#include "engine/canvas.h"
#include "engine/canvas_scaler.h"
#include "engine/game_object.h"
#include "engine/screen.h"

namespace dobon::ui {

engine::Rect SafeArea::GetSafeRect(const engine::Canvas* canvas) {
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  const engine::Rect safe = engine::Screen::SafeArea();
  float c = 1.0f;
  const engine::CanvasScaler* scaler =
      canvas && canvas->IsAlive() ? canvas->Owner().GetComponentInParent<engine::CanvasScaler>()
                                  : nullptr;
  if (scaler) {
    const engine::Vec2 reference = scaler->ReferenceResolution();
    // The factor is canvas units per pixel: a reference width of 640 on 1125 pixels gives about
    // 0.569.
    c = scaler->MatchWidthOrHeight() != 0.0f ? reference.y / height : reference.x / width;
  }
  const float left = safe.Min().x * c;
  const float bottom = safe.Min().y * c;
  const float right = (width - safe.Max().x) * c;
  const float top = (height - safe.Max().y) * c;
  // A size here is the difference of two insets and may be negative: bottom 102 and top 78 give
  // height -24, which brings Max().y back to 78.
  return {left, bottom, right - left, top - bottom};
}

}  // namespace dobon::ui

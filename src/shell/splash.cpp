/*
 * Shows a list of pictures one after another, then loads the next scene. Update acts on one state
 * a frame: wait, fade out, switch picture, fade in, and wait again. The opacity is read back from
 * the image itself, so no separate counter is kept.
 */
#include "shell/splash.h"

#include <algorithm>

#include "engine/engine.h"
#include "shell/shell_hooks.h"

namespace dobon::shell {

void Splash::Start() {
  // The first picture starts in the wait, without a fade-in.
  status_ = STATUS::WAIT;
  index_ = 0;
  timeNext_ = 0.0;
  ShellHooks::With("local notifications", [](ShellHooks& h) { h.InitializeNotifications(); });
  engine::Image* image = imgSplash.Get();
  if (image && !spSplashs.empty()) image->SetSprite(spSplashs.front());
}

float Splash::Alpha() const {
  engine::Image* image = imgSplash.Get();
  return image ? image->Alpha() : 0.0f;
}

void Splash::SetAlpha(float alpha) const {
  engine::Image* logo = imgSplash.Get();
  if (!logo) return;
  engine::Color color = logo->GetColor();
  color.a = std::clamp(alpha, 0.0f, 1.0f);
  logo->SetColor(color);
  // The bands take the logo's whole colour, not just its alpha.
  for (engine::Image* band : {imgPaddingTop.Get(), imgPaddingBottom.Get()})
    if (band) band->SetColor(color);
}

void Splash::Finish() {
  // Cleared before the load, so Update does nothing more even if the scene is missing.
  status_ = STATUS::NONE;
  if (!GetEngine().Scenes().Load(nextScene))
    GetEngine().ReportError("The scene \"" + nextScene + "\" is missing");
}

void Splash::Update() {
  const float dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
  switch (status_) {
    case STATUS::FADE_IN: {
      const float alpha = std::min(1.0f, Alpha() + kFadeRate * dt);
      SetAlpha(alpha);
      if (alpha >= 1.0f) {
        status_ = STATUS::WAIT;
        timeNext_ = 0.0;
      }
      break;
    }
    case STATUS::WAIT:
      timeNext_ += dt;
      if (timeNext_ >= kWaitSec) status_ = STATUS::FADE_OUT;
      break;
    case STATUS::FADE_OUT: {
      const float alpha = std::max(0.0f, Alpha() - kFadeRate * dt);
      SetAlpha(alpha);
      if (alpha > 0.0f) break;
      ++index_;
      // With two pictures, index_ becomes 1 after the first fade-out and 2 after the second, which
      // ends the show; an empty list ends after one pass.
      if (index_ >= static_cast<int>(spSplashs.size())) {
        Finish();
        break;
      }
      if (engine::Image* image = imgSplash.Get()) image->SetSprite(spSplashs[index_]);
      status_ = STATUS::FADE_IN;
      break;
    }
    case STATUS::NONE:
      break;
  }
}

}  // namespace dobon::shell

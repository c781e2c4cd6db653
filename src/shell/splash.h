#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/weak_ref.h"

namespace dobon::shell {

// The root of the first scene: shows the logos one after another (each fades in over 0.5 s,
// stays 1 s and fades out over 0.5 s; the first starts fully shown) and then loads the menu
// scene directly.
class Splash : public engine::Component {
 public:
  enum class STATUS : int { NONE = -1, FADE_IN = 0, WAIT = 1, FADE_OUT = 2 };

  static constexpr float kFadeRate = 2.0f;  // opacity per second
  static constexpr double kWaitSec = 1.0;
  static constexpr const char* kNextScene = "menu";

  // Scene data.
  engine::WeakRef<engine::Image> imgSplash;
  engine::WeakRef<engine::Image> imgPaddingTop;
  engine::WeakRef<engine::Image> imgPaddingBottom;
  std::vector<std::string> spSplashs;  // the logo sprites in showing order
  std::string nextScene = kNextScene;  // the scene loaded after the logos

  STATUS status() const { return status_; }
  int index() const { return index_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetAlpha(float alpha) const;
  float Alpha() const;
  void Finish();

  STATUS status_ = STATUS::WAIT;
  double timeNext_ = 0.0;
  int index_ = 0;
};

}  // namespace dobon::shell

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/asset_bundle.h"
#include "engine/singleton.h"

namespace dobon::engine {
class GameObject;
class Image;
class Text;
}  // namespace dobon::engine

namespace dobon::match_scene {

class DobonScene;

// The guide member in a corner of the match screen: a picture, a speech bubble and the
// member's voice, asked to say a hint of the guide table at notable moments.
class NavigationView : public engine::Singleton<NavigationView> {
 public:
  static constexpr float kHoldSec = 2.0f;
  static constexpr std::array<const char*, 2> types = {"A", "B"};

  // Scene data.
  engine::GameObject* serifWindow = nullptr;
  engine::Image* image_guide = nullptr;
  engine::Text* text_guide = nullptr;

  void Init(DobonScene* scene, int32_t memberId);
  bool IsReady() const { return loadingCount <= 0; }

  // A request: picture type (1 A, 2 B), line (none keeps the line), voice id (0 none).
  void SetGuide(int32_t imageId, std::optional<std::string_view> text, int32_t voiceId,
                int32_t priority, bool always);
  // A hint of the table; an id not in the table does nothing.
  void SetGuide(int32_t guideId, int32_t priority, bool always);
  // A hint with priority 0 whose voice plays only when asked.
  void SetGuideV(int32_t guideId, bool playVoice);

  int32_t memberId = 0;
  int32_t imageId = 0;
  int32_t voicePattern = 1;
  int32_t currentPriority = 10;
  float waitPriority = 0.0f;
  int32_t loadingCount = 0;
  bool isAutoMode = false;
  // The voice last asked for (0 none), for checks.
  int32_t lastVoiceId = 0;
  std::array<std::string, 2> guideSprites;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadPictures();
  void ShowPicture();

  std::string bundleName_;
  bool bundleHeld_ = false;  // one reference of the picture bundle is ours
};

}  // namespace dobon::match_scene

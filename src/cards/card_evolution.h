#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class GameObject;
}

namespace dobon::ui {
class Common_Card;
}

namespace dobon::cards {

// A card turning into its evolved form, with the member's voice at the moment of the change.
// Its caller creates it directly under the popup host and destroys it after the callback.
class CardEvolution : public engine::Component {
 public:
  static constexpr const char* kTemplate = "CardEvolution";
  static constexpr int32_t voiceId = 12;
  static constexpr float kChangeSec = 3.0f;
  enum class PHASE { HALT = 0, WAIT_CARD_READY = 1, PLAY = 2, FINISH = 3 };

  engine::WeakRef<ui::Common_Card> card_before;
  engine::WeakRef<ui::Common_Card> card_after;
  engine::WeakRef<engine::GameObject> content;
  bool ready_card_before = false;
  bool ready_card_after = false;
  std::function<void()> onFinish;
  bool finished = false;
  bool changed = false;
  float timer = 0.0f;
  engine::AudioClipPtr voice;
  std::string voiceBundle;
  PHASE phase = PHASE::HALT;

  // Loads both pictures and starts once they are there. A card missing from the master
  // tables has no picture to wait for.
  void Show(int32_t beforeId, int32_t afterId, std::function<void()> callback);
  void OnOK();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ReleaseVoice();
  bool firstFrame_ = true;
};

// The evolution popup's template.
void RegisterCardEvolutionTemplate();

}  // namespace dobon::cards

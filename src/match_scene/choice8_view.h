#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/component.h"

namespace dobon::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace dobon::engine

namespace dobon::match_scene {

// The suit chooser after an eight: four suit buttons, with a 5 s countdown when timers run.
class Choice8View : public engine::Component {
 public:
  using OnSelectSuit = std::function<void(int)>;
  // Draws the suit a time-up names, from the match's random source.
  using DrawSuit = std::function<int()>;
  static constexpr float kTimeoutSec = 5.0f;

  // Scene data: spade, heart, club, diamond.
  std::array<engine::Button*, 4> buttons{};
  engine::GameObject* objFree = nullptr;
  engine::GameObject* objTime = nullptr;
  engine::Text* textTime = nullptr;
  engine::Text* textDesc = nullptr;

  // A time-up chooses the suit `drawSuit` gives; without one it answers 0, no suit.
  void Show(OnSelectSuit onSelectSuit, DrawSuit drawSuit);
  void Hide();
  // Once only: the callback gets 1 to 4, or 0 for another value.
  void OnSelect(int id);

  bool finished = true;
  float timeoutTimer = 0.0f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  OnSelectSuit onSelectSuit_;
  DrawSuit drawSuit_;
};

// The icon of the suit in force after an eight.
class NextSuitView : public engine::Component {
 public:
  // Scene data: the icon and the pictures of spade, heart, club, diamond.
  engine::Image* iconSuit = nullptr;
  std::array<std::string, 4> spriteSuist = {"ingame/suit_spade", "ingame/suit_heart",
                                            "ingame/suit_club", "ingame/suit_dia"};

  // The suit in force in words, so that it reads whatever the picture looks like; may be null.
  engine::Text* txtSuit = nullptr;
  std::array<std::string, 4> suitNames = {"♠ スペード", "♥ ハート", "♣ クラブ", "♦ ダイヤ"};

  // A value outside 1 to 4 shows no picture and no name.
  void Show(int suit);
  void Hide();
};

}  // namespace dobon::match_scene

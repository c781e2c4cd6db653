#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/component.h"

namespace dobon::engine {
class Image;
}

namespace dobon::match_scene {

// One full-screen cut-in: the member picture over its own animation, for a fixed time.
class FxCutinItem : public engine::Component {
 public:
  static constexpr float kDefaultWaitSec = 1.0f;

  engine::Image* spriteMember = nullptr;
  float waitTime = kDefaultWaitSec;

  // Restarts the cut-in with the picture; its time.
  float Show(const std::string& picture);
  void Hide();
};

// The cut-ins of one member (the match's guide member, or any member the card checker picks).
// A cut-in that cannot be shown (no object, no member picture, a suit outside 1..4) takes 0 s.
class FxView : public engine::Component {
 public:
  // By kind, then suit - 1 (spade, heart, club, diamond).
  enum SuitKind { DRAW2, DRAW3, WILD, SKIP, REVERSE, SUIT_KIND_COUNT };

  FxCutinItem* cutinBurst = nullptr;
  FxCutinItem* cutinDobon = nullptr;
  FxCutinItem* cutinDobonReturn = nullptr;
  std::array<std::array<FxCutinItem*, 4>, SUIT_KIND_COUNT> cutinSuit{};

  int32_t memberId = 0;
  int32_t loadingCount = 0;
  // The member picture shared by every cut-in; empty until it has loaded.
  std::string spriteCutinMember;

  void Init(int32_t member);
  bool IsReady() const { return loadingCount <= 0; }
  void LoadImage();
  void Clear();

  float ShowCutinBurst() { return ShowItem(cutinBurst); }
  float ShowCutinDobon() { return ShowItem(cutinDobon); }
  float ShowCutinDobonReturn() { return ShowItem(cutinDobonReturn); }
  float ShowCutinDraw2(int suit) { return ShowSuit(DRAW2, suit); }
  float ShowCutinDraw3(int suit) { return ShowSuit(DRAW3, suit); }
  float ShowCutinWild(int suit) { return ShowSuit(WILD, suit); }
  float ShowCutinSkip(int suit) { return ShowSuit(SKIP, suit); }
  float ShowCutinReverse(int suit) { return ShowSuit(REVERSE, suit); }

 private:
  float ShowItem(FxCutinItem* item);
  float ShowSuit(SuitKind kind, int suit);
  template <class F>
  void ForEachItem(F&& f);
};

}  // namespace dobon::match_scene

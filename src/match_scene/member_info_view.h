#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/asset_bundle.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/math.h"

namespace dobon::engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace dobon::engine

namespace dobon::match {
class Player;
}

namespace dobon::ui {
class Common_Card_Base;
}

namespace dobon::items {
class SyougouBase;
}

namespace dobon::match_scene {

// The stamp balloon over a player panel: shows one stamp picture and restarts its animation.
class Shutamp : public engine::Component {
 public:
  engine::Image* shutampIcon = nullptr;

  void Show(const engine::AssetPtr& sprite);
  void Hide();

 protected:
  void Awake() override;
};

// One glow stick of a panel's fan, coloured by its id (501 to 510).
class FxCyalume : public engine::Component {
 public:
  static constexpr int32_t kFirstId = 501;
  static constexpr int kColorCount = 10;

  std::vector<engine::Image*> Objects;
  std::array<engine::Color, kColorCount> colors{};
  engine::Animator* animator = nullptr;
  int32_t cyalumeId = 0;
  // Times the stick was shaken (checks and the renderer's cue).
  int shakes = 0;

  void Init();
  void SetType(int32_t id);
  void UpdateObjects();
  void SetActive(bool on);
  void Shake();
  // The id is one of the ten coloured glow sticks.
  bool HasColor() const;
};

// The panel of one seat: face, name, favourite card, title, stamp balloon, glow sticks, the
// one-card marker and the short effects of the seat's moves.
class MemberInfoViewItem : public engine::Component {
 public:
  static constexpr float kShutampSec = 2.0f;
  static constexpr int kMaxCyalumes = 5;
  // Degrees of each stick: row = sticks shaken - 1, column = stick.
  static constexpr std::array<std::array<float, 5>, 5> fx_cyalume_angle_table = {{
      {-36, 0, 0, 0, 0},
      {-27, -45, 0, 0, 0},
      {-18, -36, -54, 0, 0},
      {-9, -27, -45, -63, 0},
      {0, -18, -36, -54, -72},
  }};

  // Scene data.
  bool enableSimpleMode = false;
  engine::GameObject* bg_normal = nullptr;
  engine::GameObject* bg_simple = nullptr;
  engine::Text* text_name = nullptr;
  engine::Color color_name_normal = engine::Color::White();
  engine::Color color_name_honnin{1.0f, 0.6f, 0.8f, 1.0f};
  engine::Color color_name_geinin{1.0f, 0.9f, 0.4f, 1.0f};
  engine::GameObject* node_icon = nullptr;
  engine::Image* icon_face = nullptr;
  engine::GameObject* node_card = nullptr;
  ui::Common_Card_Base* instance_card = nullptr;
  // The title badge, made from the shared badge template in its node when a title is first
  // shown.
  static constexpr const char* kSyogoTemplate = "SyougouUI";
  engine::GameObject* node_syogo = nullptr;
  items::SyougouBase* instance_syogo = nullptr;
  engine::GameObject* node_shutamp = nullptr;
  Shutamp* instance_shutamp = nullptr;
  engine::GameObject* node_cyalume = nullptr;
  std::vector<FxCyalume*> fx_cyalumes;
  engine::GameObject* instance_fx_pageone = nullptr;
  engine::GameObject* instance_fx_burst = nullptr;
  engine::GameObject* instance_fx_pass = nullptr;
  engine::GameObject* instance_fx_agari = nullptr;

  const match::Player* player = nullptr;
  float shutampTimer = 0.0f;

  virtual void Init(const match::Player* seat);
  virtual void ClearFx();
  virtual void OnUpdate(float /*dt*/) {}
  virtual void ShowFxDraw2(int /*suit*/) {}
  virtual void ShowFxDraw3(int /*suit*/) {}
  virtual void ShowFxSkip(int /*suit*/) {}
  virtual void ShowFxReverse(int /*suit*/) {}
  virtual void ShowFxWild(int /*suit*/) {}
  virtual void ShowFxDobon() {}
  virtual void ShowFxDobonReturn() {}
  virtual void ShowFxDark(bool /*on*/) {}

  void ShowPass();
  void ShowBurst();
  void ShowAgari();
  void ShowShutamp(const engine::AssetPtr& sprite);
  void HideShutamp();
  void UpdateRemain();
  void ShakeCyalume(const std::vector<int32_t>& ids);
  // The background the turn marker sits on, by look.
  engine::GameObject* Background(bool simple) const { return simple ? bg_simple : bg_normal; }

 protected:
  void Update() override;
  // Hides and shows again, so the effect's animation plays from its start.
  static void Restart(engine::GameObject* fx);
};

// The panel of another seat: one effect for each special card and suit, and the dobon effects.
class MemberInfoViewItem_Other : public MemberInfoViewItem {
 public:
  // By kind (draw-two, draw-three, eight, skip, reverse), then suit - 1 (spade, heart, club,
  // diamond).
  enum Kind { DRAW2, DRAW3, WILD, SKIP, REVERSE, KIND_COUNT };
  std::array<std::array<engine::GameObject*, 4>, KIND_COUNT> fx_special{};
  engine::GameObject* fx_dobon = nullptr;
  engine::GameObject* fx_dobon_return = nullptr;

  void ClearFx() override;
  void ShowFxDraw2(int suit) override { ShowSpecial(DRAW2, suit); }
  void ShowFxDraw3(int suit) override { ShowSpecial(DRAW3, suit); }
  void ShowFxSkip(int suit) override { ShowSpecial(SKIP, suit); }
  void ShowFxReverse(int suit) override { ShowSpecial(REVERSE, suit); }
  void ShowFxWild(int suit) override { ShowSpecial(WILD, suit); }
  void ShowFxDobon() override { Restart(fx_dobon); }
  void ShowFxDobonReturn() override { Restart(fx_dobon_return); }

 private:
  void ShowSpecial(Kind kind, int suit);
};

// The local player's panel: its two layouts follow the detail switch, and it darkens while a
// dobon decision is open.
class MemberInfoViewItem_Player : public MemberInfoViewItem {
 public:
  static constexpr float kDarkPerSec = 6.0f;
  engine::Image* ef_dobon_dark = nullptr;
  bool isActiveDark = false;

  void Init(const match::Player* seat) override;
  void OnUpdate(float dt) override;
  void ShowFxDark(bool on) override { isActiveDark = on; }
};

// The turn marker: glides to the panel of the seat whose turn it is.
class MovableFxTurn : public engine::Component {
 public:
  static constexpr engine::Vec3 scale_normal{1, 1, 1};
  static constexpr engine::Vec3 scale_simple{0.67f, 0.65f, 1};

  // Scene data.
  engine::GameObject* fx_normal = nullptr;
  engine::GameObject* fx_simple = nullptr;
  engine::Animator* anim_normal = nullptr;
  engine::Animator* anim_simple = nullptr;
  engine::Vec3 offset_normal{};
  engine::Vec3 offset_simple{};

  std::array<MemberInfoViewItem*, 4> members{};
  int moveTo = -1;
  bool moving = false;
  bool doAnime = false;
  float lerp = 1.0f;
  engine::Vec3 curPosition{};
  engine::Vec3 curScale{1, 1, 1};

  void Init(const std::array<MemberInfoViewItem*, 4>& panels);
  void SetActive(bool on);
  void MoveTo(int index, bool immediate);
  void SetTo(int index);
  // Whether the simple look is shown now.
  bool simpleLook() const { return simple_; }

 protected:
  void Update() override;

 private:
  void Step(float dt);
  bool simple_ = false;
};

// The four panels, by screen seat; every operation takes a match seat.
class MemberInfoView : public engine::Component {
 public:
  struct ShutampEntry {
    int32_t shutampId = 0;
    engine::AssetPtr sprite;
    bool ready = false;
  };

  std::array<MemberInfoViewItem*, 4> members{};
  MovableFxTurn* movableFxTurn = nullptr;
  std::vector<ShutampEntry> shutampList;

  void Init(const std::vector<int32_t>& shutampIds);
  void Refresh();
  void RefreshTeban(int32_t who, bool immediate);
  void SetTeban(int32_t who);
  void ClearFx();
  void ShowPass(int32_t who);
  void ShowBurst(int32_t who);
  void ShowAgari(int32_t who);
  void ShowFxDraw2(int32_t who, int suit);
  void ShowFxDraw3(int32_t who, int suit);
  void ShowFxWild(int32_t who, int suit);
  void ShowFxSkip(int32_t who, int suit);
  void ShowFxReverse(int32_t who, int suit);
  void ShowFxDobon(int32_t who);
  void ShowFxDobonReturn(int32_t who);
  void ShowfxDark(bool on);
  void ShowShutamp(int32_t who, int32_t shutampId);
  void UpdateRemainingDeck();
  void ShakeCyalume(int32_t who, const std::vector<int32_t>& ids);
  // The panel of a match seat; null for a seat that is not one.
  MemberInfoViewItem* Panel(int32_t who) const;
};

}  // namespace dobon::match_scene

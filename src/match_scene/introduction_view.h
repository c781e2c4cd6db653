#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/sound_clip.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace dobon::engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace dobon::engine

namespace dobon::ui {
class Common_Card_Base;
class ImageNumber;
class ImageNumber_fx;
}  // namespace dobon::ui

namespace dobon::items {
class SyougouBase;
}

namespace dobon::match {
class Player;
}

namespace dobon::match_scene {

// The pictures and the voice of a cast member's entrance, from the member's entrance bundle.
struct HonninData {
  HonninData(int32_t member, int32_t voice);
  ~HonninData() { UnloadResource(); }
  HonninData(const HonninData&) = delete;
  HonninData& operator=(const HonninData&) = delete;

  void LoadResource();
  void UnloadResource();
  bool isReady() const { return *loadingCnt <= 0; }

  int32_t memberId = 0;
  int32_t voiceNo = 0;
  int32_t teamType = 0;
  // Shared with the loader's answer, which may come after the data is gone.
  std::shared_ptr<int32_t> loadingCnt = std::make_shared<int32_t>(0);
  std::shared_ptr<std::array<std::string, 3>> sprites =
      std::make_shared<std::array<std::string, 3>>();  // member, glow, name lettering
  // The member's line of `voiceNo`; without a clip until the bundle brought one.
  std::shared_ptr<content::SoundClip> voice = std::make_shared<content::SoundClip>();
  std::string bundleName;
  // Set once the bundle's answer brought it: only then is it given back.
  std::shared_ptr<bool> holdsBundle = std::make_shared<bool>(false);
};

// The pictures of the idol group's teams, one per team type (type 1 the first): `stem` followed
// by the type, for every type there is ("ingame/team_1" ...).
std::vector<std::string> TeamSpriteNames(std::string_view stem);
// Sets and shows the team picture and the emblem of `teamType` from the two lists (type 1 the
// first entry of each); false, with neither touched, when either list has no entry for it.
bool ShowTeamPictures(engine::Image* team, engine::Image* emblem,
                      const std::vector<std::string>& teamSprites,
                      const std::vector<std::string>& emblemSprites, int32_t teamType);

// The colours of a seat's name by the kind of player.
struct SeatNameColors {
  engine::Color normal = engine::Color::White();
  engine::Color honnin{1.0f, 0.6f, 0.8f, 1.0f};
  engine::Color geinin{1.0f, 0.9f, 0.4f, 1.0f};
};

// What a seat's plate shows of its player, in the introduction and on the roulette: the name
// coloured by user type, the favourite-member card when the card table knows it (no tap action)
// and the title badge, made from the shared badge template in `titleNode` when first needed.
void FillSeatPlate(const match::Player* seat, engine::Text* name, const SeatNameColors& colors,
                   ui::Common_Card_Base* card, engine::GameObject* titleNode,
                   items::SyougouBase*& title);

// A cast member's entrance effect, shown beside the introduction online.
class FxIntroHonnin : public engine::Component {
 public:
  static constexpr const char* kTemplate = "FxIntroHonnin";
  engine::Image* member = nullptr;
  engine::Image* member_sh = nullptr;
  engine::Image* member_ef1 = nullptr;
  engine::Image* member_ef2 = nullptr;
  engine::Image* member_name = nullptr;
  engine::Image* team = nullptr;
  engine::Image* emblem_team = nullptr;
  std::vector<std::string> spr_team;
  std::vector<std::string> spr_emblem_team;
  static constexpr double kVoiceDelaySec = 0.1;

  // Shows the pictures with the member's team and plays the member's voice after a short delay;
  // a team type without its pictures leaves the effect hidden and silent.
  void Show(const HonninData& data);
};

// One seat's plate: face, name, favourite card, title, support goods and the count-up of its
// support power with its silver, gold and crown tiers.
class IntroductionViewItem : public engine::Component {
 public:
  static constexpr float SP_GOLD_VAL = 1000.0f;
  static constexpr float SP_CROWN_VAL = 1525.0f;

  engine::GameObject* node_icon = nullptr;
  engine::Image* icon_face = nullptr;
  engine::Text* text_name = nullptr;
  SeatNameColors nameColors;
  ui::Common_Card_Base* instanceCard = nullptr;
  // The title badge, made from the shared badge template in its node when a title is first
  // shown.
  static constexpr const char* kSyougouTemplate = "SyougouUI";
  engine::GameObject* nodeSyougou = nullptr;
  items::SyougouBase* instanceSyougou = nullptr;
  ui::ImageNumber* number_ichioshi_silver = nullptr;
  ui::ImageNumber* number_ichioshi_gold = nullptr;
  ui::ImageNumber_fx* number_ichioshi_flash = nullptr;
  engine::GameObject* icon_crown = nullptr;
  engine::GameObject* nodeGoods = nullptr;
  std::vector<engine::Image*> iconGoods;
  content::SoundClip se_issuiryoku;
  content::SoundClip se_crown;
  engine::Animator* animator = nullptr;

  float tgtIssuiRyoku = 0.0f;
  float curIssuiRyoku = 0.0f;
  bool isBusy = false;
  const match::Player* player = nullptr;
  int32_t loadingCnt = 0;

  void Init(const match::Player* seat);
  void Show();
  void ShowIssuiRyoku(float start);
  void AddSp(float amount);
  void Out();
  void Hide();
  bool isReady() const { return loadingCnt <= 0; }

 private:
  void ShowTier();
};

// The introduction of the four seats before the deal.
class IntroductionView : public engine::Component {
 public:
  static constexpr const char* kTemplate = "IntroductionView";
  static constexpr int32_t kEntranceVoice = 53;

  std::array<IntroductionViewItem*, 4> members{};
  std::string honninTemplate = FxIntroHonnin::kTemplate;
  std::array<std::unique_ptr<HonninData>, 4> honninData;
  bool isBusy = false;
  bool isMultiplay = false;
  float maxSp = 0.0f;

  void Init();
  bool isReady() const;
  void Show(std::function<void()> onFinish);

 private:
  engine::Routine DoShow();
  engine::Routine CountUp();
  std::function<void()> onFinish_;
};

// The start roulette: an arrow spins and stops on the seat that starts.
// One seat's plate of the start roulette: the face, the name coloured by user type, the
// favourite-member card and the title badge.
class GameStartViewMember : public engine::Component {
 public:
  engine::GameObject* node_icon = nullptr;
  engine::Image* icon_face = nullptr;
  engine::Text* text_name = nullptr;
  SeatNameColors nameColors;
  ui::Common_Card_Base* instance_card = nullptr;
  engine::GameObject* node_syogo = nullptr;
  items::SyougouBase* instance_syogo = nullptr;

  // The face is hidden until the player's icon arrives.
  void Init(const match::Player* seat);
};

class GameStartView : public engine::Component {
 public:
  static constexpr const char* kTemplate = "GameStartView";

  engine::GameObject* arrow = nullptr;
  std::array<engine::GameObject*, 4> plate{};
  std::array<GameStartViewMember*, 4> members{};
  content::SoundClip se_stop;
  engine::Animator* animator = nullptr;
  float arrow_angle = 45.0f;
  bool finish = false;
  // Where the arrow was sent to stop (checks).
  float targetAngle = 0.0f;

  void Init();
  // Spins and stops on the starting seat; `randomDegrees` (10 to 79) places the stop within it.
  engine::Routine Show(int32_t randomDegrees);
  void OnEndEvent() { finish = true; }
  void UpdateObjects();
  static float CalcDef(float target, float current) {
    return (target > current ? target : target + 360.0f) - current;
  }
};

// The introduction's, the entrance's and the roulette's templates.
void RegisterIntroductionTemplates();

}  // namespace dobon::match_scene

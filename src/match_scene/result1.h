#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/sound_clip.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "ui/abstract_popup.h"

namespace dobon::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace dobon::engine

namespace dobon::ui {
class Common_Card_Base;
class ImageNumber;
}  // namespace dobon::ui

namespace dobon::items {
class SyougouBase;
}

namespace dobon::match {
class GameResult;
class Player;
}  // namespace dobon::match

namespace dobon::match_scene {

// One player row of the first result screen: finish badge, name, face, favourite card, title,
// score and the friend-application button.
class Result1_member : public engine::Component {
 public:
  static constexpr int32_t kFriendDisabled = 10;
  static constexpr int32_t kFriendEnabled = 11;
  static constexpr int32_t kFriendApplied = 20;

  engine::Image* panel = nullptr;
  engine::Color color_panel_normal = engine::Color::White();
  engine::Color color_panel_myself{1.0f, 0.85f, 0.4f, 1.0f};
  engine::Image* icon_ranking = nullptr;
  std::string sprite_icon_agari = "result/icon_agari";
  std::string sprite_icon_burst = "result/icon_burst";
  std::string sprite_icon_dobon = "result/icon_dobon";
  std::string sprite_icon_dobon_return = "result/icon_dobon_return";
  engine::Text* text_name = nullptr;
  engine::Color color_name_normal = engine::Color::White();
  engine::Color color_name_honnin{1.0f, 0.6f, 0.8f, 1.0f};
  engine::Color color_name_geinin{1.0f, 0.9f, 0.4f, 1.0f};
  engine::Image* icon_face = nullptr;
  ui::Common_Card_Base* instance_card = nullptr;
  // The title badge, made from the shared badge template in its node when a title is first
  // shown.
  static constexpr const char* kSyogoTemplate = "SyougouUI";
  engine::GameObject* node_syogo = nullptr;
  items::SyougouBase* instance_syogo = nullptr;
  engine::Text* text_score = nullptr;
  engine::Button* btn_friend_enable = nullptr;
  engine::GameObject* btn_friend_disable = nullptr;
  engine::GameObject* btn_friend_proc = nullptr;

  // The seat shown and the user id its application goes to.
  int32_t seat = -1;
  std::string userId;
  bool isDuringApplyFriend = false;

  void Init(const match::Player& player, bool isMyself, int32_t finishFlag, int32_t friendState);
  void OnButtonFriend();
  // The badge sprite of a finish flag; empty for none.
  std::string FinishBadge(int32_t finishFlag) const;
};

// The first screen after a match: the four players from the highest score down, then what the
// local player earned (experience and coins with their bonus marks) and the rank bar counting
// through each rank reached. Its next button ends it.
class Result1 : public ui::AbstractPopup {
 public:
  static constexpr const char* kTemplate = "Result1";
  static constexpr float kRowStartX = 640.0f;

  ui::ImageNumber* number_rank = nullptr;
  engine::Text* text_exp_bar = nullptr;
  engine::Image* image_exp_bar = nullptr;
  engine::GameObject* fx_rankup = nullptr;
  engine::GameObject* obj_get_exp = nullptr;
  std::vector<ui::ImageNumber*> number_get_exp;
  engine::GameObject* icon_result_exp_goldpass = nullptr;
  engine::GameObject* icon_result_exp_bonustime = nullptr;
  engine::GameObject* icon_result_exp_heart_x2 = nullptr;
  engine::GameObject* icon_result_exp_heart_x3 = nullptr;
  engine::GameObject* obj_get_coin = nullptr;
  std::vector<ui::ImageNumber*> number_get_coin;
  engine::GameObject* icon_result_coin_heart_x2 = nullptr;
  engine::GameObject* icon_result_coin_heart_x3 = nullptr;
  engine::GameObject* icon_result_coin_x2 = nullptr;
  engine::GameObject* icon_result_coin_x3 = nullptr;
  engine::GameObject* icon_result_coin_x10 = nullptr;
  engine::GameObject* icon_result_coin_honnin = nullptr;
  engine::GameObject* icon_result_coin_friend = nullptr;
  engine::GameObject* icon_result_item_heart_x2 = nullptr;
  engine::GameObject* icon_result_item_heart_x3 = nullptr;
  engine::GameObject* obj_get_item = nullptr;
  engine::GameObject* obj_separator = nullptr;
  std::array<Result1_member*, 4> members{};
  engine::Button* btn_next = nullptr;
  content::SoundClip se_kansei;
  content::SoundClip se_panel;

  std::function<void()> onFinish;
  bool finished = false;
  std::shared_ptr<const match::GameResult> result;
  bool isWin = false;
  int32_t member_disp_index = 0;
  int32_t rank_disp_index = 0;
  int32_t rank = 0;
  float exp_cur = 0.0f;
  float exp_next = 0.0f;
  float exp_add = 1.0f;
  float exp_max = 0.0f;
  std::vector<int32_t> rankIndexs{0, 1, 2, 3};

  // Fills the screen and starts its sequence. Without a record, or when filling fails, the
  // callback runs at once and the screen hides.
  void Show(std::shared_ptr<const match::GameResult> record, std::function<void()> onFinish);
  void OnNext();
  void Hide();

 protected:
  void Update() override;

 private:
  bool Fill();
  void DrawBar();
  engine::Routine Sequence();
  engine::Routine Bonus(engine::GameObject* mark);
  void Finish();
};

}  // namespace dobon::match_scene

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/sound_clip.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "match/game_result.h"

namespace dobon::engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace dobon::engine

namespace dobon::ui {
class ImageNumber;
}

namespace dobon::match_scene {

// The grand-prix class badge; its class-up animation changes the picture at its change point.
class Result_gp_classup : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  engine::Image* icon_class = nullptr;
  engine::Image* icon_class_ef = nullptr;
  engine::Image* icon_class_tx = nullptr;
  engine::Image* icon_class_tx_ef = nullptr;
  std::array<std::string, 7> sprite_class{};
  std::array<std::string, 3> sprite_class_ef{};
  std::array<std::string, 7> sprite_class_tx{};
  int32_t currentClass = 0;
  int32_t nextClass = 0;

  void Init(int32_t classType);
  void DoClassup(int32_t next);
  void DoChangeImage();
  // The badge and letter entry and the effect entry of a class.
  static std::size_t BadgeIndex(int32_t classType);
  static std::size_t EffectIndex(int32_t classType);

 private:
  void ShowClass(int32_t classType);
};

// One reward row of a class step.
class Result_gp_reward : public engine::Component {
 public:
  engine::Image* icon_item = nullptr;
  engine::Text* text_ammount = nullptr;
  engine::GameObject* fx_complete = nullptr;

  void Init(const match::GameResult::GpReward& reward);
  void ShowComplete();
};

// The third screen after a match that counted for a grand prix: the event's ranking, points
// and win streak, the items held, and the class gauge counting through each class step with
// the class-up and its rewards. OK ends the result chain.
class Result_gp : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Result_gp";

  content::SoundClip se_classup;
  float se_classup_delay = 0.5f;
  engine::Text* eventTitle = nullptr;
  engine::Text* textTotalGpTokkou = nullptr;
  Result_gp_classup* result_gp_classup = nullptr;
  engine::GameObject* obj_exp_base = nullptr;
  engine::Text* text_class_exp = nullptr;
  engine::Image* bar_class_exp = nullptr;
  engine::GameObject* fx_classup = nullptr;
  engine::Text* text_shojisu = nullptr;
  engine::Text* text_remaining = nullptr;
  engine::Text* text_ranking = nullptr;
  engine::GameObject* fx_rankup = nullptr;
  ui::ImageNumber* number_fx_rankup = nullptr;
  ui::ImageNumber* number_fx_rankup_shadow = nullptr;
  engine::Text* text_get_gp_point = nullptr;
  engine::Text* text_rensho_bonus = nullptr;
  engine::Text* text_total_gp_point = nullptr;
  engine::GameObject* fx_rensho = nullptr;
  ui::ImageNumber* number_fx_rensho = nullptr;
  ui::ImageNumber* number_fx_rensho_shadow = nullptr;
  engine::GameObject* reward_none = nullptr;
  engine::GameObject* reward_area = nullptr;
  engine::Text* text_reward_title = nullptr;
  engine::Text* text_reward_comment = nullptr;
  std::string rewardTemplate = "Result_gp_reward";
  std::vector<Result_gp_reward*> rewards;
  engine::Button* buttonOk = nullptr;

  std::shared_ptr<const match::GameResult> result;
  std::function<void()> onFinish;
  bool isFinished = false;
  float expCurVal = 0.0f;
  float expTgtVal = 0.0f;
  float expMaxVal = 0.0f;
  int32_t rankingCurrent = 0;
  int32_t rankingBefore = 0;
  int32_t rankingAfter = 0;
  // Class-ups played (checks).
  int32_t classUps = 0;

  // Without a grand-prix event, or without a class step to show, the screen hides and the
  // callback runs at once.
  void Show(std::shared_ptr<const match::GameResult> record, std::function<void()> finish);
  void OnOK();
  void OnUseItem();
  void OnMoveToExchange();

  static constexpr int32_t kClassS = static_cast<int32_t>(match::GameResult::GP_CLASS::S);

 private:
  void SetGauge(const match::GameResult::GpClassUp& step);
  void DrawGauge();
  void SetRewards(const match::GameResult::GpClassUp& step);
  void Finish();
  engine::Routine Sequence();
};

}  // namespace dobon::match_scene

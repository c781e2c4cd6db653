/*
 * Declares a result screen assembled from blocks that share one protocol: Init receives the
 * read-only match record, StartShow is the public entry, and a virtual Presentation coroutine
 * carries the timing of each kind of block. Result2 reaches its blocks through weak references and
 * has a coroutine of its own, with WaitBlock taking any block by its base type. The small windows
 * for experience factors and rewards are separate components, made from templates looked up by
 * name. Widget pointers start out null and are plain observers, so nothing here owns or deletes
 * them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/gacha_records.h"
#include "content/sound_clip.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/weak_ref.h"
#include "match/game_result.h"
#include "ui/abstract_popup.h"

namespace dobon::engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace dobon::engine

namespace dobon::ui {
class ImageNumber;
}

namespace dobon::cards {
class CardDeckResult;
}

namespace dobon::match_scene {

// A block of the second result screen. Init fills it hidden; StartShow shows it and runs its
// presentation, during which `isBusy` holds.
class Result2_Element : public engine::Component {
 public:
  // StartShow returns nothing to wait on, so this public flag is how the caller can tell that the
  // presentation has ended.
  bool isBusy = false;
  // The record is shared and const: a block may keep it for its later coroutine without copying
  // it, but cannot change what the other blocks read.
  virtual void Init(std::shared_ptr<const match::GameResult> record) = 0;
  // Not virtual, like the private Run: a derived block changes what is played by overriding
  // Presentation, not how showing begins.
  void StartShow();
  // Deactivates the owning object without destroying it, and leaves isBusy as it was.
  virtual void Hide() { Owner().SetActive(false); }

 protected:
  // Has a default body instead of being pure, so a block with nothing to animate need not override
  // it.
  virtual engine::Routine Presentation();

 private:
  engine::Routine Run();
};

// The window that breaks the card experience down by bonus.
class Result2_Detail : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Result2_Detail";
  // The two texts of one line; both stay null until the template wires them.
  struct Row {
    engine::Text* title = nullptr;
    engine::Text* value = nullptr;
  };
  Row kihon, ikusei_ticket, bonus_honnin, bonus_time, bonus_rank, bonus_campaign;
  engine::Color color_title_enable = engine::Color::White();
  engine::Color color_title_disable = engine::Color::White();
  engine::Color color_value_enable = engine::Color::White();
  engine::Color color_value_disable = engine::Color::White();

  // The ticket, honnin and time factors are whole numbers, rank and campaign are fractional. A
  // factor that changes nothing shows a dash: (12345, 1, 2, 0, 1.5, 1.0) gives "12,345", then a
  // dash for 1, "2", a dash for 0, "1.5" and a dash for 1.0.
  void Show(int32_t baseExp, int32_t ticket, int32_t honnin, int32_t bonusTime, float rank,
            float campaign);
  void OnClose();

  // "#,0": thousands separated by commas.
  static std::string Grouped(int64_t value);
  // Three decimals, trailing zeros and then a trailing point removed.
  static std::string Factor(float value);

 private:
  void SetRow(Row& row, bool enabled, const std::string& value);
};

// The window that announces one reward.
class ResultItemGet : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ResultItemGet";
  engine::Image* icon_item = nullptr;
  engine::Text* text_body = nullptr;
  content::SoundClip se_get;
  std::function<void()> onFinish;

  void ShowIntimacyLvUpReward(int32_t rewardId, const std::string& message,
                              std::function<void()> finish);
  void Show(int32_t rewardCode, int32_t rewardId, const std::string& message,
            std::function<void()> finish);
  void OnOk();

 private:
  // The optional keeps "no type given" distinct from a type of 0; of the two public entries only
  // Show is handed a reward code.
  void Open(std::optional<int32_t> rewardType, int32_t rewardId, const std::string& message,
            std::function<void()> finish);
};

// The deck and intimacy block: card experience with its bonus steps, each card's growth,
// the evolutions and the favourite member's intimacy with its rewards.
class Result2_Element_Carddeck : public Result2_Element {
 public:
  ui::ImageNumber* number_get_pt = nullptr;
  engine::GameObject* tx_bonustime = nullptr;
  engine::GameObject* tx_ikusei1 = nullptr;
  engine::GameObject* tx_ikusei2 = nullptr;
  engine::GameObject* tx_ikusei3 = nullptr;
  engine::GameObject* tx_honnin = nullptr;
  engine::GameObject* tx_rankbonus = nullptr;
  engine::GameObject* tx_campaign = nullptr;
  cards::CardDeckResult* cardDeckResult = nullptr;
  std::string evolutionTemplate = "CardEvolution";
  engine::GameObject* intimacyNormal = nullptr;
  engine::Text* intimacyNormal_Desc = nullptr;
  engine::Text* intimacyNormal_Point = nullptr;
  engine::GameObject* intimacyBonus = nullptr;
  engine::GameObject* intimacyBonus_Honnin = nullptr;
  engine::GameObject* intimacyBonus_Birthday = nullptr;
  engine::GameObject* intimacyBonus_Campaign = nullptr;
  engine::Text* intimacyBonus_Point = nullptr;
  // Starts as a copy of the window's own constant, so one instance can name another template
  // without affecting the rest.
  std::string rewardTemplate = ResultItemGet::kTemplate;
  std::size_t intimacyRewardIndex = 0;
  engine::Button* btn_detail = nullptr;
  std::string detailTemplate = Result2_Detail::kTemplate;

  // Shared and const like the match record, so holding the list keeps it alive while the coroutine
  // walks through it.
  std::shared_ptr<const app::cardLevelUpInfoList> levelUpInfoList;
  std::size_t index_ = 0;
  int32_t dispExpCard = 0;
  int32_t getExpCard = 0;
  // From here to cardExpUpCampaignFactor the fields match the parameters of Result2_Detail::Show
  // in order and type; keep both in step when a bonus is added.
  int32_t baseExpPt = 0;
  int32_t bonusMulitipliler_Ticket = 0;
  int32_t bonusMulitipliler_Honnin = 0;
  int32_t bonusMulitipliler_BonusTime = 0;
  float bonusMulitipliler_PlayerRank = 0.0f;
  float cardExpUpCampaignFactor = 0.0f;
  std::shared_ptr<const match::GameResult> result_;
  bool detailEnabled = false;
  // The number shown after each bonus step (checks).
  std::vector<int32_t> shownSteps;

  void Init(std::shared_ptr<const match::GameResult> record) override;
  void OnDetail();
  void EnableDetailBtn(bool on);

 protected:
  engine::Routine Presentation() override;

 private:
  void HideCaptions();
  void ShowExp(int32_t value);
  // Returns a Routine, so Presentation can await the steps one after another, passing one of the
  // tx_ captions each time.
  engine::Routine BonusStep(engine::GameObject* caption);
  bool waiting_ = false;
};

// The club block: club experience, club coins and contribution with their marks.
class Result2_Element_Club : public Result2_Element {
 public:
  // One shape serves the experience, coin and contribution lines, so code that handles the marks
  // can take a Line and need not know which of the three it is.
  struct Line {
    engine::Text* value = nullptr;
    engine::GameObject* gbt_red = nullptr;
    ui::ImageNumber* gbt_red_num = nullptr;
    engine::GameObject* gbt_gold = nullptr;
    ui::ImageNumber* gbt_gold_num = nullptr;
    engine::GameObject* heart_x2 = nullptr;
    engine::GameObject* heart_x3 = nullptr;
    engine::GameObject* ichioshi = nullptr;
  };
  engine::Text* text_name = nullptr;
  Line getClubExp, getClubMile, getContributionPt;

  void Init(std::shared_ptr<const match::GameResult> record) override;

 protected:
  engine::Routine Presentation() override;
};

// One favourite-member event with its ranking count.
class Result2_Element_OshimenItem : public engine::Component {
 public:
  engine::Text* text_event_title = nullptr;
  engine::Text* text_getpt_value = nullptr;
  engine::Text* text_totalpt_value = nullptr;
  engine::Text* text_ranking_value = nullptr;
  engine::GameObject* fx_rankup = nullptr;
  ui::ImageNumber* fx_rankup_num = nullptr;
  ui::ImageNumber* fx_rankup_num_sdw = nullptr;
  engine::GameObject* gbt_red = nullptr;
  engine::GameObject* gbt_gold = nullptr;
  ui::ImageNumber* gbt_red_num = nullptr;
  ui::ImageNumber* gbt_gold_num = nullptr;
  engine::GameObject* icon_bonus_heart_x2 = nullptr;
  engine::GameObject* icon_bonus_heart_x3 = nullptr;
  engine::GameObject* icon_bonus_ichioshi = nullptr;
  // The state of the ranking count lives in members because DrawRanking takes no argument; as
  // floats they can advance by a fraction of a place.
  float rank_cur = 0.0f;
  float rank_next = 0.0f;
  float rank_add = 0.0f;
  // This class derives from Component, not from Result2_Element, so it carries its own busy flag
  // and StartShow.
  bool isBusy = false;
  // Held by value, so the row keeps its own copy of the event and does not depend on the reference
  // given to Init.
  match::GameResult::OshimenEvent evt;

  void Init(const match::GameResult::OshimenEvent& event, int32_t goldenTimeFactor);
  void StartShow();

 private:
  engine::Routine Presentation();
  void DrawRanking();
};

// The favourite-member event block.
class Result2_Element_Oshimen : public Result2_Element {
 public:
  // Can hold more rows than there are events; rowCount_ tells how many are in use.
  std::vector<Result2_Element_OshimenItem*> mid_list;

  void Init(std::shared_ptr<const match::GameResult> record) override;

 protected:
  engine::Routine Presentation() override;

 private:
  std::size_t rowCount_ = 0;  // rows that have an event
};

// The second screen after a match: the deck's growth, the club result and the member events,
// one block after the other; OK ends it (showing "next" when the grand prix follows).
class Result2 : public ui::AbstractPopup {
 public:
  static constexpr const char* kTemplate = "Result2";

  std::string carddeckTemplate = "Result2_Element_Carddeck";
  std::string clubTemplate = "Result2_Element_Club";
  std::string oshimenTemplate = "Result2_Element_Oshimen";
  // Weak references do not keep the blocks alive, so check that one still resolves before using
  // it.
  engine::WeakRef<Result2_Element_Carddeck> element_carddeck;
  engine::WeakRef<Result2_Element_Club> element_club;
  engine::WeakRef<Result2_Element_Oshimen> element_oshimen;
  engine::ScrollRect* scroll_view = nullptr;
  engine::GameObject* content = nullptr;
  engine::Button* btn_ok = nullptr;
  std::string sprite_btn_next = "result/btn_next";
  content::SoundClip se_panel_in;
  std::shared_ptr<const match::GameResult> result;
  std::function<void()> onFinish;
  bool finished = false;
  bool forceLockScroll = false;
  bool hasGrandPrix = false;

  void Show(std::shared_ptr<const match::GameResult> record, std::function<void()> finish);
  void OnOK();
  // Only deactivates the screen; it neither sets finished nor runs onFinish.
  void Hide() { Owner().SetActive(false); }

 protected:
  void Update() override;

 private:
  // Block is deduced from the slot, so MakeBlock(element_club, clubTemplate) yields a
  // Result2_Element_Club* with no cast at the call.
  template <class Block>
  Block* MakeBlock(engine::WeakRef<Block>& slot, const std::string& templateName);
  engine::Routine Presentation();
  // Takes the base type, so the same wait serves the deck, club and member blocks.
  engine::Routine WaitBlock(Result2_Element* block);
  bool HasClub() const;
};

}  // namespace dobon::match_scene

/*
 * Plays the second result screen: a card deck block, a club block and an event block, each shown
 * only when the match record has something for it. Show builds or reuses the blocks, fills them
 * from the shared record and starts Presentation, which runs them one after another through
 * WaitBlock. A block signals that it is done by clearing isBusy. Inside the deck block, waiting_
 * does the same job for card bars, evolution popups and reward windows, whose callbacks release
 * it. The OK button stays hidden until the whole sequence has ended, and pressing it runs the
 * caller's callback once.
 */
#include "match_scene/result2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/const_language.h"
#include "cards/card_deck_result.h"
#include "cards/card_evolution.h"
#include "content/audio_manager.h"
#include "content/ingame_sound.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "match_scene/result_parts.h"
#include "ui/button_sound.h"
#include "ui/image_number.h"
#include "ui/menu_popup.h"
#include "ui/reward_manager.h"
#include "ui/text_format.h"

namespace dobon::match_scene {
namespace {

using app::ConstLanguage;
using result_parts::SetShown;
using result_parts::SetText;
using ui::FillText;

constexpr int32_t kVoiceIntimacyUp = 16;
// Share of the remaining scroll distance closed per second of frame time: a frame of 1/60 s closes
// about a sixth of what is left.
constexpr float kScrollRate = 10.0f;
// A ranking count is spread over this many frames, one step per frame; short moves finish sooner
// because a step is at least one place.
constexpr float kRankFrames = 30.0f;

// May be null, so each caller tests the result and the sequence goes on without sound.
content::IngameSound* Sound() {
  return content::IngameSound::Instance();
}

// Windows over the result screen go under the popup host without covering its stack.
engine::GameObject* PopupHost() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  return host ? &host->Owner() : nullptr;
}

// Gives null when there is no popup host. Callers must then skip the window and not wait for it,
// because no callback would ever release them.
template <class T>
T* OverScreen(const std::string& templateName) {
  engine::GameObject* host = PopupHost();
  return host ? engine::TemplateRegistry::Instantiate<T>(templateName, host) : nullptr;
}

// Removes the whole object that owns the component, not just the component. Null is accepted, so
// the result of a weak reference can be passed straight in.
void DestroyObject(engine::Component* part) {
  if (part) part->Owner().GetEngine().Destroy(&part->Owner());
}

}  // namespace

// ---------------------------------------------------------------- blocks

void Result2_Element::StartShow() {
  Owner().SetActive(true);
  // Set before the routine starts, so that a routine ending at once is not marked busy again
  // afterwards. If it cannot start, the flag is dropped, or the screen would wait for this block
  // without end.
  isBusy = true;
  if (!StartCoroutine(Run())) isBusy = false;
}

// Wraps the overridable Presentation so that isBusy is cleared however the override returns,
// including by an early co_return.
engine::Routine Result2_Element::Run() {
  co_await Presentation();
  isBusy = false;
}

engine::Routine Result2_Element::Presentation() {
  co_return;
}

// ---------------------------------------------------------------- detail window

std::string Result2_Detail::Grouped(int64_t value) {
  // The sign is removed in unsigned arithmetic because negating the lowest int64_t value as a
  // signed number would overflow.
  const uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three. For 1234567 that
    // is at i = 1 (six left) and i = 4 (three left), giving 1,234,567; the test on i keeps 123
    // from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

// Prints up to three decimals without trailing zeros: 1.5 becomes "1.500" and then "1.5", and 10
// becomes "10.000", "10." and then "10". The decimal point stops the zero stripping, so the zero
// of 10 survives. Infinite and NaN values print as 0.
std::string Result2_Detail::Factor(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", std::isfinite(value) ? value : 0.0f);
  std::string out(text);
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

// A disabled row ignores its value and shows a dash, still followed by the multiplier unit.
void Result2_Detail::SetRow(Row& row, bool enabled, const std::string& value) {
  if (row.title) row.title->SetColor(enabled ? color_title_enable : color_title_disable);
  if (row.value) {
    row.value->SetColor(enabled ? color_value_enable : color_value_disable);
    row.value->SetText((enabled ? value : std::string("-")) +
                       std::string(ConstLanguage::Result2_Unit_Multiplier));
  }
}

void Result2_Detail::Show(int32_t baseExp, int32_t ticket, int32_t honnin, int32_t bonusTime,
                          float rank, float campaign) {
  if (kihon.title) kihon.title->SetColor(color_title_enable);
  if (kihon.value) {
    kihon.value->SetColor(color_value_enable);
    kihon.value->SetText(Grouped(baseExp));
  }
  // The limits differ by row: a ticket factor of 1 is shown as a dash, while a honnin or bonus
  // time factor of 1 already lights its row. The two float factors must be above 1.
  SetRow(ikusei_ticket, ticket > 1, Grouped(ticket));
  SetRow(bonus_honnin, honnin > 0, Grouped(honnin));
  SetRow(bonus_time, bonusTime > 0, Grouped(bonusTime));
  SetRow(bonus_rank, rank > 1.0f, Factor(rank));
  SetRow(bonus_campaign, campaign > 1.0f, Factor(campaign));
  Owner().SetActive(true);
}

void Result2_Detail::OnClose() {
  ui::PlayButtonSE();
  DestroyObject(this);
}

// ---------------------------------------------------------------- reward window

void ResultItemGet::ShowIntimacyLvUpReward(int32_t rewardId, const std::string& message,
                                           std::function<void()> finish) {
  // The reward type is fixed here, so this path goes straight to Open and skips the code table in
  // Show.
  Open(static_cast<int32_t>(ui::RewardType::reward_shinmitudo), rewardId, message,
       std::move(finish));
}

void ResultItemGet::Show(int32_t rewardCode, int32_t rewardId, const std::string& message,
                         std::function<void()> finish) {
  // Stays empty for a code without a case, such as 5 or 7. Open then hides the icon but still
  // shows the message, so the player can close the window and the callback still runs.
  std::optional<int32_t> type;
  switch (rewardCode) {
    case 1:
      type = 10;
      break;
    case 2:
      type = 20;
      break;
    case 3:
      type = 70;
      break;
    case 4:
      type = 71;
      break;
    case 6:
      type = 40;
      break;
    case 8:
      type = 50;
      // This code replaces the id passed by the caller.
      rewardId = 1;
      break;
    case 9:
      type = 60;
      break;
    case 10:
      type = 10000;
      break;
    default:
      break;
  }
  Open(type, rewardId, message, std::move(finish));
}

void ResultItemGet::Open(std::optional<int32_t> rewardType, int32_t rewardId,
                         const std::string& message, std::function<void()> finish) {
  onFinish = std::move(finish);
  ui::RewardManager* rewards = ui::RewardManager::Instance();
  if (rewardType && rewards && icon_item) {
    rewards->SetReward(*rewardType, 1, rewardId, icon_item, "", nullptr);
  } else {
    SetShown(icon_item, false);
  }
  SetText(text_body, message);
  se_get.Play();
  Owner().SetActive(true);
}

void ResultItemGet::OnOk() {
  ui::PlayButtonSE();
  // The callback is a member of the window, so it is moved to a local before the window is
  // destroyed and is called from there.
  auto done = std::move(onFinish);
  DestroyObject(this);
  if (done) done();
}

// ---------------------------------------------------------------- deck block

void Result2_Element_Carddeck::Init(std::shared_ptr<const match::GameResult> record) {
  // Holding the record keeps it alive for Presentation, which reads it across many frames. With a
  // null record Init stops here, and Presentation returns at once.
  result_ = std::move(record);
  if (!result_) return;
  const match::GameResult& r = *result_;
  getExpCard = r.getTotalCardExp;
  baseExpPt = r.getCardExp;
  dispExpCard = r.getCardExp;
  bonusMulitipliler_Ticket = r.cardTicketFactor;
  bonusMulitipliler_Honnin = r.honninBonusFactor;
  bonusMulitipliler_BonusTime = r.timeBonusFactor;
  bonusMulitipliler_PlayerRank = r.playerRankBonusFactor;
  cardExpUpCampaignFactor = r.cardExpUpCampaignFactor;
  // A separate copy of the record's list, shared with the deck view; Presentation later walks the
  // same copy to find the evolutions.
  levelUpInfoList = std::make_shared<app::cardLevelUpInfoList>(r.cardLevelUpInfoList);
  if (levelUpInfoList->size() > 0 && cardDeckResult) cardDeckResult->SetData(levelUpInfoList);
  HideCaptions();
  EnableDetailBtn(false);
  ShowExp(dispExpCard);
  shownSteps.clear();
  // An unchanged level uses the text with one number; a changed level uses the text that takes
  // both the old and the new one.
  if (r.beforeIntimacyLv == r.afterIntimacyLv) {
    SetText(intimacyNormal_Desc,
            FillText(ConstLanguage::Result2_Element_Carddeck_intimacyNormal_DescB,
                     {std::to_string(r.afterIntimacyLv)}));
  } else {
    SetText(intimacyNormal_Desc,
            FillText(ConstLanguage::Result2_Element_Carddeck_intimacyNormal_DescA,
                     {std::to_string(r.beforeIntimacyLv), std::to_string(r.afterIntimacyLv)}));
  }
  SetText(intimacyNormal_Point, "+" + std::to_string(r.getIntimacyExp) + " Exp");
  const bool bonus = r.getBonusIntimacyExp > 0;
  SetShown(intimacyBonus, bonus);
  if (bonus) {
    SetShown(intimacyBonus_Honnin, r.isDispHonninIconByIntimacy);
    SetShown(intimacyBonus_Birthday, r.isDispBirthdayIconByIntimacy);
    SetShown(intimacyBonus_Campaign, r.isDispCampaignIconByIntimacy);
    SetText(intimacyBonus_Point, "+" + std::to_string(r.getBonusIntimacyExp) + " Exp");
  }
  index_ = 0;
  intimacyRewardIndex = 0;
  // The block stays inactive until StartShow turns it on when its place in the sequence comes.
  Owner().SetActive(false);
}

void Result2_Element_Carddeck::HideCaptions() {
  for (engine::GameObject* caption :
       {tx_bonustime, tx_ikusei1, tx_ikusei2, tx_ikusei3, tx_honnin, tx_rankbonus, tx_campaign})
    SetShown(caption, false);
}

// Stores the value as well as drawing it, because the next bonus step multiplies dispExpCard.
void Result2_Element_Carddeck::ShowExp(int32_t value) {
  dispExpCard = value;
  if (number_get_pt) number_get_pt->set_value(value);
}

// The flag is kept beside the button state because OnDetail tests it too, and so works even
// without a button.
void Result2_Element_Carddeck::EnableDetailBtn(bool on) {
  detailEnabled = on;
  if (btn_detail) btn_detail->SetInteractable(on);
}

// Clears the previous caption first, so one bonus is named at a time. The caption appears 0.1 s
// before the caller changes the number.
engine::Routine Result2_Element_Carddeck::BonusStep(engine::GameObject* caption) {
  HideCaptions();
  if (content::IngameSound* sound = Sound()) sound->PlayBonus();
  SetShown(caption, true);
  co_await engine::WaitForSeconds(0.1);
}

// Multiplies the shown exp one bonus at a time, skipping factors that change nothing. With base
// 100, bonus time 2, ticket 3, honnin 1 and rank 1.5 the number goes 100, 200, 600, 900 and then
// to the recorded total. Card bars, evolutions and intimacy rewards follow, each waiting for the
// one before.
engine::Routine Result2_Element_Carddeck::Presentation() {
  if (!result_) co_return;
  HideCaptions();
  ShowExp(baseExpPt);
  shownSteps.push_back(dispExpCard);
  co_await engine::WaitForSeconds(0.6);
  if (bonusMulitipliler_BonusTime >= 2) {
    co_await BonusStep(tx_bonustime);
    ShowExp(dispExpCard * bonusMulitipliler_BonusTime);
    shownSteps.push_back(dispExpCard);
    co_await engine::WaitForSeconds(0.4);
  }
  if (bonusMulitipliler_Ticket > 1) {
    // Captions exist for the factors 2, 3 and 10; another factor passes null.
    co_await BonusStep(bonusMulitipliler_Ticket == 2    ? tx_ikusei1
                       : bonusMulitipliler_Ticket == 3  ? tx_ikusei2
                       : bonusMulitipliler_Ticket == 10 ? tx_ikusei3
                                                        : nullptr);
    ShowExp(dispExpCard * bonusMulitipliler_Ticket);
    shownSteps.push_back(dispExpCard);
    co_await engine::WaitForSeconds(0.4);
  }
  if (bonusMulitipliler_Honnin > 1) {
    co_await BonusStep(tx_honnin);
    ShowExp(dispExpCard * bonusMulitipliler_Honnin);
    shownSteps.push_back(dispExpCard);
    co_await engine::WaitForSeconds(0.4);
  }
  if (bonusMulitipliler_PlayerRank > 1.0f) {
    co_await BonusStep(tx_rankbonus);
    // The cast drops the fraction: 75 at a rank factor of 1.5 shows 112, not 112.5.
    ShowExp(static_cast<int32_t>(bonusMulitipliler_PlayerRank * static_cast<float>(dispExpCard)));
    shownSteps.push_back(dispExpCard);
    co_await engine::WaitForSeconds(0.4);
  }
  // The campaign has a caption but no multiplication of its own; its effect shows up in the total
  // set next.
  if (cardExpUpCampaignFactor > 1.0f) co_await BonusStep(tx_campaign);
  // The recorded total replaces the running product, so rounding in the steps above cannot leave a
  // wrong final number.
  ShowExp(getExpCard);
  shownSteps.push_back(dispExpCard);
  co_await engine::WaitForSeconds(0.4);
  HideCaptions();

  // Every card's bar runs; the block goes on once the deck says all have finished.
  if (cardDeckResult) {
    if (content::IngameSound* sound = Sound()) sound->PlayCountUp(0.0);
    // Must be set before ExpUp: if the callback ran inside that call, setting it afterwards would
    // undo the release and the routine would hang.
    waiting_ = true;
    // The callback may outlive the block, so it holds a weak reference. The counting sound is
    // stopped even when the block is gone.
    engine::WeakRef<Result2_Element_Carddeck> self(this);
    cardDeckResult->ExpUp([self] {
      if (content::IngameSound* sound = Sound()) sound->StopCountUp();
      if (Result2_Element_Carddeck* block = self.Get()) block->waiting_ = false;
    });
    co_await engine::WaitWhile([this] { return waiting_; });
  }
  co_await engine::WaitForSeconds(0.4);

  // The evolutions, one at a time in list order.
  for (index_ = 0; levelUpInfoList && index_ < levelUpInfoList->size(); ++index_) {
    auto record = levelUpInfoList->At(static_cast<std::ptrdiff_t>(index_));
    // Cards that levelled up without evolving have no popup.
    if (!record || !record->evolveCardInfo) continue;
    auto* popup = OverScreen<cards::CardEvolution>(evolutionTemplate);
    if (!popup) continue;
    waiting_ = true;
    engine::WeakRef<Result2_Element_Carddeck> self(this);
    engine::WeakRef<cards::CardEvolution> shown(popup);
    popup->Show(record->cardId, record->evolveCardInfo->cardId, [self, shown, record] {
      Result2_Element_Carddeck* block = self.Get();
      // The deck view is told of the evolution before the popup is destroyed, and the wait is
      // released last, so the next popup is not opened earlier.
      if (block && block->cardDeckResult) block->cardDeckResult->Evolution(*record);
      DestroyObject(shown.Get());
      if (block) block->waiting_ = false;
    });
    co_await engine::WaitWhile([this] { return waiting_; });
  }

  const match::GameResult& r = *result_;
  // The voice depends on the level change alone, so it plays even when the reward list is empty.
  if (r.beforeIntimacyLv != r.afterIntimacyLv) {
    if (content::IngameSound* sound = Sound()) sound->PlayVoice(kVoiceIntimacyUp);
  }
  // One window at a time: the next opens only after OK on the current one has cleared waiting_.
  for (intimacyRewardIndex = 0; intimacyRewardIndex < r.intimacyLvUpRewardList.size();
       ++intimacyRewardIndex) {
    const auto& reward = r.intimacyLvUpRewardList[intimacyRewardIndex];
    auto* window = OverScreen<ResultItemGet>(rewardTemplate);
    if (!window) continue;
    waiting_ = true;
    engine::WeakRef<Result2_Element_Carddeck> self(this);
    window->ShowIntimacyLvUpReward(reward.rewardType, reward.rewardMessage, [self] {
      if (Result2_Element_Carddeck* block = self.Get()) block->waiting_ = false;
    });
    co_await engine::WaitWhile([this] { return waiting_; });
  }
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->StopSE();
}

void Result2_Element_Carddeck::OnDetail() {
  // Stays closed until the screen's sequence enables it at the end. The window gets the base exp
  // and the separate factors, not the multiplied number on show.
  if (!detailEnabled) return;
  ui::PlayButtonSE();
  if (auto* detail = OverScreen<Result2_Detail>(detailTemplate)) {
    detail->Show(baseExpPt, bonusMulitipliler_Ticket, bonusMulitipliler_Honnin,
                 bonusMulitipliler_BonusTime, bonusMulitipliler_PlayerRank,
                 cardExpUpCampaignFactor);
  }
}

// ---------------------------------------------------------------- club block

namespace {

void FillClubLine(Result2_Element_Club::Line& line, int32_t value, int32_t goldenTime,
                  const match::GameResult::ClubResultInfo& club) {
  SetText(line.value, std::to_string(value));
  // 10 and above is gold, 1 to 9 is red, and 0 or less shows neither, so the two marks never
  // appear together.
  const bool gold = goldenTime >= 10;
  const bool red = goldenTime >= 1 && goldenTime <= 9;
  SetShown(line.gbt_gold, gold);
  SetShown(line.gbt_red, red);
  if (line.gbt_gold_num) line.gbt_gold_num->set_value(goldenTime);
  if (line.gbt_red_num) line.gbt_red_num->set_value(goldenTime);
  SetShown(line.heart_x2, club.heartBoostIcon == 2);
  SetShown(line.heart_x3, club.heartBoostIcon == 3);
  SetShown(line.ichioshi, club.isDispIchioshiIcon);
}

}  // namespace

void Result2_Element_Club::Init(std::shared_ptr<const match::GameResult> record) {
  // Hidden before the checks, so a block reused for a record without club data does not stay
  // visible.
  Owner().SetActive(false);
  if (!record || !record->clubResultInfo) return;
  const auto& club = *record->clubResultInfo;
  SetText(text_name, club.clubName);
  // The three lines differ only in their value; the golden time factor and the club's marks are
  // the same for all of them.
  FillClubLine(getClubExp, club.clubRankExp, record->goldenTimeBonusFactor, club);
  FillClubLine(getClubMile, club.clubCoin, record->goldenTimeBonusFactor, club);
  FillClubLine(getContributionPt, club.contributionPt, record->goldenTimeBonusFactor, club);
}

// Nothing is animated here: Init has already written the numbers, and the pause gives time to read
// them.
engine::Routine Result2_Element_Club::Presentation() {
  co_await engine::WaitForSeconds(0.6);
}

// ---------------------------------------------------------------- member events

void Result2_Element_OshimenItem::Init(const match::GameResult::OshimenEvent& event,
                                       int32_t goldenTimeFactor) {
  evt = event;
  SetText(text_event_title, event.oshimenEventName);
  SetText(text_getpt_value, std::to_string(event.oshimenGetEventPoint));
  SetText(text_totalpt_value, std::to_string(event.oshimenTotalEventPoint));
  // A previous ranking of 0 is replaced by the new one, so the step becomes 0 and no count is
  // played.
  const int32_t before =
      event.oshimenBeforeRanking != 0 ? event.oshimenBeforeRanking : event.oshimenAfterRanking;
  const int32_t after = event.oshimenAfterRanking;
  rank_cur = static_cast<float>(before);
  rank_next = static_cast<float>(after);
  // Going from 100 to 40 gives -60 / 30 = -2 places a frame for 30 frames. From 12 to 5 the step
  // would be about -0.23, so the limits below make it -1 and the count takes 7 frames. Equal
  // rankings keep a step of 0.
  rank_add = static_cast<float>(after - before) / kRankFrames;
  if (rank_add > 0.0f && rank_add < 1.0f) rank_add = 1.0f;
  if (rank_add < 0.0f && rank_add > -1.0f) rank_add = -1.0f;
  DrawRanking();
  for (ui::ImageNumber* number : {fx_rankup_num, fx_rankup_num_sdw})
    if (number) number->set_value(after - before);
  SetShown(fx_rankup, false);
  // The golden time marks need the event's own flag as well as the factor. The heart marks below
  // appear only when that flag is off, so the two kinds never show together.
  const bool red = event.isDispGBTIcon && goldenTimeFactor >= 1 && goldenTimeFactor <= 9;
  const bool gold = event.isDispGBTIcon && goldenTimeFactor >= 10;
  SetShown(gbt_red, red);
  SetShown(gbt_gold, gold);
  if (gbt_red_num) gbt_red_num->set_value(goldenTimeFactor);
  if (gbt_gold_num) gbt_gold_num->set_value(goldenTimeFactor);
  SetShown(icon_bonus_heart_x2, !event.isDispGBTIcon && event.heartBoostIcon == 2);
  SetShown(icon_bonus_heart_x3, !event.isDispGBTIcon && event.heartBoostIcon == 3);
  SetShown(icon_bonus_ichioshi, event.isDispIchioshiIcon);
}

void Result2_Element_OshimenItem::DrawRanking() {
  SetText(text_ranking_value,
          result_parts::Whole(rank_cur) + std::string(ConstLanguage::Result2_Unit_Ranking));
}

// Runs Presentation without a wrapper, so that routine has to clear isBusy itself on its last
// line. An early return added there would leave the parent block waiting.
void Result2_Element_OshimenItem::StartShow() {
  Owner().SetActive(true);
  isBusy = true;
  if (!StartCoroutine(Presentation())) isBusy = false;
}

engine::Routine Result2_Element_OshimenItem::Presentation() {
  co_await engine::WaitForSeconds(0.6);
  if (rank_add != 0.0f) {
    if (content::IngameSound* sound = Sound()) sound->PlayCountUp(0.0);
    // The exact float comparison ends because the limit below sets rank_cur to rank_next once a
    // step passes it. With a step of -1.5 the value may be fractional on the way.
    while (rank_cur != rank_next) {
      co_await engine::NextFrame();
      rank_cur += rank_add;
      if ((rank_add > 0.0f && rank_cur > rank_next) || (rank_add < 0.0f && rank_cur < rank_next))
        rank_cur = rank_next;
      DrawRanking();
    }
    if (content::IngameSound* sound = Sound()) sound->StopCountUp();
    // A smaller ranking number is better, so a negative step is a climb: it gets the sound, the
    // effect and a longer pause. A drop gets only a short pause.
    if (rank_add < 0.0f) {
      if (content::IngameSound* sound = Sound()) sound->PlayLevelup();
      SetShown(fx_rankup, true);
      co_await engine::WaitForSeconds(1.0);
    } else {
      co_await engine::WaitForSeconds(0.5);
    }
  }
  isBusy = false;
}

void Result2_Element_Oshimen::Init(std::shared_ptr<const match::GameResult> record) {
  Owner().SetActive(false);
  const std::size_t events = record ? record->oshimenEventList.size() : 0;
  // Rows and events are matched by index. With 3 events and 5 rows the last two rows stay hidden;
  // events beyond the number of rows are not shown. A null record counts as no events.
  for (std::size_t k = 0; k < mid_list.size(); ++k) {
    Result2_Element_OshimenItem* row = mid_list[k];
    if (!row) continue;
    if (k < events) {
      row->Init(record->oshimenEventList[k], record->goldenTimeBonusFactor);
    }
    row->Owner().SetActive(false);
    // Clears what an earlier showing may have left, since Presentation waits on this flag.
    row->isBusy = false;
  }
  rowCount_ = std::min(events, mid_list.size());
}

// All rows in use start together, and the block ends when the slowest has finished.
engine::Routine Result2_Element_Oshimen::Presentation() {
  for (std::size_t k = 0; k < rowCount_; ++k)
    if (mid_list[k]) mid_list[k]->StartShow();
  co_await engine::WaitForSeconds(0.6);
  co_await engine::WaitWhile([this] {
    for (std::size_t k = 0; k < rowCount_; ++k)
      if (mid_list[k] && mid_list[k]->isBusy) return true;
    return false;
  });
}

// ---------------------------------------------------------------- the screen

template <class Block>
Block* Result2::MakeBlock(engine::WeakRef<Block>& slot, const std::string& templateName) {
  // A block that is still alive is reused and filled again by its Init; one that was destroyed
  // leaves the weak reference empty and is made anew. The result can be null, so callers test it.
  if (Block* live = slot.Get()) return live;
  engine::GameObject* parent = content ? content : &Owner();
  Block* block = engine::TemplateRegistry::Instantiate<Block>(templateName, parent);
  slot = block;
  return block;
}

// Club rank exp decides alone: with 0 there, club coins or contribution points do not bring up the
// block.
bool Result2::HasClub() const {
  return result && result->clubResultInfo && result->clubResultInfo->clubRankExp > 0;
}

void Result2::Show(std::shared_ptr<const match::GameResult> record, std::function<void()> finish) {
  onFinish = std::move(finish);
  result = std::move(record);
  if (!result) {
    Hide();
    // Set before the callback runs, so a later OK press does nothing.
    finished = true;
    if (auto done = std::move(onFinish)) done();
    return;
  }
  if (!result->cardLevelUpInfoList.empty()) {
    if (auto* deck = MakeBlock(element_carddeck, carddeckTemplate)) deck->Init(result);
  }
  // Blocks from an earlier Show may still be visible, and this record may have no data to refill
  // them, so both are hidden first.
  if (Result2_Element_Club* club = element_club.Get()) club->Hide();
  if (Result2_Element_Oshimen* events = element_oshimen.Get()) events->Hide();
  hasGrandPrix = result->GrandPrixEvent() != nullptr;
  if (HasClub()) {
    if (auto* club = MakeBlock(element_club, clubTemplate)) club->Init(result);
  }
  if (!result->oshimenEventList.empty()) {
    if (auto* events = MakeBlock(element_oshimen, oshimenTemplate)) events->Init(result);
  }
  if (hasGrandPrix && btn_ok) {
    if (auto* image = btn_ok->Owner().GetComponent<engine::Image>())
      image->SetSprite(sprite_btn_next);
  }
  // Hidden until Presentation ends, so the player cannot leave in the middle of the sequence.
  SetShown(btn_ok, false);
  finished = false;
  Owner().SetActive(true);
  StartCoroutine(Presentation());
}

// Starts a block and waits until it is no longer busy. The weak reference also ends the wait if
// the block is destroyed meanwhile. A null block returns at once.
engine::Routine Result2::WaitBlock(Result2_Element* block) {
  if (!block) co_return;
  block->StartShow();
  engine::WeakRef<Result2_Element> live(block);
  std::function<bool()> busy = [live] {
    Result2_Element* b = live.Get();
    return b && b->isBusy;
  };
  co_await engine::WaitWhile(busy);
}

engine::Routine Result2::Presentation() {
  // While this is set, Update pulls the scroll position towards 0 every frame; it is released at
  // the end, when the player may scroll freely.
  forceLockScroll = true;
  if (Result2_Element_Carddeck* deck = element_carddeck.Get()) co_await WaitBlock(deck);
  // Tested again because a block kept from an earlier record can still exist although this record
  // has no club data.
  if (HasClub()) {
    if (Result2_Element_Club* club = element_club.Get()) {
      se_panel_in.Play();
      co_await WaitBlock(club);
    }
  }
  if (!result->oshimenEventList.empty()) {
    if (Result2_Element_Oshimen* events = element_oshimen.Get()) {
      se_panel_in.Play();
      co_await WaitBlock(events);
    }
  }
  if (Result2_Element_Carddeck* deck = element_carddeck.Get()) deck->EnableDetailBtn(true);
  SetShown(btn_ok, true);
  forceLockScroll = false;
}

void Result2::Update() {
  if (!forceLockScroll || !scroll_view) return;
  const float dt = static_cast<float>(Owner().GetEngine().GetClock().DeltaTime());
  const float at = scroll_view->VerticalNormalizedPosition();
  // Moves a share of the distance to 0 in proportion to frame time. The share is capped at 1, so a
  // frame longer than 0.1 s lands on 0 instead of overshooting.
  scroll_view->SetVerticalNormalizedPosition(at + (0.0f - at) * std::min(dt * kScrollRate, 1.0f));
}

void Result2::OnOK() {
  // A second press is ignored, so the callback runs once. The screen does not hide itself here.
  if (finished) return;
  finished = true;
  ui::PlayButtonSE();
  if (auto done = std::move(onFinish)) done();
}

}  // namespace dobon::match_scene

/*
 * Fills and plays the grand-prix result screen. Show writes the static texts at once and starts
 * the Sequence coroutine, which plays the ranking gain, the win streak and then each class step in
 * list order. SetGauge loads a step into the three exp fields, Sequence advances them and
 * DrawGauge paints them, while SetRewards builds the rows that Sequence later marks complete. The
 * OK button stays hidden until Sequence ends, and Finish hands control back through the callback.
 */
#include "match_scene/result_gp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/const_language.h"
#include "content/audio_manager.h"
#include "content/ingame_sound.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "match_scene/result_parts.h"
#include "ui/button_sound.h"
#include "ui/image_number.h"
#include "ui/text_format.h"

namespace dobon::match_scene {
namespace {

using app::ConstLanguage;
using result_parts::SetShown;
using result_parts::SetText;

// Frames needed to count an empty gauge to full; the time this takes therefore follows the frame
// rate.
constexpr float kCountFrames = 30.0f;

// May return null, so callers test the result each time and the screen also runs without sound.
content::IngameSound* Sound() {
  return content::IngameSound::Instance();
}

void ShowSprite(engine::Image* image, const std::string& sprite) {
  if (image) image->SetSprite(sprite);
}

}  // namespace

// ---------------------------------------------------------------- class badge

std::size_t Result_gp_classup::BadgeIndex(int32_t classType) {
  // Classes 2 to 7 map to their number minus 2, while class 1 takes the last entry, 6. An unknown
  // class falls back to entry 0, so the result always fits the seven-entry sprite arrays.
  switch (classType) {
    case 1:
      return 6;
    case 2:
      return 0;
    case 3:
      return 1;
    case 4:
      return 2;
    case 5:
      return 3;
    case 6:
      return 4;
    case 7:
      return 5;
    default:
      return 0;
  }
}

// Classes share effects in groups: 2 to 4 use entry 1, 5 to 7 use entry 2, and class 1 or an
// unknown one uses entry 0. Class 5, for example, pairs badge 3 with effect 2.
std::size_t Result_gp_classup::EffectIndex(int32_t classType) {
  switch (classType) {
    case 2:
    case 3:
    case 4:
      return 1;
    case 5:
    case 6:
    case 7:
      return 2;
    default:
      return 0;
  }
}

void Result_gp_classup::ShowClass(int32_t classType) {
  const std::size_t badge = BadgeIndex(classType);
  ShowSprite(icon_class, sprite_class[badge]);
  ShowSprite(icon_class_tx, sprite_class_tx[badge]);
  // The lettering's effect image reuses the lettering sprite; sprite_class_ef serves icon_class_ef
  // alone.
  ShowSprite(icon_class_tx_ef, sprite_class_tx[badge]);
  ShowSprite(icon_class_ef, sprite_class_ef[EffectIndex(classType)]);
}

void Result_gp_classup::Init(int32_t classType) {
  currentClass = classType;
  // Clears a trigger that has not been consumed yet, so an earlier class-up cannot start on the
  // badge being set here.
  if (animator) animator->ResetTrigger("classup");
  ShowClass(classType);
}

void Result_gp_classup::DoClassup(int32_t next) {
  // Stored before the trigger is set, because DoChangeImage takes no argument and reads the class
  // from here when the animation reaches it.
  nextClass = next;
  // Without the animation the picture changes at once.
  if (animator) {
    animator->SetTrigger("classup");
  } else {
    DoChangeImage();
  }
}

void Result_gp_classup::DoChangeImage() {
  currentClass = nextClass;
  ShowClass(nextClass);
}

// ---------------------------------------------------------------- reward row

void Result_gp_reward::Init(const match::GameResult::GpReward& reward) {
  SetText(text_ammount, std::to_string(reward.rewardCnt));
  // Hidden again here because ShowComplete only ever switches it on.
  SetShown(fx_complete, false);
  Owner().SetActive(true);
}

void Result_gp_reward::ShowComplete() {
  SetShown(fx_complete, true);
}

// ---------------------------------------------------------------- the screen

void Result_gp::Show(std::shared_ptr<const match::GameResult> record,
                     std::function<void()> finish) {
  // Stored before the early exit below, since Finish runs whatever callback is held here.
  onFinish = std::move(finish);
  result = std::move(record);
  SetShown(fx_rankup, false);
  SetShown(fx_rensho, false);
  SetShown(fx_classup, false);
  SetShown(buttonOk, false);
  isFinished = false;
  const match::GameResult::BasicEvent* event = result ? result->GrandPrixEvent() : nullptr;
  // A grand prix needs a class step to show; without one there is nothing to fill.
  if (!event || result->gpClassUpList.empty()) {
    // Hidden before Finish, so the screen is already gone when the callback opens whatever comes
    // next.
    Owner().SetActive(false);
    Finish();
    return;
  }
  const match::GameResult& r = *result;
  const auto& first = r.gpClassUpList.front();
  SetText(eventTitle, event->basicEventName);
  char power[32];
  // A total that is infinite or not a number prints as 0.0, and snprintf cuts the text to the
  // buffer's size.
  std::snprintf(power, sizeof power, "%.1f",
                std::isfinite(r.totalGpTokkou) ? static_cast<double>(r.totalGpTokkou) : 0.0);
  SetText(textTotalGpTokkou, power);
  if (result_gp_classup) result_gp_classup->Init(static_cast<int32_t>(first.classType));
  SetGauge(first);

  // A ranking of 0 or less before the match counts as none: the later ranking is used for both, so
  // before 0 and after 120 gives a gain of 0 and no rank-up effect.
  rankingBefore =
      event->basicBeforeRanking > 0 ? event->basicBeforeRanking : event->basicAfterRanking;
  rankingCurrent = rankingBefore;
  rankingAfter = event->basicAfterRanking;
  SetText(text_ranking,
          std::to_string(rankingAfter) + std::string(ConstLanguage::Result2_Unit_Ranking));
  SetText(text_shojisu, std::to_string(r.gpItemCnt));
  SetText(text_remaining, r.gpItemRemainMinutes > 0
                              ? ui::FillText(ConstLanguage::Result_gp_RemainTime,
                                             {std::to_string(r.gpItemRemainMinutes)})
                              : std::string("---"));
  SetText(text_get_gp_point, std::to_string(event->basicGetEventPoint));
  SetText(text_rensho_bonus, std::to_string(r.gpRensyoBonus));
  for (ui::ImageNumber* number : {number_fx_rensho, number_fx_rensho_shadow})
    if (number) number->set_value(0);
  SetText(text_total_gp_point, std::to_string(event->basicTotalEventPoint));
  SetRewards(first);
  // Activated after the texts, gauge and rewards are filled, so values of an earlier record are
  // not shown first.
  Owner().SetActive(true);
  StartCoroutine(Sequence());
}

void Result_gp::SetGauge(const match::GameResult::GpClassUp& step) {
  SetShown(fx_classup, false);
  expCurVal = static_cast<float>(step.breforeExp);
  expTgtVal = static_cast<float>(step.afterExp);
  expMaxVal = static_cast<float>(step.maxExp);
  // Class S has no gauge to fill: the values are zeroed and the whole gauge object is hidden.
  if (static_cast<int32_t>(step.classType) == kClassS) {
    expCurVal = expTgtVal = expMaxVal = 0.0f;
    SetShown(obj_exp_base, false);
    return;
  }
  DrawGauge();
  SetShown(obj_exp_base, true);
}

void Result_gp::DrawGauge() {
  // Written as a negation so that a NaN maximum is caught along with zero and negative ones,
  // before the division below.
  if (!(expMaxVal > 0.0f)) {
    if (bar_class_exp) bar_class_exp->SetFillAmount(0.0f);
    SetText(text_class_exp, "- / -");
    return;
  }
  // With 150 of 600 the bar fills to 0.25 and the text reads "150 / 600"; fractions reached while
  // counting are cut off, not rounded.
  if (bar_class_exp) bar_class_exp->SetFillAmount(expCurVal / expMaxVal);
  SetText(text_class_exp, result_parts::Whole(expCurVal) + " / " + result_parts::Whole(expMaxVal));
}

void Result_gp::SetRewards(const match::GameResult::GpClassUp& step) {
  SetShown(text_reward_comment, false);
  // The pointers are dropped before their objects are destroyed, so rewards does not keep rows
  // that are gone.
  rewards.clear();
  if (reward_area) {
    for (engine::GameObject* row : reward_area->Children()) row->GetEngine().Destroy(row);
  }
  if (static_cast<int32_t>(step.classType) == kClassS) {
    SetShown(reward_none, true);
    SetShown(reward_area, false);
    return;
  }
  SetShown(reward_none, false);
  SetShown(reward_area, true);
  SetText(text_reward_title, std::string(ConstLanguage::Result_gp_NextReward));
  if (!reward_area) return;
  for (const auto& reward : step.rewardList) {
    auto* row =
        engine::TemplateRegistry::Instantiate<Result_gp_reward>(rewardTemplate, reward_area);
    // A row that could not be made is skipped, and the remaining rewards are still listed.
    if (!row) continue;
    row->Init(reward);
    rewards.push_back(row);
  }
}

engine::Routine Result_gp::Sequence() {
  co_await engine::WaitForSeconds(0.3);
  // A smaller ranking number is better, so going from 120 to 95 gives 25. A drop gives a negative
  // value and skips the effect.
  const int32_t gained = rankingBefore - rankingAfter;
  if (gained > 0) {
    for (ui::ImageNumber* number : {number_fx_rankup, number_fx_rankup_shadow})
      if (number) number->set_value(gained);
    SetShown(fx_rankup, true);
    if (content::IngameSound* sound = Sound()) sound->PlayLevelup();
    co_await engine::WaitForSeconds(1.0);
  }
  // A single win is not a streak, so the effect needs a count of at least 2.
  if (result->gpRensyoCnt > 1) {
    for (ui::ImageNumber* number : {number_fx_rensho, number_fx_rensho_shadow})
      if (number) number->set_value(result->gpRensyoCnt);
    SetShown(fx_rensho, true);
    if (content::IngameSound* sound = Sound()) sound->PlayLevelup();
    co_await engine::WaitForSeconds(1.0);
  }
  // A reference into the record, used across many suspensions; the result member keeps the record
  // alive and must not be replaced while this routine runs.
  const auto& steps = result->gpClassUpList;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const auto& step = steps[i];
    const bool further = i + 1 < steps.size();
    if (result_gp_classup) result_gp_classup->Init(static_cast<int32_t>(step.classType));
    SetGauge(step);
    // Rows are rebuilt only when another step follows. The last step keeps the rows already on
    // screen: those of the step before it, or those Show made when there is just one step.
    if (further) SetRewards(step);
    if (static_cast<int32_t>(step.classType) == kClassS) continue;
    // A maximum of 600 advances 20 per frame, so 100 to 300 takes 10 frames. The floor of 1 keeps
    // small gauges moving: a maximum of 15 would otherwise advance by 0.5.
    const float stepSize = std::max(expMaxVal / kCountFrames, 1.0f);
    if (content::IngameSound* sound = Sound()) sound->PlayCountUp(0.0);
    while (expCurVal < expTgtVal) {
      co_await engine::NextFrame();
      // Clamped to the target, so the count never overshoots and the full-gauge test below
      // compares against the exact end value.
      expCurVal = std::min(expCurVal + stepSize, expTgtVal);
      DrawGauge();
    }
    if (content::IngameSound* sound = Sound()) sound->StopCountUp();
    // Only a full gauge goes on to the class-up. The first test keeps an empty gauge, where 0 >= 0
    // would hold, from counting as full.
    if (!(expMaxVal > 0.0f) || expCurVal < expMaxVal) continue;
    SetShown(fx_classup, true);
    content::AudioManager* audio = content::AudioManager::Instance();
    if (audio) audio->PlaySE("se_010_05");
    co_await engine::WaitForSeconds(0.2);
    if (further) {
      // The delay is spent only when there is a jingle to play, so a missing clip adds no silent
      // pause.
      if (se_classup.clip) {
        co_await engine::WaitForSeconds(se_classup_delay);
        if (audio) audio->PlayJingle(se_classup.clip, se_classup.volume);
      }
      if (result_gp_classup)
        result_gp_classup->DoClassup(static_cast<int32_t>(steps[i + 1].classType));
      ++classUps;
      // Gives the badge animation time to play; the next pass calls Init, which resets the trigger
      // and sets the picture directly.
      co_await engine::WaitForSeconds(3.0);
    }
    for (Result_gp_reward* row : rewards) {
      if (audio) audio->PlaySE("se_010_03");
      SetText(text_reward_title, std::string(ConstLanguage::Result_gp_ClassUp));
      if (row) row->ShowComplete();
    }
    SetShown(text_reward_comment, true);
    co_await engine::WaitForSeconds(2.0);
  }
  SetShown(buttonOk, true);
}

void Result_gp::OnOK() {
  // A second tap after the screen has finished makes no sound and does not run the callback again.
  if (isFinished) return;
  ui::PlayButtonSE();
  Finish();
}

void Result_gp::OnUseItem() {
  if (!isFinished) ui::PlayButtonSE();
}

void Result_gp::OnMoveToExchange() {
  if (!isFinished) ui::PlayButtonSE();
}

void Result_gp::Finish() {
  isFinished = true;
  // The callback is moved to a local before it runs, so it may call Show and assign a new onFinish
  // without destroying the function being executed. An empty callback is skipped.
  if (auto done = std::move(onFinish)) done();
}

}  // namespace dobon::match_scene

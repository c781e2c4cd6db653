/*
 * Fills the result screen from a match record and plays it as a timed sequence. Show stores the
 * record and the callback, Fill puts every value and row into its starting state, and the Sequence
 * coroutine then reveals the rows, the bonuses, the experience count and at last the next button.
 * Sequence and Update share member_disp_index: the coroutine raises it, and Update slides the rows
 * below it into place. OnNext, or a record that cannot be shown, leads to Finish, which runs the
 * callback. Each row also handles its own friend request.
 */
#include "match_scene/result1.h"

#include <algorithm>
#include <cmath>

#include "app/master_data.h"
#include "app/records/card_records.h"
#include "app/utility.h"
#include "content/ingame_assets.h"
#include "content/ingame_sound.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "engine/weak_ref.h"
#include "items/title_badge.h"
#include "match/game.h"
#include "match/game_result.h"
#include "match/player.h"
#include "match_scene/navigation_view.h"
#include "match_scene/result_parts.h"
#include "net/api/client.h"
#include "ui/button_sound.h"
#include "ui/common_card_base.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::match_scene {
namespace {

using result_parts::SetShown;
using result_parts::SetText;

constexpr int32_t kGuideWin = 4;
constexpr int32_t kGuideLose = 5;
constexpr int32_t kVoiceRankUp = 11;
constexpr float kSlideRate = 10.0f;
constexpr float kCountFrames = 30.0f;

content::IngameSound* Sound() {
  return content::IngameSound::Instance();
}

void PlayBonus() {
  if (content::IngameSound* sound = Sound()) sound->PlayBonus();
}

}  // namespace

// ---------------------------------------------------------------- one row

std::string Result1_member::FinishBadge(int32_t finishFlag) const {
  switch (finishFlag) {
    case 1:
      return sprite_icon_agari;
    case 2:
      return sprite_icon_dobon;
    case 3:
      return sprite_icon_dobon_return;
    case 4:
      return sprite_icon_burst;
    default:
      return {};
  }
}

void Result1_member::Init(const match::Player& player, bool isMyself, int32_t finishFlag,
                          int32_t friendState) {
  seat = player.index;
  userId = player.userId;
  isDuringApplyFriend = false;
  const std::string badge = FinishBadge(finishFlag);
  if (icon_ranking) icon_ranking->SetSprite(badge);
  SetShown(icon_ranking, !badge.empty());
  if (text_name) {
    text_name->SetText(player.playerName);
    engine::Color color = color_name_normal;
    if (player.UserType() == match::Player::USERTYPE::HONNIN) color = color_name_honnin;
    if (player.UserType() == match::Player::USERTYPE::GEININ) color = color_name_geinin;
    text_name->SetColor(color);
  }
  if (icon_face) {
    engine::AssetPtr face;
    if (auto* assets = content::IngameAssets::Instance())
      face = assets->GetIconFace(player.iconId, player.iconLv);
    if (face) icon_face->SetSprite(face);
    // Without a face the image is hidden, so a row filled again does not keep showing the previous
    // player's picture.
    SetShown(icon_face, face != nullptr);
  }
  if (panel) panel->SetColor(isMyself ? color_panel_myself : color_panel_normal);
  std::shared_ptr<app::mstIdolCard> card;
  if (auto list = app::MasterData::Instance().mstIdolCardList)
    card = list->FindByCardId(player.oshiCardId);
  if (instance_card && card) instance_card->SetCardData(card, {}, {}, {});
  SetShown(instance_card, card != nullptr);
  const bool titled = player.syogoId != 0;
  // The badge is created the first time the row needs one and then reused. A player without a
  // title hides it, since the row may still hold one from an earlier Init.
  if (titled && !instance_syogo && node_syogo)
    instance_syogo = app::Utility::Instantiate<items::SyougouBase>(kSyogoTemplate, node_syogo);
  if (instance_syogo && titled) instance_syogo->SetData(player.syogoId, player.syogoCnt);
  SetShown(instance_syogo, titled);
  SetShown(node_syogo, titled);
  SetText(text_score, std::to_string(player.score));
  SetShown(btn_friend_enable, friendState == kFriendEnabled);
  SetShown(btn_friend_disable, friendState == kFriendDisabled);
  SetShown(btn_friend_proc, friendState == kFriendApplied);
}

// Sends a friend request for the row's player. isDuringApplyFriend blocks a second press until the
// reply; on success the disabled button stays, and on failure the enabled one returns.
void Result1_member::OnButtonFriend() {
  if (isDuringApplyFriend) return;
  ui::PlayButtonSE();
  api::Client* client = api::Client::Instance();
  // The reply may come after the row is gone, so the callbacks hold a weak reference and look the
  // row up again when they run.
  engine::WeakRef<Result1_member> self(this);
  const bool queued =
      client && client->ApplyFriend(userId, [self](api::RESULTTYPE outcome,
                                                   const std::shared_ptr<api::Protocol>& protocol) {
        Result1_member* row = self.Get();
        if (!row) return;
        if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
        row->isDuringApplyFriend = false;
        if (outcome == api::RESULTTYPE::SUCCESS) return;
        auto restore = [self](int) {
          if (Result1_member* live = self.Get()) {
            SetShown(live->btn_friend_enable, true);
            SetShown(live->btn_friend_disable, false);
          }
        };
        if (ui::MenuPopup* popup = ui::MenuPopup::Instance())
          popup->ShowAPIErrorDialog(outcome, protocol, restore);
        else
          restore(0);
      });
  if (!queued) return;
  isDuringApplyFriend = true;
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(0.0f);
  SetShown(btn_friend_enable, false);
  SetShown(btn_friend_disable, true);
}

// ---------------------------------------------------------------- the screen

void Result1::Show(std::shared_ptr<const match::GameResult> record, std::function<void()> finish) {
  onFinish = std::move(finish);
  result = std::move(record);
  // Without a usable record the screen is hidden and the callback runs right away, so the caller
  // still moves on. onFinish therefore has to be stored before this point.
  if (!result || !Fill()) {
    Hide();
    Finish();
    return;
  }
  Owner().SetActive(true);
  StartCoroutine(Sequence());
}

bool Result1::Fill() {
  const match::Game& game = match::Game::Instance();
  // Highest score first; the stable sort keeps tied seats in their previous order. Starting from
  // 0, 1, 2, 3 with scores 10, 30, 30, -5, it gives 1, 2, 0, 3.
  std::stable_sort(rankIndexs.begin(), rankIndexs.end(), [&game](int32_t a, int32_t b) {
    return game.players[static_cast<std::size_t>(a)].score >
           game.players[static_cast<std::size_t>(b)].score;
  });
  const auto bySeat = result->BySeat();
  if (!bySeat) return false;
  int32_t best = game.players[static_cast<std::size_t>(rankIndexs[0])].score;
  const match::Player* me = game.MyPlayer();
  isWin = me && me->score == best;
  for (std::size_t row = 0; row < members.size(); ++row) {
    if (!members[row]) continue;
    const int32_t seat = rankIndexs[row];
    const match::Player& player = game.players[static_cast<std::size_t>(seat)];
    // The results are indexed by seat, not by row, so the seat taken from rankIndexs must be used
    // here.
    const match::GameResult::SeatResult& entry = (*bySeat)[static_cast<std::size_t>(seat)];
    members[row]->Init(player, me && me->index == seat, entry.gameIconFlg, entry.friendState);
  }
  result_parts::SetNumbers(number_get_exp, result->getPlayerRankExp, false);
  result_parts::SetNumbers(number_get_coin, result->getCoin, false);

  const auto& ranks = result->playerRankList;
  rank = 0;
  exp_cur = exp_next = exp_max = 0.0f;
  rank_disp_index = 0;
  if (!ranks.empty()) {
    rank = ranks[0].playerRank;
    exp_cur = static_cast<float>(ranks[0].exp);
    exp_max = static_cast<float>(ranks[0].maxExp);
    rank_disp_index = 1;
  }
  // Entry 0 gives the starting bar and entry 1 the value to count to; with a single entry both are
  // equal and nothing is counted.
  exp_next = ranks.size() > 1 ? static_cast<float>(ranks[1].exp) : exp_cur;
  // Gains above 30 are spread over about 30 frames, and smaller ones move by 1 a frame: from 100
  // to 160 the step is 2, from 100 to 110 it is 1 and takes 10 frames.
  exp_add = std::max((exp_next - exp_cur) / kCountFrames, 1.0f);
  DrawBar();

  SetShown(fx_rankup, false);
  SetShown(btn_next, false);
  for (engine::GameObject* mark :
       {icon_result_exp_goldpass, icon_result_exp_bonustime, icon_result_exp_heart_x2,
        icon_result_exp_heart_x3, icon_result_coin_heart_x2, icon_result_coin_heart_x3,
        icon_result_coin_x2, icon_result_coin_x3, icon_result_coin_x10, icon_result_coin_honnin,
        icon_result_coin_friend, icon_result_item_heart_x2, icon_result_item_heart_x3,
        obj_get_item}) {
    SetShown(mark, false);
  }
  SetShown(obj_separator, true);
  // Rows wait at kRowStartX. With member_disp_index at zero, Update leaves them there until
  // Sequence releases them one by one.
  for (Result1_member* row : members) {
    if (!row) continue;
    engine::Vec3 at = row->Owner().GetTransform().LocalPosition();
    at.x = kRowStartX;
    row->Owner().GetTransform().SetLocalPosition(at);
  }
  member_disp_index = 0;
  finished = false;
  return true;
}

void Result1::DrawBar() {
  if (number_rank) number_rank->set_value(rank);
  SetText(text_exp_bar, result_parts::Whole(exp_cur) + " / " + result_parts::Whole(exp_max));
  if (image_exp_bar) image_exp_bar->SetFillAmount(result_parts::GaugeFill(exp_cur, exp_max));
}

// One beat of the bonus list: sound, mark, then a wait of 0.3 seconds. A factor without a mark of
// its own, such as 5, passes nullptr.
engine::Routine Result1::Bonus(engine::GameObject* mark) {
  PlayBonus();
  SetShown(mark, true);
  co_await engine::WaitForSeconds(0.3);
}

engine::Routine Result1::Sequence() {
  co_await engine::WaitForSeconds(0.5);
  se_kansei.Play();
  const match::Game& game = match::Game::Instance();
  for (std::size_t row = 0; row < members.size(); ++row) {
    se_panel.Play();
    if (members[row] && game.MyPlayer() && members[row]->seat == game.MyPlayer()->index) {
      if (NavigationView* navi = NavigationView::Instance())
        navi->SetGuide(isWin ? kGuideWin : kGuideLose, 0, false);
    }
    co_await engine::WaitForSeconds(0.3);
    // Update slides the rows below this count, so row 0 starts to move after its own sound and 0.3
    // seconds.
    member_disp_index = static_cast<int32_t>(row) + 1;
  }

  const match::GameResult& r = *result;
  if (r.isDispGoldPassIcon) co_await Bonus(icon_result_exp_goldpass);
  if (r.timeBonusFactor > 0) co_await Bonus(icon_result_exp_bonustime);
  if (r.heartFactor > 0) {
    co_await Bonus(r.heartFactor == 2   ? icon_result_exp_heart_x2
                   : r.heartFactor == 3 ? icon_result_exp_heart_x3
                                        : nullptr);
  }
  PlayBonus();
  result_parts::SetNumbers(number_get_exp, r.getPlayerRankExp, true);
  SetShown(obj_get_exp, true);
  co_await engine::WaitForSeconds(0.5);

  if (r.honninBonusFactor >= 2) co_await Bonus(icon_result_coin_honnin);
  if (r.isGetFriendBonusCoin) co_await Bonus(icon_result_coin_friend);
  if (r.heartFactor > 1) {
    co_await Bonus(r.heartFactor == 2   ? icon_result_coin_heart_x2
                   : r.heartFactor == 3 ? icon_result_coin_heart_x3
                                        : nullptr);
  }
  if (r.coinTicketFactor > 1) {
    co_await Bonus(r.coinTicketFactor == 2    ? icon_result_coin_x2
                   : r.coinTicketFactor == 3  ? icon_result_coin_x3
                   : r.coinTicketFactor == 10 ? icon_result_coin_x10
                                              : nullptr);
  }
  PlayBonus();
  result_parts::SetNumbers(number_get_coin, r.getCoin, true);
  SetShown(obj_get_coin, true);
  co_await engine::WaitForSeconds(0.5);

  // Each pass either counts one frame towards exp_next or, once there, moves on to the next entry
  // of playerRankList; the loop ends when the list runs out. With three entries it counts to entry
  // 1, then from zero to entry 2.
  for (;;) {
    if (exp_cur < exp_next) {
      if (content::IngameSound* sound = Sound()) {
        if (!sound->se_countup.IsPlaying()) sound->PlayCountUp(0.0);
      }
      SetShown(fx_rankup, false);
      DrawBar();
      exp_cur += exp_add;
      co_await engine::NextFrame();
      continue;
    }
    // Repeated steps can overshoot the target or miss it by rounding, so the exact value is set
    // before it is drawn.
    exp_cur = exp_next;
    if (content::IngameSound* sound = Sound()) sound->StopCountUp();
    ++rank_disp_index;
    if (rank_disp_index < 0 || static_cast<std::size_t>(rank_disp_index) >= r.playerRankList.size())
      break;
    const match::GameResult::rank& step =
        r.playerRankList[static_cast<std::size_t>(rank_disp_index)];
    rank = step.playerRank;
    // Drawn before the values below change: during the rank-up effect the bar shows the new rank
    // with the old experience, and the next count starts from empty.
    DrawBar();
    exp_cur = 0.0f;
    exp_next = static_cast<float>(step.exp);
    exp_max = static_cast<float>(step.maxExp);
    exp_add = std::max(exp_next / kCountFrames, 1.0f);
    SetShown(fx_rankup, true);
    if (content::IngameSound* sound = Sound()) {
      sound->PlayLevelup();
      sound->PlayVoice(kVoiceRankUp);
    }
    co_await engine::WaitForSeconds(0.5);
  }
  // The counting branch draws before it adds, so the exact final value has not been shown yet.
  DrawBar();
  SetShown(btn_next, true);
}

void Result1::Update() {
  const float dt = static_cast<float>(Owner().GetEngine().GetClock().DeltaTime());
  // Each frame covers a share of the distance left: at 0.02 seconds the share is 0.2, so a row at
  // 600 moves to 480. The clamp makes a frame longer than 0.1 seconds land on 0 instead of
  // overshooting it.
  const float t = std::min(dt * kSlideRate, 1.0f);
  for (int32_t i = 0; i < member_disp_index && i < static_cast<int32_t>(members.size()); ++i) {
    Result1_member* row = members[static_cast<std::size_t>(i)];
    if (!row) continue;
    engine::Transform& transform = row->Owner().GetTransform();
    engine::Vec3 at = transform.LocalPosition();
    at.x += (0.0f - at.x) * t;
    transform.SetLocalPosition(at);
  }
}

void Result1::OnNext() {
  if (finished) return;
  ui::PlayButtonSE();
  Finish();
}

void Result1::Finish() {
  // Set before the callback, which may call Show again and have Fill reset it. The callback is
  // moved to a local, so it stays alive while it runs even if Show assigns a new onFinish.
  finished = true;
  if (auto done = std::move(onFinish)) done();
}

void Result1::Hide() {
  Owner().SetActive(false);
}

}  // namespace dobon::match_scene

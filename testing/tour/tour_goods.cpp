/*
 * Drives the running app by taps through three visits, each waiting for a popup by name before
 * photographing it. The second and third first write the player's rank, items or presents into the
 * game server's store, so that the app has something to show. A step that fails is recorded as a
 * miss under the screen's name and does not stop the visits after it.
 */
#include "testing/tour/tour_goods.h"

#include <algorithm>
#include <cstdint>

#include "app/game_data.h"
#include "engine/game_object.h"
#include "home/message.h"
#include "home/mode_select.h"
#include "home/present_box.h"
#include "testing/app/popups.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/test_game_server.h"
#include "ui/menu_popup.h"

namespace dobon::testing {
namespace {

using engine::GameObject;

// True once the app is idle and the top popup's object is named kind, false if that has not
// happened within the limit. After true, callers dereference TopPopup() without another null
// check.
bool TopIs(TestApp& app, std::string_view kind) {
  return app.RunUntil([&] { return !Busy() && TopPopup() && TopPopup()->Owner().Name() == kind; },
                      10.0);
}

// The header balloon cuts the favourite member's long message; its full-text button opens the
// whole of it on the host's top layer, over the stack.
void FullMessage(TestApp& app, const TourSteps& steps) {
  steps.closeAll();
  GameObject* canvas = app.Find("Canvas");
  GameObject* button = nullptr;
  if (!app.RunUntil(
          [&] {
            // Looked up again on each poll, so a button that appears late is still found. Without
            // a canvas it stays null and the wait runs out.
            button = canvas ? canvas->FindDescendant("goMessageAll") : nullptr;
            return !Busy() && button && button->ActiveInHierarchy();
          },
          10.0) ||
      !app.Tap(*button))
    return steps.miss("MessageAll", "the header's message was not cut");
  home::MessageAll* all = nullptr;
  if (!app.RunUntil(
          [&] {
            // The canvas cannot be null here, because the button was found beneath it.
            all = canvas->GetComponentInChildren<home::MessageAll>();
            return all && all->Owner().ActiveInHierarchy();
          },
          10.0))
    return steps.miss("MessageAll", "no full text appeared");
  steps.shoot("MessageAll", {&all->Owner()});
  // The photograph is already taken, so a failed close is recorded under a name of its own.
  if (!app.TapIn(all->Owner(), "btnClose")) steps.miss("MessageAll closed", "no close button");
  app.StepSeconds(0.5);
}

// A player of the rank for the golden bet time holding one watch: the mode choice offers it.
void GoldenBetTime(TestApp& app, TestGameServer& server, const TourSteps& steps) {
  steps.closeAll();
  const std::int64_t userId = app::GameData::Instance().userId;
  const std::int32_t rank = home::ModeSelect::kGoldenBetTimeRank;
  server->WithStore([&](game_server::Store& store) {
    // Only ever raises the rank: a player already above the needed one keeps it.
    store.SetUserValue(userId, "player_rank",
                       std::max<std::int64_t>(store.UserValue(userId, "player_rank"), rank));
    store.SetUserValue(userId, "gbt_item_cnt", 1);
  });
  // The app holds its own user data apart from the store, so the rank is raised in both.
  if (const auto& user = app::GameData::Instance()._userData)
    user->playerRank = std::max(user->playerRank, rank);
  app::GameData::Instance().instructTutrial = false;
  // Each step runs only if the one before succeeded, which is what makes dereferencing TopPopup()
  // valid along the chain.
  if (!steps.tapWhenUsable("Canvas/TitleScene/Home/btnGameStart") ||
      !TopIs(app, "DialogOKCancel") || !app.TapIn(TopPopup()->Owner(), "OK") ||
      !TopIs(app, "ModeSelect"))
    return steps.miss("ItemSelectGBT", "the watch was not offered at the mode choice");
  if (!app.TapIn(TopPopup()->Owner(), "btnMultiEnable") || !TopIs(app, "ItemSelectGBT"))
    return steps.miss("ItemSelectGBT", "the online choice did not open it");
  steps.shootTop("ItemSelectGBT");
  if (!app.TapIn(TopPopup()->Owner(), "btnInfo") || !TopIs(app, "GBTInfo"))
    steps.miss("GBTInfo", "its explanation did not open");
  else
    steps.shootTop("GBTInfo");
  steps.closeAll();
}

// Goods waiting in the present box: one claimed alone shows the single good, the rest claimed
// at once the list of them.
void ClaimedGoods(TestApp& app, TestGameServer& server, const TourSteps& steps) {
  constexpr std::int32_t kRewardSupportGoods = 41;
  steps.closeAll();
  const std::int64_t userId = app::GameData::Instance().userId;
  server->WithStore([&](game_server::Store& store) {
    // Only goods in the box: other prizes would show their own popups first.
    store.db().Prepare("UPDATE presents SET received = 1 WHERE user_id = ?").Bind(1, userId).Run();
    // Four presents, one for each goods id: claiming one alone leaves three for the claim at once.
    for (const std::int32_t goodsId : {1, 3, 4, 5})
      store.AddPresent(userId, 1, kRewardSupportGoods, goodsId, 1, "応援グッズ",
                       "応援グッズをお届けします。", "2026/12/01 12:00:00");
  });
  auto openBox = [&] {
    GameObject* canvas = app.Find("Canvas");
    GameObject* button = canvas ? canvas->FindDescendant("btnPresentBox") : nullptr;
    return button && button->ActiveInHierarchy() && !Busy() && app.Tap(*button) &&
           TopIs(app, "PresentBox");
  };
  home::PresentBoxItem* row = nullptr;
  if (!openBox() ||
      !app.RunUntil(
          [&] {
            // Polled because the rows may come after the popup itself; the first one found is
            // claimed.
            row = TopPopup()->Owner().GetComponentInChildren<home::PresentBoxItem>();
            return row != nullptr;
          },
          10.0) ||
      !app.TapIn(row->Owner(), "btnReceive") || !TopIs(app, "SupportGoodsGet"))
    steps.miss("SupportGoodsGet", "a claimed good was not shown");
  else
    steps.shootTop("SupportGoodsGet");
  steps.closeAll();
  // Call only after openBox() has succeeded, as TopPopup() is dereferenced unchecked. Null if the
  // top popup is no present box or its button is unset.
  auto bulk = [] {
    auto* box = TopPopup()->Owner().GetComponent<home::PresentBox>();
    return box && box->btnReceive.Get() ? &box->btnReceive.Get()->Owner() : nullptr;
  };
  // Unlike the single claim, this one passes through a confirmation dialog before the list.
  if (!openBox() || !bulk() || !app.Tap(*bulk()) || !TopIs(app, "DialogOKCancel") ||
      !app.TapIn(TopPopup()->Owner(), "OK") || !TopIs(app, "SupportGoodsGetList"))
    steps.miss("SupportGoodsGetList", "the goods claimed at once were not shown");
  else
    steps.shootTop("SupportGoodsGetList");
  steps.closeAll();
}

}  // namespace

// An early return may leave popups open, so each visit begins with closeAll.
void VisitGoodsBetAndMessage(TestApp& app, TestGameServer& server, const TourSteps& steps) {
  FullMessage(app, steps);
  GoldenBetTime(app, server, steps);
  ClaimedGoods(app, server, steps);
}

}  // namespace dobon::testing

#include "testing/tour/tour_goods.h"

#include <algorithm>
#include <cstdint>

#include "app/game_data.h"
#include "engine/game_object.h"
#include "home/message.h"
#include "home/mode_select.h"
#include "testing/app/popups.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/test_game_server.h"
#include "ui/menu_popup.h"

namespace dobon::testing {
namespace {

using engine::GameObject;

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
            button = canvas ? canvas->FindDescendant("goMessageAll") : nullptr;
            return !Busy() && button && button->ActiveInHierarchy();
          },
          10.0) ||
      !app.Tap(*button))
    return steps.miss("MessageAll", "the header's message was not cut");
  home::MessageAll* all = nullptr;
  if (!app.RunUntil(
          [&] {
            all = canvas->GetComponentInChildren<home::MessageAll>();
            return all && all->Owner().ActiveInHierarchy();
          },
          10.0))
    return steps.miss("MessageAll", "no full text appeared");
  steps.shoot("MessageAll", {&all->Owner()});
  if (!app.TapIn(all->Owner(), "btnClose")) steps.miss("MessageAll closed", "no close button");
  app.StepSeconds(0.5);
}

// A player of the rank for the golden bet time holding one watch: the mode choice offers it.
void GoldenBetTime(TestApp& app, TestGameServer& server, const TourSteps& steps) {
  steps.closeAll();
  const std::int64_t userId = app::GameData::Instance().userId;
  const std::int32_t rank = home::ModeSelect::kGoldenBetTimeRank;
  server->WithStore([&](game_server::Store& store) {
    store.SetUserValue(userId, "player_rank",
                       std::max<std::int64_t>(store.UserValue(userId, "player_rank"), rank));
    store.SetUserValue(userId, "gbt_item_cnt", 1);
  });
  if (const auto& user = app::GameData::Instance()._userData)
    user->playerRank = std::max(user->playerRank, rank);
  app::GameData::Instance().instructTutrial = false;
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

}  // namespace

void VisitGoldenBetAndMessage(TestApp& app, TestGameServer& server, const TourSteps& steps) {
  FullMessage(app, steps);
  GoldenBetTime(app, server, steps);
}

}  // namespace dobon::testing

#include "testing/tour/tour_rewards.h"

#include "app/game_data.h"
#include "cards/card_get.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "shell/title_scene.h"
#include "testing/app/popups.h"
#include "testing/app/test_app.h"
#include "testing/tour/rich_content.h"

namespace dobon::testing {
namespace {

using engine::GameObject;

bool TopIs(TestApp& app, std::string_view kind) {
  return app.RunUntil([&] { return !Busy() && TopPopup() && TopPopup()->Owner().Name() == kind; },
                      20.0);
}

bool OnPage(TestApp& app, const TourSteps& steps, const char* page,
            shell::TitleScene::SCENE scene) {
  return steps.tapWhenUsable(std::string("Canvas/TitleScene/Common_footer/btn") + page) &&
         app.RunUntil(
             [&] {
               const shell::TitleScene* root = shell::TitleScene::Instance();
               return root && root->scene() == scene && !Busy();
             },
             10.0);
}

// A single draw whose catalogue entry carries a bonus: the drawn card, then the bonus.
void DrawWithBonus(TestApp& app, const TourSteps& steps) {
  using Scene = shell::TitleScene::SCENE;
  const std::string screen = "GachaOmake";
  if (!OnPage(app, steps, "Gacha", Scene::GACHA)) return steps.miss(screen, "no gacha page");
  if (!steps.tapWhenUsable("Canvas/TitleScene/Gacha/List/Content/GachaItem/single_Coin/btn") ||
      !steps.tapWhenUsable("Canvas/MenuPopup/GachaConfirm/obj_confirm/btnOK"))
    return steps.miss(screen, "no single draw");
  if (!app.RunUntilScene("gacha", 20.0) || !steps.tapWhenUsable("Canvas/Gacha/btn_all"))
    return steps.miss(screen, "no draw scene");
  // The drawn card first; its close hands over to the bonus.
  const bool bonus = app.RunUntil(
      [&] {
        if (TopPopup() && TopPopup()->Owner().Name() == screen) return !Busy();
        GameObject* canvas = app.Find("Canvas");
        if (auto* got = canvas ? canvas->GetComponentInChildren<cards::CardGet>() : nullptr) {
          engine::Button* close = got->btn_close.Get();
          if (close && close->Owner().ActiveInHierarchy() && !Busy()) app.Tap(close->Owner());
        }
        return false;
      },
      30.0);
  if (!bonus) return steps.miss(screen, "no bonus after the draw");
  steps.shootTop(screen);
  app.TapIn(TopPopup()->Owner(), "btnClose");
  app.RunUntil(
      [] {
        const shell::TitleScene* root = shell::TitleScene::Instance();
        return root && root->scene() == Scene::GACHA && !Busy();
      },
      30.0);
}

}  // namespace

void VisitRewardPopups(TestApp& app, TestGameServer& server, const TourSteps& steps) {
  using Scene = shell::TitleScene::SCENE;
  // An event's page, from its row in the event list.
  steps.popup("EventNoticeSub", [&] {
    GameObject* button = steps.shownInTop("btnEvent");
    if (!button || !app.Tap(*button)) return false;
    GameObject* row = nullptr;
    return app.RunUntil(
               [&] { return !Busy() && (row = steps.shownInTop("EventNoticeItem")) != nullptr; },
               10.0) &&
           app.Tap(*row) && TopIs(app, "EventNoticeSub");
  });
  // The cards of graduated members, from the archive tile of the collection.
  if (OnPage(app, steps, "Collection", Scene::COLLECTION))
    steps.popup("CardListArchive", [&] {
      // The tile follows every team's members: the list is turned to its end first.
      const std::string list = "Canvas/TitleScene/Collection/Scroll";
      if (const auto centre = app.finger().CenterOf(list)) {
        app.finger().Wheel(*centre, {0.0f, -50.0f});
        app.StepSeconds(0.5);
      }
      return steps.tapWhenUsable(list + "/goParent/CollectionArchiveItem") &&
             TopIs(app, "CardListArchive");
    });
  else
    steps.miss("CardListArchive", "no collection page");
  // The box close to its limit: the draw's answer brings the new count, the mission list warns.
  FillPresentBox(server, app::GameData::Instance().userId);
  DrawWithBonus(app, steps);
  if (!OnPage(app, steps, "Home", Scene::HOME)) return steps.miss("PresentBoxAlert", "no home");
  steps.popup("PresentBoxAlert", [&] {
    GameObject* button = steps.shownInTop("btnMission");
    return button && app.Tap(*button) && TopIs(app, "PresentBoxAlert");
  });
}

}  // namespace dobon::testing

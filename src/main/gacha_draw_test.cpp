// The draw scene with draws the first start never makes: a lone icon prize, a card the tables
// do not know, support goods only, more prizes than the stage has places, bonuses. Each one is
// presented, its popups are closed as a player would, and the menu scene comes back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "cards/gacha.h"
#include "engine/button.h"
#include "net/api/client.h"
#include "shell/main.h"
#include "testing/app/test_app.h"
#include "testing/test_game_server.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon {
namespace {

using testing::TestApp;
using R = api::RESULTTYPE;

struct Draw {
  const char* name;
  std::int32_t prizeType;
  std::vector<std::int32_t> prizes;  // prize ids, every one of the first view template
  std::vector<std::int32_t> goods;   // the obtained goods the answer lists
  bool bonus;
  std::size_t views;              // prize views on the stage
  std::set<std::string> popups;   // the popups the player closes on the way
};

class GachaDraw : public ::testing::TestWithParam<Draw> {
 protected:
  void SetUp() override {
    app.UseGameServer(server);
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
    api::Client& client = *api::Client::Instance();
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateDeviceKey(cb); }), R::SUCCESS);
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.CreateUser("player", cb); }),
              R::SUCCESS);
    int error = 0;
    ASSERT_EQ(app.RunCommand([&](auto cb) { return client.Login(error, cb); }), R::SUCCESS);
    std::set<int> groups;
    for (const auto& table : server->catalogue().tables()) groups.insert(table.group);
    for (int group : groups)
      ASSERT_EQ(app.RunCommand([&](auto cb) { return client.GetMasterData(group, {}, cb); }),
                R::SUCCESS);
  }

  // What the draw answer would have left in the user state.
  static void Answer(const Draw& draw) {
    app::GameData& data = app::GameData::Instance();
    data.gacha_prizeType = draw.prizeType;
    data.gacha_winPrizeList.clear();
    for (std::int32_t id : draw.prizes) {
      auto prize = std::make_shared<app::winPrize>();
      prize->prizeId = id;
      prize->isNew = true;
      prize->expectationType = 1;
      data.gacha_winPrizeList.push_back(prize);
    }
    data._cardLevelUpInfoList = std::make_shared<app::cardLevelUpInfoList>();
    data._supportGoodsInfoList = std::make_shared<app::supportGoodsInfoList>();
    for (std::int32_t id : draw.goods) {
      auto goods = std::make_shared<app::supportGoodsInfo>();
      goods->goodsId = id;
      data._supportGoodsInfoList->Add(goods);
    }
    data._supportGoodsEvolutionInfoList = std::make_shared<app::supportGoodsEvolutionInfoList>();
    data.getKiramekiPt = 10;
    data.gacha_omakeList.clear();
    if (draw.bonus) {
      auto reward = std::make_shared<app::GachaReward>();
      reward->rewardType = 20;
      reward->rewardCnt = 100;
      reward->description = "コイン";
      data.gacha_omakeList.push_back(reward);
    }
  }

  bool Usable(const std::string& path) {
    const ui::Indicator* indicator = ui::Indicator::Instance();
    const engine::Image* mask = indicator ? indicator->mask.Get() : nullptr;
    if (mask && mask->Owner().ActiveInHierarchy()) return false;
    engine::GameObject* object = app.Find(path);
    return object && object->ActiveInHierarchy();
  }

  testing::TestGameServer server{21};
  TestApp app;
};

TEST_P(GachaDraw, ReachesTheMenuWithNothingStuck) {
  const Draw& draw = GetParam();
  Answer(draw);
  shell::Main::Instance()->LoadGacha();
  ASSERT_TRUE(app.RunUntilScene("gacha", 10.0));
  app.StepFrames(1);
  const auto* scene = app.Get<cards::Gacha>("Canvas/Gacha");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->instance_prizes.size(), draw.views);

  // Open everything when asked, close every popup on the way.
  std::set<std::string> closed;
  const bool back = app.RunUntil(
      [&] {
        if (app.ActiveScene() == "menu") return true;
        if (Usable("Canvas/Gacha/btn_all")) app.Tap("Canvas/Gacha/btn_all");
        ui::MenuPopup* host = ui::MenuPopup::Instance();
        if (host && !host->Stack().empty()) {
          const std::string name = host->Stack().back()->Owner().Name();
          const std::string close = "Canvas/MenuPopup/" + name + "/btnClose";
          if (Usable(close) && app.Tap(close)) closed.insert(name);
        }
        return false;
      },
      30.0);
  ASSERT_TRUE(back) << "stuck in " << app.ActiveScene();
  EXPECT_EQ(closed, draw.popups);
  EXPECT_EQ(app.ErrorsContaining("Not available"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, GachaDraw,
    ::testing::Values(
        Draw{"LoneIcon", 2, {1}, {}, false, 1, {"IconGet"}},
        // Drawn cards are shown in the obtained-cards popup, one or several.
        Draw{"MissingCard", 1, {999999}, {}, false, 0, {"CardGet"}},
        Draw{"GoodsOnly", 3, {1, 3}, {1, 3}, false, 2, {"SupportGoodsGetList"}},
        Draw{"MorePrizesThanPlaces", 1, {101, 401, 701, 202, 502, 101, 401, 701, 202, 502, 101, 401},
             {}, true, 10, {"CardGetList", "GachaOmake"}}),
    [](const ::testing::TestParamInfo<Draw>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dobon

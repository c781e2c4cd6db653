/*
 * Checks how reward codes become picture names, short names, sprites and card widgets. The first
 * test uses only the static lookups; the others run on a fixture with one object that carries the
 * bundle manager, both loaders and the reward manager. Built-in resources, templates and master
 * data are reached through static calls and outlive a test, so the fixture's constructor and
 * destructor clean them up.
 */
#include "ui/reward_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "content/bundle_manager.h"
#include "content/bundle_test_fixture.h"
#include "content/icon_manager.h"
#include "content/image_loder.h"
#include "engine/builtin_resources.h"
#include "engine/engine.h"
#include "engine/template_registry.h"
#include "testing/bundle_fixture.h"
#include "ui/common_card.h"

namespace dobon::ui {
namespace {

using engine::BuiltinResources;
using R = RewardType;

TEST(RewardNamesTest, PictureNamesFollowTheAmountTheIdAndTheTicketSize) {
  struct Case {
    R type;
    std::int32_t count, id;
    std::optional<std::string> name;
  };
  // The rows sit on both sides of the size limits: 100 and 101 coins, 2 and 3 tickets, 5 and 6
  // tickets. The heart row passes 9 for both amount and id to prove that neither reaches the name.
  const std::vector<Case> cases = {
      {R::reward_coin, 100, 0, "icon_coin_01"},
      {R::reward_coin, 101, 0, "icon_coin_02"},
      {R::reward_coin, 150, 0, "icon_coin_02"},
      {R::reward_coin, 201, 0, "icon_coin_03"},
      {R::reward_azurite, 200, 0, "icon_azurite_02"},
      {R::reward_ticket_exp, 2, 3, "icon_gticket_3_01"},
      {R::reward_ticket_exp, 3, 3, "icon_gticket_3_02"},
      {R::reward_ticket_exp, 4, 3, "icon_gticket_3_02"},
      {R::reward_ticket_coin, 5, 1, "icon_cticket_1_02"},
      {R::reward_ticket_coin, 6, 1, "icon_cticket_1_03"},
      {R::reward_cyalume, 1, 501, "icon_cyalume_501"},
      {R::reward_cyalume, 1, 7, "icon_cyalume_07"},
      {R::reward_shinmitudo, 1, 2, "icon_shinmitudo_02"},
      {R::reward_heartitem, 1, 0, "icon_heart_full"},
      {R::reward_heart, 9, 9, "icon_heart_01"},
      {R::reward_syougou, 1, 4, "icon_syougou_01"},
      {R::reward_ticket_gacha, 1, 0, "icon_gacha_01"},
      {R::reward_diamond, 1, 0, "icon_diamond_01"},
      {R::reward_oshimen_point, 1, 0, "icon_oshimenPt"},
      {R::reward_ticket_present, 1, 0, "icon_tokubetuKen"},
      {R::reward_card, 1, 100101, std::nullopt},
      {R::reward_icon, 1, 1, std::nullopt},
      {R::reward_key_gold, 1, 0, std::nullopt},
      {R::reward_none, 1, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RewardManager::RewardImageName(c.type, c.count, c.id), c.name)
        << static_cast<int>(c.type) << " x" << c.count << " id " << c.id;
  }

  EXPECT_EQ(RewardManager::GetRewardType(20), R::reward_coin);
  EXPECT_EQ(RewardManager::GetRewardType(10001), R::reward_ticket_present);
  // 12 lies between the known codes 11 and 20, so this shows that codes are matched exactly and
  // not by range.
  EXPECT_EQ(RewardManager::GetRewardType(12), R::reward_none);
  EXPECT_EQ(RewardManager::GetRewardName(20), "コイン");
  EXPECT_EQ(RewardManager::GetRewardName(74), "ガチャチ券");
  EXPECT_EQ(RewardManager::GetRewardName(25), "");
  EXPECT_EQ(RewardManager::GetRewardName(12), "");
}

class RewardManagerTest : public content::BundleTestFixture {
 protected:
  RewardManagerTest() {
    BuiltinResources::Clear();
    app::GameData::Instance().enableDownloadBundle = true;
    engine::GameObject* loaders = engine.CreateObject("Loaders");
    loaders->AddComponent<content::BundleManager>();
    loaders->AddComponent<content::ImageLoder>();
    loaders->AddComponent<content::IconManager>();
    rewards = loaders->AddComponent<RewardManager>();
    // The factory gives the card a child object with an image for imgCard, so the whole widget
    // hangs under one root and counts as a single child of the reward's parent.
    engine::TemplateRegistry::Register("TestCard", [](engine::GameObject& root) {
      auto* card = root.AddComponent<Common_Card>();
      card->imgCard =
          root.GetEngine().CreateObject("Picture", &root)->AddComponent<engine::Image>();
      return true;
    });
    // Starting from an empty list means that only a record added by the test itself can be found.
    app::MasterData::Instance().mstIdolCardList->Clear();
  }
  ~RewardManagerTest() override {
    engine::TemplateRegistry::Unregister("TestCard");
    app::MasterData::Instance().mstIdolCardList->Clear();
    BuiltinResources::Clear();
  }

  // The object starts inactive so that a test can see whether the reward manager switched it on.
  engine::Image* MakeImage() {
    engine::GameObject* object = engine.CreateObject("Reward");
    object->SetActive(false);
    return object->AddComponent<engine::Image>();
  }
  // Folds the active flag and the sprite name into one value; a sprite set on an object that is
  // still inactive reads as "<hidden>".
  static std::string Shown(const engine::Image* image) {
    return image->Owner().ActiveSelf() ? image->Sprite() : "<hidden>";
  }

  RewardManager* rewards = nullptr;
};

TEST_F(RewardManagerTest, BuiltInAndIconLoaderPicturesGoOnTheImage) {
  // The key is the folder, a slash and the picture name. 150 coins fall into size 2, hence
  // "icon_coin_02".
  ASSERT_TRUE(BuiltinResources::Register("iconItem/icon_coin_02", engine::AssetType::kSprite,
                                         testing::TinyPng()));
  engine::Image* coin = MakeImage();
  rewards->SetReward(20, 150, 0, coin, "", nullptr);
  // No frame is stepped before this check, so the built-in picture has to arrive within the call.
  EXPECT_EQ(Shown(coin), "icon_coin_02");

  engine::Image* unknown = MakeImage();
  // The two calls stop at different places: 12 fails the table lookup, while 1000 passes it and
  // then gets no picture name.
  rewards->SetReward(12, 1, 1, unknown, "", nullptr);
  rewards->SetReward(1000, 1, 1, unknown, "", nullptr);  // a known type without a picture
  EXPECT_EQ(Shown(unknown), "<hidden>");

  // The sprite is published before it is requested. Player icon 10001 is looked up with its id
  // padded to eight digits, as "icon_00010001".
  Publish("iconface0001",
          testing::MakeBundle({{"icon_00010001", "sprite", testing::TinyPng(), ""}}), 3);
  engine::Image* icon = MakeImage();
  engine::Image* gone = MakeImage();
  rewards->SetReward(40, 1, 10001, icon, "", nullptr);
  rewards->SetReward(R::reward_icon, 1, 10001, gone, "", nullptr);
  // Unlike the coin, the icon comes from a bundle and needs some frames, so nothing may show yet.
  EXPECT_EQ(Shown(icon), "<hidden>");
  // Destroyed while its icon is still loading: the callback must find its weak reference empty and
  // do nothing. The check on errors below confirms that this passes without a report.
  engine::Destroy(&gone->Owner());
  StepFrames(10);
  EXPECT_EQ(Shown(icon), "icon_00010001");
  EXPECT_TRUE(errors.empty());

  rewards->SetReward(20, 150, 0, nullptr, "", nullptr);  // no image: nothing
}

TEST_F(RewardManagerTest, ACardRewardBecomesACardWidgetOnlyForAKnownCard) {
  auto record = std::make_shared<app::mstIdolCard>();
  record->cardId = 100101;
  app::MasterData::Instance().mstIdolCardList->Add(record);
  engine::GameObject* parent = engine.CreateObject("Parent");
  // The three refused calls each break one condition and keep the others valid, so each early
  // return is tested alone. The image is null throughout, which a card allows.
  rewards->SetReward(30, 1, 100102, nullptr, "TestCard", parent);   // no master record
  rewards->SetReward(30, 1, 100101, nullptr, "", parent);           // no template
  rewards->SetReward(30, 1, 100101, nullptr, "TestCard", nullptr);  // no parent
  EXPECT_EQ(parent->ChildCount(), 0u);
  rewards->SetReward(30, 1, 100101, nullptr, "TestCard", parent);
  ASSERT_EQ(parent->ChildCount(), 1u);
  auto* card = parent->Child(0)->GetComponent<Common_Card>();
  ASSERT_NE(card, nullptr);
  // Shared pointers compare by address, so the widget must hold the very record from the master
  // list and not a copy.
  EXPECT_EQ(card->mst(), record);
}

TEST_F(RewardManagerTest, ALaterManagerLeavesTheFirstAsTheInstance) {
  EXPECT_EQ(RewardManager::Instance(), rewards);
  engine::GameObject* second = engine.CreateObject("Second");
  // The second manager sits on an object of its own, so whatever happens to it cannot take the
  // first one along.
  second->AddComponent<RewardManager>();
  EXPECT_EQ(RewardManager::Instance(), rewards);
}

}  // namespace
}  // namespace dobon::ui

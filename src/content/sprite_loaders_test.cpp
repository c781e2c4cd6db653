/*
 * Exercises the sprite loaders from request to answer: icon ids turned into bundle and asset
 * names, built-in pictures, placeholders, the sprite cache and the match's face table. Tests
 * publish bundles or register built-in pictures, ask for sprites with callbacks that append to a
 * vector, then step frames so that downloads can finish. The size of that vector before and after
 * stepping tells immediate answers from later ones, and its order is the order of arrival.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "content/asset_names.h"
#include "content/bundle_manager.h"
#include "content/bundle_test_fixture.h"
#include "content/icon_manager.h"
#include "content/image_loder.h"
#include "content/ingame_assets.h"
#include "engine/builtin_resources.h"
#include "match/game.h"
#include "testing/bundle_fixture.h"

namespace dobon::content {
namespace {

using engine::AssetPtr;
using engine::AssetType;
using engine::BuiltinResources;

// A bundle holding one tiny sprite under the given asset name.
std::string SpriteBundle(const std::string& asset) {
  return testing::MakeBundle({{asset, "sprite", testing::TinyPng(), ""}});
}

// Puts the bundle, image and icon loaders on one object. The built-in registry and the download
// switch outlive a test, so both are reset before and after each one.
class SpriteLoaderTest : public BundleTestFixture {
 protected:
  SpriteLoaderTest() {
    BuiltinResources::Clear();
    app::GameData::Instance().enableDownloadBundle = true;
    engine::GameObject* loaders = engine.CreateObject("Loaders");
    loaders->AddComponent<BundleManager>();
    images_ = loaders->AddComponent<ImageLoder>();
    icons_ = loaders->AddComponent<IconManager>();
  }
  ~SpriteLoaderTest() override {
    BuiltinResources::Clear();
    app::GameData::Instance().enableDownloadBundle = true;
  }

  // Returns void because ASSERT_TRUE can only be used in a function that does.
  static void Register(const std::string& path) {
    ASSERT_TRUE(BuiltinResources::Register(path, AssetType::kSprite, testing::TinyPng()));
  }
  // The callback keeps a reference to the vector, so the vector must outlive every load still
  // under way.
  ImageLoder::OnLoadSprite Into(std::vector<AssetPtr>& answers) {
    return [&answers](AssetPtr sprite) { answers.push_back(std::move(sprite)); };
  }

  ImageLoder* images_ = nullptr;
  IconManager* icons_ = nullptr;
};

TEST_F(SpriteLoaderTest, BundleIconsComeFromTheirNamedBundlesUncached) {
  using Getter = void (IconManager::*)(std::int32_t, const IconManager::OnLoadSprite&) const;
  struct Case {
    Getter get;
    std::int32_t id;
    std::string bundle, asset;
  };
  // Face bundles are numbered by id / 10000 and goods bundles by id / 10: 10001 gives
  // "iconface0001", 12345 gives "icongoods1234", and 7 gives "icongoods0000" with the asset padded
  // to "00007". Stamp icons share one bundle.
  const std::vector<Case> cases = {
      {&IconManager::GetPlayerIcon, 10001, "iconface0001", "icon_00010001"},
      {&IconManager::GetPlayerIcon, 1, "iconface0000", "icon_00000001"},
      {&IconManager::GetSupportGoodsIcon, 12345, "icongoods1234", "12345"},
      {&IconManager::GetSupportGoodsIcon, 7, "icongoods0000", "00007"},
      {&IconManager::GetShutampIcon, 5, "iconshutamp", "icon_shutamp_00000005"},
  };
  for (const Case& c : cases) Publish(c.bundle, SpriteBundle(c.asset));
  std::vector<std::vector<AssetPtr>> answers(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    (icons_->*cases[i].get)(cases[i].id, Into(answers[i]));
    EXPECT_TRUE(answers[i].empty()) << "bundle sprites come later";
  }
  StepFrames(10);  // one download starts per frame
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_EQ(answers[i].size(), 1u) << cases[i].asset;
    ASSERT_NE(answers[i][0], nullptr) << cases[i].asset;
    EXPECT_EQ(answers[i][0]->Name(), cases[i].asset);
    EXPECT_EQ(SentTo(cases[i].bundle), 1u);
  }
  // Neither the sprites nor their bundles are kept once the answers are out.
  EXPECT_TRUE(images_->cacheList().empty());
  EXPECT_TRUE(manager_->downloadedAssetBundleDic().empty());

  // An icon whose bundle is not on the content server: none.
  std::vector<AssetPtr> missing;
  // 20001 / 10000 is 2, and no "iconface0002" was published.
  icons_->GetPlayerIcon(20001, Into(missing));
  StepFrames(3);
  // Exactly one answer, and it is null: a failed load still calls back.
  EXPECT_EQ(missing, std::vector<AssetPtr>{nullptr});
}

TEST_F(SpriteLoaderTest, DeclinedDownloadsGiveTheBuiltInDummiesAtOnceAndCached) {
  Register("defalut/icon_dummy");
  Register("defalut/icon_shutamp_dummy");
  Register("cyalume/cyalume_03");
  app::GameData::Instance().enableDownloadBundle = false;
  std::vector<AssetPtr> got;
  icons_->GetPlayerIcon(10001, Into(got));
  icons_->GetPlayerIcon(10002, Into(got));
  icons_->GetSupportGoodsIcon(7, Into(got));
  icons_->GetShutampIcon(5, Into(got));
  icons_->GetCyalumeIcon(3, Into(got));
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0]->Name(), "icon_dummy");
  EXPECT_FALSE(got[0]->IsPlaceholder());
  // The second request gets the very same sprite, not another copy of it.
  EXPECT_EQ(got[1], got[0]);
  EXPECT_EQ(got[2], got[0]);
  EXPECT_EQ(got[3]->Name(), "icon_shutamp_dummy");
  EXPECT_EQ(got[4], got[3]) << "the glow-stick icon's dummy is the stamp dummy";
  // Five answers but two distinct dummies; "cyalume_03" is registered yet not used while downloads
  // are declined.
  EXPECT_EQ(images_->cacheList().size(), 2u);
  StepFrames(3);
  // Even after some frames nothing was requested from the server.
  EXPECT_TRUE(backend_->sent().empty());

  // Accepted, the glow-stick icons are built in and cached; one the app lacks is the
  // placeholder, never cached.
  app::GameData::Instance().enableDownloadBundle = true;
  icons_->GetCyalumeIcon(3, Into(got));
  icons_->GetCyalumeIcon(4, Into(got));
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[5]->Name(), "cyalume_03");
  EXPECT_FALSE(got[5]->IsPlaceholder());
  EXPECT_TRUE(got[6]->IsPlaceholder());
  // The two dummies and "cyalume_03"; the placeholder for icon 4 added nothing.
  EXPECT_EQ(images_->cacheList().size(), 3u);
}

TEST_F(SpriteLoaderTest, TheCacheGoesByNameAlone) {
  Publish("iconx", SpriteBundle("face"));
  Register("other/face");
  Register("cards/card(Clone)");
  std::vector<AssetPtr> got;
  images_->LoadSprite("IconX", "face", Into(got), true);  // the bundle name lower-cased
  StepFrames(4);
  ASSERT_EQ(got.size(), 1u);
  ASSERT_NE(got[0], nullptr);
  // The bundle sprite was cached first, so it serves the built-in name too.
  images_->LoadLocalSprite("other", "face", Into(got), true);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], got[0]);
  // A null callback makes this a plain query of whether the name is cached.
  EXPECT_TRUE(images_->FindCache("face", nullptr));

  images_->LoadLocalSprite("cards", "card(Clone)", Into(got), true);
  // The sprite was asked for as "card(Clone)" but is cached as "card".
  EXPECT_TRUE(images_->FindCache("card", Into(got))) << "found without (Clone)";
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[3], got[2]);
  // "face" and "card": the built-in "other/face" never got an entry of its own.
  EXPECT_EQ(images_->cacheList().size(), 2u);

  images_->UnloadChache();
  EXPECT_TRUE(images_->cacheList().empty());
  // A miss does not call back, which is why the next answer counted is the fifth.
  EXPECT_FALSE(images_->FindCache("face", Into(got)));
  images_->LoadSprite("iconx", "absent", Into(got), true);
  StepFrames(4);
  ASSERT_EQ(got.size(), 5u);
  // The bundle is there but the asset is not: the answer is null, and null is not cached.
  EXPECT_EQ(got[4], nullptr);
  EXPECT_TRUE(images_->cacheList().empty());
}

// Bundle names are lower case, so the folder "iconMemberList" maps to the bundle "iconmemberlist".
TEST_F(SpriteLoaderTest, ABuiltInPictureTheAppLacksComesFromTheBundleOfItsFolder) {
  Publish("iconmemberlist", SpriteBundle("photo_main_text_01_s"));
  Register("iconMemberList/photo_main_text_02_s");
  std::vector<AssetPtr> got;
  images_->LoadLocalSprite("iconMemberList", "photo_main_text_02_s", Into(got), true);
  ASSERT_EQ(got.size(), 1u) << "the app's own answers at once";
  EXPECT_FALSE(got[0]->IsPlaceholder());
  // These two must wait for the bundle, so the later "iconTeam" request overtakes them and lands
  // in got[1].
  images_->LoadLocalSprite("iconMemberList", "photo_main_text_01_s", Into(got), true);
  images_->LoadLocalSprite("iconMemberList", "photo_main_text_03_s", Into(got), true);
  images_->LoadLocalSprite("iconTeam", "team_emblem_1", Into(got), true);
  ASSERT_EQ(got.size(), 2u) << "no bundle of that folder is listed: the placeholder at once";
  EXPECT_TRUE(got[1]->IsPlaceholder());
  StepFrames(6);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[2]->Name(), "photo_main_text_01_s");
  EXPECT_FALSE(got[2]->IsPlaceholder());
  // The placeholder carries the name that was asked for.
  EXPECT_EQ(got[3]->Name(), "photo_main_text_03_s") << "absent from the bundle too";
  EXPECT_TRUE(got[3]->IsPlaceholder());
  // Two waiting requests were served by a single download.
  EXPECT_EQ(SentTo("iconmemberlist"), 1u);
  EXPECT_TRUE(images_->FindCache("photo_main_text_01_s", nullptr));
  // A placeholder stays out of the cache, unlike the sprite the bundle did supply.
  EXPECT_FALSE(images_->FindCache("photo_main_text_03_s", nullptr));
}

TEST_F(SpriteLoaderTest, ItemIconsAreBuiltIn) {
  Register("iconItem/icon_mystery_01");
  const AssetPtr mystery = icons_->GetItemIcon(IconManager::mystery, 5, 2, false);
  EXPECT_EQ(mystery->Name(), "icon_mystery_01");
  EXPECT_FALSE(mystery->IsPlaceholder());
  // No picture is registered for this one, so the placeholder comes back rather than null.
  const AssetPtr other = icons_->GetItemIcon(3, 5, 2, true);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->IsPlaceholder());
}

// A face's key is iconId + iconLv, so seats whose sums are equal share one sprite.
TEST_F(SpriteLoaderTest, MatchFacesLoadOncePerKeyAndFallBackToTheDefault) {
  Publish("iconface0001", SpriteBundle("icon_00010002"));
  match::Game game;
  game.players[0].iconId = 10002;  // key 10002
  game.players[1].iconId = 10001;  // key 10002 as well: the first seat's face
  game.players[1].iconLv = 1;
  game.players[2].iconId = 0;      // no icon: no load
  game.players[3].iconId = 30001;  // its bundle is not to be had
  IngameAssets* faces = engine.CreateObject("Match")->AddComponent<IngameAssets>();
  EXPECT_EQ(IngameAssets::Instance(), faces);
  ASSERT_NE(faces->spriteIconFaceDefault, nullptr)
      << "the built-in dummy unless the scene sets one";
  faces->Init(game);
  // Four seats give two loads: keys 10002 and 30001. The second seat's 10001 + 1 repeats the first
  // key, and the third seat has no icon.
  EXPECT_EQ(faces->loading, 2);
  EXPECT_FALSE(faces->isReady());
  StepFrames(6);
  // Ready means every load has answered, including the one for 30001 that failed.
  EXPECT_TRUE(faces->isReady());
  EXPECT_EQ(SentTo("iconface0001"), 1u);
  const AssetPtr face = faces->GetIconFace(10002, 0);
  EXPECT_EQ(face->Name(), "icon_00010002");
  EXPECT_EQ(faces->GetIconFace(10001, 1), face);
  EXPECT_EQ(faces->GetIconFace(0, 0), faces->spriteIconFaceDefault);
  // The failed load leaves no face for this key, so the default stands in.
  EXPECT_EQ(faces->GetIconFace(30001, 0), faces->spriteIconFaceDefault);
  // The sum, 4294967294, does not fit in 32 bits; the lookup must still end at the default.
  EXPECT_EQ(faces->GetIconFace(INT_MAX, INT_MAX), faces->spriteIconFaceDefault);

  // A newer copy takes over; an answer for a copy that is gone is dropped.
  game.players[0].iconId = INT_MAX;
  game.players[0].iconLv = INT_MAX;
  IngameAssets* next = engine.CreateObject("Match2")->AddComponent<IngameAssets>();
  EXPECT_EQ(IngameAssets::Instance(), next);
  next->Init(game);
  // Destroyed while its loads are pending, so the answers arriving in the frames below find no
  // owner.
  engine::Destroy(&next->Owner());
  StepFrames(6);
  // The earlier copy does not become the instance again when the newer one goes.
  EXPECT_EQ(IngameAssets::Instance(), nullptr);
}

// The width is a minimum number of digits: longer numbers are not cut, and the minus sign is not
// counted, so -1 at width 8 takes nine characters. INT64_MIN is included because its magnitude
// does not fit in a signed 64-bit integer.
TEST(AssetNamesTest, PaddedDecimals) {
  EXPECT_EQ(PaddedDecimal(7, 5), "00007");
  EXPECT_EQ(PaddedDecimal(123456, 4), "123456");
  EXPECT_EQ(PaddedDecimal(0, 2), "00");
  EXPECT_EQ(PaddedDecimal(-1, 8), "-00000001");
  EXPECT_EQ(PaddedDecimal(INT64_MIN, 2), "-9223372036854775808");
  EXPECT_EQ(LowerAscii("iconFace0001"), "iconface0001");
}

}  // namespace
}  // namespace dobon::content

#include "content/bundle_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_data.h"
#include "content/bundle_test_fixture.h"
#include "testing/bundle_fixture.h"

namespace dobon::content {
namespace {

using engine::AssetPtr;
using engine::AssetType;

std::string Bundle(const std::string& text) {
  return testing::MakeBundle(
      {{"hello", "text", text, ""}, {"face", "sprite", testing::TinyPng(), ""}});
}

// The answers of one kind of request, in arrival order; null entries are answers of none.
template <class T>
struct Answers {
  std::vector<T> got;
  int count() const { return static_cast<int>(got.size()); }
};

class BundleLoaderTest : public BundleTestFixture {
 protected:
  BundleLoaderTest() {
    loader_ = engine.CreateObject("Loader")->AddComponent<BundleManager>();
    app::GameData::Instance().enableDownloadBundle = true;
  }
  ~BundleLoaderTest() override { app::GameData::Instance().enableDownloadBundle = true; }

  BundleManager::OnAsset Into(Answers<AssetPtr>& answers) {
    return [&answers](AssetPtr asset) { answers.got.push_back(std::move(asset)); };
  }
  // A receiver of whole bundles that keeps them when `keep`.
  BundleManager::OnDownloadedAssetBundle Into(
      Answers<std::shared_ptr<DownloadedAssetBundle>>& answers, bool keep = true) {
    return [&answers, keep](std::shared_ptr<DownloadedAssetBundle> entry) {
      answers.got.push_back(std::move(entry));
      return keep;
    };
  }

  BundleManager* loader_ = nullptr;
};

TEST_F(BundleLoaderTest, RequestsForAMissingBundleShareOneDownloadAndOneOpening) {
  Publish("cards", Bundle("hi"));
  Answers<AssetPtr> text, sprite;
  loader_->LoadAsset("cards", "hello", AssetType::kText, Into(text));
  loader_->LoadAsset<AssetType::kSprite>("cards", "face", Into(sprite));
  EXPECT_EQ(text.count() + sprite.count(), 0);
  int frames = 0;
  bool countedTwice = false;
  while (text.count() == 0 && frames++ < 10) {
    StepFrames(1);
    countedTwice |= Count("cards") == 2;
  }
  ASSERT_EQ(text.count(), 1);
  ASSERT_EQ(sprite.count(), 1);
  EXPECT_TRUE(countedTwice) << "both requests hold the bundle while their assets load";
  EXPECT_EQ(SentTo("cards"), 1u);
  ASSERT_NE(text.got[0], nullptr);
  ASSERT_NE(sprite.got[0], nullptr);
  EXPECT_EQ(sprite.got[0]->Picture()->width, 2);
  // Both references given back: unloaded, and what was loaded stays valid.
  EXPECT_EQ(Count("cards"), -1);
  EXPECT_EQ(text.got[0]->Bytes(), "hi");
  EXPECT_FALSE(text.got[0]->IsUnloaded());
}

TEST_F(BundleLoaderTest, APresentBundleIsOpenedWhenAskedAndUnloadedAtZero) {
  Store("stored", Bundle("kept"));
  Store("sound_se", Bundle("se"));
  Answers<AssetPtr> answers;
  loader_->LoadAsset("stored", "hello", AssetType::kText, Into(answers));
  EXPECT_TRUE(manager_->IsLoading("stored"));
  StepFrames(3);
  ASSERT_EQ(answers.count(), 1);
  ASSERT_NE(answers.got[0], nullptr);
  EXPECT_EQ(answers.got[0]->Bytes(), "kept");
  EXPECT_EQ(Count("stored"), -1);

  // A sound bundle stays loaded at 0, so the next request does not open its file again.
  loader_->LoadAsset("sound_se", "hello", AssetType::kText, Into(answers));
  StepFrames(3);
  ASSERT_EQ(answers.count(), 2);
  EXPECT_EQ(Count("sound_se"), 0);
  loader_->LoadAsset("sound_se", "hello", AssetType::kText, Into(answers));
  EXPECT_FALSE(manager_->IsOpening("sound_se"));
  EXPECT_EQ(Count("sound_se"), 1);
  StepFrames(1);
  ASSERT_EQ(answers.count(), 3);
  EXPECT_NE(answers.got[2], nullptr);
  EXPECT_EQ(Count("sound_se"), 0);
  EXPECT_TRUE(backend_->sent().empty());
}

TEST_F(BundleLoaderTest, WhatCannotBeHadIsAnsweredWithNone) {
  Store("stored", Bundle("s"));
  Store("broken", "PK but no bundle");
  Publish("gone", Bundle("g"), FakeWebBackend::Status(404, "", 2));
  struct Case {
    const char* what;
    std::string bundle, asset;
    AssetType type;
    bool typedSprite;
  };
  const std::vector<Case> cases = {
      {"asset missing from the bundle", "stored", "nothing", AssetType::kText, false},
      {"asset of another kind", "stored", "hello", AssetType::kSprite, false},
      {"typed request, object of another kind", "stored", "hello", AssetType::kSprite, true},
      {"file that does not open", "broken", "hello", AssetType::kText, false},
      {"download fails", "gone", "hello", AssetType::kText, false},
      {"no hash to check a download by", "unlisted", "hello", AssetType::kText, false},
  };
  std::vector<Answers<AssetPtr>> answers(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    if (c.typedSprite) {
      loader_->LoadAsset<AssetType::kSprite>(c.bundle, c.asset, Into(answers[i]));
    } else {
      loader_->LoadAsset(c.bundle, c.asset, c.type, Into(answers[i]));
    }
  }
  StepFrames(8);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_EQ(answers[i].count(), 1) << cases[i].what;
    EXPECT_EQ(answers[i].got[0], nullptr) << cases[i].what;
  }
  EXPECT_TRUE(manager_->downloadedAssetBundleDic().empty()) << "every reference given back";

  // Already not found and not on the device: none at the first test, though the download is
  // queued again.
  Answers<AssetPtr> again;
  loader_->LoadAsset("gone", "hello", AssetType::kText, Into(again));
  ASSERT_EQ(again.count(), 1);
  EXPECT_EQ(again.got[0], nullptr);
  EXPECT_EQ(manager_->GetDownLoadQueCount(), 1);

  // Without a callback nothing is asked.
  loader_->LoadAsset("other", "hello", AssetType::kText, nullptr);
  loader_->LoadAssetBundle("other", nullptr);
  EXPECT_EQ(manager_->GetDownLoadQueCount(), 1);
}

TEST_F(BundleLoaderTest, DeclinedDownloadsAreAnsweredInsideTheCall) {
  Store("stored", Bundle("s"));
  app::GameData::Instance().enableDownloadBundle = false;
  Answers<AssetPtr> assets;
  Answers<std::shared_ptr<DownloadedAssetBundle>> bundles;
  std::vector<bool> manifests;
  loader_->LoadAsset("stored", "hello", AssetType::kText, Into(assets));
  loader_->LoadAsset<AssetType::kText>("missing", "hello", Into(assets));
  loader_->LoadAssetBundle("stored", Into(bundles));
  loader_->LoadAssetBundleManifest([&manifests](bool ok) { manifests.push_back(ok); });
  EXPECT_EQ(assets.got, (std::vector<AssetPtr>{nullptr, nullptr}));
  ASSERT_EQ(bundles.count(), 1);
  EXPECT_EQ(bundles.got[0], nullptr);
  EXPECT_EQ(manifests, std::vector<bool>{false});
  StepFrames(3);
  EXPECT_EQ(manager_->GetDownLoadQueCount(), 0);
  EXPECT_FALSE(manager_->IsOpening("stored"));
  EXPECT_TRUE(manager_->downloadedAssetBundleDic().empty());
}

TEST_F(BundleLoaderTest, AWholeBundleIsHeldUntilItsReceiverGivesItBack) {
  Store("voice_np_007_i", Bundle("v"));
  Publish("voice_np_008_i", Bundle("w"));
  Answers<std::shared_ptr<DownloadedAssetBundle>> held, gone;
  loader_->LoadAssetBundle("voice_np_007_i", Into(held));
  loader_->LoadAssetBundle("voice_np_008_i", Into(held));
  StepFrames(5);
  ASSERT_EQ(held.count(), 2);
  ASSERT_NE(held.got[0], nullptr);
  ASSERT_NE(held.got[1], nullptr);
  EXPECT_EQ(held.got[0]->assetBundle->LoadAsset("hello")->Bytes(), "v");
  EXPECT_EQ(Count("voice_np_007_i"), 1);
  EXPECT_EQ(Count("voice_np_008_i"), 1);
  StepFrames(30);
  EXPECT_EQ(Count("voice_np_007_i"), 1) << "a receiver that never gives it back keeps it";

  // A registered bundle is answered at once; a receiver that is gone gives it back.
  loader_->LoadAssetBundle("voice_np_007_i", Into(gone, false));
  ASSERT_EQ(gone.count(), 1);
  EXPECT_EQ(Count("voice_np_007_i"), 1);

  loader_->UnloadAssetBundle("voice_np_007_i");
  loader_->UnloadAssetBundle("voice_np_008_i");
  EXPECT_TRUE(manager_->downloadedAssetBundleDic().empty());
  EXPECT_FALSE(held.got[0]->assetBundle->IsLoaded());
}

TEST_F(BundleLoaderTest, OpeningsEndedByAResetStillAnswer) {
  Store("good", Bundle("g"));
  Store("damaged", "PK but no bundle");
  Answers<AssetPtr> good, damaged;
  loader_->LoadAsset("good", "hello", AssetType::kText, Into(good));
  loader_->LoadAsset("damaged", "hello", AssetType::kText, Into(damaged));
  manager_->DownLoadInit();  // the title update's reset while both files are being opened
  StepFrames(4);
  ASSERT_EQ(good.count(), 1);
  ASSERT_NE(good.got[0], nullptr);
  EXPECT_EQ(good.got[0]->Bytes(), "g");
  EXPECT_EQ(Count("good"), -1) << "its reference went back after the answer";
  ASSERT_EQ(damaged.count(), 1);
  EXPECT_EQ(damaged.got[0], nullptr);
}

TEST_F(BundleLoaderTest, TheManifestLoadKeepsTheManifestAndGivesTheBundleBack) {
  std::vector<bool> answers;
  const auto onManifest = [&answers](bool ok) { answers.push_back(ok); };
  // A manifest bundle without its manifest is no success.
  Publish("android", Bundle("no manifest"));
  loader_->LoadAssetBundleManifest(onManifest);
  StepFrames(5);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(manager_->assetBundleManifest, nullptr);
  EXPECT_EQ(Count("android"), -1);

  manager_->DownLoadInit();
  Store("android", testing::MakeBundle({{BundleManager::kManifestAssetName, "data", "deps", ""}}));
  loader_->LoadAssetBundleManifest(onManifest);
  StepFrames(4);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  ASSERT_NE(manager_->assetBundleManifest, nullptr);
  EXPECT_EQ(manager_->assetBundleManifest->Bytes(), "deps");
  EXPECT_EQ(Count("android"), -1);

  manager_->DownLoadInit();
  U::SetBundlHashDictionary({});
  loader_->LoadAssetBundleManifest(onManifest);
  StepFrames(3);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false})) << "not to be had";
}

}  // namespace
}  // namespace dobon::content

/*
 * Runs the asset update frame by frame against a scripted web backend and real files in the asset
 * folder, and checks the dialogs, gauge, stored list and reported results. A test publishes
 * bundles with Serve, prepares the folder, calls Begin, then steps frames until the confirmation
 * is recorded. It answers through the callback the presenter kept and steps on until a result
 * lands in results_. The presenter, the download flag and the preferences live outside the
 * fixture, so the order of set-up and clean-up matters.
 */
#include "content/down_load_bundle_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/utility.h"
#include "content/asset_bundle_hash_data.h"
#include "content/asset_update_presenter.h"
#include "content/bundle_test_fixture.h"
#include "engine/game_object.h"
#include "engine/preferences.h"
#include "testing/bundle_fixture.h"

namespace dobon::content {
namespace {

namespace fs = std::filesystem;

// Records what the update shows; the test answers the dialogs.
class RecordingPresenter : public AssetUpdatePresenter {
 public:
  bool ShowDownLoadComf(std::int64_t size, OnAnswer onAnswer) override {
    sizes.push_back(size);
    // The callback is kept, not called, so a test can look at the state between question and
    // answer, or answer after the update is gone. A second question replaces the first callback.
    answer = std::move(onAnswer);
    return true;
  }
  bool ShowDialogOK(const std::string& title, const std::string& text, OnOk onOk) override {
    dialogs.push_back(title + "|" + text);
    ok = std::move(onOk);
    return true;
  }
  // std::to_string prints a float with six decimals, so a delay of 0 is recorded as "show
  // 0.000000".
  void ShowIndicator(float delay) override { indicator.push_back("show " + std::to_string(delay)); }
  void HideIndicator() override { indicator.push_back("hide"); }

  std::vector<std::int64_t> sizes;
  OnAnswer answer;
  std::vector<std::string> dialogs;
  OnOk ok;
  std::vector<std::string> indicator;
};

// One bundle to serve. With download false it is still published and listed, but the update must
// leave it out of the size, the count and the fetching.
struct Entry {
  std::string name;
  std::string bytes;
  bool download = true;
};

class AssetUpdateTest : public BundleTestFixture {
 protected:
  // The presenter goes in first and the flag is set explicitly, because both are global and an
  // earlier test may have changed them. One frame passes before any test body starts an update.
  AssetUpdateTest() {
    AssetUpdatePresenter::Install(presenter_);
    app::GameData::Instance().enableDownloadBundle = true;
    engine::GameObject* title = engine.CreateObject("Title");
    text_ = title->AddComponent<engine::Text>();
    gauge_ = title->AddComponent<engine::Image>();
    update_ = title->AddComponent<DownLoadBundleManager>();
    update_->textDownloadProgress = text_;
    update_->guageDownloadProgress = gauge_;
    StepFrames(1);
  }
  // Undoes the global changes, so that later tests neither reach this presenter nor inherit a
  // declined download.
  ~AssetUpdateTest() override {
    AssetUpdatePresenter::Install(nullptr);
    app::GameData::Instance().enableDownloadBundle = true;
  }

  // Publishes each bundle and the version list naming them.
  AssetBundleHashDataList Serve(const std::vector<Entry>& entries, int afterFrames = 1) {
    // The listed hash is the one Publish returns and the size is the real byte count, so a test
    // can work out the expected confirmation size from its own strings. afterFrames delays the
    // bundles only, not the version list.
    AssetBundleHashDataList list;
    list.time = "20261226";
    for (const Entry& entry : entries) {
      AssetBundleHashData data;
      data.assetBundleName = entry.name;
      data.assetBundleHash = Publish(entry.name, entry.bytes, afterFrames);
      data.assetBundleSize = static_cast<std::int64_t>(entry.bytes.size());
      data.download = entry.download;
      list.assetBundleHashDatas.push_back(data);
    }
    backend_->Script(Url("AssetVersion.json"), FakeWebBackend::Ok(list.ToJSONText()));
    return list;
  }
  void Begin() {
    // Each call of the callback appends one value, so comparing the whole vector also proves that
    // it ran exactly once.
    ASSERT_TRUE(update_->DownLoadAssetBundle([this](bool ok) { results_.push_back(ok); }));
  }
  static std::string LocalCopyPath() { return U::LocalStorageFilePath("AssetVersion.json"); }
  static void WriteLocalCopy(const std::string& text) {
    // The update treats the folder as known when this copy is there. The tests write "{}", a list
    // without entries, which is enough for that.
    fs::create_directories(U::AssetFolderPath());
    app::Utility::SaveCFile(LocalCopyPath(), text, true);
  }
  static void WriteFile(const std::string& name, const std::string& bytes) {
    fs::create_directories(U::AssetFolderPath());
    std::ofstream(U::LocalStorageFilePath(name), std::ios::binary) << bytes;
  }

  // Member initialisers run before the constructor body, so the presenter exists by the time it is
  // installed.
  std::shared_ptr<RecordingPresenter> presenter_ = std::make_shared<RecordingPresenter>();
  engine::Text* text_ = nullptr;
  engine::Image* gauge_ = nullptr;
  DownLoadBundleManager* update_ = nullptr;
  std::vector<bool> results_;
};

TEST_F(AssetUpdateTest, WithoutALocalCopyEverythingIsFetchedAndTheListStored) {
  // Neither this file, named by a hash, nor "stray" belongs to an entry. They show whether the
  // update deletes files when no local copy of the list exists.
  WriteFile(U::ContentHash("left over"), "left over");
  WriteFile("stray", "x");
  const std::string a = testing::MakeBundle({{"t", "text", "a", ""}});
  const std::string b = testing::MakeBundle({{"t", "text", "b", ""}});
  const AssetBundleHashDataList list =
      Serve({{"alpha", a}, {"beta", b}, {"ondemand", "zzz", false}}, 3);
  // A loader already waits for beta: the update's count includes it all the same.
  manager_->DownLoadAsync("beta", false);
  Begin();
  EXPECT_EQ(text_->GetText(), "ダウンロード中... 0%");
  EXPECT_EQ(gauge_->FillAmount(), 0.0f);
  StepFrames(3);
  // Only alpha and beta are summed: "ondemand" has download false, so its 3 bytes are missing from
  // the total.
  ASSERT_EQ(presenter_->sizes, (std::vector<std::int64_t>{std::int64_t(a.size() + b.size())}));
  EXPECT_EQ(presenter_->indicator.front(), "hide");
  // Nothing was deleted: the folder was not known.
  EXPECT_TRUE(fs::exists(U::LocalStorageFilePath("stray")));
  // An entry that is not fetched still gets its name mapped to its hash, so that it can be
  // requested later.
  EXPECT_EQ(U::GetBundleNameToHash("ondemand"), U::ContentHash("zzz"));

  presenter_->answer(true);
  EXPECT_EQ(update_->downLoadCount, 2);
  StepFrames(1);
  // One of the two counted bundles has arrived, and 1 of 2 gives 50%.
  EXPECT_EQ(text_->GetText(), "ダウンロード中... 50%");
  StepFrames(10);
  EXPECT_TRUE(results_.empty());  // settling
  EXPECT_EQ(gauge_->FillAmount(), 1.0f);
  // The gauge is already full, but the result is held back for kSettleSec. Stepping 0.6 s gets
  // past that 0.5 s.
  StepSeconds(0.6);
  EXPECT_EQ(results_, (std::vector<bool>{true}));
  EXPECT_EQ(text_->GetText(), "データを更新しています。");
  EXPECT_EQ(presenter_->indicator.back(), "hide");
  // Two requests in total: the loader's earlier request for beta and the update's own share one
  // transfer.
  EXPECT_EQ(SentTo("alpha") + SentTo("beta"), 2u);
  EXPECT_EQ(SentTo("ondemand"), 0u);
  EXPECT_TRUE(update_->lstDownLoadFiles.empty());
  // Accepting is stored as 1. The default of -1 keeps a key that was never written apart from a
  // stored 0.
  EXPECT_EQ(engine::Preferences::Instance().GetInt(app::GameData::PREFKEY_DOWNLOAD, -1), 1);

  const std::optional<std::string> stored = app::Utility::LoadCFile(LocalCopyPath(), true);
  ASSERT_TRUE(stored);
  AssetBundleHashDataList read;
  ASSERT_TRUE(read.Parse(*stored));
  EXPECT_EQ(read.time, "20261226");
  EXPECT_EQ(read.HashDictionary(), list.HashDictionary());
  EXPECT_FALSE(update_->isRunning());
}

TEST_F(AssetUpdateTest, WithALocalCopyMatchingFilesCountAndOthersAreDeleted) {
  // "kept" and "twin" are served with these same bytes, so they share one content hash and
  // therefore one file name.
  const std::string shared = testing::MakeBundle({{"t", "text", "same", ""}});
  const std::string fresh = testing::MakeBundle({{"t", "text", "new", ""}});
  const std::string kept = Store("kept", shared);
  Serve({{"kept", shared}, {"twin", shared}, {"fresh", fresh}});
  WriteLocalCopy("{}");
  WriteFile("stale", "old");
  WriteFile(kept, shared);
  U::ClearFileExists();
  Begin();
  StepFrames(3);
  EXPECT_FALSE(fs::exists(U::LocalStorageFilePath("stale")));
  // No entry names the version list's own copy either, yet the deletion of unknown files has to
  // spare it.
  EXPECT_TRUE(fs::exists(LocalCopyPath()));
  EXPECT_TRUE(U::IsFileExists("kept"));
  // One file satisfies only the first entry with its hash, so the twin is counted; the
  // registry then finds its file present and does not fetch it.
  ASSERT_EQ(presenter_->sizes,
            (std::vector<std::int64_t>{std::int64_t(shared.size() + fresh.size())}));
  // The names stand in the order of the version list, without the entry whose file was found.
  EXPECT_EQ(update_->lstDownLoadFiles, (std::vector<std::string>{"twin", "fresh"}));
  presenter_->answer(true);
  StepSeconds(1.0);
  EXPECT_EQ(results_, (std::vector<bool>{true}));
  EXPECT_EQ(SentTo("kept"), 0u);
  EXPECT_EQ(SentTo("twin"), 0u);
  EXPECT_EQ(SentTo("fresh"), 1u);
}

TEST_F(AssetUpdateTest, EverythingPresentNeedsNoConfirmation) {
  const std::string bytes = testing::MakeBundle({{"t", "text", "a", ""}});
  Store("alpha", bytes);
  Serve({{"alpha", bytes}});
  WriteLocalCopy("{}");
  // Sets up a player who declined earlier: flag off and preference 0. With nothing missing, the
  // update turns the flag on again without asking.
  app::GameData::Instance().enableDownloadBundle = false;
  engine::Preferences::Instance().SetInt(app::GameData::PREFKEY_DOWNLOAD, 0);
  Begin();
  StepFrames(3);
  EXPECT_TRUE(presenter_->sizes.empty());
  EXPECT_TRUE(app::GameData::Instance().enableDownloadBundle);
  // In memory only.
  EXPECT_EQ(engine::Preferences::Instance().GetInt(app::GameData::PREFKEY_DOWNLOAD, -1), 0);
  EXPECT_EQ(gauge_->FillAmount(), 1.0f);
  EXPECT_TRUE(results_.empty());
  StepSeconds(0.6);
  EXPECT_EQ(results_, (std::vector<bool>{true}));
  EXPECT_EQ(presenter_->indicator, (std::vector<std::string>{"hide", "show 0.000000", "hide"}));
}

TEST_F(AssetUpdateTest, DecliningIsRememberedAndReportsGoOn) {
  Serve({{"alpha", "a"}});
  Begin();
  StepFrames(3);
  presenter_->answer(false);
  // The result arrives inside the answer call; no frame has to pass. Declining reports true
  // because the title may go on without the bundles.
  EXPECT_EQ(results_, (std::vector<bool>{true}));
  EXPECT_FALSE(app::GameData::Instance().enableDownloadBundle);
  EXPECT_EQ(engine::Preferences::Instance().GetInt(app::GameData::PREFKEY_DOWNLOAD, -1), 0);
  StepFrames(5);
  EXPECT_EQ(SentTo("alpha"), 0u);
  // The list is not stored after declining, so the next update again starts without a local copy.
  EXPECT_FALSE(fs::exists(LocalCopyPath()));
  // The next update asks again.
  Begin();
  StepFrames(3);
  EXPECT_EQ(presenter_->sizes.size(), 2u);
}

TEST_F(AssetUpdateTest, ABadVersionListFailsBeforeAnyDownload) {
  // A genuine hash keeps each malformed entry wrong in one respect only, so a case cannot pass
  // because of some other defect.
  const std::string hash = U::ContentHash("a");
  const std::string entry = R"({"assetBundleName":"alpha","assetBundleHash":")" + hash +
                            R"(","assetBundleSize":1,"download":true})";
  struct Case {
    const char* what;
    FakeWebBackend::Answer answer;
  };
  // The first three cases fail as a request or have no body. The others are valid JSON that must
  // be refused for its content, including names and hashes that would lead out of the asset
  // folder.
  const std::vector<Case> cases = {
      {"network error", FakeWebBackend::Fail(engine::WebError::kNetwork)},
      {"http error", FakeWebBackend::Status(404, "{}")},
      {"empty body", FakeWebBackend::Ok("")},
      {"not a list", FakeWebBackend::Ok("[1,2]")},
      {"a name twice",
       FakeWebBackend::Ok(R"({"assetBundleHashDatas":[)" + entry + "," + entry + "]}")},
      {"a path for a name",
       FakeWebBackend::Ok(
           R"({"assetBundleHashDatas":[{"assetBundleName":"../x","assetBundleHash":")" + hash +
           R"(","assetBundleSize":1,"download":true}]})")},
      {"a path for a hash",
       FakeWebBackend::Ok(
           R"({"assetBundleHashDatas":[{"assetBundleName":"x","assetBundleHash":"../)"
           R"(x","assetBundleSize":1,"download":true}]})")},
      {"a negative size",
       FakeWebBackend::Ok(R"({"assetBundleHashDatas":[{"assetBundleName":"x","assetBundleHash":")" +
                          hash + R"(","assetBundleSize":-5,"download":true}]})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases run on one fixture and one update component, so the records of the previous case
    // are cleared first. That Begin succeeds each time also shows that a failed update can be
    // started again.
    presenter_->dialogs.clear();
    results_.clear();
    backend_->Script(Url("AssetVersion.json"), c.answer);
    Begin();
    StepFrames(3);
    ASSERT_EQ(presenter_->dialogs,
              (std::vector<std::string>{
                  "ダウンロード|"
                  "ダウンロードに失敗しました。\n通信が安定している場所で\n再度試してください。"}));
    EXPECT_TRUE(presenter_->sizes.empty());
    // The failure is reported only once OK is tapped, not when the dialog opens.
    EXPECT_TRUE(results_.empty());
    presenter_->ok();
    EXPECT_EQ(results_, (std::vector<bool>{false}));
  }
  // Eight cases leave eight requests, one version list each: nothing was retried and no bundle was
  // asked for.
  EXPECT_TRUE(backend_->sent().size() == cases.size());
}

TEST_F(AssetUpdateTest, ABundleFailureEndsInTheFailureDialog) {
  Serve({{"alpha", "a"}, {"beta", "b"}, {"gamma", "c"}});
  // This must follow Serve, which publishes a good answer for alpha at the same address.
  backend_->Script(Url("alpha"), FakeWebBackend::Status(404));
  Begin();
  StepFrames(3);
  presenter_->answer(true);
  StepFrames(5);
  // Three bundles were under way, but one failure gives one dialog. The list is not stored, so
  // this update does not pass for a complete one.
  ASSERT_EQ(presenter_->dialogs.size(), 1u);
  presenter_->ok();
  EXPECT_EQ(results_, (std::vector<bool>{false}));
  EXPECT_FALSE(fs::exists(LocalCopyPath()));
}

TEST_F(AssetUpdateTest, ABundleFailingAfterTheQueueEmptiedEndsTheWait) {
  Serve({{"fast", "f"}, {"slow", "s"}});
  // The failure comes after 60 frames, later than the settling time, so it meets the update in its
  // last wait and not while the queue is watched.
  backend_->Script(Url("slow"), FakeWebBackend::Status(500, "", 60));
  Begin();
  StepFrames(3);
  presenter_->answer(true);
  StepSeconds(0.6);
  // Queue empty, list written, now waiting for "slow".
  EXPECT_EQ(text_->GetText(), "データを更新しています。");
  EXPECT_TRUE(presenter_->dialogs.empty());
  StepFrames(60);
  ASSERT_EQ(presenter_->dialogs.size(), 1u);
  EXPECT_EQ(presenter_->indicator.back(), "hide");
  presenter_->ok();
  EXPECT_EQ(results_, (std::vector<bool>{false}));
}

TEST_F(AssetUpdateTest, OneUpdateAtATimeAndNoAnswerReachesAGoneUpdate) {
  Serve({{"alpha", "a"}});
  Begin();
  // The refused call must drop its callback; if it ever ran, FAIL would report it.
  EXPECT_FALSE(update_->DownLoadAssetBundle([](bool) { FAIL(); }));
  StepFrames(3);
  // The dialog is still open when the owner is destroyed, and the presenter still holds the
  // answer. From the next frame on update_ must not be used; the late answer has to find no update
  // and start no download.
  engine::Destroy(&update_->Owner());
  StepFrames(1);
  presenter_->answer(true);
  StepFrames(3);
  EXPECT_TRUE(results_.empty());
  EXPECT_EQ(SentTo("alpha"), 0u);
}

TEST_F(AssetUpdateTest, WithNothingToAskThroughTheResultIsAFailure) {
  Serve({{"alpha", "a"}});
  // Without a presenter the size cannot be confirmed. That counts as a failure and not as
  // declining, so the download flag stays on, and the result comes without a dialog.
  AssetUpdatePresenter::Install(nullptr);
  Begin();
  StepFrames(3);
  EXPECT_EQ(results_, (std::vector<bool>{false}));
  EXPECT_TRUE(app::GameData::Instance().enableDownloadBundle);
}

TEST(AssetBundleHashDataTest, SetHashTracksChange) {
  AssetBundleHashData data;
  data.assetBundleName = "a";
  // A new record counts as changed, and so does the first hash it receives. Setting the same hash
  // again clears the mark.
  EXPECT_TRUE(data.IsChange());
  data.SetHash("h1");
  EXPECT_TRUE(data.IsChange());
  data.SetHash("h1");
  EXPECT_FALSE(data.IsChange());
  data.SetHash("h2");
  EXPECT_EQ(data.ToString(), "assetBundleName : a / assetBundleHash : h2 / isChange : False");
}

}  // namespace
}  // namespace dobon::content

/*
 * Drives the bundle registry frame by frame through its public calls and checks the files, the
 * requests sent and the reference counts that result. Tests publish a bundle on a fake server or
 * store one on disk, ask the manager for it, step the engine and then look at the outcome. Frame
 * counts matter throughout, as the manager starts one queued download per update and handles one
 * failed answer per update. A count of -1 stands for a name that is not registered. The last two
 * tests use the download handler by itself and a local HTTPS server.
 */
#include "content/asset_bundle_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/master_data.h"
#include "app/utility.h"
#include "content/asset_bundle_hash_data.h"
#include "content/asset_bundle_utility.h"
#include "content/bundle_test_fixture.h"
#include "engine/game_object.h"
#include "engine/web_curl_backend.h"
#include "testing/bundle_fixture.h"
#include "testing/engine_fixture.h"
#include "testing/fake_web_backend.h"
#include "testing/https_test_server.h"
#include "testing/test_certificates.h"
#include "testing/test_config.h"

namespace dobon::content {
namespace {

namespace fs = std::filesystem;
using U = AssetBundleUtility;

std::string Bundle(const std::string& text) {
  return testing::MakeBundle(
      {{"hello", "text", text, ""}, {"face", "sprite", testing::TinyPng(), ""}});
}

class BundleRegistryTest : public BundleTestFixture {
 protected:
  // While a download runs, its bytes sit beside the final path under this suffix, so this tells a
  // started download from a finished one.
  static bool Partial(const std::string& hash) {
    return fs::exists(U::LocalStorageFilePath(hash) + FileDownloadHandler::kPartialSuffix);
  }
};

TEST_F(BundleRegistryTest, StartsOneDownloadPerFrameAndAtMostSixteenAtOnce) {
  const std::string first = Publish("b00", Bundle("0"), 20);
  for (int i = 1; i < 20; ++i) {
    // Zero-padded names sort in numeric order, so b00, the only one that answers, is queued first.
    const std::string name = "b" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    Publish(name, Bundle(name), FakeWebBackend::Never());
  }
  for (const auto& [name, hash] : hashes_) manager_->DownLoadAsync(name, true);
  manager_->DownLoadAsync("b00", true);  // already queued
  EXPECT_EQ(manager_->GetDownLoadQueCount(), 20);

  // Starts fill frames 1 to 16; b00 answers in frame 21 and its slot goes to the 17th. That makes
  // 17 requests, 20 - 17 = 3 still queued and 17 - 1 = 16 running.
  StepFrames(25);
  const auto& sent = backend_->sent();
  ASSERT_EQ(sent.size(), 17u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sent[i].frame, sent[0].frame + i);
  EXPECT_TRUE(sent[0].spec.url.starts_with(Url("b00") + "?t="));
  // The first answer came 20 frames after it went out; the 17th started in that frame.
  EXPECT_EQ(sent[16].frame, sent[0].frame + 20);
  EXPECT_EQ(manager_->GetDownLoadQueCount(), 3);
  EXPECT_EQ(manager_->DownloadingNames().size(), 16u);

  // A store-only download: the file is there and listed, and nothing was opened.
  EXPECT_TRUE(Present(first));
  EXPECT_FALSE(Partial(first));
  EXPECT_TRUE(U::IsFileExists("b00"));
  EXPECT_TRUE(manager_->downloadedAssetBundleDic().empty());
  EXPECT_FALSE(manager_->isDownLoadError);
  manager_->DownLoadAsync("b00", true);  // present now
  EXPECT_EQ(manager_->GetDownLoadQueCount(), 3);
}

TEST_F(BundleRegistryTest, AFinishedDownloadIsOpenedAndRegisteredWithoutAUser) {
  const std::string hash = Publish("iconface0001", Bundle("hi"));
  const std::string manifestHash = Publish("android", Bundle("manifest"));
  manager_->DownLoadAsync("iconface0001", false);
  manager_->DownLoadAsync("android", false);
  StepFrames(4);
  EXPECT_TRUE(Present(hash));
  // Present files are listed by hash, in the order the downloads finished.
  EXPECT_EQ(U::fileExists(), (std::vector<std::string>{hash, manifestHash}));
  EXPECT_EQ(Count("iconface0001"), 0);
  EXPECT_EQ(Count("android"), 1) << "the manifest bundle keeps its reference";

  // A loader counts it up and down; at 0 it is unloaded.
  EXPECT_TRUE(manager_->LoadAssetBundle("iconface0001"));
  std::string error;
  // Holding the entry keeps it alive after the registry drops it, so its bundle can still be asked
  // whether it is loaded.
  auto entry = manager_->GetDownloadedAssetBundle("iconface0001", error);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(error.empty());
  engine::AssetPtr text = entry->assetBundle->LoadAsset("hello");
  // The count went from 0 to 1 with the load and returns to 0 here, which unloads the bundle but
  // keeps the text already taken from it.
  manager_->UnloadAssetBundle("iconface0001", false);
  EXPECT_EQ(Count("iconface0001"), -1);
  EXPECT_FALSE(entry->assetBundle->IsLoaded());
  EXPECT_EQ(text->Bytes(), "hi");
  EXPECT_FALSE(text->IsUnloaded());
}

TEST_F(BundleRegistryTest, ADownloadThatDoesNotMatchItsHashIsNeverUsed) {
  // The server sends other bytes than the version list promised.
  const std::string hash =
      Publish("swapped", Bundle("expected"), FakeWebBackend::Ok(Bundle("evil")));
  // A verified download that is not a bundle.
  const std::string junk = Publish("junk", "not a zip");
  // The first fails the hash check in CompleteContent; the second passes it and fails when the
  // engine opens the file.
  manager_->DownLoadAsync("swapped", false);
  manager_->DownLoadAsync("junk", false);
  StepFrames(5);
  EXPECT_TRUE(manager_->IsNotFoundFile("swapped"));
  EXPECT_TRUE(manager_->IsNotFoundFile("junk"));
  EXPECT_TRUE(manager_->isDownLoadError);
  for (const std::string& h : {hash, junk}) {
    EXPECT_FALSE(Present(h));
    EXPECT_FALSE(Partial(h));
    EXPECT_FALSE(U::IsFileExists(h));
  }
  EXPECT_TRUE(manager_->downloadedAssetBundleDic().empty());
}

TEST_F(BundleRegistryTest, NamesAndHashesThatCannotBeTrustedAreNotFetched) {
  const std::string good = U::ContentHash("x");
  // Three entries have a hash that is not a content hash, one of them a path out of the folder and
  // one the name of the version list itself. The last two have a good hash but a name that is not
  // plain.
  hashes_ = {{"escape", "../../../../tmp/evil"},
             {"version", U::assetVerssionFile},
             {"short", "abc123"},
             {"../up", good},
             {"a b", good}};
  U::SetBundlHashDictionary(hashes_);
  // "unlisted" has no entry, so its own name is taken as its hash and is refused.
  const std::vector<std::string> names = {"escape", "version", "short", "../up", "a b", "unlisted"};
  for (const std::string& name : names) manager_->DownLoadAsync(name, true);
  StepFrames(10);
  EXPECT_TRUE(backend_->sent().empty());
  for (const std::string& name : names) EXPECT_TRUE(manager_->IsNotFoundFile(name)) << name;
  EXPECT_TRUE(manager_->isDownLoadError);
  EXPECT_FALSE(fs::exists("/tmp/evil.download"));

  // Without an asset address nothing goes out either.
  manager_->DownLoadInit();
  UseContentServer("");
  Publish("fine", Bundle("fine"));
  manager_->DownLoadAsync("fine", true);
  StepFrames(2);
  EXPECT_TRUE(backend_->sent().empty());
  EXPECT_TRUE(manager_->IsNotFoundFile("fine"));
}

TEST_F(BundleRegistryTest, HttpErrorsEndADownloadAtOnceOnePerFrame) {
  // The answer to a takes two frames and that to b one, so both arrive together although a was
  // sent first.
  const std::string a = Publish("a", Bundle("a"), FakeWebBackend::Status(404, "", 2));
  const std::string b = Publish("b", Bundle("b"), FakeWebBackend::Status(500));
  manager_->DownLoadAsync("a", false);
  manager_->DownLoadAsync("b", false);
  StepFrames(2);  // a sent in frame 1, b in frame 2; both answer in frame 3
  EXPECT_TRUE(Partial(a));
  // The first pass stops at a, so b stays in the list and is judged in the next update.
  StepFrames(1);
  EXPECT_TRUE(manager_->IsNotFoundFile("a"));
  EXPECT_FALSE(manager_->IsNotFoundFile("b")) << "the second failure waits a frame";
  EXPECT_TRUE(manager_->isDownLoadError);
  EXPECT_FALSE(Partial(a));
  StepFrames(1);
  EXPECT_TRUE(manager_->IsNotFoundFile("b"));
  EXPECT_FALSE(Partial(b));
  StepFrames(5);
  EXPECT_EQ(SentTo("a"), 1u);
  EXPECT_EQ(SentTo("b"), 1u);
  EXPECT_TRUE(manager_->DownloadingNames().empty());
}

TEST_F(BundleRegistryTest, AStalledDownloadGetsThreeAttemptsOfSixtySeconds) {
  constexpr double kDt = 0.5;
  const std::string hash = Publish("stall", Bundle("s"), FakeWebBackend::Never());
  Publish("flaky", Bundle("f"), FakeWebBackend::Never());
  manager_->DownLoadAsync("stall", false);
  manager_->DownLoadAsync("flaky", false);
  // After these two frames and the 59 seconds below, 120 frames have run. The first download began
  // in frame 1, so it is 119 * 0.5 = 59.5 seconds old, just short of its limit.
  StepFrames(2, kDt);
  EXPECT_TRUE(Partial(hash));
  StepSeconds(59, kDt);
  EXPECT_EQ(SentTo("stall"), 1u);
  // After a time-out, a network error on the retry still leads to the last retry.
  backend_->Script(Url("flaky"), FakeWebBackend::Fail(engine::WebError::kNetwork, 3));
  // Three more frames make the first download 61 seconds old and the second, begun a frame later,
  // 60.5, so both time out and are sent again.
  StepSeconds(1.5, kDt);
  EXPECT_EQ(SentTo("stall"), 2u);
  EXPECT_TRUE(backend_->sent()[0].cancelled);
  EXPECT_TRUE(Partial(hash)) << "made anew for the retry";
  EXPECT_FALSE(manager_->isDownLoadError);
  // Six frames hold two rounds of the three-frame network error: the second request fails and is
  // retried, the third fails with no try left.
  StepSeconds(3, kDt);
  EXPECT_TRUE(manager_->IsNotFoundFile("flaky"));
  EXPECT_EQ(SentTo("flaky"), 3u);

  // The second and third attempts need about 120 seconds together, and the steps above had already
  // passed the start of the second.
  StepSeconds(120, kDt);
  EXPECT_EQ(SentTo("stall"), 3u);
  EXPECT_TRUE(manager_->IsNotFoundFile("stall"));
  EXPECT_TRUE(manager_->isDownLoadError);
  EXPECT_FALSE(Partial(hash));
  // Longer than one attempt, so a fourth request would show.
  StepSeconds(70, kDt);
  EXPECT_EQ(SentTo("stall"), 3u);
  EXPECT_EQ(SentTo("flaky"), 3u);
}

TEST_F(BundleRegistryTest, LosingTheNetworkFailsEveryDownloadInFlight) {
  bool online = true;
  manager_->SetReachability([&online] { return online; });
  const std::string a = Publish("a", Bundle("a"), FakeWebBackend::Never());
  Publish("b", Bundle("b"), FakeWebBackend::Never());
  Publish("c", Bundle("c"), FakeWebBackend::Never());
  for (const char* name : {"a", "b", "c"}) manager_->DownLoadAsync(name, true);
  StepFrames(2);
  online = false;
  StepFrames(1);  // a and b fail; c starts in the same frame
  EXPECT_TRUE(manager_->IsNotFoundFile("a"));
  EXPECT_TRUE(manager_->IsNotFoundFile("b"));
  EXPECT_FALSE(Partial(a));
  EXPECT_TRUE(manager_->isDownLoadError);
  // The offline branch ends only the download step, so the queue step still starts c, which fails
  // on the next update.
  EXPECT_EQ(manager_->DownloadingNames(), std::vector<std::string>{"c"});
  StepFrames(1);
  EXPECT_TRUE(manager_->IsNotFoundFile("c"));
  EXPECT_EQ(backend_->running(), 0u);
}

TEST_F(BundleRegistryTest, OpeningCountsReferencesAndReleasingUnloadsAtZero) {
  Store("cards", Bundle("c"));
  EXPECT_FALSE(manager_->LoadAssetBundle("cards"));
  EXPECT_TRUE(manager_->LoadAssetBundle("cards")) << "joins the opening";
  EXPECT_EQ(Count("cards"), -1);
  StepFrames(1);
  EXPECT_EQ(Count("cards"), 2);
  EXPECT_FALSE(manager_->IsLoading("cards"));
  auto bundle = manager_->downloadedAssetBundleDic().at("cards")->assetBundle;
  manager_->UnloadAssetBundle("cards", false);
  EXPECT_EQ(Count("cards"), 1);
  EXPECT_TRUE(bundle->IsLoaded());
  manager_->UnloadAssetBundle("cards", false);
  EXPECT_EQ(Count("cards"), -1);
  EXPECT_FALSE(bundle->IsLoaded());
  manager_->UnloadAssetBundle("cards", false);  // not registered: nothing happens
  manager_->UnloadAssetBundle("never", true);

  // Sound bundles stay loaded at 0, so the next request finds them at once.
  Store("sound_voice_01", Bundle("v"));
  manager_->LoadAssetBundle("sound_voice_01");
  StepFrames(1);
  manager_->UnloadAssetBundle("sound_voice_01", false);
  EXPECT_EQ(Count("sound_voice_01"), 0);
  EXPECT_TRUE(manager_->LoadAssetBundle("sound_voice_01"));
  EXPECT_EQ(Count("sound_voice_01"), 1);

  // A forced release unloads whatever the count, with the objects loaded from it.
  manager_->LoadAssetBundle("sound_voice_01");
  auto asset =
      manager_->downloadedAssetBundleDic().at("sound_voice_01")->assetBundle->LoadAsset("hello");
  // The count is 2 here, so a normal release would leave the bundle loaded.
  manager_->UnloadAssetBundle("sound_voice_01", true);
  EXPECT_EQ(Count("sound_voice_01"), -1);
  EXPECT_TRUE(asset->IsUnloaded());
}

TEST_F(BundleRegistryTest, AReleaseOfABundleNobodyHoldsUnloadsIt) {
  // Registered at 0 by its download; a count never goes below 0, so it cannot stay for good.
  Publish("idle", Bundle("i"));
  Store("sound_idle", Bundle("si"));
  manager_->DownLoadAsync("idle", false);
  StepFrames(3);
  ASSERT_EQ(Count("idle"), 0);
  // The count stays 0 when reduced, which meets the unload condition.
  manager_->UnloadAssetBundle("idle", false);
  EXPECT_EQ(Count("idle"), -1);

  manager_->LoadAssetBundle("sound_idle");
  StepFrames(1);
  manager_->UnloadAssetBundle("sound_idle", false);
  manager_->UnloadAssetBundle("sound_idle", false);
  EXPECT_EQ(Count("sound_idle"), 0);
  // IsUnload picks this entry up because its count is 0, but the sound rule in UnloadAssetBundle
  // keeps it.
  manager_->IsUnload();
  EXPECT_EQ(Count("sound_idle"), 0) << "sound bundles stay at any count";
}

TEST_F(BundleRegistryTest, AFileThatDoesNotOpenEndsAsNotFound) {
  // The file exists, so the failure comes from opening it and not from a download.
  const std::string hash = Store("broken", "PK but not a zip");
  EXPECT_FALSE(manager_->LoadAssetBundle("broken"));
  StepFrames(1);
  EXPECT_EQ(Count("broken"), -1);
  EXPECT_FALSE(manager_->IsLoading("broken"));
  EXPECT_TRUE(manager_->IsNotFoundFile("broken"));
  EXPECT_FALSE(Present(hash));
  EXPECT_FALSE(U::IsFileExists("broken"));
}

TEST_F(BundleRegistryTest, ResetCancelsDownloadsAndUnloadsEverything) {
  const std::string slow = Publish("slow", Bundle("s"), FakeWebBackend::Never());
  Publish("gone", Bundle("g"), FakeWebBackend::Status(404));
  Store("held", Bundle("h"));
  Store("opening", Bundle("o"));
  manager_->DownLoadAsync("gone", false);
  manager_->DownLoadAsync("slow", false);
  manager_->DownLoadAsync("queued", false);
  manager_->LoadAssetBundle("held");
  // Each frame takes one name from the queue: gone, slow, then queued, which has no listed hash
  // and is refused. Meanwhile held is opened and registered.
  StepFrames(3);
  auto held = manager_->downloadedAssetBundleDic().at("held")->assetBundle;
  auto asset = held->LoadAsset("hello");
  // Started after the last step, so the reset finds it still pending.
  manager_->LoadAssetBundle("opening");
  ASSERT_TRUE(manager_->isDownLoadError);
  ASSERT_TRUE(Partial(slow));

  manager_->DownLoadInit();
  EXPECT_FALSE(manager_->isDownLoadError);
  EXPECT_FALSE(Partial(slow));
  EXPECT_EQ(backend_->running(), 0u);
  EXPECT_TRUE(U::fileExists().empty());
  EXPECT_TRUE(manager_->lstNotFoundFiles().empty());
  EXPECT_EQ(manager_->GetDownLoadQueCount(), 0);
  EXPECT_TRUE(manager_->DownloadingNames().empty());
  EXPECT_TRUE(manager_->downloadedAssetBundleDic().empty());
  EXPECT_TRUE(asset->IsUnloaded());
  EXPECT_FALSE(manager_->IsLoading("opening"));
  // The routine goes on without its pending entry, so OnBundleOpened counts one reference.
  StepFrames(1);
  EXPECT_EQ(Count("opening"), 1) << "an opening under way still registers its bundle";
}

TEST_F(BundleRegistryTest, TheRejoinReloadFindsTheLastUpdatesFiles) {
  const std::string bytes = Bundle("kept");
  const std::string hash = U::ContentHash(bytes);
  fs::create_directories(U::AssetFolderPath());
  std::ofstream(U::LocalStorageFilePath(hash), std::ios::binary) << bytes;
  app::Utility::SaveCFile(U::LocalStorageFilePath(U::assetVerssionFile),
                          R"({"time":"1","assetBundleHashDatas":[{"assetBundleName":"kept",
                          "assetBundleHash":")" +
                              hash + R"(","assetBundleSize":10,"download":true}]})",
                          true);
  manager_->LoadOchimodoriLocalAssetVerssionLoad();
  EXPECT_EQ(U::GetBundleNameToHash("kept"), hash);
  EXPECT_TRUE(U::IsFileExists("kept"));
  EXPECT_FALSE(manager_->LoadAssetBundle("kept"));
  StepFrames(1);
  EXPECT_EQ(Count("kept"), 1);
  EXPECT_TRUE(backend_->sent().empty());

  // A list that names a bundle twice is not a version list.
  AssetBundleHashDataList list;
  EXPECT_FALSE(
      list.Parse(R"({"assetBundleHashDatas":[{"assetBundleName":"a"},{"assetBundleName":"a"}]})"));
  EXPECT_FALSE(list.Parse("[]"));
  // Absent keys do not fail the read: this entry has no hash and no size, and the list no time.
  EXPECT_TRUE(list.Parse(R"({"assetBundleHashDatas":[{"assetBundleName":"a","download":true}]})"));
  EXPECT_TRUE(list.assetBundleHashDatas[0].download);
}

TEST_F(BundleRegistryTest, AddressesAndFileNames) {
  EXPECT_EQ(U::DownLoadURL("iconface0001"), "https://cdn.test/assets/android/iconface0001");
  UseContentServer("https://cdn.test/x");
  EXPECT_EQ(U::DownLoadURL("a"), "https://cdn.test/x/android/a");
  EXPECT_EQ(U::PlatformFolder(RuntimePlatform::IPhonePlayer), "ios");
  EXPECT_EQ(U::PlatformFolder(RuntimePlatform::LinuxPlayer), "");
  EXPECT_EQ(U::LocalStorageFilePath("abc"), folder_.path().string() + "/AssetBundle/abc");
  EXPECT_EQ(U::LocalStorageUrl("abc"), "file://" + folder_.path().string() + "/AssetBundle/abc");
  // Names that are empty, start with a dot, or hold a separator, space or line break get no path
  // at all.
  for (const char* bad : {"", ".", "..", ".hidden", "a/b", "a\\b", "a b", "../x", "x\n"}) {
    EXPECT_EQ(U::LocalStorageFilePath(bad), "") << bad;
  }
  EXPECT_EQ(U::GetBundleNameToHash("unknown"), "unknown");
  // Two names may share one hash and thus one file. The reverse lookup then gives the first name,
  // and marking h1 present makes b present too.
  U::SetBundlHashDictionary({{"a", "h1"}, {"b", "h1"}});
  EXPECT_EQ(U::GetHashToBundleName("h1"), "a");
  EXPECT_EQ(U::GetHashToBundleName("h2"), "h2");
  EXPECT_FALSE(U::IsFileExists("a"));
  U::AddFileExists(std::vector<std::string>{"h1"});
  EXPECT_TRUE(U::IsFileExists("b"));
  EXPECT_FALSE(U::IsFileExists("h2"));
}

TEST(FileDownloadHandlerTest, KeepsOnlyCompleteVerifiedFiles) {
  testing::TempDataFolder folder;
  const std::string bytes(300000, 'z');  // more than one receive buffer
  const std::string hash = U::ContentHash(bytes);
  const std::string path = (folder.path() / "AssetBundle" / hash).string();
  {
    FileDownloadHandler handler(hash, path);
    // 1000 and 299000 bytes arrive, so offset ends at 300000, and the final path stays free until
    // CompleteContent has checked the hash.
    EXPECT_TRUE(handler.ReceiveData(std::string_view(bytes).substr(0, 1000)));
    EXPECT_TRUE(handler.ReceiveData(std::string_view(bytes).substr(1000)));
    EXPECT_EQ(handler.offset, 300000);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(handler.CompleteContent());
  }
  EXPECT_EQ(fs::file_size(path), bytes.size());

  // Writes to another path, so the verified file above is not touched.
  const auto attempt = [&](std::int64_t maxBytes, std::string_view body) {
    FileDownloadHandler handler(hash, path + "x", maxBytes);
    handler.ReceiveData(body);
    return handler.CompleteContent();
  };
  // The first body has the wrong hash. The second has the right bytes, but 300000 of them exceed
  // the limit of 1000.
  EXPECT_FALSE(attempt(FileDownloadHandler::kMaxDownloadBytes, "other bytes"));
  EXPECT_FALSE(attempt(1000, bytes));
  {
    // Destroyed without CompleteContent, so its clean-up has to remove the partial file.
    FileDownloadHandler abandoned(hash, path + "y");
    abandoned.ReceiveData("part");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "AssetBundle"),
                          fs::directory_iterator()),
            1)
      << "no partial or unverified file is left";
}

TEST_F(BundleRegistryTest, DownloadsOverRealHttps) {
  const std::string bytes =
      testing::MakeBundle({{"big", "data", std::string(700000, 'b'), ""}}, {});
  testing::TestCertificates certificates;
  testing::HttpsTestServer server(certificates, [&](const testing::HttpsTestServer::Request& r) {
    testing::HttpsTestServer::Response response;
    // Only the address with the time stamp gets the bundle; a wrong folder or name or a missing
    // stamp gives 404 and ends the loop by the error flag.
    if (r.path.starts_with("/assets/android/big?t=")) {
      response.body = bytes;
    } else {
      response.status = 404;
    }
    return response;
  });
  engine::WebBackend::Install(std::make_shared<engine::CurlWebBackend>(
      engine::CurlWebBackend::Options{certificates.caFile().string()}));
  // The address ends in a slash here and has none in AddressesAndFileNames; both give a single
  // slash before the platform folder.
  UseContentServer(server.BaseUrl() + "/assets/");
  hashes_["big"] = U::ContentHash(bytes);
  U::SetBundlHashDictionary(hashes_);
  manager_->DownLoadAsync("big", false);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Ends when the bundle is registered (a count of 0), when a download fails, or after 20 seconds
  // of real time. The pause gives real network traffic time to proceed between frames.
  while (Count("big") < 0 && !manager_->isDownLoadError &&
         std::chrono::steady_clock::now() < deadline) {
    engine.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(manager_->isDownLoadError);
  ASSERT_EQ(Count("big"), 0);
  EXPECT_EQ(
      manager_->downloadedAssetBundleDic().at("big")->assetBundle->LoadAsset("big")->Bytes().size(),
      700000u);
  EXPECT_TRUE(Present(hashes_["big"]));
}

}  // namespace
}  // namespace dobon::content

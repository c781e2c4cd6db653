#pragma once

// Test support for the bundle registry and the loaders over it: a registry on a fresh engine,
// a temporary data folder and a fake content server.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/master_data.h"
#include "content/asset_bundle_manager.h"
#include "content/asset_bundle_utility.h"
#include "engine/game_object.h"
#include "testing/engine_fixture.h"
#include "testing/fake_web_backend.h"
#include "testing/test_config.h"

namespace dobon::content {

inline constexpr const char* kTestContentServer = "https://cdn.test/assets/";

inline void UseContentServer(const std::string& address) {
  auto& urls = *app::MasterData::Instance().mstUrlList;
  urls.Clear();
  auto record = std::make_shared<app::mstUrl>();
  record->urlType = app::mstUrl::ASSETBUNDLE;
  record->url = address;
  urls.Add(std::move(record));
}

// Over any engine fixture (the popup host's, for screens that load bundles).
template <class Base = testing::EngineFixture>
class BasicBundleTestFixture : public Base {
 protected:
  using FakeWebBackend = testing::FakeWebBackend;
  using U = AssetBundleUtility;

  BasicBundleTestFixture() {
    testing::UseTestConfig();
    engine::WebBackend::Install(backend_);
    UseContentServer(kTestContentServer);
    U::SetBundlHashDictionary({});
    manager_ = this->engine.CreateObject("Bundles")->template AddComponent<AssetBundleManager>();
  }
  ~BasicBundleTestFixture() override { engine::WebBackend::Install(nullptr); }

  static std::string Url(const std::string& name) {
    return std::string(kTestContentServer) + "android/" + name;
  }
  // Lists the bundle in the version map under the hash of `bytes` and lets the server answer.
  std::string Publish(const std::string& name, const std::string& bytes,
                      FakeWebBackend::Answer answer) {
    const std::string hash = U::ContentHash(bytes);
    hashes_[name] = hash;
    U::SetBundlHashDictionary(hashes_);
    backend_->Script(Url(name), std::move(answer));
    return hash;
  }
  std::string Publish(const std::string& name, const std::string& bytes, int afterFrames = 1) {
    return Publish(name, bytes, FakeWebBackend::Ok(bytes, afterFrames));
  }
  // A bundle file left on the device by an earlier update.
  std::string Store(const std::string& name, const std::string& bytes) {
    const std::string hash = U::ContentHash(bytes);
    hashes_[name] = hash;
    U::SetBundlHashDictionary(hashes_);
    std::filesystem::create_directories(U::AssetFolderPath());
    std::ofstream(U::LocalStorageFilePath(hash), std::ios::binary) << bytes;
    U::AddFileExists(hash);
    return hash;
  }
  static bool Present(const std::string& hash) {
    return std::filesystem::exists(U::LocalStorageFilePath(hash));
  }
  std::size_t SentTo(const std::string& name) const {
    std::size_t count = 0;
    for (const auto& sent : backend_->sent()) count += sent.spec.url.starts_with(Url(name) + "?");
    return count;
  }
  // The bundle's reference count in the registry; -1 when it is not registered.
  std::int32_t Count(const std::string& name) const {
    const auto& dic = manager_->downloadedAssetBundleDic();
    const auto found = dic.find(name);
    return found == dic.end() ? -1 : found->second->referencedCount;
  }

  testing::TempDataFolder folder_;
  std::shared_ptr<FakeWebBackend> backend_ = std::make_shared<FakeWebBackend>();
  std::map<std::string, std::string> hashes_;
  AssetBundleManager* manager_ = nullptr;
};

using BundleTestFixture = BasicBundleTestFixture<>;

}  // namespace dobon::content

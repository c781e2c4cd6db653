#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "match/random_source.h"
#include "testing/game_server/catalogue.h"
#include "testing/game_server/https_listener.h"
#include "testing/game_server/store.h"

namespace dobon::game_server {

// The reference game server: the peer of the app's API client for end-to-end tests and local
// play. It answers POSTs to "<base path>/<command>.twl" whose bodies are enciphered with the
// client's text cipher, keeps its players in SQLite under the data folder and serves its
// content from the catalogue's data files. It listens on 127.0.0.1 only.
//
// A test starts it in-process on a free port (Start, port, Stop); the `dobon-server` program
// runs the same class. Request bodies, tokens and keys are never logged.
class GameServer {
 public:
  struct Options {
    std::filesystem::path dataDir;       // the SQLite file lives here
    std::filesystem::path catalogueDir;  // empty: the repository's test catalogue
    int port = 0;                        // 0: a free port
    std::string certificatePem;
    std::string keyPem;
    std::string passPhrase;  // the server pass phrase of the app's configuration
    std::string cipherIv;    // and its initialisation vector
    std::string basePath = "/npn";
    std::uint64_t seed = 0;  // of the deals; 0: from the system's random source
    // Told the name and result code of every command answered (never its body); may be empty.
    std::function<void(std::string_view command, std::int32_t resultCode)> onAnswer;
    // The server's clock; empty: the system clock.
    std::function<std::chrono::system_clock::time_point()> now;
    // The first login of a day grants that day's login bonus.
    bool loginBonus = true;
  };

  // What the next answer does instead of the normal one.
  struct Fault {
    enum class Kind { kResultCode, kLate, kNever };
    Kind kind = Kind::kResultCode;
    std::int32_t resultCode = 0;
    std::string serverIp;  // code 4: the address the client moves to
    std::chrono::milliseconds delay{0};
    std::string command;  // only the next answer to this command; empty: the next answer

    // The answer carries the code and nothing is done (4 takes ResultCode's sibling Redirect).
    static Fault ResultCode(std::int32_t code, std::string command = {});
    // Code 4: the client moves to `address` (host:port/base path), which this server serves too.
    static Fault Redirect(std::string address, std::string command = {});
    // The command is done and answered after `delay`.
    static Fault Late(std::chrono::milliseconds delay, std::string command = {});
    // The request gets no answer at all (and is not done).
    static Fault Never(std::string command = {});
  };

  // Opens the data folder's store (migrating it) and loads the catalogue; throws
  // std::runtime_error when either cannot be used.
  explicit GameServer(Options options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  void Start();
  void Stop();
  int port() const { return listener_.port(); }
  // "127.0.0.1:<port>": the game-server host for the app's configuration (the client adds
  // the base path).
  std::string Host() const;

  // The match server the online-mode commands name; an empty host: none runs.
  void SetMatchServer(std::string host, std::int32_t port);

  // Queues a fault; faults are used in the order given.
  void ForceNext(Fault fault);
  // The next match that ends counts for a grand prix: its result record carries the event and
  // the grand-prix figures.
  void ForceGrandPrixNext();

  // Runs `fn` with the store while no request is being served (for tests that look inside).
  template <class F>
  auto WithStore(F&& fn) {
    std::lock_guard lock(mutex_);
    return fn(*store_);
  }

  // One request as the listener hands it over; public for benchmarks and unit tests.
  HttpsListener::Response Handle(const HttpsListener::Request& request);

  const Catalogue& catalogue() const { return catalogue_; }

 private:
  std::optional<Fault> TakeFault(std::string_view command);
  boost::json::object Run(std::string_view command, const boost::json::object& request,
                          std::string_view host);
  boost::json::object FaultAnswer(const Fault& fault);
  std::string Now() const;
  HttpsListener::Response Encipher(const boost::json::object& answer) const;
  HttpsListener::Response ServeFile(std::string_view target) const;
  // The asset content: the version list and the bundles it names, served under "/assets/".
  HttpsListener::Response ServeAsset(std::string_view target) const;
  // The asset content, made on first use (most tests never ask for it): the version list,
  // the bundles it names (voice sets, card faces, player icons with invented pictures) and
  // the invented pictures of the catalogue's "pictures" file by name, served as
  // "/pictures/<name>.png" (the banners, news, gacha rows and exchange events name them).
  struct AssetContent {
    std::string list;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> bundles;
    std::map<std::string, std::string, std::less<>> pictures;
  };
  const AssetContent& Assets() const;
  void MakeAssetContent() const;

  Options options_;
  Catalogue catalogue_;
  mutable std::once_flag assetsMade_;
  mutable AssetContent assets_;
  std::unique_ptr<Store> store_;
  match::RandomSource random_;
  std::mutex mutex_;  // guards store_, random_, faults_ and basePaths_
  std::deque<Fault> faults_;
  bool grandPrixNext_ = false;
  std::set<std::string, std::less<>> basePaths_;
  std::string matchHost_;
  std::int32_t matchPort_ = 0;
  HttpsListener listener_;
};

}  // namespace dobon::game_server

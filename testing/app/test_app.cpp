#include "testing/app/test_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"
#include "match/asio_match_transport.h"
#include "match/game.h"
#include "match_scene/deck_view.h"
#include "match_scene/dobon_scene.h"
#include "net/api/client.h"
#include "online/socket_client_listner.h"

namespace dobon::testing {
namespace {

app::AppConfig TestConfig() {
  std::string error;
  auto config =
      app::AppConfig::LoadFile(std::string(DOBON_SOURCE_DIR) + "/config/dev.json", &error);
  if (!config) {
    ADD_FAILURE() << "test configuration: " << error;
    return {};
  }
  return *config;
}

platform::Platform ServicesOf(const RecordingPlatform& p) {
  platform::Platform services;
  services.browser = p.browser;
  services.vibrator = p.vibrator;
  services.deviceIds = p.deviceIds;
  services.adNetworkA = p.adNetworkA;
  services.adNetworkB = p.adNetworkB;
  services.lineLogin = p.lineLogin;
  services.socialShare = p.socialShare;
  services.clipboard = p.clipboard;
  services.notifications = p.notifications;
  services.launchLinks = p.launchLinks;
  services.appStore = p.appStore;
  services.reachability = p.reachability;
  services.videoPlayer = p.videoPlayer;
  return services;
}

// A fixed local "now" (a weekday noon in Japan), so that banners and dates come out the same.
TestApp::TimePoint StartTime() {
  using namespace std::chrono;
  return sys_days{year{2025} / April / 1} + hours{3};
}

}  // namespace

// Wraps the app's web backend in a real-time run and keeps the transfers that have not ended
// yet, so that the virtual clock can wait for every one of them: the game server's commands,
// but also the texts and files the app fetches beside them (terms, asset lists, pictures).
class TestApp::TransferWatch final : public engine::WebBackend {
 public:
  explicit TransferWatch(std::shared_ptr<engine::WebBackend> inner) : inner_(std::move(inner)) {}

  TransferId Start(engine::WebTransferSpec transfer,
                   std::weak_ptr<engine::WebTransferSink> sink) override {
    auto relay = std::make_shared<Relay>(std::move(sink));
    const TransferId id = inner_->Start(std::move(transfer), relay);
    relay->watch = this;
    relay->id = id;
    running_.emplace(id, std::move(relay));
    return id;
  }
  void Cancel(TransferId id) override {
    running_.erase(id);
    inner_->Cancel(id);
  }
  void Poll() override {
    inner_->Poll();
    // A transfer whose owner is gone without cancelling it waits for nobody.
    std::erase_if(running_, [](const auto& entry) { return entry.second->sink.expired(); });
  }
  bool Running() const {
    for (const auto& [id, relay] : running_)
      if (!relay->sink.expired()) return true;
    return false;
  }
  // Transfers ended so far.
  std::uint64_t Finished() const { return finished_; }

 private:
  // Passes a transfer's events on to its owner and notes its end.
  struct Relay final : engine::WebTransferSink {
    explicit Relay(std::weak_ptr<engine::WebTransferSink> s) : sink(std::move(s)) {}
    void OnWebData(std::string_view chunk) override {
      if (auto owner = sink.lock()) owner->OnWebData(chunk);
    }
    void OnWebComplete(const engine::WebCompletion& completion) override {
      // Taken out first: the owner may start the next transfer from its completion.
      std::shared_ptr<Relay> self;
      if (watch) {
        auto it = watch->running_.find(id);
        if (it != watch->running_.end() && it->second.get() == this) {
          self = std::move(it->second);
          watch->running_.erase(it);
        }
        ++watch->finished_;
      }
      if (auto owner = sink.lock()) owner->OnWebComplete(completion);
    }
    std::weak_ptr<engine::WebTransferSink> sink;
    TransferWatch* watch = nullptr;
    TransferId id = 0;
  };

  std::shared_ptr<engine::WebBackend> inner_;
  std::unordered_map<TransferId, std::shared_ptr<Relay>> running_;
  std::uint64_t finished_ = 0;
};

namespace {

// The real match transport, counting the events the app takes from it (on the main thread).
class WatchedTransport final : public match::MatchTransport {
 public:
  WatchedTransport(std::shared_ptr<match::MatchTransport> inner,
                   std::shared_ptr<std::uint64_t> events)
      : inner_(std::move(inner)), events_(std::move(events)) {}
  bool Connect(const std::string& host, int port) override { return inner_->Connect(host, port); }
  void Send(std::vector<std::uint8_t> frame) override { inner_->Send(std::move(frame)); }
  void Close() override { inner_->Close(); }
  std::vector<match::TransportEvent> Drain() override {
    std::vector<match::TransportEvent> events = inner_->Drain();
    *events_ += events.size();
    return events;
  }
  std::uint64_t Generation() const override { return inner_->Generation(); }

 private:
  std::shared_ptr<match::MatchTransport> inner_;
  std::shared_ptr<std::uint64_t> events_;
};

}  // namespace

TestApp::TestApp() {
  environment.config = TestConfig();
  environment.dataDir = folder.path();
  environment.web = web;
  environment.matchTransport = [transport = transport] { return transport; };
  environment.platform = ServicesOf(platform);
  environment.now = StartTime();
  environment.errorReporter = [errors = errors_](std::string_view message) {
    errors->emplace_back(message);
  };
}

TestApp::~TestApp() {
  finger_.reset();
  app_.reset();
}

bool TestApp::Start() {
  if (app_) {
    ADD_FAILURE() << "the app is started already";
    return false;
  }
  std::string error;
  app_main::AppEnvironment given = environment;
  if (realTime_) {
    transfers_ = std::make_shared<TransferWatch>(given.web);
    given.web = transfers_;
  }
  app_ = app_main::StartApp(std::move(given), &error);
  if (!app_) {
    ADD_FAILURE() << "the app did not start: " << error;
    return false;
  }
  finger_.emplace(app_->GetEngine());
  return true;
}

engine::Engine& TestApp::engine() {
  if (!app_) {
    ADD_FAILURE() << "the app is not started";
    std::abort();
  }
  return app_->GetEngine();
}

void TestApp::Step(double dt) {
  if (realTime_)
    while (HeldFrame(false)) {
    }
  engine().Step(dt);
  if (realTime_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A real server answers in real time, and a loaded machine (sanitizers, parallel tests) can take
// longer than the app's time-outs and the test's waits in virtual frames. While the app waits
// for a server, frames of no virtual time run; only when nothing at all has arrived for
// `holdAtMost` of real time does the clock move on, so that a server that never answers still
// reaches the app's own time-out.
bool TestApp::HeldFrame(bool inWait) {
  if (!realTime_ || !WaitsForAServer(true)) {
    heldSince_.reset();
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  const std::uint64_t arrived = Arrivals();
  if (!heldSince_ || arrived != heldArrivals_) {
    heldSince_ = now;
    heldArrivals_ = arrived;
  }
  if (now - *heldSince_ >= holdAtMost) return false;
  if (!inWait && !WaitsForAServer(false)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  engine().Step(0.0);
  return true;
}

bool TestApp::WaitsForAServer(bool inWait) const {
  if (transfers_ && transfers_->Running()) return true;
  const api::Client* client = api::Client::Instance();
  if (client && client->IsInFlight()) return true;
  return realMatch_ && WaitsForTheMatchServer(inWait);
}

// The match connection waits for the match server's answer to the connect, the authentication,
// the rejoin or a keep-alive probe; or, in an online match, the table is idle with no choice of
// the app's player open, so the next move is another seat's (the server's or an entrant's, in
// real time). Matching waits for entrants, which a test may bring itself between its steps, so
// it holds the clock only inside a wait for a condition (RunUntil), never before a plain step.
bool TestApp::WaitsForTheMatchServer(bool inWait) const {
  using PHASE = online::SocketClientListner::PHASE;
  const online::SocketClientListner* listener = online::SocketClientListner::Instance();
  if (!listener) return false;
  switch (listener->phase()) {
    case PHASE::WAIT_MULTI_MATCHING:
      if (inWait) return true;
      break;
    case PHASE::WAIT_MULTI_CONNET:
    case PHASE::WAIT_MULTI_AUTHENTICATE:
    case PHASE::WAIT_OCHIMODORI_CONNECT:
    case PHASE::OCHIMODORI_WAIT:
      return true;
    default:
      break;
  }
  if (!listener->IsConnected()) return false;
  if (listener->timeRecvServerKeepAlive() > 0.0f) return true;
  const match_scene::DobonScene* scene = match_scene::DobonScene::Instance();
  if (!scene || !scene->isReady || scene->matchEnded() || !match::Game::Instance().isOnlineMulti)
    return false;
  return scene->phase == 3 && scene->waitingEventList.empty() && !scene->pauseEvent &&
         scene->deckView && !scene->deckView->isBusy && !scene->isDuringSelectHand &&
         !scene->isDuringSelectSuite && !scene->isDuringSelectDobon;
}

std::uint64_t TestApp::Arrivals() const {
  return (transfers_ ? transfers_->Finished() : 0) + *matchEvents_;
}

void TestApp::StepFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void TestApp::StepSeconds(double seconds, double dt) {
  const double end = engine().GetClock().UnscaledTime() + seconds - 1e-9;
  while (engine().GetClock().UnscaledTime() < end) Step(dt);
}

bool TestApp::RunUntil(const std::function<bool()>& done, double seconds) {
  const double end = engine().GetClock().UnscaledTime() + seconds;
  while (!done()) {
    if (engine().GetClock().UnscaledTime() >= end) return false;
    // A held frame comes back here, so that what the test waits for is seen while the clock
    // stands (and the test can play its part, such as another entrant joining).
    if (!HeldFrame(true)) Step(kFrame);
  }
  return true;
}

void TestApp::UseRealMatchConnection() {
  environment.matchTransport = [events = matchEvents_] {
    return std::make_shared<WatchedTransport>(std::make_shared<match::AsioMatchTransport>(),
                                              events);
  };
  realTime_ = true;
  realMatch_ = true;
}

bool TestApp::RunUntilScene(std::string_view name, double seconds) {
  return RunUntil([&] { return ActiveScene() == name; }, seconds);
}

std::string TestApp::ActiveScene() {
  return engine().Scenes().ActiveSceneName();
}

engine::GameObject* TestApp::Find(std::string_view path) {
  return engine().Find(path);
}

bool TestApp::Tap(std::string_view path) {
  if (!finger().Tap(path)) return false;
  Step(kFrame);
  return true;
}

std::string TestApp::PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) {
    path = p->Name() + "/" + path;
  }
  return path;
}

bool TestApp::Tap(const engine::GameObject& object) {
  if (!finger().Tap(object)) return false;
  Step(kFrame);
  return true;
}

bool TestApp::TapIn(const engine::GameObject& object, std::string_view name) {
  const engine::GameObject* child = object.FindDescendant(name);
  return child != nullptr && Tap(*child);
}

PointerInjector& TestApp::finger() {
  if (!finger_) {
    ADD_FAILURE() << "the app is not started";
    std::abort();
  }
  return *finger_;
}

std::string TestApp::CommandUrl(std::string_view page) const {
  return "https://" + environment.config.gameServerHost + api::Client::kDefaultBasePath + "/" +
         std::string(page) + ".twl";
}

void TestApp::AnswerCommand(std::string_view page, std::string_view answerJson) {
  const auto body =
      app::RijndaelCrypt(environment.config.passPhraseServer, environment.config.cipherIv)
          .Encrypt(answerJson);
  if (!body) {
    ADD_FAILURE() << "cannot encipher the answer to " << page;
    return;
  }
  web->Script(CommandUrl(page), FakeWebBackend::Ok(*body));
}

int TestApp::ErrorsContaining(std::string_view text) const {
  int count = 0;
  for (const std::string& e : *errors_)
    if (e.find(text) != std::string::npos) ++count;
  return count;
}

}  // namespace dobon::testing

#include "testing/app/test_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"
#include "match/asio_match_transport.h"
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
  app_ = app_main::StartApp(environment, &error);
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
  if (realTime_) HoldWhileTheServerAnswers();
  if (realMatch_) HoldWhileTheMatchServerAnswers();
  engine().Step(dt);
  if (realTime_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A real server answers in real time, and a loaded machine (sanitizers, parallel tests) can take
// longer than the client's time-out in virtual frames. While a command is in flight, frames of no
// virtual time run until it is answered, for at most a few real seconds per command, so that a
// server that never answers still reaches the client's time-out.
void TestApp::HoldWhileTheServerAnswers() {
  constexpr auto kMostHeld = std::chrono::seconds(5);
  api::Client* client = api::Client::Instance();
  if (!client || !client->IsInFlight()) {
    heldSince_.reset();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!heldSince_) heldSince_ = now;
  while (std::chrono::steady_clock::now() - *heldSince_ < kMostHeld) {
    client = api::Client::Instance();
    if (!client || !client->IsInFlight()) {
      heldSince_.reset();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine().Step(0.0);
  }
}

// The same for the match connection: while it waits for the match server's answer (to the
// connect, the authentication, the rejoin or a keep-alive probe), frames of no virtual time run
// for at most a few real seconds, so that a loaded machine cannot turn a slow answer into the
// connection's time-out, and a server that never answers still reaches it.
void TestApp::HoldWhileTheMatchServerAnswers() {
  constexpr auto kMostHeld = std::chrono::seconds(3);
  auto waiting = [] {
    using PHASE = online::SocketClientListner::PHASE;
    const online::SocketClientListner* listener = online::SocketClientListner::Instance();
    if (!listener) return false;
    const PHASE phase = listener->phase();
    return phase == PHASE::WAIT_MULTI_CONNET || phase == PHASE::WAIT_MULTI_AUTHENTICATE ||
           phase == PHASE::OCHIMODORI_WAIT || listener->timeRecvServerKeepAlive() > 0.0f;
  };
  if (!waiting()) {
    matchHeldSince_.reset();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!matchHeldSince_) matchHeldSince_ = now;
  while (std::chrono::steady_clock::now() - *matchHeldSince_ < kMostHeld) {
    if (!waiting()) {
      matchHeldSince_.reset();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine().Step(0.0);
  }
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
    Step(kFrame);
  }
  return true;
}

void TestApp::UseGameServer(const TestGameServer& server) {
  environment.config = server.ConfigFor(environment.config);
  environment.web = server.MakeWebBackend();
  realTime_ = true;
}

void TestApp::UseRealMatchConnection() {
  environment.matchTransport = [] { return std::make_shared<match::AsioMatchTransport>(); };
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
  return Tap(PathOf(object));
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

#pragma once

// The whole app for end-to-end tests, built through the same start-up as `main` on fakes: the
// recording platform, a fake web backend (the game server), a fake match transport, a fresh
// data folder, the repository's test configuration and a virtual wall clock. The test steps it
// on the virtual clock and drives it by taps on named objects:
//
//   TestApp app;
//   app.AnswerCommand("login", R"({"resultCode":0, ...})");   // before or after Start
//   ASSERT_TRUE(app.Start());
//   ASSERT_TRUE(app.RunUntilScene("menu"));
//   ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnStart"));
//
// What the app is given can be changed before Start through `environment` (another web
// backend such as a game-server double, another platform service).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "main/startup.h"
#include "net/api/result_type.h"
#include "testing/fake_match_transport.h"
#include "testing/fake_web_backend.h"
#include "testing/pointer_injector.h"
#include "testing/recording_platform.h"
#include "testing/test_config.h"
#include "testing/test_game_server.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::testing {

class TestApp {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  using TimePoint = engine::Clock::WallClock::time_point;

  // Prepares the environment; the app starts with Start.
  TestApp();
  ~TestApp();
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  // Builds the app and loads the first scene; false (with a test failure naming the reason)
  // when the start-up refused.
  bool Start();
  bool started() const { return app_ != nullptr; }
  // The running app's engine; Start first.
  engine::Engine& engine();

  void StepFrames(int frames, double dt = kFrame);
  // Whole frames of dt until at least `seconds` of unscaled time have passed.
  void StepSeconds(double seconds, double dt = kFrame);
  // Steps frames until `done` holds, for at most `seconds` of virtual time; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10.0);
  bool RunUntilScene(std::string_view name, double seconds = 10.0);
  // Sends one command, `send(callback)` returning whether it was queued, and steps until its
  // answer; none when it was not queued or no answer came within ten virtual seconds.
  template <class Send>
  std::optional<api::RESULTTYPE> RunCommand(Send&& send) {
    std::optional<api::RESULTTYPE> outcome;
    const bool queued = send(
        [&](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>&) { outcome = result; });
    if (!queued || !RunUntil([&] { return outcome.has_value(); }, 10.0)) return std::nullopt;
    return outcome;
  }
  std::string ActiveScene();

  // The live object at the path from the roots ("Canvas/TitleScene/Home"), or null.
  engine::GameObject* Find(std::string_view path);
  // The component T of the object at `path`, or null.
  template <class T>
  T* Get(std::string_view path) {
    engine::GameObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Taps the centre of the shown object at `path` and steps the frame that delivers the tap;
  // false, with nothing tapped, when it is missing or hidden.
  bool Tap(std::string_view path);
  // The same for a live object, or for the first descendant called `name` of one.
  bool Tap(const engine::GameObject& object);
  bool TapIn(const engine::GameObject& object, std::string_view name);
  // The path from the roots of a live object ("Canvas/TitleScene/Home").
  static std::string PathOf(const engine::GameObject& object);
  PointerInjector& finger();

  // Runs the app against the reference game server instead of the fake web backend (before
  // Start): the configuration names it and trusts its CA, and the web backend is the real one.
  // From then on every frame also lets a millisecond of real time pass, and while any web
  // transfer of the app runs (a command, a text, a file), frames of no virtual time run until
  // it ends, so that a wait in virtual seconds counts the app's progress and not how fast the
  // machine is. The server is a TestGameServer, or a GameServerProcess for a test that kills
  // it.
  template <class Server>
  void UseGameServer(const Server& server) {
    environment.config = server.ConfigFor(environment.config);
    environment.web = server.MakeWebBackend();
    realTime_ = true;
  }

  // Gives the app the real match connection (Boost.Asio) instead of the fake transport (before
  // Start), for a match server on loopback; frames let real time pass as with UseGameServer.
  // The virtual clock also stands while the app waits for the match server: for the connect,
  // the authentication, the rejoin or a keep-alive answer, and in a match, while no choice of
  // the app's player is open and the table has nothing left to show.
  void UseRealMatchConnection();

  // How long the virtual clock stands at most, in real time, while nothing at all arrives from
  // the servers; the count starts again with every answer, message or finished transfer. Long
  // enough for a loaded machine; a test of a server that never answers can make it short so
  // that the app's own time-out comes soon.
  std::chrono::milliseconds holdAtMost{30000};

  // The game server's answer to a command page ("login"): the JSON text, enciphered as the
  // server does. Serves every later request to that page.
  void AnswerCommand(std::string_view page, std::string_view answerJson);
  std::string CommandUrl(std::string_view page) const;

  // Everything the engine reported, oldest first.
  const std::vector<std::string>& errors() const { return *errors_; }
  // Reports that contain `text`.
  int ErrorsContaining(std::string_view text) const;

  // The fakes the app runs on; the same objects stay installed while it runs.
  RecordingPlatform platform;
  TempDataFolder folder;
  std::shared_ptr<FakeWebBackend> web = std::make_shared<FakeWebBackend>();
  // Every match connection of the app uses this one transport.
  std::shared_ptr<FakeMatchTransport> transport = std::make_shared<FakeMatchTransport>();
  // Filled by the constructor from the fakes above; Start hands a copy to the start-up.
  app_main::AppEnvironment environment;

 private:
  class TransferWatch;

  // One frame of dt, after the frames of no virtual time that the servers' answers take.
  void Step(double dt);
  // One frame of no virtual time when the app waits for a server (see UseGameServer); whether
  // it ran. `inWait`: inside RunUntil, which checks the test's condition after every frame.
  bool HeldFrame(bool inWait);
  bool WaitsForAServer(bool inWait) const;
  bool WaitsForTheMatchServer(bool inWait) const;
  // Grows with everything that arrives from the servers.
  std::uint64_t Arrivals() const;

  bool realTime_ = false;
  bool realMatch_ = false;
  // Since when frames hold the clock, and what had arrived then.
  std::optional<std::chrono::steady_clock::time_point> heldSince_;
  std::uint64_t heldArrivals_ = 0;
  std::shared_ptr<TransferWatch> transfers_;
  // Events the app took from its match connections.
  std::shared_ptr<std::uint64_t> matchEvents_ = std::make_shared<std::uint64_t>(0);
  std::shared_ptr<std::vector<std::string>> errors_ = std::make_shared<std::vector<std::string>>();
  std::unique_ptr<app_main::App> app_;
  std::optional<PointerInjector> finger_;
};

}  // namespace dobon::testing

#pragma once

// The one start-up of the app, shared by `main` and the end-to-end tests.
//
// StartApp takes what differs between a real run and a test (the configuration, the data
// folder, the web backend, the match transport, the platform services and the clock) and
// builds everything else the same way every time, in this order (startup.cpp):
//   1. environment: configuration, data folder, platform services, web backend, clock
//   2. templates    RegisterTemplates(): every part's object templates
//   3. services     InstallServices(): presenters and flows reached through process-wide hooks
//   4. screens      RegisterScreens(): the popup host's openers, one per popup kind
//   5. hooks        ConnectParts() (connections.cpp): the hooks through which lower parts reach
//                   the parts above them
//   6. scenes       RegisterScenes() (scenes.cpp): every scene by name
//   7. the first scene ("splash") loads; it makes the long-lived objects kept across scenes
// A new part adds one line to the step it needs and nothing else: a screen to
// RegisterScreens, a scene to RegisterScenes, a hook to ConnectParts.
//
// The returned App owns the engine; destroying it tears the objects down and takes back what
// it installed process-wide (the web backend, the platform services), so one test process can
// start the app many times. One App at a time, on the main thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_config.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/web_backend.h"
#include "match/match_transport.h"
#include "platform/platform.h"

namespace dobon::app_main {

// What a run of the app is given from outside.
struct AppEnvironment {
  app::AppConfig config;
  // The persistent data folder; created when missing.
  std::filesystem::path dataDir;
  // The game server's and the text host's transport (libcurl in the app).
  std::shared_ptr<engine::WebBackend> web;
  // Makes the match connection's transport (Boost.Asio in the app).
  std::function<std::shared_ptr<match::MatchTransport>()> matchTransport;
  // The phone's services; every entry set.
  platform::Platform platform;
  // The wall clock: none reads the system's; a time point starts a virtual "now" there that
  // moves with the engine's steps.
  std::optional<engine::Clock::WallClock::time_point> now;
  // Where the engine reports errors; they carry no secrets.
  std::function<void(std::string_view)> errorReporter;
  // The scene the splash moves on to instead of the menu (a tool's scene); empty: the menu.
  std::string firstScene;
};

class App {
 public:
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  engine::Engine& GetEngine() { return engine_; }

 private:
  friend std::unique_ptr<App> StartApp(AppEnvironment environment, std::string* error);
  App() = default;

  platform::Platform previousPlatform_;
  std::shared_ptr<engine::WebBackend> previousWeb_;
  engine::Engine engine_;
};

// What a part left unconnected: hooks without their implementation, popup openers left empty
// (or filled for a screen listed as not built). Empty once the start-up has run.
std::vector<std::string> MissingConnections();

// Builds the app and loads its first scene; none, with the reason in `error`, when something
// it was given is missing or unusable, or a part left a hook unconnected.
std::unique_ptr<App> StartApp(AppEnvironment environment, std::string* error = nullptr);

}  // namespace dobon::app_main

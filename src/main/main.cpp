// The dobon app: reads the command line and the configuration, starts the app through the
// shared start-up with the real web backend, match transport and desktop platform, and runs
// until closed (or for --frames N frames).
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_config.h"
#include "command_line.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/web_curl_backend.h"
#include "match/asio_match_transport.h"
#include "platform/platform.h"
#include "platform/social_share.h"
#include "presentation.h"
#include "startup.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_suspend = 0;
volatile std::sig_atomic_t g_continued = 0;

void OnSignal(int) {
  g_stop = 1;
}
void OnSuspend(int) {
  g_suspend = 1;
}
void OnContinue(int) {
  g_continued = 1;
}

// The desktop's background and foreground: a terminal stop (Ctrl+Z) pauses the app before the
// process stops, and the continue resumes it. A stop the app could not see first (SIGSTOP)
// still ends in a pause and a resume once continued.
void FollowSuspend(dobon::engine::Engine& engine) {
  if (g_suspend) {
    g_suspend = 0;
    engine.SetApplicationPaused(true);
    std::raise(SIGSTOP);
  }
  if (g_continued) {
    g_continued = 0;
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dobon;
  std::string error;
  std::optional<app_main::CommandLine> options =
      app_main::ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc), &error);
  if (!options) {
    std::cerr << "dobon: " << error << "\n";
    app_main::PrintUsage(std::cerr);
    return 2;
  }
  if (options->help) {
    app_main::PrintUsage(std::cout);
    return 0;
  }
  if (options->config.empty()) {
    const char* env = std::getenv("DOBON_CONFIG");
    options->config = (env && *env) ? env : "config/dev.json";
  }

  std::optional<app::AppConfig> config = app::AppConfig::LoadFile(options->config, &error);
  if (!config) {
    std::cerr << "dobon: configuration " << options->config << ": " << error << "\n";
    return 1;
  }

  app_main::AppEnvironment environment;
  engine::CurlWebBackend::Options web;
  web.caFile = config->caFile;
  environment.config = std::move(*config);
  const std::filesystem::path dataDir = engine::DataFolder::Resolve(options->data_dir);
  environment.dataDir = dataDir;
  environment.web = std::make_shared<engine::CurlWebBackend>(web);
  environment.matchTransport = [] { return std::make_shared<match::AsioMatchTransport>(); };
  environment.platform = platform::Platform::Desktop();
  environment.platform.socialShare = std::make_shared<platform::DesktopSocialShare>(
      environment.platform.browser,
      platform::WebShareHosts{environment.config.shareHostLine,
                              environment.config.shareHostTwitter});
  environment.firstScene = options->scene;
  if (!options->link.empty())
    environment.platform.launchLinks =
        std::make_shared<platform::DesktopLaunchLinks>(options->link);
  // The engine's error reports (routine failures, missing hooks) carry no secrets.
  environment.errorReporter = [](std::string_view message) {
    std::cerr << "dobon: " << message << "\n";
  };

  std::unique_ptr<app_main::App> app = app_main::StartApp(std::move(environment), &error);
  if (!app) {
    std::cerr << "dobon: cannot start: " << error << "\n";
    return 1;
  }

  std::cout << app_main::StartLine(options->config, dataDir) << std::endl;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGTSTP, OnSuspend);
  std::signal(SIGCONT, OnContinue);
  engine::Engine& engine = app->GetEngine();
  auto stop = [&engine] {
    FollowSuspend(engine);
    if (g_stop) engine.Quit();
  };
  engine.SetInputHook(stop);
  // With a display the app shows itself in a window; without one it runs as headless.
  std::unique_ptr<app_main::Presentation> presentation;
  if (!options->headless && app_main::Presentation::DisplayPresent()) {
    presentation = app_main::Presentation::Open(engine, {}, stop, &error);
    if (!presentation) std::cerr << "dobon: no window (" << error << "), running headless\n";
  }
  // The window losing the focus pauses the app, as leaving it does on the phone.
  if (presentation) {
    presentation->GetWindow().SetFocusHandler(
        [&engine](bool focused) { engine.SetApplicationPaused(!focused); });
  }
  engine::RunOptions run;
  run.max_frames = options->frames;
  run.unthrottled = options->unthrottled;
  engine.Run(run);
  return 0;
}

// The dobon app: reads the command line and the configuration, starts the app through the
// shared start-up with the real web backend, match transport and desktop platform, and runs
// until closed (or for --frames N frames).
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_config.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/web_curl_backend.h"
#include "match/asio_match_transport.h"
#include "platform/platform.h"
#include "startup.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
  g_stop = 1;
}

struct Options {
  std::string config;
  std::string data_dir;
  std::string link;
  std::uint64_t frames = 0;
  bool unthrottled = false;
};

void Usage(std::ostream& out) {
  out << "usage: dobon [--config FILE] [--data-dir DIR] [--link URL] [--frames N] [--unthrottled]\n"
         "  --config FILE   configuration (default: $DOBON_CONFIG, else config/dev.json)\n"
         "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/dobon)\n"
         "  --link URL      start as if opened through this link (an invitation)\n"
         "  --frames N      run N frames, then exit\n"
         "  --unthrottled   run frames back to back, each one display frame of virtual time\n";
}

std::optional<Options> ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      std::exit(0);
    } else if (arg == "--config") {
      const char* v = value();
      if (!v) return std::nullopt;
      o.config = v;
    } else if (arg == "--data-dir") {
      const char* v = value();
      if (!v) return std::nullopt;
      o.data_dir = v;
    } else if (arg == "--link") {
      const char* v = value();
      if (!v || !dobon::platform::DesktopLaunchLinks::IsAcceptableLink(v)) return std::nullopt;
      o.link = v;
    } else if (arg == "--unthrottled") {
      o.unthrottled = true;
    } else if (arg == "--frames") {
      const char* v = value();
      if (!v) return std::nullopt;
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v, &end, 10);
      if (end == v || *end != '\0' || n == 0) return std::nullopt;
      o.frames = n;
    } else {
      return std::nullopt;
    }
  }
  if (o.config.empty()) {
    const char* env = std::getenv("DOBON_CONFIG");
    o.config = (env && *env) ? env : "config/dev.json";
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dobon;
  std::optional<Options> options = ParseArgs(argc, argv);
  if (!options) {
    Usage(std::cerr);
    return 2;
  }

  std::string error;
  std::optional<app::AppConfig> config = app::AppConfig::LoadFile(options->config, &error);
  if (!config) {
    std::cerr << "dobon: configuration " << options->config << ": " << error << "\n";
    return 1;
  }

  app_main::AppEnvironment environment;
  engine::CurlWebBackend::Options web;
  web.caFile = config->caFile;
  environment.config = std::move(*config);
  environment.dataDir = engine::DataFolder::Resolve(options->data_dir);
  environment.web = std::make_shared<engine::CurlWebBackend>(web);
  environment.matchTransport = [] { return std::make_shared<match::AsioMatchTransport>(); };
  environment.platform = platform::Platform::Desktop();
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

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  engine::Engine& engine = app->GetEngine();
  engine.SetInputHook([&engine] {
    if (g_stop) engine.Quit();
  });
  engine::RunOptions run;
  run.max_frames = options->frames;
  run.unthrottled = options->unthrottled;
  engine.Run(run);
  return 0;
}

#include "startup.h"

#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "cards/card_detail_popup.h"
#include "connections.h"
#include "engine/data_folder.h"
#include "items/item_deck_screens.h"
#include "items/profile_screens.h"
#include "items/title_choice_screens.h"
#include "scenes.h"
#include "social/social_screens.h"

namespace dobon::app_main {
namespace {

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

bool CheckEnvironment(const AppEnvironment& environment, std::string* error) {
  if (!environment.web) return Fail(error, "no web backend");
  if (!environment.matchTransport) return Fail(error, "no match transport");
  const platform::Platform& p = environment.platform;
  if (!p.browser || !p.vibrator || !p.deviceIds || !p.adNetworkA || !p.adNetworkB || !p.lineLogin ||
      !p.socialShare || !p.clipboard || !p.notifications || !p.launchLinks || !p.appStore ||
      !p.reachability || !p.videoPlayer)
    return Fail(error, "a platform service is missing");
  return true;
}

// Step 4: the popup host's openers of every part's screens, before any scene opens one.
void RegisterScreens() {
  cards::RegisterCardScreens();
  social::RegisterSocialScreens();
  items::RegisterTitleScreens();
  items::RegisterProfileScreens();
  items::RegisterItemDeckScreens();
}

}  // namespace

App::~App() {
  // The engine goes first (members are destroyed in reverse), so no object outlives the
  // services it used; then the process-wide services are given back.
  engine::WebBackend::Install(previousWeb_);
  platform::Platform::Get() = previousPlatform_;
}

std::unique_ptr<App> StartApp(AppEnvironment environment, std::string* error) {
  if (!CheckEnvironment(environment, error)) return nullptr;
  if (!engine::DataFolder::Set(environment.dataDir)) {
    Fail(error, "cannot use the data folder " + environment.dataDir.string());
    return nullptr;
  }
  app::AppConfig::Install(std::move(environment.config));

  std::unique_ptr<App> app(new App());
  app->previousPlatform_ = platform::Platform::Get();
  app->previousWeb_ = engine::WebBackend::Current();
  platform::Platform::Get() = std::move(environment.platform);
  engine::WebBackend::Install(std::move(environment.web));
  // The user state and the master data belong to the data folder, as in a new process.
  app::GameData::Instance().Restart();
  app::MasterData::Instance().Open(engine::DataFolder::Path());

  engine::Engine& engine = app->GetEngine();
  if (environment.errorReporter) engine.SetErrorReporter(std::move(environment.errorReporter));
  if (environment.now) engine.GetClock().SetNow(*environment.now);

  RegisterScreens();
  SetMatchTransport(std::move(environment.matchTransport));
  ConnectParts();
  RegisterScenes(engine);
  if (!engine.Scenes().Load("splash")) {
    Fail(error, "the first scene is missing");
    return nullptr;
  }
  return app;
}

}  // namespace dobon::app_main

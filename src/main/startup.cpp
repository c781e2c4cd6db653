/*
 * Builds a running App from the AppEnvironment it is given, or returns none with a reason.
 * StartApp checks the environment, points the process-wide stores at the data folder, swaps in the
 * given platform services and web backend, and registers the screens, pictures, hooks and scenes.
 * MissingConnections then looks for anything left unfilled, and only after that does the splash
 * scene load. Every failure past the creation of the App destroys it on return, and its destructor
 * puts the previous platform and web backend back.
 */
#include "startup.h"

#include <array>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/option.h"
#include "cards/card_detail_popup.h"
#include "cards/card_get.h"
#include "cards/gacha_select.h"
#include "connections.h"
#include "content/down_load_bundle_manager.h"
#include "engine/atomic_file.h"
#include "engine/data_folder.h"
#include "engine/preferences.h"
#include "game_view/builtin_pictures.h"
#include "home/home_hooks.h"
#include "home/home_menu_screens.h"
#include "home/introduction_screens.h"
#include "home/player_name_screens.h"
#include "home/present_box.h"
#include "home/terms_support_news_screens.h"
#include "items/exchange_screens.h"
#include "items/intimacy_screens.h"
#include "items/item_deck_screens.h"
#include "items/oshimen_select_screens.h"
#include "items/profile_screens.h"
#include "items/support_goods_get.h"
#include "items/support_goods_screens.h"
#include "items/title_choice_screens.h"
#include "match/game_hooks.h"
#include "online/online_match_hooks.h"
#include "scenes.h"
#include "shell/shell_hooks.h"
#include "shell/shell_scenes.h"
#include "social/social_screens.h"
#include "ui/common_header.h"
#include "ui/popup_openers.h"

namespace dobon::app_main {
namespace {

// Returns false so that a check can record its reason and fail in one statement; StartApp ignores
// the value and returns nullptr itself. `error` may be null, as it is by default, and the reason
// is then dropped.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Stops at the first thing missing, so with neither a web backend nor a match transport only "no
// web backend" is reported. startup_test.cpp compares these texts exactly.
bool CheckEnvironment(const AppEnvironment& environment, std::string* error) {
  if (!environment.web) return Fail(error, "no web backend");
  if (!environment.matchTransport) return Fail(error, "no match transport");
  const platform::Platform& p = environment.platform;
  // One message covers all thirteen services and does not say which one is null.
  if (!p.browser || !p.vibrator || !p.deviceIds || !p.adNetworkA || !p.adNetworkB || !p.lineLogin ||
      !p.socialShare || !p.clipboard || !p.notifications || !p.launchLinks || !p.appStore ||
      !p.reachability || !p.videoPlayer)
    return Fail(error, "a platform service is missing");
  return true;
}

// Step 4: the popup host's openers of every part's screens, before any scene opens one.
void RegisterScreens() {
  // Forgetting a call here shows up at start-up: a kind listed in kOpenerKinds whose opener stays
  // empty makes StartApp fail with "popup opener: " and its name.
  home::RegisterHomeServiceScreens();  // terms, support mail, news and event news
  home::RegisterHomeMenuScreens();     // menu, settings, bonuses, missions, accounts
  home::RegisterAccountNameScreens();
  home::RegisterIntroductionScreens();  // the prologue and the tutorial
  home::RegisterPresentBoxScreens();
  items::RegisterOshimenSelectScreens();
  cards::RegisterCardScreens();
  cards::RegisterGachaPageTemplates();  // the gacha page and the diamond-piece explanation
  social::RegisterSocialScreens();
  items::RegisterTitleScreens();
  items::RegisterProfileScreens();
  items::RegisterSupportGoodsScreens();
  items::RegisterIntimacyScreens();
  items::RegisterItemDeckScreens();
  items::RegisterExchangeScreens();
  items::RegisterSupportGoodsObtainedScreens();
  cards::RegisterCardGetScreens();
}

// The popups whose screens are not part of this build yet: their open operations report the
// gap. Each screen leaves this list when its part registers it above.
constexpr std::array<const char*, 0> kUnbuiltScreens = {};

// Every kind of popup the host opens, and whether its opener is filled.
struct OpenerKind {
  // The member's name in ui::PopupOpeners, used in the failure message and compared with the
  // entries of kUnbuiltScreens.
  const char* name;
  bool (*filled)(const ui::PopupOpeners&);
};
// Takes the name and the tested member from the same token, so the two cannot drift apart:
// DOBON_OPENER(Mission) gives "Mission" and a test of o.Mission. The lambda captures nothing,
// which lets it convert to the plain function pointer in OpenerKind.
#define DOBON_OPENER(kind)                                                     \
  OpenerKind {                                                                 \
#kind, [](const ui::PopupOpeners& o) { return static_cast<bool>(o.kind); } \
  }
// MissingConnections checks the openers listed here and no others, so a new member of
// ui::PopupOpeners needs its line here for an empty opener to stop the start-up.
const OpenerKind kOpenerKinds[] = {
    DOBON_OPENER(MenuMenu),
    DOBON_OPENER(MenuOption),
    DOBON_OPENER(AccountTransferEntrance),
    DOBON_OPENER(AccountTransfer),
    DOBON_OPENER(AccountTransferComp),
    DOBON_OPENER(AccountRegistration),
    DOBON_OPENER(AccountRegistrationEntrance),
    DOBON_OPENER(AccountRegistrationComp),
    DOBON_OPENER(AccountChangeName),
    DOBON_OPENER(Profile),
    DOBON_OPENER(LoginBonus),
    DOBON_OPENER(ComeBackLoginBonus),
    DOBON_OPENER(SpecialLoginBonus),
    DOBON_OPENER(BirthDayLoginBonus),
    DOBON_OPENER(SubscriptionLoginBonus),
    DOBON_OPENER(Notice),
    DOBON_OPENER(NoticeDetail),
    DOBON_OPENER(EventNotice),
    DOBON_OPENER(EventNoticeDetail),
    DOBON_OPENER(DialogReview),
    DOBON_OPENER(DialogWeeklyMission),
    DOBON_OPENER(Support),
    DOBON_OPENER(PresentBox),
    DOBON_OPENER(Mission),
    DOBON_OPENER(Message),
    DOBON_OPENER(Riyoukiyaku),
    DOBON_OPENER(RequestReview),
    DOBON_OPENER(GachaDiaInfo),
    DOBON_OPENER(CardInformation),
    DOBON_OPENER(SyougouSelect),
    DOBON_OPENER(IconSelect),
    DOBON_OPENER(ChangeItemSelect),
    DOBON_OPENER(SupportGoodsSelect),
    DOBON_OPENER(SyutampSelect),
    DOBON_OPENER(CyalumeSelect),
    DOBON_OPENER(GetSyougou),
    DOBON_OPENER(IntimacyIncentive),
    DOBON_OPENER(Ranking),
    DOBON_OPENER(Record),
    DOBON_OPENER(RecordHistory),
    DOBON_OPENER(FriendMenu),
    DOBON_OPENER(DialogFriendInvitation),
    DOBON_OPENER(FriendRelease),
    DOBON_OPENER(MatchingView),
    DOBON_OPENER(OchimodoriView),
};
#undef DOBON_OPENER

// `kind` is a string_view, so the comparison is by characters and not by pointer.
bool IsUnbuiltScreen(std::string_view kind) {
  for (const char* unbuilt : kUnbuiltScreens)
    if (kind == unbuilt) return true;
  return false;
}

}  // namespace

// Looks at the hooks afresh on each call and keeps no result, so it also reports a hook that was
// removed after a successful start.
std::vector<std::string> MissingConnections() {
  std::vector<std::string> missing;
  // Appends `what` only when the connection is absent; the result therefore follows the order of
  // the calls below, with the popup openers last.
  auto need = [&missing](bool connected, std::string what) {
    if (!connected) missing.push_back(std::move(what));
  };
  need(shell::ShellHooks::Connected(), "shell hooks");
  need(online::OnlineMatchHooks::Connected(), "online match hooks");
  need(match::GameHooks::Connected(), "match state hooks");
  need(home::HomeHooks::Connected(), "home page hooks");
  need(shell::HasHomePageBuilder(), "home page builder");
  need(content::DownLoadBundleManager::HasMemberVoices(), "member voices of the bundle loader");
  need(static_cast<bool>(ui::Common_header::Services::Get().UseHeartItemConfirm),
       "heart item confirm opener");
  const ui::PopupOpeners& openers = ui::PopupOpeners::Get();
  // An opener should be filled exactly when its screen is not listed as unbuilt, so equal values
  // mean trouble. Not filled and not listed (false == false) reports "popup opener: Mission";
  // filled though listed (true == true) reports "unbuilt screen has an opener: Mission".
  for (const OpenerKind& kind : kOpenerKinds) {
    // A screen not built yet has no opener; once built, it leaves the list of those.
    if (kind.filled(openers) == IsUnbuiltScreen(kind.name))
      missing.push_back(std::string(IsUnbuiltScreen(kind.name) ? "unbuilt screen has an opener: "
                                                               : "popup opener: ") +
                        kind.name);
  }
  return missing;
}

App::~App() {
  // The engine goes first (members are destroyed in reverse), so no object outlives the
  // services it used; then the process-wide services are given back.
  engine::WebBackend::Install(previousWeb_);
  platform::Platform::Get() = previousPlatform_;
}

std::unique_ptr<App> StartApp(AppEnvironment environment, std::string* error) {
  // Comes before any process-wide state is touched, so a refused environment leaves the process as
  // it was.
  if (!CheckEnvironment(environment, error)) return nullptr;
  // Has to precede everything below that reads DataFolder::Get() or Path(), and the reopening of
  // the stores.
  if (!engine::DataFolder::Set(environment.dataDir)) {
    Fail(error, "cannot use the data folder " + environment.dataDir.string());
    return nullptr;
  }
  app::AppConfig::Install(std::move(environment.config));
  // What writes killed half-way left behind (copies of the credentials among them).
  engine::RemoveStaleTemporaryFiles(engine::DataFolder::Get());
  // Holds the reason why the folder cannot be written; empty means that it can. It is passed on to
  // GameData further down.
  std::string unwritable;
  // An unwritable folder does not fail the start: the app still opens, and the title can tell the
  // player why it will not log in.
  if (!engine::CanWriteIn(engine::DataFolder::Get(), &unwritable)) {
    engine::ReportToStandardError("the data folder " + engine::DataFolder::Path() +
                                  " cannot be written (" + unwritable +
                                  "): nothing can be saved, so the title will not log in");
  } else {
    // Keeps the meaning of the empty text, whatever the check may have put there.
    unwritable.clear();
  }

  std::unique_ptr<App> app(new App());
  // Both previous values must be saved before the two assignments below replace them, since the
  // destructor restores from these copies.
  app->previousPlatform_ = platform::Platform::Get();
  app->previousWeb_ = engine::WebBackend::Current();
  platform::Platform::Get() = std::move(environment.platform);
  engine::WebBackend::Install(std::move(environment.web));
  // The user state and the master data belong to the data folder, as in a new process: the
  // stores read their files again.
  engine::Preferences::Reopen();
  engine::ProtectedStore::Reopen();
  app::GameData& data = app::GameData::Instance();
  // The two fields below are set after this call, so that nothing it resets can undo what this
  // start found out.
  data.Restart();
  data.dataFolderUnwritable = unwritable;
  using Outcome = engine::KeyValueStore::LoadOutcome;
  // Losing either store is enough. The outcomes are read after the reopening above, so they
  // describe this data folder: with credentials.json and its .bak copy both damaged, the title
  // shows its lost-data notice.
  data.savedAccountLost = engine::Preferences::Instance().loadOutcome() == Outcome::kLost ||
                          engine::ProtectedStore::Instance().loadOutcome() == Outcome::kLost;
  app::MasterData::Instance().Open(engine::DataFolder::Path());
  app::Option::Instance().Load();

  engine::Engine& engine = app->GetEngine();
  // Without a reporter or a time point the engine keeps the ones it already has.
  if (environment.errorReporter) engine.SetErrorReporter(std::move(environment.errorReporter));
  if (environment.now) engine.GetClock().SetNow(*environment.now);

  RegisterScreens();
  game_view::RegisterBuiltinPictures();
  SetMatchTransport(std::move(environment.matchTransport));
  ConnectParts();
  RegisterScenes(engine, environment.firstScene);
  // Can only be checked once RegisterScenes has run. The name is not loaded here, so a wrong one
  // would otherwise surface only when the splash moves on.
  if (!environment.firstScene.empty() && !engine.Scenes().Has(environment.firstScene)) {
    Fail(error, "no scene named " + environment.firstScene);
    return nullptr;
  }
  // Runs after RegisterScreens and ConnectParts, which fill what it inspects, and before the first
  // scene can use any of it.
  if (const std::vector<std::string> missing = MissingConnections(); !missing.empty()) {
    std::string list;
    // Joins the names with commas, for example "not connected: shell hooks, popup opener:
    // Mission", so one failed start names every gap.
    for (const std::string& each : missing) list += (list.empty() ? "" : ", ") + each;
    Fail(error, "not connected: " + list);
    return nullptr;
  }
  if (!engine.Scenes().Load("splash")) {
    Fail(error, "the first scene is missing");
    return nullptr;
  }
  return app;
}

}  // namespace dobon::app_main

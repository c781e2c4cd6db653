#include "connections.h"

#include <cstdint>
#include <functional>
#include <utility>

#include "cards/collection_templates.h"
#include "collection_page.h"
#include "content/audio_manager.h"
#include "content/down_load_bundle_manager.h"
#include "engine/engine.h"
#include "engine/template_registry.h"
#include "home/home.h"
#include "home/home_templates.h"
#include "home/introduction_screens.h"
#include "home/player_name_input.h"
#include "home/player_name_screens.h"
#include "home/terms_support_news_screens.h"
#include "home_page.h"
#include "items/item_templates.h"
#include "items/oshimen_select.h"
#include "items/oshimen_select_screens.h"
#include "items/use_heart_item_confirm.h"
#include "match/game.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/ochimodori_view.h"
#include "online/online_match_hooks.h"
#include "online/online_templates.h"
#include "online/socket_client_listner.h"
#include "shell/main.h"
#include "shell/scene_changer.h"
#include "shell/shell_hooks.h"
#include "shell/shell_scenes.h"
#include "shell/title_screens.h"
#include "ui/common_header.h"

namespace dobon::app_main {
namespace {

std::function<std::shared_ptr<match::MatchTransport>()>& TransportFactory() {
  static std::function<std::shared_ptr<match::MatchTransport>()> factory;
  return factory;
}

// Runs `action` on the live instance of T; nothing when there is none.
template <class T, class Action>
void OnInstance(Action action) {
  if (T* instance = T::Instance()) action(*instance);
}

void ConnectMatch() {
  using online::SocketClientListner;
  shell::ShellHooks& shell = shell::ShellHooks::Get();
  shell.StartMatching = [](shell::ShellHooks::OnCancelStart onCancel) {
    OnInstance<SocketClientListner>(
        [&](SocketClientListner& l) { l.StartMatching(std::move(onCancel)); });
  };
  shell.StartOchimodori = [] {
    OnInstance<SocketClientListner>([](SocketClientListner& l) { l.StartOchimodori(); });
  };
  shell.DisconnectMatch = [] {
    OnInstance<SocketClientListner>([](SocketClientListner& l) { l.Disconnect(); });
  };

  online::OnlineMatchHooks& online = online::OnlineMatchHooks::Get();
  online.setCanLogin = [](bool can) {
    OnInstance<shell::Main>([can](shell::Main& m) { m.canLogin = can; });
  };
  online.loadGame = [] { OnInstance<shell::Main>([](shell::Main& m) { m.LoadGame(); }); };
  online.openCurtainNow = [] {
    OnInstance<shell::SceneChanger>([](shell::SceneChanger& c) { c.Open(true); });
  };
  online.matchSceneOnError = [] {
    OnInstance<match_scene::DobonScene>([](match_scene::DobonScene& s) { s.OnError(); });
  };
  online.showOchimodori = [](float timeout, std::function<void()> onGiveUp) {
    match_scene::ShowOchimodori(timeout, std::move(onGiveUp));
  };
  online.closeOchimodori = [] { match_scene::CloseOchimodori(); };
  online.playMemberVoice = [](int voiceId) {
    OnInstance<content::AudioManager>(
        [voiceId](content::AudioManager& a) { a.PlayMemberVoice(voiceId); });
  };

  match::Game::Instance().endMultiGameHook = [] {
    OnInstance<shell::Main>([](shell::Main& m) { m.EndMultiGame(); });
  };
}

void ConnectMemberVoices() {
  auto load = [](std::int32_t memberId) {
    OnInstance<content::AudioManager>(
        [memberId](content::AudioManager& a) { a.LoadMemberVoice(memberId); });
  };
  shell::ShellHooks::Get().LoadMemberVoice = load;
  // The phone prepares its local-notification plug-in here; the desktop has nothing to prepare.
  shell::ShellHooks::Get().InitializeNotifications = [] {};
  content::DownLoadBundleManager::SetMemberVoices(
      {.UnLoad =
           [] {
             OnInstance<content::AudioManager>(
                 [](content::AudioManager& a) { a.UnoadMemberVoice(); });
           },
       .LoadMemberVoice = load});
}

void ConnectItems() {
  items::RegisterItemTemplates();
  ui::Common_header::Services::Get().UseHeartItemConfirm =
      ui::PopupOpener<int, ui::OnOkCancelDelegate>::Of<items::UseHeartItemConfirm>(
          [](items::UseHeartItemConfirm& confirm, int page, ui::OnOkCancelDelegate onFinish) {
            confirm.ShowConfirm(static_cast<items::UseHeartItemConfirm::HEART_RECOVER>(page),
                                std::move(onFinish));
          });
}

// The home screen as the menu scene's home page.
void ConnectHome() {
  home::RegisterHomeTemplates();
  shell::SetHomePageBuilder([](engine::GameObject& parent) -> shell::HomePage* {
    auto* screen = engine::TemplateRegistry::Instantiate<home::Home>("Home", &parent);
    if (!screen) return nullptr;
    auto* page = screen->Owner().AddComponent<HomePageOfHome>();
    page->page = screen;
    return page;
  });
}

// The collection as the menu scene's collection page.
void ConnectCollection() {
  cards::RegisterCollectionTemplates();
  shell::SetCollectionPageBuilder([](engine::GameObject& parent) -> shell::MenuPage* {
    cards::Collection* collection = cards::BuildCollectionPage(parent);
    auto* page = collection->Owner().AddComponent<CollectionPageOfCollection>();
    page->page = collection;
    return page;
  });
}

// The popups the title page makes during the login chain, and the terms it opens through the
// popup host.
void ConnectTitle() {
  home::RegisterAccountNameScreens();
  home::RegisterHomeServiceScreens();
  home::RegisterIntroductionScreens();
  items::RegisterOshimenSelectScreens();
  shell::TitleScreens& title = shell::TitleScreens::Get();
  title.PlayerNameInput =
      ui::PopupOpener<std::string, shell::TitleScreens::OnNameDelegate>::Of<home::PlayerNameInput>(
          &home::PlayerNameInput::Show);
  title.OshimenSelect =
      ui::PopupOpener<shell::TitleScreens::OnMemberDelegate>::Of<items::OshimenSelect>(
          &items::OshimenSelect::Show);
  title.Prologue = ui::PopupOpener<bool, ui::OnOkDelegate>::Of<home::Prologue>(
      [](home::Prologue& prologue, bool active, ui::OnOkDelegate onClick) {
        prologue.Show(active, std::move(onClick));
      });
}

}  // namespace

void ConnectParts() {
  ConnectMatch();
  ConnectMemberVoices();
  ConnectItems();
  ConnectHome();
  ConnectCollection();
  ConnectTitle();
  online::RegisterOnlineTemplates();
}

void SetMatchTransport(std::function<std::shared_ptr<match::MatchTransport>()> factory) {
  TransportFactory() = std::move(factory);
}

void BuildSplashScene(engine::Engine& engine) {
  shell::BuildSplashScene(engine);
  if (!online::SocketClientListner::Instance()) {
    auto* listener =
        engine.CreateObject("SocketClientListner")->AddComponent<online::SocketClientListner>();
    // Objects of a scene being built wake after the builder, so the factory is in time.
    listener->transportFactory = TransportFactory();
  }
}

}  // namespace dobon::app_main

/*
 * Joins the lower parts of the app to the parts above them through hook objects, popup openers and
 * page builders, so the lower parts can call upward without naming those types. ConnectParts
 * stores all of these before any scene loads; they run later and look up the object they need at
 * the time of the call. BuildSplashScene then creates the long-lived managers that many of those
 * calls reach. The transport factory links the two stages: SetMatchTransport stores it, and the
 * splash hands it to the match listener, so it has to be set before the splash is built.
 */
#include "connections.h"

#include <cstdint>
#include <functional>
#include <utility>

#include "cards/collection_templates.h"
#include "collection_page.h"
#include "content/audio_clip_source.h"
#include "content/audio_manager.h"
#include "content/down_load_bundle_manager.h"
#include "content/down_load_json_manager.h"
#include "content/icon_manager.h"
#include "content/image_loder.h"
#include "content/sound_entries.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "home/ad_area.h"
#include "home/home.h"
#include "home/home_hooks.h"
#include "home/home_templates.h"
#include "home/introduction_screens.h"
#include "home/launch_link_invitation.h"
#include "home/launch_link_reader.h"
#include "home/local_reminders.h"
#include "home/message_info.h"
#include "home/player_name_input.h"
#include "home_page.h"
#include "items/ads_manager.h"
#include "items/btn_adv.h"
#include "items/home_video_reward.h"
#include "items/item_templates.h"
#include "items/oshimen_select.h"
#include "items/oshimen_select_screens.h"
#include "items/title_badge.h"
#include "items/use_heart_item_confirm.h"
#include "match/game.h"
#include "match/game_hooks.h"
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
#include "ui/menu_popup.h"
#include "ui/reward_manager.h"

namespace dobon::app_main {
namespace {

// Holds the one stored factory and returns it by reference, so the same function serves to set and
// to read it. It is empty until SetMatchTransport runs, and being a local static it is constructed
// on first use.
std::function<std::shared_ptr<match::MatchTransport>()>& TransportFactory() {
  static std::function<std::shared_ptr<match::MatchTransport>()> factory;
  return factory;
}

// Runs `action` on the live instance of T; nothing when there is none.
template <class T, class Action>
void OnInstance(Action action) {
  // The instance is looked up at each call and not when the hooks are installed, because
  // ConnectParts runs before the first scene, when these objects need not exist yet.
  if (T* instance = T::Instance()) action(*instance);
}

// Carries the shell's requests to the match listener and the audio manager. It keeps no state of
// its own, so a request made while the target does not exist is dropped and not saved for later.
class AppShellHooks : public shell::ShellHooks {
 public:
  void StartMatching(OnCancelStart onCancel) override {
    // The action runs before OnInstance returns, so capturing `onCancel` by reference does not
    // outlive the parameter. With no listener alive, `onCancel` is destroyed without being called.
    OnInstance<online::SocketClientListner>(
        [&](online::SocketClientListner& l) { l.StartMatching(std::move(onCancel)); });
  }
  void StartOchimodori() override {
    OnInstance<online::SocketClientListner>(
        [](online::SocketClientListner& l) { l.StartOchimodori(); });
  }
  void DisconnectMatch() override {
    OnInstance<online::SocketClientListner>([](online::SocketClientListner& l) { l.Disconnect(); });
  }
  void LoadMemberVoice(std::int32_t memberId) override {
    OnInstance<content::AudioManager>(
        [memberId](content::AudioManager& a) { a.LoadMemberVoice(memberId); });
  }
  // The phone prepares its local-notification plug-in here; the desktop has nothing to prepare.
  void InitializeNotifications() override {}
};

// The opposite direction to AppShellHooks: the match connection reports here, and the calls go on
// to the shell, the curtain, the match scene or the audio manager.
class AppOnlineMatchHooks : public online::OnlineMatchHooks {
 public:
  void setCanLogin(bool can) override {
    OnInstance<shell::Main>([can](shell::Main& m) { m.canLogin = can; });
  }
  void loadGame() override {
    OnInstance<shell::Main>([](shell::Main& m) { m.LoadGame(); });
  }
  void openCurtainNow() override {
    OnInstance<shell::SceneChanger>([](shell::SceneChanger& c) { c.Open(true); });
  }
  void showOchimodori(float timeout, std::function<void()> onGiveUp) override {
    // Handed to a free function of the match scene, not through OnInstance; `onGiveUp` is moved
    // along with it, so this hook keeps no copy.
    match_scene::ShowOchimodori(timeout, std::move(onGiveUp));
  }
  void closeOchimodori() override { match_scene::CloseOchimodori(); }
  void matchSceneOnError() override {
    OnInstance<match_scene::DobonScene>([](match_scene::DobonScene& s) { s.OnError(); });
  }
  void playMemberVoice(int voiceId) override {
    OnInstance<content::AudioManager>(
        [voiceId](content::AudioManager& a) { a.PlayMemberVoice(voiceId); });
  }
};

class AppGameHooks : public match::GameHooks {
 public:
  void EndMultiGame() override {
    OnInstance<shell::Main>([](shell::Main& m) { m.EndMultiGame(); });
  }
  void CloseConnection() override {
    // Ends in the same listener call as AppShellHooks::DisconnectMatch, so a change to how a match
    // is disconnected affects both paths.
    OnInstance<online::SocketClientListner>([](online::SocketClientListner& l) { l.Disconnect(); });
  }
};

void ConnectMatch() {
  shell::ShellHooks::Install(std::make_shared<AppShellHooks>());
  online::OnlineMatchHooks::Install(std::make_shared<AppOnlineMatchHooks>());
  match::GameHooks::Install(std::make_shared<AppGameHooks>());
}

// Gives the bundle manager two callbacks into the audio manager. They capture nothing from this
// function, so they can be stored and called long after it has returned.
void ConnectMemberVoices() {
  content::DownLoadBundleManager::SetMemberVoices(
      {.UnLoad =
           [] {
             OnInstance<content::AudioManager>(
                 [](content::AudioManager& a) { a.UnoadMemberVoice(); });
           },
       .LoadMemberVoice =
           [](std::int32_t memberId) {
             OnInstance<content::AudioManager>(
                 [memberId](content::AudioManager& a) { a.LoadMemberVoice(memberId); });
           }});
}

void ConnectItems() {
  items::RegisterItemTemplates();
  ui::Common_header::Services::Get().UseHeartItemConfirm =
      ui::PopupOpener<int, ui::OnOkCancelDelegate>::Of<items::UseHeartItemConfirm>(
          [](items::UseHeartItemConfirm& confirm, int page, ui::OnOkCancelDelegate onFinish) {
            // The opener carries the page as a plain int, so the header's service does not have to
            // name the items enum. The cast checks nothing: the caller must pass a number that
            // HEART_RECOVER defines.
            confirm.ShowConfirm(static_cast<items::UseHeartItemConfirm::HEART_RECOVER>(page),
                                std::move(onFinish));
          });
}

// The home page's video button, built on its "btnAdv" when the page is.
items::btn_adv* VideoButton(home::Home& page) {
  // Gives null both when the page has no "btnAdv" and when AddVideoButton has not yet put the
  // component on it, so callers need only one test.
  engine::GameObject* object = page.Owner().Find("btnAdv");
  return object ? object->GetComponent<items::btn_adv>() : nullptr;
}

// Puts the button component on the page's existing "btnAdv" object and creates the child objects
// its fields refer to. A page without that object is left as it is, and so is one that already has
// the component, so a second call adds no duplicate children.
void AddVideoButton(home::Home& page) {
  engine::GameObject* object = page.Owner().Find("btnAdv");
  if (!object || object->GetComponent<items::btn_adv>()) return;
  engine::Engine& engine = object->GetEngine();
  auto part = [&](const char* name, engine::GameObject* parent) {
    engine::GameObject* child = engine.CreateObject(name, parent);
    engine::RectTransform::Of(*child)->SetStretched();
    return child;
  };
  auto* button = object->AddComponent<items::btn_adv>();
  engine::GameObject* active = part("frame_active", object);
  // The frames and the time text lie on the button, so they are taken out of raycasting and do not
  // catch the presses meant for it.
  active->AddComponent<engine::Image>()->SetRaycastTarget(false);
  button->frame_active = active;
  engine::GameObject* wait = part("frame_wait", object);
  wait->AddComponent<engine::Image>()->SetRaycastTarget(false);
  button->frame_wait = wait;
  engine::GameObject* bubble = part("fukidashi", object);
  button->fukidashi = bubble;
  // Parented to the bubble, unlike the other parts, so the time text belongs to the bubble's
  // subtree.
  button->text_time = part("text_time", bubble)->AddComponent<engine::Text>();
  button->text_time.Get()->SetRaycastTarget(false);
  button->obj_efx = part("obj_efx", object);
  // Comes last, when the part fields above have their objects.
  button->UpdateObject();
}

class AppHomeHooks : public home::HomeHooks {
 public:
  void ShowBanners(bool active) override {
    if (home::AdArea* area = home::AdArea::Current()) area->Show(active);
  }
  void ResetBanners() override {
    if (home::AdArea* area = home::AdArea::Current()) area->isSet = false;
  }
  // The `home::` is needed: unqualified, the name would find this method first and call itself
  // without end. The same holds for UpdateInviteFriend below.
  void UpdateNotification() override { home::UpdateNotification(); }

  void UpdateAds(home::Home& page, TimePoint now, TimePoint lastUpdate) override {
    if (auto* button = VideoButton(page)) button->UpdateAds(now, lastUpdate);
  }

  void UpdateInviteFriend() override { home::UpdateInviteFriend(); }
  // The reward component is made on the first request and stays on the page's object, so later
  // requests reuse it and its callbacks are set only once.
  void WatchMovie(home::Home& page) override {
    auto* reward = page.Owner().GetComponent<items::HomeVideoReward>();
    if (!reward) {
      reward = page.Owner().AddComponent<items::HomeVideoReward>();
      // The callback is stored in the component, so it holds the page weakly and does nothing once
      // the page is gone.
      reward->playBgm = [weak = engine::WeakRef<home::Home>(&page)] {
        if (home::Home* live = weak.Get()) live->PlayBgm();
      };
      reward->updateNotification = [] {
        // Goes through the installed hooks and captures no `this`, so the stored callback does not
        // depend on how long this hook object lives.
        home::HomeHooks::With("the local reminders",
                              [](home::HomeHooks& h) { h.UpdateNotification(); });
      };
    }
    reward->WatchMovie();
  }
};

// The home screen as the menu scene's home page.
void ConnectHome() {
  home::RegisterHomeTemplates();
  home::HomeHooks::Install(std::make_shared<AppHomeHooks>());
  // The favourite member's message in the menu header.
  ui::Common_header::Services::Get().ShowMessageInfo = [](engine::GameObject& balloon) {
    if (home::MessageInfo* info = home::MessageInfo::AddTo(balloon)) info->ShowMessageInfo();
  };
  // Only stores the builder; the screen is made when the builder is called with a parent. A null
  // result means that the "Home" template gave no screen, and then nothing further is added.
  shell::SetHomePageBuilder([](engine::GameObject& parent) -> shell::HomePage* {
    auto* screen = engine::TemplateRegistry::Instantiate<home::Home>("Home", &parent);
    if (!screen) return nullptr;
    AddVideoButton(*screen);
    home::AdArea::AddTo(screen->Owner());
    auto* page = screen->Owner().AddComponent<HomePageOfHome>();
    // The adapter sits on the same object as the screen and is what the menu receives; this
    // reference leads it back to the screen.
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
    // Until this is set, CollectionPageOfCollection::Show falls back to MenuPage::Show and does
    // not reach the collection.
    page->page = collection;
    return page;
  });
}

// The popups the title page makes during the login chain, and the terms it opens through the
// popup host.
void ConnectTitle() {
  shell::TitleScreens& title = shell::TitleScreens::Get();
  // Here and for OshimenSelect, Show itself is the action, called on the popup with the opener's
  // arguments. Prologue uses a lambda that passes the same two values on.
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

// Everything stored here is replaced or looked up through shared places, not through the engine,
// which is why no engine is passed in and no scene object is touched.
void ConnectParts() {
  ConnectMatch();
  ConnectMemberVoices();
  ConnectItems();
  ConnectHome();
  ConnectCollection();
  ConnectTitle();
  online::RegisterOnlineTemplates();
}

// The stored factory is read when BuildSplashScene creates the listener. Setting another one
// afterwards does not reach a listener that already exists.
void SetMatchTransport(std::function<std::shared_ptr<match::MatchTransport>()> factory) {
  TransportFactory() = std::move(factory);
}

namespace {

// Creates an object carrying T unless a T is already live, and returns the component only when it
// is new. Null therefore means "already there", and a caller can hang one-time set-up on the
// result: with an IconManager alive, building the splash again adds no second one.
template <class T>
T* LongLived(engine::Engine& engine, const char* name) {
  if (T::Instance()) return nullptr;
  return engine.CreateObject(name)->AddComponent<T>();
}

}  // namespace

void BuildSplashScene(engine::Engine& engine) {
  // Has to come first, because the audio player looked up next is found among the objects in the
  // engine. The `shell::` keeps this from being a call to the function itself.
  shell::BuildSplashScene(engine);
  // The audio player's entries are scene data: set before it wakes, after this builder.
  if (engine::GameObject* player = engine.Find("AudioManager")) {
    auto* audio = player->GetComponent<content::AudioManager>();
    // A player that is already the live instance keeps its entries; only one that has not taken
    // that place is filled.
    if (audio && content::AudioManager::Instance() != audio) {
      content::BuiltinAudioClipSource clips;
      content::SetUpSoundEntries(*audio, clips);
    }
  }
  LongLived<content::ImageLoder>(engine, "ImageLoder");
  LongLived<content::IconManager>(engine, "IconManager");
  // Carried for master lists given as addresses; the login chain downloads the tables itself.
  LongLived<content::DownLoadJsonManager>(engine, "DownLoadJsonManager");
  LongLived<ui::RewardManager>(engine, "RewardManager");
  LongLived<items::AdsManager>(engine, "AdsManager");
  LongLived<home::SchemeManager>(engine, "SchemeManager");
  // Runs for a newly made manager only. Element 0 becomes the folder followed by
  // "/syougou_star_0", element 1 the same with "_1", and so on to the size of `spStars`, so the
  // image numbers must follow the index.
  if (auto* titles = LongLived<items::SyougouManager>(engine, "SyougouManager")) {
    // Index 0 the unlit star, then the lit ones by rising grade.
    for (std::size_t i = 0; i < titles->spStars.size(); ++i)
      titles->spStars[i] =
          std::string(items::SyougouManager::folderSyougou) + "/syougou_star_" + std::to_string(i);
  }
  // A live listener is left alone together with the factory it was given, so building the splash
  // again does not replace the match connection.
  if (!online::SocketClientListner::Instance()) {
    auto* listener =
        engine.CreateObject("SocketClientListner")->AddComponent<online::SocketClientListner>();
    // Objects of a scene being built wake after the builder, so the factory is in time.
    listener->transportFactory = TransportFactory();
  }
}

}  // namespace dobon::app_main

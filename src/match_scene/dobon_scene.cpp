/*
 * Runs the match screen from loading to the return to the menu. Awake wires the match, the move
 * sender and the views; Update then calls Frame, which steps loading and introduction by `phase`
 * and, once isReady, plays queued screen events and match commands. pauseEvent is the gate: a
 * presentation holds it while it runs, so that the next event waits. An exception from set-up or
 * from a frame ends in Fail, which stops the stepping and leaves for the menu.
 */
#include "match_scene/dobon_scene.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/option.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "content/ingame_assets.h"
#include "content/ingame_sound.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/template_registry.h"
#include "engine/weak_ref.h"
#include "match/dobon_const.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/player.h"
#include "match_scene/choice8_view.h"
#include "match_scene/fx_view.h"
#include "match_scene/introduction_view.h"
#include "match_scene/member_info_view.h"
#include "match_scene/navigation_view.h"
#include "match_scene/shutamp_select.h"
#include "match_scene/timer_view.h"
#include "match_scene/ui_group.h"
#include "online/socket_client_listner.h"
#include "shell/main.h"
#include "shell/scene_changer.h"
#include "shell/title_scene.h"
#include "ui/menu_popup.h"

namespace dobon::match_scene {
namespace {

using match::ControllerEvent;
using match::DobonConst;
using match::Player;

engine::WeakRef<DobonScene>& CurrentScene() {
  static engine::WeakRef<DobonScene> scene;
  return scene;
}

content::IngameSound* Sound() {
  return content::IngameSound::Instance();
}

online::SocketClientListner* MatchListener() {
  return online::SocketClientListner::Instance();
}

}  // namespace

DobonScene* DobonScene::Instance() {
  return CurrentScene().Get();
}

// Awake leaves it set after use: while it holds a value, each new scene starts from the same seed.
std::optional<uint64_t>& DobonScene::NextSeed() {
  static std::optional<uint64_t> seed;
  return seed;
}

// ---------------------------------------------------------------- set-up

void DobonScene::Awake() {
  // Set before InitScene, so Instance() already finds this scene while the views are being set up.
  CurrentScene() = this;
  if (NextSeed()) {
    random_.Seed(*NextSeed());
  } else {
    std::random_device device;
    random_.Seed((uint64_t{device()} << 32) | device());
  }
  try {
    InitScene();
  } catch (const std::exception& e) {
    ReportFailure(std::string("set-up: ") + e.what());
    Fail(false);
  }
}

void DobonScene::InitScene() {
  isReady = false;
  game_ = &match::Game::Instance();
  app::GameData::Instance().LoadIngamePref();
  gameController_.Init(this, game_);
  if (!game_->isOnlineMulti) {
    // Seeded from random_, so a value in NextSeed fixes the local server's seed as well.
    localServer_ = std::make_unique<match::LocalServer>(random_.Next());
    localServer_->Init(game_);
    sender_ = MoveSender::ToLocalServer(*localServer_);
  } else {
    sender_ = MoveSender::ToListener(*game_);
  }
  isDuringSelectHand = isDuringSelectSuite = isDuringSelectDobon = false;
  if (auto* assets = content::IngameAssets::Instance()) assets->Init(*game_);
  if (auto* sound = Sound()) sound->Init(*game_);
  if (deckView) deckView->Init(this);
  // Held weakly, so the later lookups give null once a view has been destroyed.
  panels_ = memberInfoView;
  cutins_ = fxView;
  if (MemberInfoView* panels = Panels()) panels->Init(game_->shutampList);
  // The panels' stamp balloons and glow-stick fans show the cheering of every seat.
  showShutampOnPanel = [this](int32_t who, int32_t id) {
    if (MemberInfoView* panels = Panels()) panels->ShowShutamp(who, id);
  };
  shakeCyalumeOnPanel = [this](int32_t who, const std::vector<int32_t>& ids) {
    if (MemberInfoView* panels = Panels()) panels->ShakeCyalume(who, ids);
  };
  palette_ = shutampSelect;
  if (ShutampSelect* palette = palette_.Get())
    palette->Init(this, app::GameData::Instance().shutampDeck, &game_->cyalumeDeck);
  if (FxView* cutins = Cutins()) cutins->Init(game_->guideMemberId);
  if (navigationView) navigationView->Init(this, game_->guideMemberId);
  if (choice8View) choice8View->Hide();
  if (nextSuitView) nextSuitView->Hide();
  if (timerView) timerView->Init(this, navigationView);
  if (uiGroup) {
    uiGroup->Init([this](bool on) { OnToggleNavi(on); }, [this](bool on) { OnToggleShutamp(on); },
                  [this](bool on) { OnToggleAuto(on); }, [this](bool on) { OnToggleAutoDraw(on); },
                  [this](bool on) { OnToggleProfile(on); });
  }
  instanceIntroduction.Reset();
  if (!game_->isOchimodori && !introductionTemplate.empty() &&
      engine::TemplateRegistry::Has(introductionTemplate)) {
    if (auto* intro = engine::TemplateRegistry::Instantiate<IntroductionView>(introductionTemplate,
                                                                              popup_node)) {
      intro->Init();
      instanceIntroduction = intro;
    }
  }
  UpdateStateIcons();
  if (bonusTime) bonusTime->SetActive(game_->isBonusTime);
  if (waitingView) waitingView->SetActive(game_->isOnlineMulti);
  initTimeoutTimer = kLoadTimeoutSec;
  // Frame acts on phase 0, loading, and 1, introduction; -1 and 3 have no step there.
  phase = 0;
  phase_wait = 0.0f;
}

void DobonScene::OnDestroy() {
  // A newer scene may already have registered itself, and its entry must not be wiped.
  if (CurrentScene().Get() == this) CurrentScene().Reset();
}

// ---------------------------------------------------------------- the frame

void DobonScene::Update() {
  // Fail and OnError clear stepping_; without this test a failing frame could throw and report
  // again and again.
  if (!stepping_) return;
  try {
    Frame(static_cast<float>(GetEngine().GetClock().DeltaTime()));
  } catch (const std::exception& e) {
    ReportFailure(std::string("frame: ") + e.what());
    Fail(true);
  }
}

// A phase step runs only when its delay is over: StepLoading sets phase 1 together with
// kIntroDelaySec, and the introduction waits that out. Screen events go before commands, because a
// command is run only when no event is left waiting.
void DobonScene::Frame(float dt) {
  if (phase_wait > 0.0f) phase_wait -= dt;
  if (phase_wait <= 0.0f) {
    phase_wait = 0.0f;
    if (phase == 1)
      ShowIntroduction();
    else if (phase == 0)
      StepLoading(dt);
  }
  if (!isReady) return;
  ProcessLocalEvents();
  UpdateNetworkCommands();
}

void DobonScene::StepLoading(float dt) {
  pauseEvent = true;
  initTimeoutTimer -= dt;
  // After the time limit the match starts even if something is still loading, so a stuck asset
  // cannot hold the screen for ever. A part that is absent counts as ready.
  if (initTimeoutTimer > 0.0f) {
    const auto* assets = content::IngameAssets::Instance();
    const auto* sound = Sound();
    const bool ready = (!assets || assets->isReady()) && (!sound || sound->isReady()) &&
                       (!navigationView || navigationView->IsReady()) &&
                       (!Cutins() || Cutins()->IsReady()) &&
                       (!instanceIntroduction || instanceIntroduction.Get()->isReady());
    if (!ready) return;
  }
  if (game_->isOchimodori) {
    // The controller goes first, since deckView->Refresh reads the hands from the match state.
    // Phase 3 skips the introduction, and events are let through at once.
    gameController_.Ochimodori(game_->ochimodoriDat.get());
    if (MemberInfoView* panels = Panels()) panels->Refresh();
    if (deckView) deckView->Refresh();
    if (waitingView) waitingView->SetActive(false);
    phase = 3;
    pauseEvent = false;
  } else {
    if (game_->isOnlineMulti) {
      if (auto* listener = MatchListener()) listener->SendReadyToBeginGame();
    }
    phase = 1;
    phase_wait = kIntroDelaySec;
  }
  UpdateStateIcons();
  StartScene();
}

void DobonScene::StartScene() {
  if (auto* curtain = shell::SceneChanger::Instance()) curtain->Open(false);
  if (auto* sound = Sound()) sound->PlayBgm1();
  isReady = true;
  lastTebanGuideId = 0;
}

void DobonScene::ShowIntroduction() {
  // Frame would start the introduction again on the next frame if phase stayed 1.
  phase = -1;
  pauseEvent = true;
  if (waitingView) waitingView->SetActive(false);
  if (!instanceIntroduction) {
    OnFinishIntroduction();
    return;
  }
  StartCoroutine(DoIntroduction());
}

engine::Routine DobonScene::DoIntroduction() {
  // Shared with the callback, which the introduction may keep longer than this routine lives.
  auto finished = std::make_shared<bool>(false);
  if (IntroductionView* intro = instanceIntroduction.Get())
    intro->Show([finished] { *finished = true; });
  // Also when the introduction is destroyed before it has finished.
  std::function<bool()> running = [this, &finished] {
    return !*finished && instanceIntroduction.Get() != nullptr;
  };
  co_await engine::WaitWhile(running);
  if (IntroductionView* intro = instanceIntroduction.Get()) GetEngine().Destroy(&intro->Owner());
  instanceIntroduction.Reset();
  OnFinishIntroduction();
}

void DobonScene::OnFinishIntroduction() {
  // Released before the game starts, so that what StartGame sets off is not held back.
  pauseEvent = false;
  if (game_->isOnlineMulti) {
    if (auto* listener = MatchListener()) listener->SendReadyToPlay();
    app::GameData::Instance().SaveMultiGameInfo();
    return;
  }
  if (!localServer_ || !localServer_->StartGame()) {
    // The deal cannot be played: leave rather than wait for ever.
    ReportFailure("the single-play match did not start");
    Fail(false);
  }
}

void DobonScene::EnqueueEvent(std::unique_ptr<ControllerEvent> event) {
  if (!event || gameController_.inOchimodori()) return;
  waitingEventList.push_back(std::move(event));
}

void DobonScene::ProcessLocalEvents() {
  if (pauseEvent || waitingEventList.empty()) return;
  // Taken off the queue before it runs, so an event that throws is reported and not tried again.
  // One event is played per frame: if it sets pauseEvent, the rest wait.
  std::unique_ptr<ControllerEvent> event = std::move(waitingEventList.front());
  waitingEventList.pop_front();
  ++playedEvents_;
  try {
    ExecuteEvent(*event);
  } catch (const std::exception& e) {
    ReportFailure(std::string("screen event: ") + e.what());
  }
}

void DobonScene::UpdateNetworkCommands() {
  if (!game_ || game_->noticeCommands.empty()) return;
  // Stamps and shakes are taken even while events are paused. The local seat's own are skipped, as
  // OnSelectShutamp and OnShakeCyalume deal with those on the spot.
  while (auto talk = GetCommand<match::NoticeTalk>()) {
    if (!IsLocal(talk->who)) ShowShutamp(talk->who, talk->shutampId);
  }
  while (auto shake = GetCommand<match::NoticeShakeCyalume>()) {
    if (!IsLocal(shake->who)) ShakeCyalume(shake->who, &shake->cyalumeIdList);
  }
  // A command may change the match state, so it waits until the screen has played the events
  // already queued, and only one is run per frame.
  if (!waitingEventList.empty() || pauseEvent || game_->noticeCommands.empty()) return;
  std::unique_ptr<match::Command> command = std::move(game_->noticeCommands.front());
  game_->noticeCommands.pop_front();
  if (!command) return;
  // The cast relies on each sequenced command being a NoticeCommand. The index is stored before
  // Execute, so it already counts this command if that throws.
  if (command->IsSequenced())
    game_->lastCommandIndex = static_cast<match::NoticeCommand&>(*command).CommandIndex();
  command->Execute(gameController_);
}

// ---------------------------------------------------------------- failures

void DobonScene::ReportFailure(const std::string& what) {
  GetEngine().ReportError("The match scene failed (" + what + ")");
}

void DobonScene::Fail(bool toTitle) {
  StopAllCoroutines();
  // The table's routines belong to the table, so the call above does not reach them.
  if (deckView) deckView->StopPresentations();
  phase = -1;
  isReady = false;
  stepping_ = false;
  // An online match ends here too, so its connection is not left open behind the menu.
  if (game_) game_->EndGame();
  // Captures no scene pointer, so the dialog can call it after the scene is gone. With toTitle
  // false, selectScene keeps the value it had.
  auto leave = [toTitle] {
    if (toTitle)
      app::GameData::Instance().selectScene = static_cast<int>(shell::TitleScene::SCENE::TITLE);
    if (auto* main = shell::Main::Instance()) main->LoadMenu();
  };
  ui::MenuPopup* popup = ui::MenuPopup::Instance();
  // Without a popup, or when it does not show the dialog, nobody could press OK, so the scene is
  // left at once.
  if (!popup ||
      !popup->ShowDialogOK("", std::string(app::ConstLanguage::DaifugoScene_Exception), leave)) {
    leave();
  }
  if (auto* curtain = shell::SceneChanger::Instance()) curtain->Open(true);
}

// Freezes the screen without leaving it: the match is not ended, no menu is loaded and pauseEvent
// stays set.
void DobonScene::OnError() {
  pauseEvent = true;
  StopAllCoroutines();
  if (deckView) {
    deckView->StopPresentations();
    deckView->Clear();
  }
  if (FxView* cutins = Cutins()) cutins->Clear();
  if (MemberInfoView* panels = Panels()) panels->ClearFx();
  stepping_ = false;
}

void DobonScene::OnDealEnd() {
  if (MemberInfoView* panels = Panels()) panels->UpdateRemainingDeck();
  // The table reports the end of the deal here, and only then may the next queued event play.
  pauseEvent = false;
}

void DobonScene::VibrateIfOn() {
  if (app::Option::Instance().vibe_active) app::Utility::Vibrate();
}

void DobonScene::Exit() {
  // The result chain and a failed report each end here; the menu is loaded once.
  if (exited_) return;
  exited_ = true;
  if (game_) game_->EndGame();
  // The menu opens home, also after a match rejoined at start, before any login.
  app::GameData::Instance().selectScene = static_cast<int>(shell::TitleScene::SCENE::HOME);
  if (auto* main = shell::Main::Instance()) main->LoadMenu();
}

// ---------------------------------------------------------------- held presentations

void DobonScene::RunHeld(engine::Routine routine, const char* what, bool releases) {
  pauseEvent = true;
  // Each hold gets a new serial, so that an older one ending late cannot release a newer one: if
  // hold 4 ends while hold 5 is running, pauseEvent stays set.
  held_ = StartCoroutine(Held(std::move(routine), what, releases, ++holdSerial_));
  if (!held_ && releases) pauseEvent = false;
}

engine::Routine DobonScene::Held(engine::Routine inner, const char* what, bool releases,
                                 uint64_t serial) {
  // A failure is reported and goes no further, so the release below is still reached and the match
  // goes on.
  try {
    co_await std::move(inner);
  } catch (const std::exception& e) {
    ReportFailure(std::string(what) + ": " + e.what());
  } catch (...) {
    ReportFailure(what);
  }
  // A hold taken since (the deal's, released by the table, then the next event's) is not ours.
  if (releases && serial == holdSerial_) pauseEvent = false;
}

MemberInfoView* DobonScene::Panels() const {
  return panels_.Get();
}

FxView* DobonScene::Cutins() const {
  return cutins_.Get();
}

// Ends early when the host is destroyed, so a presentation does not wait for something no longer
// shown. A wait of 1.5 s begun at clock time 12 ends at 13.5.
engine::Routine DobonScene::WaitWhileShown(double seconds,
                                           engine::WeakRef<engine::Component> host) {
  if (seconds <= 0.0) co_return;
  const double end = GetEngine().GetClock().Time() + seconds;
  std::function<bool()> shown = [this, end, &host] {
    return host.Get() && GetEngine().GetClock().Time() < end;
  };
  co_await engine::WaitWhile(shown);
}

// The limit keeps a table that stays busy from blocking the caller for ever; the caller is not
// told which of the two ended the wait.
engine::Routine DobonScene::WaitTableIdle(double limitSec) {
  const double end = GetEngine().GetClock().Time() + limitSec;
  std::function<bool()> busy = [this, end] {
    return deckView && deckView->isBusy && GetEngine().GetClock().Time() < end;
  };
  co_await engine::WaitWhile(busy);
}

// ---------------------------------------------------------------- seats

bool DobonScene::IsLocal(int32_t seat) const {
  return game_ && game_->HasMyPlayer() && seat == game_->myPlayerIndex;
}

bool DobonScene::IsComputer(int32_t seat) const {
  return game_ && !game_->isOnlineMulti && DobonConst::IsSeat(seat) && !IsLocal(seat);
}

bool DobonScene::LocalInPlay() const {
  const Player* me = game_ ? game_->MyPlayer() : nullptr;
  return me && me->state == Player::STATE::INPLAY;
}

// ---------------------------------------------------------------- cheering seams

void DobonScene::UpdateStateIcons() {
  const bool reverse = game_ && game_->isReverse;
  if (rule_reverse_on) rule_reverse_on->SetActive(reverse);
  if (rule_reverse_off) rule_reverse_off->SetActive(!reverse);
}

void DobonScene::ShowShutamp(int32_t who, int32_t shutampId) {
  if (!game_ || !game_->showShutamp || !DobonConst::IsSeat(who)) return;
  if (showShutampOnPanel) showShutampOnPanel(who, shutampId);
}

void DobonScene::ShakeCyalume(int32_t who, const std::vector<int32_t>* cyalumeIdList) {
  if (!cyalumeIdList || !DobonConst::IsSeat(who)) return;
  if (shakeCyalumeOnPanel) shakeCyalumeOnPanel(who, *cyalumeIdList);
}

void DobonScene::OnSelectShutamp(int32_t shutampId) {
  // Only a stamp of the match's stamps: an id it does not know is never sent.
  const auto& stamps = game_->shutampList;
  if (shutampId == 0 || std::find(stamps.begin(), stamps.end(), shutampId) == stamps.end()) return;
  // Sent even when showShutamp is off, which only hides stamps on this screen. The player's own
  // stamp is shown at once, without waiting for the server.
  if (game_->isOnlineMulti) {
    if (auto* listener = MatchListener()) listener->SendTalk(shutampId);
  }
  if (game_->showShutamp) ShowShutamp(game_->myPlayerIndex, shutampId);
}

void DobonScene::OnShakeCyalume() {
  if (game_->isOnlineMulti) {
    if (auto* listener = MatchListener()) listener->SendShakeCyalume();
  }
  std::vector<int32_t> ids;
  // cyalumeActive holds places in cyalumeDeck, not ids, in the order they were switched on: places
  // 2 and 0 give the id of entry 2, then that of entry 0. A place outside the deck is left out.
  for (int32_t index : game_->cyalumeActive) {
    if (index >= 0 && static_cast<std::size_t>(index) < game_->cyalumeDeck.size())
      ids.push_back(game_->cyalumeDeck[static_cast<std::size_t>(index)].cyalumeId);
  }
  ShakeCyalume(game_->myPlayerIndex, &ids);
}

void DobonScene::OnSwitchCyalume(int index, bool on) {
  auto& deck = game_->cyalumeDeck;
  if (index < 0 || static_cast<std::size_t>(index) >= deck.size()) return;
  match::Game::CyalumeInfo& entry = deck[static_cast<std::size_t>(index)];
  // In state 0 the entry has not been switched yet, and the first switch, on or off, spends one.
  // After that the state is 1 or 2, so switching again costs nothing.
  if (entry.state == 0) {
    // Entries with the same id share one supply and drop together: two entries at 3 both become 2,
    // and none goes below 0.
    for (match::Game::CyalumeInfo& other : deck)
      if (other.cyalumeId == entry.cyalumeId) other.cyalumeCnt = std::max(0, other.cyalumeCnt - 1);
    if (ShutampSelect* palette = palette_.Get()) palette->OnUpdateInfo();
    VibrateIfOn();
  }
  auto& active = game_->cyalumeActive;
  if (on) {
    entry.state = 1;
    // Listed once however often it is switched on, or a shake would show it twice.
    if (std::find(active.begin(), active.end(), index) == active.end()) active.push_back(index);
  } else {
    entry.state = 2;
    std::erase(active, index);
  }
  if (game_->isOnlineMulti) {
    if (auto* listener = MatchListener()) listener->SendSwitchCyalume(index, on);
  }
}

}  // namespace dobon::match_scene

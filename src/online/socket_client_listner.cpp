/*
 * Runs the player's side of an online match as a state machine over one socket client. Socket
 * callbacks and requests from above record the next step in phase_, and StepPhase carries it out
 * in Update. A new match and a rejoin share Connect and the authentication; ochimodori_ then
 * decides between matching and asking for the running match. Both paths end in loading the match
 * scene. Failures store errorText_ with an error phase, and the resulting dialog leads to the
 * title or to another rejoin.
 */
#include "online/socket_client_listner.h"

#include <exception>
#include <string_view>
#include <utility>

#include "app/app_config.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "content/asset_bundle_manager.h"
#include "content/audio_manager.h"
#include "engine/engine.h"
#include "match/asio_match_transport.h"
#include "match/match_message_parser.h"
#include "match/match_messages.h"
#include "online/online_match_hooks.h"
#include "platform/platform.h"
#include "ui/menu_popup.h"
#include "ui/scene_flow.h"

namespace dobon::online {
namespace {

using match::Game;
using PHASE = SocketClientListner::PHASE;

constexpr std::string_view kSeMatched = "se_010_08";
constexpr std::string_view kSeError = "se_010_03";

// Covers the phases before and after the dialog is shown, so that a later failure does not replace
// one already on its way to the player.
bool IsErrorPhase(PHASE phase) {
  return phase == PHASE::ERROR || phase == PHASE::ERROR_AND_OCHIMODORI ||
         phase == PHASE::WAIT_ERROR || phase == PHASE::WAIT_ERROR_AND_OCHIMODORI;
}

bool NetworkReachable() {
  const auto& reachability = platform::Platform::Get().reachability;
  // Without a reachability service the network counts as reachable, so the connect is still tried.
  return !reachability || reachability->Current() != platform::Reachability::kNotReachable;
}

void StopEffects(bool alsoMusic) {
  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    if (alsoMusic) audio->StopBGM();
    audio->StopSE();
  }
}

void PlayEffect(std::string_view name) {
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->PlaySE(name);
}

}  // namespace

// ---- life cycle

void SocketClientListner::Awake() {
  // The connection has to live on while the match scene replaces the present one.
  engine::DontDestroyOnLoad(&Owner());
  // Without a factory, or with one that returns null, the Asio transport below is used.
  transport_ = transportFactory ? transportFactory() : nullptr;
  if (!transport_) transport_ = std::make_shared<match::AsioMatchTransport>();
  // Game holds this hook beyond the object's control, hence the weak reference inside WhileAlive;
  // OnDestroy takes the hook out again.
  Game::Instance().brokenNoticeHook = WhileAlive(&SocketClientListner::OnBrokenNotice);
}

void SocketClientListner::OnDestroy() {
  Game::Instance().brokenNoticeHook = nullptr;
  if (MatchingView* view = matchingView_.Get()) engine::Destroy(&view->Owner());
}

void SocketClientListner::Update() {
  // Connect sets the replaced client aside and it is freed here, so that it is not destroyed
  // inside the call that replaces it.
  retired_.reset();
  // True when a dialog was left unanswered, its host is gone and a new host is ready. Going back
  // to the error phase makes StepPhase show the dialog again below, in this same frame.
  if (errorDialogShown_ && !errorHost_.Get() && ui::MenuPopup::Instance()) {
    errorDialogShown_ = false;
    // A scene load took the unanswered dialog with its host: show it again in the new scene.
    if (phase_ == PHASE::WAIT_ERROR) phase_ = PHASE::ERROR;
    if (phase_ == PHASE::WAIT_ERROR_AND_OCHIMODORI) phase_ = PHASE::ERROR_AND_OCHIMODORI;
  }
  // Comes before the client's update, so a phase set by a message that arrives in this frame is
  // acted on in the next one.
  StepPhase();
  if (client_) client_->Update();
  // Tested after the client's update, which may have closed the connection. Unscaled time keeps
  // the time-outs real when the game's time is slowed or paused.
  if (IsConnected() && useServerKeepAlive) {
    StepKeepAlive(static_cast<float>(GetEngine().GetClock().UnscaledDeltaTime()));
  }
}

// Wraps a method as a callback that does nothing once this object is gone; popups and Game may
// hold it for longer than the listener lives.
std::function<void()> SocketClientListner::WhileAlive(void (SocketClientListner::*action)()) {
  return [self = engine::WeakRef<SocketClientListner>(this), action] {
    if (SocketClientListner* listener = self.Get()) (listener->*action)();
  };
}

void SocketClientListner::ReportMissing(std::string_view what) const {
  GetEngine().ReportError("No " + std::string(what) + " for the online match: nothing done");
}

namespace {

template <class Call>
void WithHooks(std::string_view what, Call&& call) {
  OnlineMatchHooks::With(what, std::forward<Call>(call));
}

}  // namespace

void SocketClientListner::SetCanLogin(bool can) {
  WithHooks("the login gate", [can](OnlineMatchHooks& h) { h.setCanLogin(can); });
}

// ---- starting and ending

void SocketClientListner::StartMatching(std::function<void()> onCancelStart) {
  // A new match starts with a clean slate: not a rejoin, no attempts counted, cancel allowed.
  // Connect and OnConnected read ochimodori_, so it has to be set before the connection starts.
  onCancelStart_ = std::move(onCancelStart);
  ochimodori_ = false;
  ochimodoriAttempts_ = 0;
  enableCancel_ = true;
  if (MatchingView* old = matchingView_.Get()) engine::Destroy(&old->Owner());
  // Cleared here so that no old view is left to receive counts when there is no host to show a new
  // one.
  matchingView_.Reset();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    if (auto* view = dynamic_cast<MatchingView*>(host->ShowMatching())) {
      view->Show(WhileAlive(&SocketClientListner::CancelMatching));
      matchingView_ = view;
    }
  } else {
    ReportMissing("popup host to show the matching view");
  }
  // Reached without a popup host as well: the match is then sought without its view.
  CopyStampDeck();
  Connect();
}

// When the user data, the deck list or the chosen deck is absent, shutampDeck keeps what it had.
void SocketClientListner::CopyStampDeck() {
  app::GameData& data = app::GameData::Instance();
  if (!data._userData || !data._userInfo || !data._userInfo->userStampDeckList) return;
  if (const auto deck = data._userInfo->userStampDeckList->FindById(data._userData->stampDeckId)) {
    data.shutampDeck = deck->stampIds;
  }
}

// Used for a new match and for a rejoin. Both keep-alive timers are stopped first, since values
// left from the last connection would count against this one.
void SocketClientListner::Connect() {
  timeSendServerKeepAlive_ = 0.0f;
  timeRecvServerKeepAlive_ = 0.0f;
  // Set before the attempt, because an immediate failure sets ERROR through OnConectedFailed and a
  // later assignment would hide it.
  phase_ = PHASE::WAIT_MULTI_CONNET;
  retired_ = std::move(client_);
  client_ = std::make_unique<match::SocketClient>(this, transport_,
                                                  app::AppConfig::Current().streamKeyPrefix);
  client_->SetReachability(NetworkReachable);
  Game::Instance().isOchimodori = ochimodori_;
  const app::GameData& data = app::GameData::Instance();
  // A connect refused on the spot takes the same way as one that fails later.
  if (!client_->Connect(data.multiServerIp, data.multiServerPort)) OnConectedFailed();
}

// Just asks for the rejoin: StepPhase connects once there is a popup host. The attempt is counted
// here, and ShowErrorDialog compares the count with its limit.
void SocketClientListner::StartOchimodori() {
  ochimodori_ = true;
  ++ochimodoriAttempts_;
  phase_ = PHASE::OCHIMODORI_CONNECT;
  SetCanLogin(false);
}

// Returns true when saved match data was usable and a rejoin is under way. An empty address, an
// empty token or a port such as 0 or 70000 opens the login instead and returns false.
bool SocketClientListner::CheckOchimodori() {
  app::GameData& data = app::GameData::Instance();
  data.LoadMultiGameInfo();
  // A port outside the TCP range cannot name a match either.
  if (!data.multiServerIp.empty() && !data.multiToken.empty() && data.multiServerPort > 0 &&
      data.multiServerPort <= 65535) {
    Game::Instance().Disconnect();
    StartOchimodori();
    return true;
  }
  SetCanLogin(true);
  return false;
}

void SocketClientListner::Disconnect() {
  if (client_) client_->Disconnect();
}

// Passed to the matching view as its cancel action. A full table or a completed match clears
// enableCancel_, and a press that comes after that does nothing.
void SocketClientListner::CancelMatching() {
  if (!enableCancel_) return;
  enableCancel_ = false;  // once
  // Without this, a later CheckOchimodori could find the data of the cancelled match and rejoin
  // it.
  app::GameData::Instance().ClearMultiGameInfo();
  Game::Instance().EndGame();
  Disconnect();
  phase_ = PHASE::NONE;
  StopEffects(false);
  if (MatchingView* view = matchingView_.Get()) engine::Destroy(&view->Owner());
  matchingView_.Reset();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->CloseAll();
  // Taken out of the member before it runs, because the callback may start matching again and
  // store a new one there. A moved-from std::function has no guaranteed content, so the member is
  // set to null as well.
  std::function<void()> callback = std::move(onCancelStart_);
  onCancelStart_ = nullptr;
  if (callback) callback();
}

void SocketClientListner::GiveUpOchimodori() {
  Game::Instance().Disconnect();
  // A connect still under way is abandoned; nothing it brings later acts.
  Disconnect();
  // StepPhase has no step for NONE, so the listener rests until something starts it again.
  phase_ = PHASE::NONE;
  ui::SceneFlow::GoToTitle();
  SetCanLogin(true);
}

// ---- per frame

void SocketClientListner::StepPhase() {
  // The steps that act once move on to a waiting phase, or they would run again every frame. A
  // step that breaks out early keeps its phase and is tried again in the next frame.
  switch (phase_) {
    case PHASE::START:
      // Has to come before CheckOchimodori, which may set OCHIMODORI_CONNECT; the other way round
      // the rejoin would be lost.
      phase_ = PHASE::WAIT_START;
      timeSendServerKeepAlive_ = 0.0f;
      timeRecvServerKeepAlive_ = 0.0f;
      if (CheckOchimodori()) {
        if (content::AssetBundleManager* bundles = content::AssetBundleManager::Instance()) {
          bundles->LoadOchimodoriLocalAssetVerssionLoad();
        } else {
          ReportMissing("bundle registry to prepare the rejoin");
        }
      }
      break;
    // Both paths authenticate with the same message; the answer's handler separates them again by
    // ochimodori_.
    case PHASE::MULTI_AUTHENTICATE:
    case PHASE::OCHIMODORI_AUTHENTICATE:
      phase_ = PHASE::WAIT_MULTI_AUTHENTICATE;
      SendAuthenticate();
      break;
    case PHASE::MULTI_MATCHING:
      phase_ = PHASE::WAIT_MULTI_MATCHING;
      SendMatching();
      break;
    case PHASE::MULTI_START: {
      phase_ = PHASE::WAIT_MULTI_START;
      Game::Instance().isInplay = true;
      app::GameData& data = app::GameData::Instance();
      data.multiToken = data.token;
      WithHooks("the match scene loader", [](OnlineMatchHooks& h) { h.loadGame(); });
      break;
    }
    case PHASE::OCHIMODORI_CONNECT: {
      // At start-up the splash has no popup host: the rejoin waits for the title's, so that its
      // popup with the give-up, and any error dialog, can be shown.
      ui::MenuPopup* host = ui::MenuPopup::Instance();
      if (!host) break;
      phase_ = PHASE::WAIT_OCHIMODORI_CONNECT;
      WithHooks("the curtain", [](OnlineMatchHooks& h) { h.openCurtainNow(); });
      // Clears older popups before the rejoin popup is shown; afterwards it could close that one
      // too.
      host->CloseAll();
      WithHooks("the rejoin popup", [this](OnlineMatchHooks& h) {
        h.showOchimodori(TIMEOUT_OCHIMODORI, WhileAlive(&SocketClientListner::GiveUpOchimodori));
      });
      // Comes last: it replaces the waiting phase set above, and the player already has the
      // give-up popup while the connection is tried.
      Connect();
      break;
    }
    case PHASE::MULTI_CONNET:
      Connect();
      break;
    case PHASE::OCHIMODORI_START:
      SendOchimodori();
      phase_ = PHASE::OCHIMODORI_WAIT;
      break;
    case PHASE::OCHIMODORI_SUCCESS:
      WithHooks("the rejoin popup", [](OnlineMatchHooks& h) { h.closeOchimodori(); });
      Game::Instance().isInplay = true;
      // Stops before the matched sound starts, since StopSE would silence that as well.
      StopEffects(true);
      PlayEffect(kSeMatched);
      WithHooks("the match scene loader", [](OnlineMatchHooks& h) { h.loadGame(); });
      phase_ = PHASE::WAIT_OCHIMODORI_SUCCESS;
      break;
    // Both wait for a popup host (none while the splash shows): the dialog is how the player
    // learns of the failure and leaves it.
    case PHASE::ERROR:
      if (!ui::MenuPopup::Instance()) break;
      SetCanLogin(true);
      if (!errorText_.empty()) ShowErrorDialog(*ui::MenuPopup::Instance(), false);
      break;
    case PHASE::ERROR_AND_OCHIMODORI:
      if (ui::MenuPopup* host = ui::MenuPopup::Instance(); host && !errorText_.empty()) {
        ShowErrorDialog(*host, true);
      }
      break;
    default:
      break;
  }
}

// Shows errorText_ once and leaves the phase waiting for the OK. That leads to a rejoin when one
// is wanted and still allowed, otherwise to the title.
void SocketClientListner::ShowErrorDialog(ui::MenuPopup& host, bool thenOchimodori) {
  // A match lost again and again is given up rather than rejoined without end.
  if (thenOchimodori && ochimodoriAttempts_ >= MAX_OCHIMODORI_ATTEMPTS) thenOchimodori = false;
  phase_ = thenOchimodori ? PHASE::WAIT_ERROR_AND_OCHIMODORI : PHASE::WAIT_ERROR;
  WithHooks("the match scene's error stop", [](OnlineMatchHooks& h) { h.matchSceneOnError(); });
  // A scene that failed before it was ready still has its curtain closed over the dialog.
  WithHooks("the curtain", [](OnlineMatchHooks& h) { h.openCurtainNow(); });
  // The data of a match given up must not start a rejoin later. When a rejoin follows it has to
  // stay, for the OK below reads it through CheckOchimodori.
  if (!thenOchimodori) app::GameData::Instance().ClearMultiGameInfo();
  // Matching is over: its popup would keep looping its waiting sound behind the dialog.
  if (MatchingView* view = matchingView_.Get()) engine::Destroy(&view->Owner());
  matchingView_.Reset();
  enableCancel_ = false;
  std::function<void()> onOk;
  // The dialog may outlive the listener, so both actions go through a weak reference and still
  // reach the title without it.
  const engine::WeakRef<SocketClientListner> self(this);
  if (thenOchimodori) {
    onOk = [self] {
      SocketClientListner* listener = self.Get();
      // An answered dialog must not look like one lost with its scene, which Update would show
      // again.
      if (listener) listener->errorDialogShown_ = false;
      // Also goes to the title when the saved data no longer allows a rejoin.
      if (!listener || !listener->CheckOchimodori()) ui::SceneFlow::GoToTitle();
    };
  } else {
    onOk = [self] {
      if (SocketClientListner* listener = self.Get()) listener->errorDialogShown_ = false;
      ui::SceneFlow::GoToTitle();
    };
  }
  // Held weakly: Update learns from the empty reference that a scene load took the host away.
  errorHost_ = &host;
  errorDialogShown_ = true;
  host.ShowDialogOK("", errorText_, std::move(onOk));
}

// Two countdowns in which 0 means off. When the send timer runs out, a keep-alive goes out and the
// receive timer starts; any message from the server restarts the first and stops the second. With
// 0.01 seconds left and a frame of 0.02 the send timer falls to -0.01, is set to 0 and fires once.
void SocketClientListner::StepKeepAlive(float dt) {
  if (timeSendServerKeepAlive_ > 0.0f) {
    timeSendServerKeepAlive_ -= dt;
    if (timeSendServerKeepAlive_ <= 0.0f) {
      timeSendServerKeepAlive_ = 0.0f;
      timeRecvServerKeepAlive_ = TIMEOUT_RECV_SERVER_KEEPALIVE;
      SendServerKeepAlive();
    }
  }
  if (timeRecvServerKeepAlive_ > 0.0f) {
    // The frame that starts this timer already takes its own dt off it, as this block follows the
    // send.
    timeRecvServerKeepAlive_ -= dt;
    if (timeRecvServerKeepAlive_ <= 0.0f) {
      timeRecvServerKeepAlive_ = 0.0f;
      // The type is not Normal, so OnDisconected treats it as a lost connection and not as a
      // wanted close.
      client_->Disconnect(match::SocketDisconnectType::KeepAliveTimeout);
    }
  }
}

// ---- senders

template <class Message>
void SocketClientListner::Send(const Message& message) {
  // Without a connection the message is dropped, not kept for later; callers are not told.
  if (IsConnected()) match::SendMessage(*client_, message);
}

void SocketClientListner::SendAuthenticate() {
  Send(match::AuthenticateMessage::FromUserState(app::GameData::Instance()));
}
void SocketClientListner::SendMatching() {
  Send(match::MatchingMessage::FromUserState(app::GameData::Instance()));
}
void SocketClientListner::SendOchimodori() {
  Send(match::OchimodoriMessage{});
}
void SocketClientListner::SendServerKeepAlive() {
  Send(match::ServerKeepAliveMessage{});
}
void SocketClientListner::SendClientKeepAlive(const std::string& time) {
  Send(match::ClientKeepAliveMessage{time});
}
void SocketClientListner::SendReadyToBeginGame() {
  Send(match::ReadyToBeginGameMessage{});
}
void SocketClientListner::SendReadyToPlay() {
  Send(match::ReadyToReceiveDealCardMessage{});
}
void SocketClientListner::SendTakeCard() {
  Send(match::TakeCardMessage{});
}
void SocketClientListner::SendDropCard(int32_t cardId, float timeLong) {
  Send(match::DropCardMessage{cardId, match::ThinkTimeMs(timeLong)});
}
void SocketClientListner::SendPassTurn(float timeLong) {
  Send(match::PassTurnMessage{match::ThinkTimeMs(timeLong)});
}
void SocketClientListner::SendSelectWild(int32_t suit, float timeLong) {
  Send(match::SelectWildMessage{suit, match::ThinkTimeMs(timeLong)});
}
void SocketClientListner::SendDobon(bool declare, float timeLong) {
  // The time comes first here, the reverse of this method's parameters.
  Send(match::DobonMessage{match::ThinkTimeMs(timeLong), declare});
}
void SocketClientListner::SendTalk(int32_t shutampId) {
  Send(match::TalkMessage{shutampId});
}
void SocketClientListner::SendSwitchCyalume(int32_t slot, bool on) {
  Send(match::SwitchCyalumeMessage{slot, on});
}
void SocketClientListner::SendShakeCyalume() {
  Send(match::ShakeCyalumeMessage{});
}

// ---- the connection's handler

void SocketClientListner::OnConected() {
  Game::Instance().isConnected = true;
  // Sent by StepPhase in a later frame, not from inside the callback.
  phase_ = PHASE::MULTI_AUTHENTICATE;
  // Matching runs the keep-alive from the connect, so that a server that never answers is found
  // out too. A rejoin waits for the first message instead: its popup's give-up is the way out,
  // and a dialog racing it would take the popup away just as its OK appears.
  timeSendServerKeepAlive_ = ochimodori_ ? 0.0f : TIMEOUT_SEND_SERVER_KEEPALIVE;
  timeRecvServerKeepAlive_ = 0.0f;
}

void SocketClientListner::OnConectedFailed() {
  errorText_ = std::string(app::ConstLanguage::SocketError_ConectedFailed);
  phase_ = PHASE::ERROR;
  SetCanLogin(true);
}

void SocketClientListner::OnDisconected(match::SocketDisconnectType type) {
  timeSendServerKeepAlive_ = 0.0f;
  timeRecvServerKeepAlive_ = 0.0f;
  SetCanLogin(true);
  // A normal close stops the timers and opens the login but leaves the phase alone, since whoever
  // asked for the close sets it.
  if (type == match::SocketDisconnectType::Normal) return;
  // The dialog of an earlier failure already leads on; a second one would stack on it.
  if (IsErrorPhase(phase_)) return;
  Game& game = Game::Instance();
  // A match in play can be rejoined; before that there is nothing to return to. The choice is made
  // before game.Disconnect() touches the game's state.
  phase_ = game.isInplay ? PHASE::ERROR_AND_OCHIMODORI : PHASE::ERROR;
  game.Disconnect();
  errorText_ = std::string(app::ConstLanguage::SocketError_Disconected);
}

void SocketClientListner::OnBrokenStream() {
  FailWithCommunicationError();
}

void SocketClientListner::OnReciveMessage(match::ByteBuffer& message) {
  // Any message, even one that turns out broken, shows that the server is alive. The timers are
  // set before the handling, because a close during it clears them and that has to stand.
  timeSendServerKeepAlive_ = TIMEOUT_SEND_SERVER_KEEPALIVE;
  timeRecvServerKeepAlive_ = 0.0f;
  bool handled = false;
  // A parser that throws counts as a message not handled, so the exception does not travel on into
  // the socket client.
  try {
    handled = HandleMessage(message);
  } catch (const std::exception&) {
    handled = false;
  }
  if (!handled) FailWithCommunicationError();
}

void SocketClientListner::OnBrokenNotice() {
  // Only the match server's notices are ours; an earlier failure already leads on.
  if (!Game::Instance().isOnlineMulti || IsErrorPhase(phase_)) return;
  FailWithCommunicationError();
}

void SocketClientListner::FailWithCommunicationError() {
  Game& game = Game::Instance();
  game.Disconnect();
  game.EndGame();
  // Close here as well: nothing more of this match may be read behind the dialog.
  Disconnect();
  // Set after Disconnect, so that this text and phase stand whatever the close reports. The phase
  // is plain ERROR even during play: data that cannot be read leads to the title, not to a rejoin.
  errorText_ = std::string(app::ConstLanguage::SocketError_Exception);
  phase_ = PHASE::ERROR;
}

bool SocketClientListner::HandleMessage(match::ByteBuffer& message) {
  // HandleMessage returns false when the message cannot be read or used, which ends the match
  // through FailWithCommunicationError. Messages that merely come at the wrong time return true
  // and change nothing.
  const std::optional<std::string> name = client_->GetCommand(message);
  if (!name) return false;
  Game& game = Game::Instance();

  if (*name == "noticeMatchingComplete") {
    // Only while a new match is being put together: a late copy must not reset a match.
    if (!IsConnected() || (phase_ != PHASE::WAIT_MULTI_MATCHING && phase_ != PHASE::MULTI_MATCHING))
      return true;
    const auto notice = match::ParseNoticeMatchingComplete(message);
    if (!notice) return false;
    // From here on CancelMatching does nothing, even if a press arrives before the scene changes.
    enableCancel_ = false;
    StopEffects(true);
    PlayEffect(kSeMatched);
    if (MatchingView* view = matchingView_.Get()) view->MachingComplete();
    // A match without the local player cannot be played.
    if (!game.InitMultiPlay(*notice)) return false;
    phase_ = PHASE::MULTI_START;
  } else if (*name == "successAuthenticate") {
    if (phase_ != PHASE::WAIT_MULTI_AUTHENTICATE) return true;  // a repeat changes nothing
    game.isAuthenticated = true;
    // Has to succeed before the phase moves on, because the next phase already sends a message.
    if (!client_->InitCrypt(message)) return false;
    phase_ = ochimodori_ ? PHASE::OCHIMODORI_START : PHASE::MULTI_MATCHING;
  } else if (*name == "successOchimodori") {
    if (!IsConnected() || phase_ != PHASE::OCHIMODORI_WAIT) return true;
    auto snapshot = match::ParseSuccessOchimodori(message);
    if (!snapshot) return false;
    if (!game.InitOchimodori(std::move(snapshot))) return false;
    phase_ = PHASE::OCHIMODORI_SUCCESS;
  } else if (*name == "noticeMatching") {
    const auto notice = match::ParseNoticeMatching(message);
    if (!notice) return false;
    // At 4 of 4 cancel is withdrawn, at 3 of 4 it stays. A lower count afterwards does not bring
    // it back.
    if (notice->count >= notice->max) enableCancel_ = false;
    if (MatchingView* view = matchingView_.Get()) {
      view->SetEntry(notice->count, notice->max);
      if (!enableCancel_) view->DisableCancel();
    }
  } else if (*name == "noticeError") {
    if (IsErrorPhase(phase_)) return true;
    const auto notice = match::ParseNoticeError(message);
    if (!notice) return false;
    game.EndGame();
    Disconnect();
    // The effects stop first, or the error sound would be cut off with them.
    StopEffects(false);
    PlayEffect(kSeError);
    // An empty text would leave no dialog to lead on.
    errorText_ = notice->dialogMsg.empty() ? std::string(app::ConstLanguage::SocketError_Exception)
                                           : notice->dialogMsg;
    phase_ = PHASE::ERROR;
  } else if (*name == "clientKeepAlive") {
    SendClientKeepAlive(match::FormatKeepAliveTime(GetEngine().GetClock().Now()));
  } else if (*name == "serverKeepAlive" || *name == "successMatching") {
    // Nothing more than the keep-alive restart.
  } else {
    // Other names go to the general parser. Broken content fails the match, a notice joins the
    // queue, and a remaining outcome is passed over, so such a message does not end the match.
    match::ParsedNotice parsed = match::ParseNoticeCommand(*name, message);
    if (parsed.outcome == match::ParsedNotice::Outcome::kBroken) return false;
    // The match reached its end: a later loss is a new story for the rejoin count.
    if (*name == "noticeGameResult") ochimodoriAttempts_ = 0;
    if (parsed.outcome == match::ParsedNotice::Outcome::kNotice && parsed.command) {
      // Appended at the end, so the queue keeps the order in which the server sent the notices.
      game.noticeCommands.push_back(std::move(parsed.command));
    }
  }
  return true;
}

}  // namespace dobon::online

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/weak_ref.h"
#include "match/controller_event.h"
#include "match/game_controller.h"
#include "match/local_server.h"
#include "match/notices.h"
#include "match/random_source.h"
#include "match_scene/deck_view.h"
#include "match_scene/move_sender.h"
#include "net/api/commands/match_protocols.h"
#include "net/api/result_type.h"

namespace dobon::engine {
class GameObject;
}

namespace dobon::match {
class Game;
class Player;
}  // namespace dobon::match

namespace dobon::match_scene {

class Choice8View;
class FxView;
class IntroductionView;
class MemberInfoView;
class ShutampSelect;
class NavigationView;
class NextSuitView;
class TimerView;
class UIGroup;

// The controller of the match scene "game", the same for single and online play. It owns the
// match controller and, in single play, the single-play server; it sets up the screen, waits
// for its pictures and sounds (at most 5 s), and then runs the match loop: each frame at most
// one queued screen event is played, stamps and glow-stick shakes of other seats are shown at
// once, and one pending notice is fed to the controller only while nothing is queued and no
// presentation holds the screen. The local player's choices, the automatic choices and the
// computer seats' choices leave through one sender per move kind.
class DobonScene : public engine::Component,
                   public match::ControllerEventSink,
                   public DeckView::Listener {
 public:
  static constexpr float kLoadTimeoutSec = 5.0f;
  static constexpr float kIntroDelaySec = 1.0f;

  // The scene's controller; null outside a match scene.
  static DobonScene* Instance();
  // The seed of the next scene's random choices (tests and benchmarks); a fresh one when unset.
  static std::optional<uint64_t>& NextSeed();

  // Scene data.
  DeckView* deckView = nullptr;
  NavigationView* navigationView = nullptr;
  TimerView* timerView = nullptr;
  UIGroup* uiGroup = nullptr;
  Choice8View* choice8View = nullptr;
  NextSuitView* nextSuitView = nullptr;
  MemberInfoView* memberInfoView = nullptr;
  FxView* fxView = nullptr;
  ShutampSelect* shutampSelect = nullptr;
  // Templates of the introduction and the start roulette; empty: that part is skipped.
  std::string introductionTemplate;
  std::string gameStartTemplate;
  engine::GameObject* waitingView = nullptr;
  engine::GameObject* popup_node = nullptr;
  engine::GameObject* bonusTime = nullptr;
  engine::GameObject* rule_reverse_on = nullptr;
  engine::GameObject* rule_reverse_off = nullptr;
  float NPCWait = 0.8f;
  // The player panels' stamp balloon and glow-stick fan (set by the panels).
  std::function<void(int32_t who, int32_t shutampId)> showShutampOnPanel;
  std::function<void(int32_t who, const std::vector<int32_t>& ids)> shakeCyalumeOnPanel;

  // State.
  int phase = -1;
  float phase_wait = 0.0f;
  bool isReady = false;
  std::deque<std::unique_ptr<match::ControllerEvent>> waitingEventList;
  bool pauseEvent = false;
  int lastGuideId = -1;
  int lastTebanGuideId = 0;
  float initTimeoutTimer = 0.0f;
  bool isDuringSelectHand = false;
  bool isDuringSelectSuite = false;
  bool isDuringSelectDobon = false;
  // The introduction of this match; none on a rejoin and once it has finished.
  engine::WeakRef<IntroductionView> instanceIntroduction;

  match::Game& game() { return *game_; }
  match::LocalServer* localServer() { return localServer_.get(); }
  match::GameController& gameController() { return gameController_; }
  match::RandomSource& Random() { return random_; }
  // Where the moves go (tests put a recorder in its place).
  void SetMoveSender(std::unique_ptr<MoveSender> sender) { sender_ = std::move(sender); }
  // Screen events played so far (checks and the benchmark).
  uint64_t playedEvents() const { return playedEvents_; }
  // The end of the match has been played.
  bool matchEnded() const { return ended_; }

  // ---- doors from outside
  // Plays one screen event.
  void ExecuteEvent(const match::ControllerEvent& event);
  void EnqueueEvent(std::unique_ptr<match::ControllerEvent> event) override;
  void OnError();
  void OnDealEnd() override;
  void UpdateStateIcons();
  void ShowShutamp(int32_t who, int32_t shutampId);
  void ShakeCyalume(int32_t who, const std::vector<int32_t>* cyalumeIdList);
  // Takes the first pending command of type T out of the match state's list.
  template <class T>
  std::unique_ptr<T> GetCommand();

  // ---- local choices from the card table
  void OnSelectHand(int32_t cardId) override;
  void OnSelectPass() override;
  void OnSelectTake() override;

  // ---- moves
  void OnTakeCard(int32_t who);
  void AutoPlay();
  void ShowChoiceSuite();
  void OnSelectSuite(int suit);
  void ShowDobonButton();
  void ShowDobonReturnButton();
  void OnSelectDobon(bool yes);
  void OnSelectShutamp(int32_t shutampId);
  void OnShakeCyalume();
  void OnSwitchCyalume(int index, bool on);
  void RefreshGuide(bool playVoice);

  void SendTakeCard(match::Player* player);
  void SendDropCard(match::Player* player, int32_t cardId);
  void SendPass(match::Player* player);
  void SendDobon(int32_t seat, bool yes);
  void SendSelectSuite(int suit);

  // ---- switches of the action bar
  void OnToggleNavi(bool on);
  void OnToggleShutamp(bool on);
  void OnToggleAuto(bool on);
  void OnToggleAutoDraw(bool on);
  void OnToggleProfile(bool on);

  // Leaves the match for the menu scene.
  void Exit();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitScene();
  void Frame(float dt);
  void StepLoading(float dt);
  void StartScene();
  void ShowIntroduction();
  void OnFinishIntroduction();
  void ProcessLocalEvents();
  void UpdateNetworkCommands();
  void OnTurnPlayer(int32_t who);
  void Fail(bool toTitle);
  void HandTakeHint();
  bool IsLocal(int32_t seat) const;
  bool IsComputer(int32_t seat) const;
  bool LocalInPlay() const;
  // The device vibrates when the vibration setting is on.
  static void VibrateIfOn();

  // Presentations hold the screen while they run; a failure releases the hold.
  void RunHeld(engine::Routine routine, const char* what, bool releases = true);
  engine::Routine Held(engine::Routine inner, const char* what, bool releases, uint64_t serial);
  void ReportFailure(const std::string& what);

  engine::Routine DoStartGame();
  engine::Routine DoDealCard();
  engine::Routine DoTakeCard(int32_t who, match::CardList cards);
  engine::Routine DoDropCard(int32_t who, int32_t cardId, match::SeatList canDobonPlayers);
  engine::Routine DoSpecial(int32_t who, int32_t cardId);
  engine::Routine DoStartRoulette();
  engine::Routine DoPass(int32_t who);
  engine::Routine DoBurst(int32_t who);
  engine::Routine DoDobon(match::EvtDobon event);
  engine::Routine DoDobonReturn(int32_t who);
  engine::Routine DoEndGame(std::shared_ptr<match::GameResult> result);
  engine::Routine WaitTableIdle(double limitSec);
  engine::Routine DoIntroduction();
  // Waits the time of a cut-in or panel effect, ending early when its host is gone.
  engine::Routine WaitWhileShown(double seconds, engine::WeakRef<engine::Component> host);
  // The panels and cut-ins while they live.
  MemberInfoView* Panels() const;
  FxView* Cutins() const;
  engine::Routine NPCThink(int32_t who, float wait);
  engine::Routine NPCThinkSelectWild(int32_t who, float wait);
  engine::Routine WaitAutoPlay();
  // The result chain: online the result screens, in single play the report to the server.
  void ShowResult1(std::shared_ptr<match::GameResult> result);
  void ShowResult2(std::shared_ptr<match::GameResult> result);
  void ShowResultGp(std::shared_ptr<match::GameResult> result);
  // Every seat's final score and state from the record.
  void ApplyResult(const match::GameResult& record);
  // One result screen under the popup node; its end destroys it and opens `next` (null: the
  // match is left). A screen that cannot be made leaves the match at once.
  template <class Screen>
  void OpenResultScreen(const char* templateName, std::shared_ptr<match::GameResult> record,
                        void (DobonScene::*next)(std::shared_ptr<match::GameResult>));
  void OnEndGame();
  // Posts the single-play report; resends with the retry flag after a time-out.
  void SendEndSingleGame(int retryCount,
                         std::shared_ptr<const api::endSingleGame::EndSingleGameParam> param);
  void OnEndSingleGame(int retryCount,
                       std::shared_ptr<const api::endSingleGame::EndSingleGameParam> param,
                       api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  // The host's dialog for a report that failed (the maintenance notice for result code 5); the
  // menu follows unless the dialog leads elsewhere.
  void ShowEndReportError(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  // Every cut-in and panel effect is hidden.
  void ClearPresentations();

  match::Game* game_ = nullptr;
  engine::WeakRef<MemberInfoView> panels_;
  engine::WeakRef<FxView> cutins_;
  engine::WeakRef<ShutampSelect> palette_;
  match::GameController gameController_;
  std::unique_ptr<match::LocalServer> localServer_;
  std::unique_ptr<MoveSender> sender_;
  match::RandomSource random_;
  engine::RoutineHandle held_;
  bool heldOwnsPause_ = false;
  uint64_t holdSerial_ = 0;
  bool ended_ = false;
  bool exited_ = false;
  bool stepping_ = true;
  uint64_t playedEvents_ = 0;
};

template <class T>
std::unique_ptr<T> DobonScene::GetCommand() {
  if (!game_) return nullptr;
  auto& list = game_->noticeCommands;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (dynamic_cast<T*>(it->get())) {
      std::unique_ptr<T> found(static_cast<T*>(it->release()));
      list.erase(it);
      return found;
    }
  }
  return nullptr;
}

}  // namespace dobon::match_scene

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/singleton.h"
#include "engine/weak_ref.h"
#include "match/game.h"
#include "match/match_transport.h"
#include "match/socket_client.h"
#include "online/matching_view.h"

namespace dobon::ui {
class MenuPopup;
}

namespace dobon::online {

// The app's side of an online match, from the first connection to the end of play: connects
// to the match server the game server named, authenticates, takes up the cipher offer, asks
// for matching or for a rejoin, shows the matching and rejoin popups, loads the match scene,
// keeps the connection alive, turns each received message into its own step or a pending
// notice on the match state, and turns each failure into an error dialog that leads to the
// title or into a rejoin. The match scene sends the local player's moves through its senders.
//
// A long-lived object: the first copy becomes Instance() when it wakes and is kept across scene
// loads. Everything runs on the main thread, from its per-frame update.
class SocketClientListner : public engine::Singleton<SocketClientListner>,
                            public match::SocketClientHandler {
 public:
  enum class PHASE {
    NONE = 0,
    START = 1,
    WAIT_START = 2,
    MULTI_CONNET = 3,
    MULTI_AUTHENTICATE = 4,
    MULTI_MATCHING = 5,
    MULTI_START = 6,
    WAIT_MULTI_CONNET = 7,
    WAIT_MULTI_AUTHENTICATE = 8,
    WAIT_MULTI_MATCHING = 9,
    WAIT_MULTI_START = 10,
    OCHIMODORI_CONNECT = 11,
    OCHIMODORI_AUTHENTICATE = 12,
    OCHIMODORI_START = 13,
    OCHIMODORI_WAIT = 14,
    OCHIMODORI_SUCCESS = 15,
    WAIT_OCHIMODORI_CONNECT = 16,
    WAIT_OCHIMODORI_AUTHENTICATE = 17,
    WAIT_OCHIMODORI_START = 18,
    WAIT_OCHIMODORI_SUCCESS = 19,
    ERROR = 20,
    ERROR_AND_OCHIMODORI = 21,
    WAIT_ERROR = 22,
    WAIT_ERROR_AND_OCHIMODORI = 23,
  };

  static constexpr float TIMEOUT_SEND_SERVER_KEEPALIVE = 5.0f;
  static constexpr float TIMEOUT_RECV_SERVER_KEEPALIVE = 5.0f;
  static constexpr float TIMEOUT_OCHIMODORI = 10.0f;
  // Rejoins in a row, each lost again, before the saved match is given up.
  static constexpr int MAX_OCHIMODORI_ATTEMPTS = 3;

  // Makes the transport of the connections; the real one (Boost.Asio) when not set. Set it
  // before the listener wakes.
  std::function<std::shared_ptr<match::MatchTransport>()> transportFactory;
  bool useServerKeepAlive = true;

  // ---- starting and ending

  // A new match at the saved server address; `onCancelStart` runs once if the player cancels.
  void StartMatching(std::function<void()> onCancelStart);
  // A rejoin of the saved match, from the next frame.
  void StartOchimodori();
  // Starts a rejoin when a saved online match exists.
  bool CheckOchimodori();
  // Closes the connection without a dialog.
  void Disconnect();
  // The matching popup's cancel.
  void CancelMatching();

  // ---- senders; each does nothing unless connected

  void SendAuthenticate();
  void SendMatching();
  void SendOchimodori();
  void SendServerKeepAlive();
  void SendClientKeepAlive(const std::string& time);
  void SendReadyToBeginGame();
  void SendReadyToPlay();
  void SendTakeCard();
  void SendDropCard(int32_t cardId, float timeLong);
  void SendPassTurn(float timeLong);
  void SendSelectWild(int32_t suit, float timeLong);
  void SendDobon(bool declare, float timeLong);
  void SendTalk(int32_t shutampId);
  void SendSwitchCyalume(int32_t slot, bool on);
  void SendShakeCyalume();

  // ---- the connection's handler

  void OnConected() override;
  void OnConectedFailed() override;
  void OnDisconected(match::SocketDisconnectType type) override;
  void OnReciveMessage(match::ByteBuffer& message) override;
  void OnBrokenStream() override;

  // ---- state, for the match scene and tests

  PHASE phase() const { return phase_; }
  const std::string& errorText() const { return errorText_; }
  bool ochimodori() const { return ochimodori_; }
  int ochimodoriAttempts() const { return ochimodoriAttempts_; }
  bool enableCancel() const { return enableCancel_; }
  bool IsConnected() const { return client_ && client_->connected(); }
  float timeSendServerKeepAlive() const { return timeSendServerKeepAlive_; }
  float timeRecvServerKeepAlive() const { return timeRecvServerKeepAlive_; }
  MatchingView* matchingView() const { return matchingView_.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Connect();
  void StepPhase();
  void StepKeepAlive(float dt);
  // Throws nothing; false when the message is broken or cannot be applied.
  bool HandleMessage(match::ByteBuffer& message);
  // A communication error: the match is over and the title follows.
  void FailWithCommunicationError();
  // A notice of the match that contradicts the match state, found when it is applied.
  void OnBrokenNotice();
  void ShowErrorDialog(ui::MenuPopup& host, bool thenOchimodori);
  void GiveUpOchimodori();
  void CopyStampDeck();
  template <class Message>
  void Send(const Message& message);
  void SetCanLogin(bool can);
  void ReportMissing(std::string_view what) const;
  // A callback that runs `action` on this listener only while it lives.
  std::function<void()> WhileAlive(void (SocketClientListner::*action)());

  PHASE phase_ = PHASE::START;
  engine::WeakRef<MatchingView> matchingView_;
  // The popup host of the error dialog while the dialog waits for its OK.
  engine::WeakRef<ui::MenuPopup> errorHost_;
  bool errorDialogShown_ = false;
  std::string errorText_;
  bool ochimodori_ = false;
  int ochimodoriAttempts_ = 0;
  float timeSendServerKeepAlive_ = 0.0f;
  float timeRecvServerKeepAlive_ = 0.0f;
  bool enableCancel_ = false;
  std::function<void()> onCancelStart_;
  std::shared_ptr<match::MatchTransport> transport_;
  std::unique_ptr<match::SocketClient> client_;
  // The client replaced by the last connect, kept until the next frame so that a handler call
  // running inside its update never finds it gone.
  std::unique_ptr<match::SocketClient> retired_;
};

}  // namespace dobon::online

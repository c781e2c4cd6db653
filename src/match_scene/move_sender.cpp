/*
 * Gives the match scene two interchangeable routes for a move: straight into a LocalServer, or out
 * through the SocketClientListner singleton. The local route passes the seat on, while the online
 * route drops it and adds the match's timeLong to each message except the card draw. Both senders
 * hold a plain reference, so the server or game handed to a factory must outlive the sender it
 * returns.
 */
#include "match_scene/move_sender.h"

#include "match/game.h"
#include "match/local_server.h"
#include "online/socket_client_listner.h"

namespace dobon::match_scene {
namespace {

class LocalServerSender final : public MoveSender {
 public:
  explicit LocalServerSender(match::LocalServer& server) : server_(server) {}
  void TakeCard(int32_t seat) override { server_.TakeCard(seat); }
  void DropCard(int32_t seat, int32_t cardId) override { server_.DropCard(seat, cardId); }
  void Pass(int32_t seat) override { server_.Pass(seat); }
  void Dobon(int32_t seat, bool yes) override { server_.Dobon(seat, yes); }
  void SelectWild(int32_t suit) override { server_.SelectWild(suit); }

 private:
  match::LocalServer& server_;
};

// Online every move is the local player's own; the server knows the seat.
class ListenerSender final : public MoveSender {
 public:
  explicit ListenerSender(const match::Game& game) : game_(game) {}
  void TakeCard(int32_t) override {
    if (auto* l = Listener()) l->SendTakeCard();
  }
  void DropCard(int32_t, int32_t cardId) override {
    if (auto* l = Listener()) l->SendDropCard(cardId, game_.timeLong);
  }
  void Pass(int32_t) override {
    if (auto* l = Listener()) l->SendPassTurn(game_.timeLong);
  }
  void Dobon(int32_t, bool yes) override {
    if (auto* l = Listener()) l->SendDobon(yes, game_.timeLong);
  }
  void SelectWild(int32_t suit) override {
    if (auto* l = Listener()) l->SendSelectWild(suit, game_.timeLong);
  }

 private:
  // Looked up again for each move instead of being stored. When there is no instance the move is
  // dropped silently, with no error to the caller.
  static online::SocketClientListner* Listener() { return online::SocketClientListner::Instance(); }
  const match::Game& game_;
};

}  // namespace

std::unique_ptr<MoveSender> MoveSender::ToLocalServer(match::LocalServer& server) {
  return std::make_unique<LocalServerSender>(server);
}

std::unique_ptr<MoveSender> MoveSender::ToListener(const match::Game& game) {
  return std::make_unique<ListenerSender>(game);
}

}  // namespace dobon::match_scene

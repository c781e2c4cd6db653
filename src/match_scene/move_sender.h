#pragma once

#include <cstdint>
#include <memory>

namespace dobon::match {
class Game;
class LocalServer;
}  // namespace dobon::match

namespace dobon::match_scene {

// Where the match scene's moves go: the single-play server, or the match connection's
// listener online. Neither answers directly; the result comes back as notices.
class MoveSender {
 public:
  virtual ~MoveSender() = default;
  virtual void TakeCard(int32_t seat) = 0;
  virtual void DropCard(int32_t seat, int32_t cardId) = 0;
  virtual void Pass(int32_t seat) = 0;
  virtual void Dobon(int32_t seat, bool yes) = 0;
  virtual void SelectWild(int32_t suit) = 0;

  // The single-play server's calls.
  static std::unique_ptr<MoveSender> ToLocalServer(match::LocalServer& server);
  // The listener's messages, with the remaining long-think reserve of the match.
  static std::unique_ptr<MoveSender> ToListener(const match::Game& game);
};

}  // namespace dobon::match_scene

// The parts of the match state that read the user state, the settings and the records.
#include "match/game.h"
#include "match/notices.h"

namespace dobon::match {

void Game::ReadSettings() {
  // GAP: automatic draw and the guide come from the settings (Option) once it is on this branch.
  autoDrawActive = false;
  guideActive = true;
}

void Game::LoadStampSelection() {
  // GAP: the user state's stamp selection and the stamp deck named by the player record.
}

void Game::LoadCyalumeDeck() {
  // GAP: the glow sticks of the player's glow-stick deck that the player owns.
}

void Game::SettleGuideMember() {
  // GAP: the member of the home card, else of the local seat's favourite card.
}

bool Game::InitMultiPlay(const NoticeMatchingComplete& notice) {
  // GAP: the local seat is the one carrying the user state's encrypted user id.
  return InitMultiPlay(notice, std::string_view());
}

bool Game::InitOchimodori(std::shared_ptr<SuccessOchimodori> snapshot) {
  return InitOchimodori(std::move(snapshot), std::string_view());
}

}  // namespace dobon::match

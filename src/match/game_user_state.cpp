// The parts of the match state that read the settings, the user state and the records. A Game
// made for a tool or a test reads none of them (see Game's constructor).
#include <exception>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/option.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "match/game.h"
#include "match/notices.h"

namespace dobon::match {

void Game::ReadSettings() {
  if (!readsUserState_) {
    autoDrawActive = false;
    guideActive = true;
    return;
  }
  const app::Option& option = app::Option::Instance();
  autoDrawActive = option.autodraw_active;
  guideActive = option.guide_active;
}

void Game::LoadStampSelection() {
  if (!readsUserState_) return;
  app::GameData& data = app::GameData::Instance();
  data.shutampDeck.emplace();
  data.shutampDeck->fill(0);
  if (!data._userData || !data._userInfo || !data._userInfo->userStampDeckList) return;
  const auto deck = data._userInfo->userStampDeckList->FindById(data._userData->stampDeckId);
  if (!deck) return;
  for (std::size_t i = 0; i < data.shutampDeck->size(); ++i) {
    (*data.shutampDeck)[i] = deck->stampIds[i];
    shutampList.push_back(deck->stampIds[i]);
  }
}

void Game::LoadCyalumeDeck() {
  if (!readsUserState_) return;
  const app::GameData& data = app::GameData::Instance();
  if (!data._userData || !data._userInfo || !data._userInfo->userCyalumeDeckList ||
      !data._userInfo->userCyalumeList) {
    return;
  }
  const auto deck = data._userInfo->userCyalumeDeckList->FindById(data._userData->cyalumeDeckId);
  if (!deck) return;
  for (int32_t id : deck->cyalumeIds) {
    if (id == 0) continue;  // empty slot
    if (const auto owned = data._userInfo->userCyalumeList->FindById(id)) {
      cyalumeDeck.push_back(CyalumeInfo{id, owned->cyalumeCnt, 0});
    }
  }
}

void Game::SettleGuideMember() {
  if (!readsUserState_ || guideMemberId != 0) return;
  try {
    const app::GameData& data = app::GameData::Instance();
    if (data._userData && data._userData->oshiIdolCardHome &&
        data._userData->oshiIdolCardHome->memberId != 0) {
      guideMemberId = data._userData->oshiIdolCardHome->memberId;
      return;
    }
    const Player* me = MyPlayer();
    if (me == nullptr) return;
    const auto& cards = app::MasterData::Instance().mstIdolCardList;
    if (!cards) return;
    if (const auto card = cards->FindByCardId(me->oshiCardId)) guideMemberId = card->memberId;
  } catch (const std::exception&) {
    // A broken record leaves the guide as it was.
  }
}

bool Game::InitMultiPlay(const NoticeMatchingComplete& notice) {
  const std::string localUserId =
      readsUserState_ ? app::GameData::Instance().encryptUserId : std::string();
  return InitMultiPlay(notice, localUserId);
}

bool Game::InitOchimodori(std::shared_ptr<SuccessOchimodori> snapshot) {
  const std::string localUserId =
      readsUserState_ ? app::GameData::Instance().encryptUserId : std::string();
  return InitOchimodori(std::move(snapshot), localUserId);
}

}  // namespace dobon::match

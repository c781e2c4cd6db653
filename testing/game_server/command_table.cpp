/*
 * Maps a command's name to the proof of identity it demands and the function that runs it. The
 * table is a compile-time constant with no registration step, so it is complete before any code
 * runs and needs no locking when read from several threads. One accessor exposes the whole table
 * and the other finds a single entry; both hand out views of the same array, not copies. Neither
 * checks access nor calls a handler: the caller must compare the sender's proof with the entry's
 * access level before it runs the handler. Most entries demand a login token, and the exceptions
 * are the commands used before a login exists.
 */
#include <array>

#include "testing/game_server/command.h"

namespace dobon::game_server {
namespace {

// Every command this server answers. To serve another one, write its handler (in the file of
// its group, declared in command.h) and add one line here.
constexpr std::array kCommands = {
    // Account, login and master data.
    CommandEntry{"createDeviceKey", Access::kAnyone, commands::CreateDeviceKey},
    CommandEntry{"createUser", Access::kDevice, commands::CreateUser},
    CommandEntry{"login", Access::kDeviceAndUser, commands::Login},
    CommandEntry{"getMasterData", Access::kToken, commands::GetMasterData},
    CommandEntry{"timeProc", Access::kToken, commands::TimeProc},
    // Securing an account and moving it to another device.
    CommandEntry{"registerAccount", Access::kToken, commands::RegisterAccount},
    CommandEntry{"registerLineAccount", Access::kToken, commands::RegisterLineAccount},
    CommandEntry{"cancelLineAccount", Access::kToken, commands::CancelLineAccount},
    CommandEntry{"transferGameData", Access::kDevice, commands::TransferGameData},
    CommandEntry{"transferGameDataByLine", Access::kDevice, commands::TransferGameDataByLine},
    // Match.
    CommandEntry{"beginSingleGame", Access::kToken, commands::BeginSingleGame},
    CommandEntry{"endSingleGame", Access::kToken, commands::EndSingleGame},
    CommandEntry{"getMultiServerInfo", Access::kToken, commands::GetMultiServerInfo},
    CommandEntry{"getMultiOpenInfo", Access::kToken, commands::GetMultiOpenInfo},
    CommandEntry{"useHeartItem", Access::kToken, commands::UseHeartItem},
    CommandEntry{"useGbtItem", Access::kToken, commands::UseGbtItem},
    // The player's settings.
    CommandEntry{"changeName", Access::kToken, commands::ChangeName},
    CommandEntry{"changeIcon", Access::kToken, commands::ChangeIcon},
    CommandEntry{"changeSyogo", Access::kToken, commands::ChangeSyogo},
    CommandEntry{"selectOshiMember", Access::kToken, commands::SelectOshiMember},
    CommandEntry{"changeHomeLockCard", Access::kToken, commands::ChangeHomeLockCard},
    CommandEntry{"resetNewFlg", Access::kToken, commands::ResetNewFlg},
    // The item decks.
    CommandEntry{"setStampDeck", Access::kToken, commands::SetStampDeck},
    CommandEntry{"setCyalumeDeck", Access::kToken, commands::SetCyalumeDeck},
    CommandEntry{"setIngameItemDeck", Access::kToken, commands::SetIngameItemDeck},
    CommandEntry{"setSupportGoodsDeck", Access::kToken, commands::SetSupportGoodsDeck},
    // The exchange.
    CommandEntry{"getExchangeInfo", Access::kToken, commands::GetExchangeInfo},
    CommandEntry{"exchange", Access::kToken, commands::Exchange},
    // Cards and the gacha.
    CommandEntry{"getIdolMovieUrl", Access::kToken, commands::GetIdolMovieUrl},
    CommandEntry{"getGachaInfo", Access::kToken, commands::GetGachaInfo},
    CommandEntry{"gacha", Access::kToken, commands::Gacha},
    // Home: presents, news, videos, the review prompt, invitations, records.
    CommandEntry{"distEventReward", Access::kToken, commands::DistEventReward},
    CommandEntry{"getPresentBoxInfo", Access::kToken, commands::GetPresentBoxInfo},
    CommandEntry{"receivePresentBox", Access::kToken, commands::ReceivePresentBox},
    CommandEntry{"getMstNotice", Access::kToken, commands::GetMstNotice},
    CommandEntry{"getMstEventNotice", Access::kToken, commands::GetMstEventNotice},
    CommandEntry{"playVideo", Access::kToken, commands::PlayVideo},
    CommandEntry{"registerReview", Access::kToken, commands::RegisterReview},
    CommandEntry{"getSnsFriendInviteInfo", Access::kToken, commands::GetSnsFriendInviteInfo},
    CommandEntry{"getGameRecordHistory", Access::kToken, commands::GetGameRecordHistory},
    CommandEntry{"getCollectionInfoList", Access::kToken, commands::GetCollectionInfoList},
    CommandEntry{"getIdolCardList", Access::kToken, commands::GetIdolCardList},
    CommandEntry{"setIdolCardDeck", Access::kToken, commands::SetIdolCardDeck},
    CommandEntry{"getAutoSelectDeckList", Access::kToken, commands::GetAutoSelectDeckList},
    // Friends, invitation links and rankings.
    CommandEntry{"getFriendInfo", Access::kToken, commands::GetFriendInfo},
    CommandEntry{"searchFriend", Access::kToken, commands::SearchFriend},
    CommandEntry{"applyFriend", Access::kToken, commands::ApplyFriend},
    CommandEntry{"cancelApplyFriend", Access::kToken, commands::CancelApplyFriend},
    CommandEntry{"replyFriend", Access::kToken, commands::ReplyFriend},
    CommandEntry{"breakFriend", Access::kToken, commands::BreakFriend},
    CommandEntry{"checkSendFriendHeart", Access::kToken, commands::CheckSendFriendHeart},
    CommandEntry{"sendFriendHeart", Access::kToken, commands::SendFriendHeart},
    CommandEntry{"createSnsInviteUrl", Access::kToken, commands::CreateSnsInviteUrl},
    CommandEntry{"getGameRanking", Access::kToken, commands::GetGameRanking},
    CommandEntry{"reviewMessage", Access::kToken, commands::ReviewMessage},
    CommandEntry{"postMessage", Access::kToken, commands::PostMessage},
    // Missions.
    CommandEntry{"getMissionInfo", Access::kToken, commands::GetMissionInfo},
    CommandEntry{"receiveMissionReward", Access::kToken, commands::ReceiveMissionReward},
};

}  // namespace

// The span points straight into the constant array, so it stays valid for the whole run of the
// program and callers may keep it. The entries are const and cannot be changed through it.
std::span<const CommandEntry> CommandTable() {
  // The array's length is deduced from its initializer and carried into the span, so an added line
  // is picked up here without a count to update.
  return kCommands;
}

// Looks a command up by its bare name. The comparison is exact and case-sensitive: "login" finds
// its entry, while "Login" and "login.twl" do not, so a caller holding a page name must strip the
// suffix first.
const CommandEntry* FindCommand(std::string_view name) {
  // Iterates by reference on purpose: the address returned below must be that of the table's own
  // element, not of a loop copy that ends with the iteration. The scan runs in table order, so if
  // a name were listed twice the first entry would win and the second would never be reached.
  for (const CommandEntry& entry : kCommands) {
    if (entry.name == name) return &entry;
  }
  // An unknown name is an ordinary result here, not an exception. Callers must test for null
  // before they read the access level or the handler.
  return nullptr;
}

}  // namespace dobon::game_server

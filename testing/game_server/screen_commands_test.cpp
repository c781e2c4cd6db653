// The commands of the player's screens, as the server applies and stores them.

#include <gtest/gtest.h>

#include "content/asset_bundle_utility.h"
#include "testing/game_server/match_entry.h"
#include "testing/game_server/request_fixture.h"

namespace dobon::testing {
namespace {

using ScreenCommandTest = RequestTest;

// Throws when the code is missing or not an integer, so a malformed answer fails the test instead
// of passing as some value.
std::int64_t Code(const json::object& answer) {
  return answer.at("resultCode").as_int64();
}

// Sends accepted and refused settings to one account in turn, then reads the account back to see
// that only the accepted ones stayed.
TEST_F(ScreenCommandTest, SettingsChangeOnlyToWhatThePlayerMayHave) {
  const Account player = SignUp("ひかり");
  const Account other = SignUp("そら");
  // A real serial from the other player's first deck slot, so the refusal below is about ownership
  // and not about a card that doesn't exist.
  const std::int64_t othersCard = server_->WithStore([&](game_server::Store& store) {
    return store.DeckSlot(other.userId, game_server::Store::kCardDeck, 1, 1);
  });
  struct Case {
    const char* command;
    json::object keys;
    std::int64_t code;
  };
  // The cases share one account and run in order. For the name, icon and member the refused values
  // follow the accepted one, so a refused value that was stored anyway would show in the final
  // read. The last case also shows that a new player holds a heart item, since having none would
  // be answered with kNotEnough first.
  const Case cases[] = {
      {"changeName", {{"playerName", "あかね"}}, 0},
      {"changeName", {{"playerName", "あ"}}, game_server::kBadValue},
      {"changeName", {{"playerName", "12345678901"}}, game_server::kBadValue},
      {"changeName", {{"playerName", "tab\there"}}, game_server::kBadValue},
      {"changeSyogo", {{"syogoId", 1}}, 0},
      {"changeSyogo", {{"syogoId", 2}}, game_server::kNotFound},
      {"changeIcon", {{"iconId", 2}}, 0},
      {"changeIcon", {{"iconId", 6}}, game_server::kNotFound},
      {"selectOshiMember", {{"memberId", 4}}, 0},
      {"selectOshiMember", {{"memberId", 9}}, game_server::kBadValue},  // graduated
      {"selectOshiMember", {{"memberId", 99}}, game_server::kNotFound},
      {"changeHomeLockCard", {{"cardSerialNo", othersCard}}, game_server::kNotFound},
      {"useHeartItem", {}, game_server::kBadValue},  // the hearts are full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + json::serialize(c.keys));
    EXPECT_EQ(Code(Send(c.command, player, c.keys)), c.code);
  }
  // Read through a separate command, so the values come from the store and not from the answers to
  // the changes.
  const json::object data = Send("timeProc", player, {}).at("userData").as_object();
  EXPECT_EQ(data.at("playerName"), "あかね");
  EXPECT_EQ(data.at("iconId"), 2);
  EXPECT_EQ(data.at("memberId"), 4);
}

TEST_F(ScreenCommandTest, OnlyAnIdolAccountPostsAndOnlyWordsOfTheVocabulary) {
  const Account player = SignUp("ひかり");
  // Posting needs a selected member, and the message is later read and liked as this member's
  // newest.
  EXPECT_EQ(Code(Send("selectOshiMember", player, {{"memberId", 2}})), 0);
  // Both words are in the vocabulary, so the refusal can only come from the account type.
  EXPECT_EQ(Code(Send("postMessage", player, {{"wordIds", "1|4"}})), game_server::kBadValue)
      << "an ordinary player";
  // Turns the same account into an idol account directly in the store.
  server_->WithStore([&](game_server::Store& store) {
    store.SetUserValue(player.userId, "user_type", 2);
    return 0;
  });
  // An empty list or one with a non-number is a bad value, while a well-formed list with an
  // unknown word is not found. The accepted case comes last, and it is the message read back
  // below.
  const struct {
    const char* wordIds;
    std::int64_t code;
  } cases[] = {
      {"", game_server::kBadValue},
      {"1|x", game_server::kBadValue},
      {"1|999", game_server::kNotFound},
      {"3|6", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wordIds);
    EXPECT_EQ(Code(Send("postMessage", player, {{"wordIds", c.wordIds}})), c.code);
  }
  const json::object data = Send("timeProc", player, {}).at("userData").as_object();
  EXPECT_EQ(data.at("userType").as_int64(), 2);
  const json::object& message = data.at("oshiIdolMessage").as_object();
  // The text is the words 3 and 6 joined in the order they were sent, with nothing between them.
  EXPECT_EQ(message.at("message").as_string(), "おやすみありがとう");
  EXPECT_GT(message.at("messageId").as_int64(), 100000) << "clear of the catalogue's ids";
  // Works because the player's favourite is member 2, under whom the message was posted, so it is
  // that member's newest.
  EXPECT_EQ(Code(Send("reviewMessage", player, {{"messageId", message.at("messageId")}})), 0);
}

// Starts from 1 heart and 1 item, where one use must give 5 hearts and leave 0 items.
TEST_F(ScreenCommandTest, AHeartItemFillsTheHeartsOnce) {
  const Account player = SignUp("ひかり");
  server_->WithStore([&](game_server::Store& store) {
    store.SetUserValue(player.userId, "heart", 1);
    store.SetUserValue(player.userId, "heart_item_cnt", 1);
    return 0;
  });
  const json::object used = Send("useHeartItem", player, {});
  EXPECT_EQ(used.at("userData").at("heart"), 5);
  EXPECT_EQ(used.at("userData").at("heartItemCnt"), 0);
  // The hearts are lowered again so that the missing item is the only reason left for the second
  // refusal.
  server_->WithStore([&](game_server::Store& store) {
    store.SetUserValue(player.userId, "heart", 1);
    return 0;
  });
  EXPECT_EQ(Code(Send("useHeartItem", player, {})), game_server::kNotEnough);
}

// A golden-bet-time watch is offered by the mode choice to a player who holds one, and starts
// the golden bet time once, for online play only, never while one runs.
TEST_F(ScreenCommandTest, AGoldenBetWatchIsOfferedAndStartsTheGoldenBetTimeOnce) {
  const Account player = SignUp("ひかり");
  // Reads the stored count, to show that refused uses cost no watch.
  auto watches = [&] {
    return server_->WithStore(
        [&](game_server::Store& store) { return store.UserValue(player.userId, "gbt_item_cnt"); });
  };
  // Online play is closed here as well, but the missing watch is checked first and decides the
  // code.
  EXPECT_EQ(Code(Send("useGbtItem", player, {})), game_server::kNotEnough);
  server_->WithStore([&](game_server::Store& store) {
    // Two watches, so that one remains after the first use. The offer then disappears because the
    // time is running and not because the stock is empty.
    store.SetUserValue(player.userId, "gbt_item_cnt", 2);
    return 0;
  });
  // Online play closed: nothing to offer, nothing to start.
  EXPECT_EQ(Send("getMultiOpenInfo", player, {}).at("isCheckUseGbtItem"), false);
  EXPECT_EQ(Code(Send("useGbtItem", player, {})), game_server::kBadValue);
  EXPECT_EQ(watches(), 2);

  // Naming a host is all that opens online play for these commands; they only pass the address on.
  server_->SetMatchServer("127.0.0.1", 7777);
  EXPECT_EQ(Send("getMultiOpenInfo", player, {}).at("isCheckUseGbtItem"), true);
  const json::object used = Send("useGbtItem", player, {});
  ASSERT_EQ(Code(used), 0);
  EXPECT_EQ(used.at("isOpen"), true);
  EXPECT_EQ(used.at("isCheckUseGbtItem"), false);
  EXPECT_TRUE(used.contains("heartBetCnt"));
  const std::int64_t left = used.at("userData").at("remainSecGTItem").as_int64();
  // What is left is measured when the answer is made, so a few seconds may have passed: 1796 to
  // 1800 are accepted.
  EXPECT_GT(left, 30 * 60 - 5);
  EXPECT_LE(left, 30 * 60);
  EXPECT_EQ(watches(), 1);

  // While it runs the watch is neither offered nor used again.
  EXPECT_EQ(Send("getMultiOpenInfo", player, {}).at("isCheckUseGbtItem"), false);
  EXPECT_EQ(Code(Send("useGbtItem", player, {})), game_server::kBadValue);
  EXPECT_EQ(watches(), 1);
  // Once it has run out the next one is offered.
  server_->WithStore([&](game_server::Store& store) {
    // Moves the end one second into the past instead of waiting half an hour.
    store.SetUserValue(player.userId, "gbt_item_until", game_server::Store::EpochNow() - 1);
    return 0;
  });
  const json::object open = Send("getMultiOpenInfo", player, {});
  EXPECT_EQ(open.at("isCheckUseGbtItem"), true);
  // The end lies in the past, yet what is left is reported as 0 and not as a negative number.
  EXPECT_EQ(open.at("userData").at("remainSecGTItem"), 0);
}

TEST_F(ScreenCommandTest, PresentsAreReceivedOnce) {
  const Account player = SignUp("ひかり");
  const json::object box = Send("getPresentBoxInfo", player, {{"presentSeq", 0}});
  // A new player starts with exactly one present, which the rest of the test claims.
  ASSERT_EQ(box.at("userPresentBoxList").as_array().size(), 1u);
  const std::int64_t seq = box.at("userPresentBoxList").at(0).at("presentSeq").as_int64();
  const json::object received = Send("receivePresentBox", player,
                                     {{"presentBoxType", 1}, {"isBulk", 0}, {"presentSeq", seq}});
  EXPECT_EQ(Code(received), 0);
  // A new player's 1000 coins plus 500 from the present.
  EXPECT_EQ(received.at("userData").at("coin"), 1500);
  EXPECT_TRUE(received.at("userPresentBoxList").as_array().empty());
  // A bulk claim ignores presentSeq, so this fails because the box is empty and not because that
  // one present is gone.
  EXPECT_EQ(Code(Send("receivePresentBox", player,
                      {{"presentBoxType", 1}, {"isBulk", 1}, {"presentSeq", seq}})),
            game_server::kNotFound);
}

// Follows the coins from sign-up: 1000 after the free draw, 0 after ten cards, then a refusal.
TEST_F(ScreenCommandTest, TheFirstDrawIsFreeAndLaterOnesCost) {
  const Account player = SignUp("ひかり");
  const json::object info = Send("getGachaInfo", player, {{"memberId", 0}});
  EXPECT_EQ(info.at("masterDataInfo").at("mstGachaGroupList").as_array().size(), 2u);
  // The "pool" entry must not appear in the group sent to the client.
  EXPECT_FALSE(
      info.at("masterDataInfo").at("mstGachaGroupList").at(0).as_object().contains("pool"));

  const json::object first = Send("gacha", player, {{"gachaId", 11}, {"memberId", 0}});
  // The coins are still the 1000 of a new player, so the first draw cost nothing.
  EXPECT_EQ(first.at("userData").at("coin"), 1000);
  EXPECT_EQ(first.at("userData").at("isEndTutorialGacha"), true);
  const json::object ten = Send("gacha", player, {{"gachaId", 12}, {"memberId", 0}});
  EXPECT_EQ(ten.at("winPrizeList").as_array().size(), 10u);
  EXPECT_EQ(ten.at("userData").at("coin"), 0);
  // The same gacha that was free above now needs coins, and none are left.
  EXPECT_EQ(Code(Send("gacha", player, {{"gachaId", 11}, {"memberId", 0}})),
            game_server::kNotEnough);
  // The player has no coins here either, so an unknown gacha is reported as such before the price
  // matters.
  EXPECT_EQ(Code(Send("gacha", player, {{"gachaId", 99}, {"memberId", 0}})),
            game_server::kNotFound);
  const std::int64_t cards = server_->WithStore([&](game_server::Store& store) {
    auto count = store.db().Prepare("SELECT COUNT(*) FROM cards WHERE user_id = ?");
    count.Bind(1, player.userId);
    count.Step();
    return count.Int64(0);
  });
  // Five cards from sign-up, one from the single draw and ten from the last: each prize adds a
  // row.
  EXPECT_EQ(cards, 5 + 1 + 10);
}

TEST_F(ScreenCommandTest, NewsHistoryMoviesAndTheMatchServer) {
  const Account player = SignUp("ひかり");
  EXPECT_EQ(Send("getMstNotice", player, {}).at("mstNoticeList").as_array().size(), 2u);
  EXPECT_EQ(Send("getMstEventNotice", player, {{"eventId", 1}})
                .at("mstEventNoticeList")
                .as_array()
                .size(),
            1u);
  // An event without news is answered with an empty list.
  EXPECT_EQ(Send("getMstEventNotice", player, {{"eventId", 2}})
                .at("mstEventNoticeList")
                .as_array()
                .size(),
            0u);
  EXPECT_EQ(Send("getMstEventNotice", player, {{"eventId", 0}})
                .at("mstEventNoticeList")
                .as_array()
                .size(),
            1u)
      << "0 asks for every event's news";

  // A game has to be begun and ended first, so that the history has a row to show.
  const std::int64_t transaction =
      Send("beginSingleGame", Begin(player)).at("gameTransactionId").as_int64();
  Send("endSingleGame", End(player, transaction));
  const json::object history = Send("getGameRecordHistory", player, {});
  ASSERT_EQ(history.at("userSingleGameRecordHistoryList").as_array().size(), 1u);
  EXPECT_EQ(history.at("userSingleGameRecordHistoryList").at(0).at("heartCnt"), 1);

  // With no match server named this command fails, while the mode choice below still answers and
  // says closed.
  EXPECT_EQ(Code(Send("getMultiServerInfo", player, {{"matchingType", 1}})),
            game_server::kUnknownCommand);
  EXPECT_EQ(Send("getMultiOpenInfo", player, {}).at("isOpen"), false);
  server_->SetMatchServer("127.0.0.1", 7777);
  // Issues the match key, which is kept to be compared with the one sent while the match runs.
  const json::object match = Send("getMultiServerInfo", player, {{"matchingType", 1}});
  EXPECT_EQ(match.at("serverIp"), "127.0.0.1");
  EXPECT_EQ(match.at("serverPortNo"), 7777);
  EXPECT_EQ(Send("getMultiOpenInfo", player, {}).at("isOpen"), true);
  EXPECT_FALSE(Send("getMultiOpenInfo", player, {}).contains("isPlaying"))
      << "the key is sent only while a match runs";
  // Holding a key is not yet playing, so the match is marked as running directly in the store.
  server_->WithStore([&](game_server::Store& store) {
    game_server::SetMatchPlaying(store, player.userId, true);
    return 0;
  });
  const json::object running = Send("getMultiOpenInfo", player, {});
  EXPECT_EQ(running.at("isPlaying"), true);
  EXPECT_EQ(running.at("serverIp"), "127.0.0.1");
  EXPECT_EQ(running.at("serverPortNo"), 7777);
  EXPECT_EQ(running.at("authKey"), match.at("authKey")) << "the key the match was entered with";

  const HttpsListener::Response terms = server_->Handle({"GET", "/text/np_kiyaku.txt", "", "", ""});
  EXPECT_EQ(terms.status, 200);
  EXPECT_NE(terms.body.find("利用規約"), std::string::npos);
  // A path that climbs out of the text directory gets 404, even though it names a settings file.
  EXPECT_EQ(server_->Handle({"GET", "/text/../settings.json", "", "", ""}).status, 404);
  EXPECT_EQ(server_->Handle({"GET", "/assets/android/AssetVersion.json", "", "", ""}).status, 200);
}

TEST_F(ScreenCommandTest, TheTitlesFirstGachaGivesANewPlayerOneFreeCardOnce) {
  const Account player = SignUp("First");
  const json::object first = Send("gacha", player, {{"gachaId", 2}, {"memberId", 0}});
  ASSERT_EQ(Code(first), 0);
  EXPECT_EQ(first.at("winPrizeList").as_array().size(), 1u);
  EXPECT_EQ(first.at("userData").at("coin"), 1000);
  EXPECT_EQ(first.at("userData").at("isEndTutorialGacha"), true);
  // The player still has 1000 coins, so kNotFound means the gacha is no longer on offer, not that
  // it can't be paid for.
  EXPECT_EQ(Code(Send("gacha", player, {{"gachaId", 2}, {"memberId", 0}})), game_server::kNotFound);
}

TEST_F(ScreenCommandTest, TheMasterDataSendsAssetsHereWhereTheVersionListNamesNoBundle) {
  const Account player = SignUp("Assets");
  const json::object master =
      Send("getMasterData", player, {{"groupId", 1}, {"tableNames", "mstUrlList"}});
  // Stays empty if the list has no entry of type 100, and the comparison below then fails.
  std::string assets;
  for (const json::value& url : master.at("masterDataInfo").at("mstUrlList").as_array())
    if (url.at("urlType") == 100) assets = std::string(url.at("url").as_string());
  EXPECT_EQ(assets, "https://" + server_->Host() + "/assets/");

  // Nothing for the update to fetch; the member voice bundles, fetched on demand, are there.
  const HttpsListener::Response list =
      server_->Handle({"GET", "/assets/android/AssetVersion.json?t=20261229", "", "", ""});
  ASSERT_EQ(list.status, 200);
  const json::array entries = json::parse(list.body).at("assetBundleHashDatas").as_array();
  // Without this check an empty list would pass the loop below untested.
  ASSERT_FALSE(entries.empty());
  for (const json::value& entry : entries) EXPECT_EQ(entry.at("download"), false);
  EXPECT_EQ(entries[0].at("assetBundleName"), "voice_np_001_o");
  const HttpsListener::Response voice =
      server_->Handle({"GET", "/assets/android/voice_np_001_o?t=20261229", "", "", ""});
  // The name from the list is found even though the request carries a query string.
  ASSERT_EQ(voice.status, 200);
  // The listed hash has to match the bytes that are served.
  EXPECT_EQ(content::AssetBundleUtility::ContentHash(voice.body),
            entries[0].at("assetBundleHash").as_string());
  // A name that isn't offered gets 404 and no substitute.
  EXPECT_EQ(server_->Handle({"GET", "/assets/android/other.json", "", "", ""}).status, 404);
}

}  // namespace
}  // namespace dobon::testing

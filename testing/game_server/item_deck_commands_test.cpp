// The item-deck commands, as the server checks and stores them.

#include <gtest/gtest.h>

#include "testing/game_server/request_fixture.h"

namespace dobon::testing {
namespace {

using ItemDeckCommandTest = RequestTest;

// Builds one entry of userStampDeckList. Array position i becomes key stampId(i + 1), so {5, 5, 0,
// 1, 2} gives stampId1 = 5 and stampId3 = 0, an empty slot. StoreDecks reads all five keys, so
// empty slots are written out as well.
json::object StampDeck(int id, std::array<int, 5> stamps) {
  json::object deck{{"deckId", id}};
  for (int i = 0; i < 5; ++i) deck["stampId" + std::to_string(i + 1)] = stamps[i];
  return deck;
}

// Like StampDeck, but a glow-stick deck carries its id under cyalumeDeckId rather than deckId.
json::object CyalumeDeck(int id, std::array<int, 5> cyalumes) {
  json::object deck{{"cyalumeDeckId", id}};
  for (int i = 0; i < 5; ++i) deck["cyalumeId" + std::to_string(i + 1)] = cyalumes[i];
  return deck;
}

// Sends the cases in order for one account, so what the accepted ones store has to survive the
// refused ones. The third and fourth cases name current deck 1, which SetCurrent writes before
// StoreDecks fails; the closing check still finds deck 2 because a refused command leaves nothing
// behind. The first case also puts stamp 5 in two slots, since ownership is checked per slot and
// not counted.
TEST_F(ItemDeckCommandTest, DecksHoldOnlyKnownItemsInTheDecksThereAre) {
  const Account player = SignUp("ひかり");
  struct Case {
    const char* command;
    json::object keys;
    std::int64_t code;
  };
  const Case cases[] = {
      {"setStampDeck",
       {{"deckId", 2}, {"userStampDeckList", json::array{StampDeck(2, {5, 5, 0, 1, 2})}}},
       0},
      {"setStampDeck",
       {{"deckId", 4}, {"userStampDeckList", json::array{}}},
       game_server::kNotFound},
      {"setStampDeck",
       {{"deckId", 1}, {"userStampDeckList", json::array{StampDeck(0, {1, 0, 0, 0, 0})}}},
       game_server::kNotFound},
      {"setStampDeck",
       {{"deckId", 1}, {"userStampDeckList", json::array{StampDeck(1, {99, 0, 0, 0, 0})}}},
       game_server::kNotFound},
      {"setCyalumeDeck",
       {{"cyalumeDeckId", 3},
        {"userCyalumeDeckList", json::array{CyalumeDeck(3, {3, 3, 0, 0, 0})}}},
       0},
      {"setIngameItemDeck",
       {{"stampDeckId", 3},
        {"userStampDeckList", json::array{StampDeck(3, {4, 0, 0, 0, 0})}},
        {"cyalumeDeckId", 0},
        {"userCyalumeDeckList", json::array{}}},
       game_server::kNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + json::serialize(c.keys));
    EXPECT_EQ(Send(c.command, player, c.keys).at("resultCode").as_int64(), c.code);
  }
  const json::object answer = Send("timeProc", player, {});
  EXPECT_EQ(answer.at("userData").at("stampDeckId"), 2);
  EXPECT_EQ(answer.at("userData").at("cyalumeDeckId"), 3);
  // The refused combined command changed nothing, not even its stamp half.
  server_->WithStore([&](game_server::Store& store) {
    EXPECT_EQ(store.DeckSlot(player.userId, game_server::Store::kStamp, 2, 1), 5);
    EXPECT_EQ(store.DeckSlot(player.userId, game_server::Store::kStamp, 3, 1), 0);
    EXPECT_EQ(store.DeckSlot(player.userId, game_server::Store::kCyalume, 3, 2), 3);
    return 0;
  });
}

}  // namespace
}  // namespace dobon::testing

namespace dobon::testing {
namespace {

// Runs the cases in order against one balance: 500 coins pay 100 twice, and 100 Azurite pays for
// the stamp once. The second try for the stamp comes with 0 Azurite left yet expects kBadValue,
// because Exchange tests for a held reward before it looks at the price.
TEST_F(ItemDeckCommandTest, AnExchangeIsPaidInTheEventsCurrencyAndHeldRewardsAreRefused) {
  const Account player = SignUp("ひかり");
  server_->WithStore([&](game_server::Store& store) {
    store.SetUserValue(player.userId, "kirameki_pt", 100);
    return 0;
  });
  struct Case {
    std::int32_t goodsId;
    std::int64_t code;
  };
  const Case cases[] = {
      {12, 0},                        // glow sticks for 100 coins
      {12, 0},                        // and again
      {21, 0},                        // a stamp for 100 Azurite
      {21, game_server::kBadValue},   // held already
      {11, game_server::kNotEnough},  // 300 coins with 299 held
      {99, game_server::kNotFound},
  };
  server_->WithStore([&](game_server::Store& store) {
    store.SetUserValue(player.userId, "coin", 500);
    return 0;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goodsId);
    // The two glow-stick purchases leave 300 coins, which would just pay for goods 11, as Exchange
    // refuses only a balance below the price. Setting 299 puts it one coin short.
    if (c.goodsId == 11) {
      server_->WithStore([&](game_server::Store& store) {
        store.SetUserValue(player.userId, "coin", 299);
        return 0;
      });
    }
    EXPECT_EQ(Send("exchange", player, {{"goodsId", c.goodsId}}).at("resultCode").as_int64(),
              c.code);
  }
  server_->WithStore([&](game_server::Store& store) {
    EXPECT_EQ(store.UserValue(player.userId, "coin"), 299);
    EXPECT_EQ(store.UserValue(player.userId, "kirameki_pt"), 0);
    EXPECT_EQ(store.OwnedCount(player.userId, game_server::Store::kCyalume, 1), 10 + 5 + 5);
    EXPECT_EQ(store.OwnedCount(player.userId, game_server::Store::kStamp, 6), 1);
    EXPECT_EQ(store.OwnedCount(player.userId, game_server::Store::kIcon, 3), 0);
    return 0;
  });
  const json::object info = Send("getExchangeInfo", player, {});
  EXPECT_EQ(info.at("masterDataInfo").at("mstExchangeList").as_array().size(), 2u);
}

}  // namespace
}  // namespace dobon::testing
